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

#include <QString>

class QWidget;

namespace Spoken {

// "vermelho", "amarelo", "verde", "azul", "magenta" for colour 1..5.
QString colourName(int colour);

// "Casa 12" ("Partida" for square 0), and with the pieces that stand on it:
// "Casa 12: vermelho e azul".
QString square(int square);
QString square(int number, const PiecePicture& picture);

// "Chegada", and with the first piece to arrive: "Chegada: verde".
QString finish();
QString finish(int colour);

// "Dado: 4" for a settled face, "Dado: rolando" while it tumbles.
QString die(int cell);

// "Vez de Ana"; "Vez" before the first turn.
QString turn(const QString& playerName);

// "Mensagem: <the story>", or "Mensagem" while the panel is empty.
QString messagePanel(const QString& text);

// "Azul, escolhida" for a row's chosen colour, "Azul" for the others.
QString swatch(int colour, bool chosen);

// What the announcer says as a turn goes on, with the players' names as
// typed: "Ana tirou 4"; "Ana foi para a casa 12", "Ana voltou para a casa 3",
// and the square's story after a colon; "Ana chegou ao fim";
// "O jogo começa: vez de Ana", "Vez de Bia", "Ana joga de novo",
// "Bia perde a vez"; "Fim do jogo".
QString rolled(const QString& playerName, int face);
QString moved(const QString& playerName, int number, bool forwards, const QString& story = QString());
QString finished(const QString& playerName);
QString firstTurn(const QString& playerName);
QString nextTurn(const QString& playerName);
QString playsAgain(const QString& playerName);
QString losesTurn(const QString& playerName);
QString gameOver();

// Gives the widget that accessible name; a screen reader hears of it only
// when it really changes (Qt announces every call, even with the same name).
void setName(QWidget* widget, const QString& name);

// The exit picture, the same button on the start window and on the board:
// "Sair", and what pressing it does, with the key that does the same where
// there is one.
void nameExitButton(QWidget* button, const QString& key = QString());

// A name box on the start window, as Tab or Enter reaches it:
// "Nome do jogador 2, amarelo"; and a row's colour as Up or Down changes it:
// "Verde", or "Verde, trocada com o jogador 3" when the two rows swapped.
QString nameBox(int row, int colour);
QString colourChosen(int colour, int swappedRow);

} // namespace Spoken
