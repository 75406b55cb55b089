// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What a player who cannot see the board hears of a turn, in order and once
// each: the face of the die; who moved where, with the square's story before
// its result box; who plays next, who loses a turn or plays again; who
// finished, and the end of the game.
//
// The board tells it what it shows, as the rules show it: the settled face,
// a story in the message panel, a message box, the finish cell, the turn
// indicator. The move is said at the first of these after a walk, read from
// the game: the player who rolled, and the square the piece stands on now.

#include "rules/Game.h"

#include <functional>

class TurnNarration {
public:
    using Say = std::function<void(const QString& sentence)>;

    TurnNarration(const Game& game, Say say);

    void faceSettled(int face);
    void storyShown(const QString& story);
    void messageShown();
    void finishShown();
    void turnShown();

private:
    // Says where the roller's piece went, if it moved since it was last said.
    void sayMove(const QString& story = QString());
    const QString& nameOf(int player) const;

    const Game& game_;
    Say say_;
    int roller_ = 0; // 0 until the first roll
    int saidSquare_ = 0;
};
