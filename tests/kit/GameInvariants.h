// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The rules of the game that hold between any two steps of any game: every
// piece on a square of the board or finished, no colour twice, the squares'
// counts equal to the pieces standing there, and every square showing
// exactly the pieces on it.

#include "rules/GameState.h"
#include "rules/PieceSets.h"

#include <QString>

#include <functional>
#include <optional>

// Tells whether `square` shows `expected` (nothing: the board shows through).
using SquareShows = std::function<bool(int square, const std::optional<PiecePicture>& expected)>;

// Returns the first rule that does not hold, or nothing. `leaving` is a
// player whose piece has just passed the last square and still has its
// colour until the winner's message has been shown (0: none).
QString brokenInvariant(const GameState& state, const SquareShows& shows, int leaving = 0);
