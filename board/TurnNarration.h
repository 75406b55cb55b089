// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What a player who cannot see the board hears of a turn, once each and in
// as few words as will do: the face of the die and where the piece went, a
// square's story, who finished, who loses a turn or plays again and who
// plays next, all in one announcement when the roll is over.
//
// A roll that ends on a square with a verdict shows a message box, which a
// screen reader reads as it opens, in its own time: an announcement made
// just before it can be heard after it. So what the roll has to say up to
// then is the box's own name, read with the box and before its text; the
// verdict in the box says what the square's story would have said, and the
// story is not told twice. The rest of the roll follows as it ends.
//
// The board tells it what it shows, as the rules show it: the settled face,
// a story in the message panel, a message box, the finish cell, the turn
// indicator. Where the piece went is read from the game at the first of
// these after a walk: the player who rolled, the square the piece stands on.

#include "rules/Game.h"

#include <QStringList>

#include <array>
#include <functional>

class TurnNarration {
public:
    using Say = std::function<void(const QString& announcement)>;

    TurnNarration(const Game& game, Say say);

    void faceSettled(int face);
    void storyShown(const QString& story);
    // A message box is about to show: what a reader should call it, the
    // roll so far; empty when there is nothing to say.
    QString messageShown();
    void finishShown();
    void turnShown();

    // Where everyone stands: each player's square and colour, who is home
    // and in which place, and whose turn it is. Empty before the game.
    QString standings() const;
    // "Ana, vermelho" for the piece of that colour, by who plays it.
    QString pieceOf(int colour) const;

private:
    // Adds where the roller's piece went, if it moved since it was last said.
    void noteMove();
    // Adds where the piece went, after the face ("Ana tirou 4: casa 12")
    // when nothing came between, else as a sentence of its own.
    void noteWhere(const QString& afterFace, const QString& alone);
    void tellStory();
    void say();
    const QString& nameOf(int player) const;
    // The player's colour, also once the piece is home.
    int colourOf(int player) const;

    const Game& game_;
    Say say_;
    int roller_ = 0; // 0 until the first roll
    int saidSquare_ = 0;
    bool faceOpen_ = false; // the face is the last thing noted: the move joins it
    QStringList pending_;   // the roll's sentences not said yet
    QString story_;         // the last square's story, unless a box tells its verdict
    // The colours of the pieces gone home, which the game forgets.
    std::array<int, GameState::playerCount> colours_{};
    QList<int> home_; // the players home, in the order they arrived
};
