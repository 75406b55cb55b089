// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The 44 squares that tell a story and reward or punish the player who
// stops on them.

#include <QString>

#include <optional>

struct Game;

struct SquareEffect {
    enum Kind { GainTurns, LoseTurns, Move, WalkAgain };
    Kind kind;
    int amount;      // turns gained or lost, or squares to move (negative: back)
    QString story;   // for the message panel
    QString verdict; // for the message box; empty for walk-again squares
};

// The effect of square 0..82, or none for a plain square, the start and the
// finish.
std::optional<SquareEffect> effectOf(int square);

// Applies the effect of the square the current player stopped on.
void applySquareEffect(Game& game, quint8 square);
