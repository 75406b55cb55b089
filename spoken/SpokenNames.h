// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What a screen reader says for the game's widgets, in Portuguese: the
// accessible names of the squares, the die, the turn indicator, the message
// panel, the colour swatches and the exit button. Names that change are what
// the player hears as the game goes on.
//
// The start window and the board window both name their widgets here. The
// names need widgets, which the rules never see, and read the piece sets and
// the die strip's cells from the rules beneath.

#include "rules/PieceSets.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace Spoken {

// "vermelho", "amarelo", "verde", "azul", "magenta" for colour 1..5.
QString colourName(int colour);

// The colours of the pieces a square's picture shows, in the game's order.
QList<int> coloursIn(const PiecePicture& picture);

// A piece as the board names it, by its player and colour: "Ana, vermelho";
// the colour alone for a piece nobody plays.
QString piece(const QString& playerName, int colour);

// "Casa 12" ("Partida" for square 0), and with the pieces that stand on it:
// "Casa 18: Ana, vermelho, e Beto, verde".
QString square(int square);
QString square(int number, const QStringList& pieces);

// "Chegada", and with the first piece to arrive: "Chegada: Ana, verde".
QString finish();
QString finish(const QString& piece);

// "Dado: 4" for a settled face, "Dado: rolando" while it tumbles.
QString die(int cell);

// "Vez de Ana"; "Vez" before the first turn.
QString turn(const QString& playerName);

// "Mensagem: <the story>", or "Mensagem" while the panel is empty.
QString messagePanel(const QString& text);

// "Azul, escolhida" for a row's chosen colour, "Azul" for the others.
QString swatch(int colour, bool chosen);

// What the announcer says as a turn goes on, with the players' names as
// typed, a sentence at a time: "Ana tirou 4"; where the piece went, "casa
// 12" or "partida" after the face and "Casa 7" on its own; "chegou ao fim"
// after the face and "Ana chegou ao fim" on its own; "O jogo começa: vez de
// Ana", "Vez de Bia", "Ana joga de novo", "Bia perde a vez"; "Fim do jogo".
QString rolled(const QString& playerName, int face);
QString reached(int number, bool afterFace);
QString finished(const QString& playerName, bool afterFace);
QString firstTurn(const QString& playerName);
QString nextTurn(const QString& playerName);
QString playsAgain(const QString& playerName);
QString losesTurn(const QString& playerName);
QString gameOver();

// The sentences of one event said as one announcement: "Ana tirou 4: casa
// 12" and "Vez de Bia" make "Ana tirou 4: casa 12. Vez de Bia."; a square's
// story keeps its own stop.
QString together(const QStringList& sentences);

// Where a player stands, for the standings: "Ana, vermelho: casa 12",
// "Bia, verde: partida"; once home, the place of arrival: "Caio, azul:
// chegou em primeiro".
QString standing(const QString& piece, int number);
QString standingHome(const QString& piece, int place);

// Gives the widget that accessible name; a screen reader hears of it only
// when it really changes (Qt announces every call, even with the same name).
void setName(QWidget* widget, const QString& name);

// The exit picture, the same button on the start window and on the board:
// "Sair", and what pressing it does, with the key that does the same where
// there is one.
void nameExitButton(QWidget* button, const QString& key = QString());

// A name box on the start window, by its player and colour, which the
// reader reads with what the box holds as Tab or Enter reaches it:
// "Nome do jogador 2, amarelo"; and a row's colour as Up or Down changes it:
// "Verde", or "Verde, trocada com o jogador 3" when the two rows swapped.
QString nameBox(int row, int colour);
QString colourChosen(int colour, int swappedRow);

} // namespace Spoken
