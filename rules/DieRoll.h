// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Rolling the die with the Ctrl key.
//
// A Ctrl key-down while rolling is allowed draws a countdown of 5 to 24 ticks
// and starts the die timer if it is not already running; a further Ctrl key-down
// while the die tumbles draws a fresh countdown without disturbing the
// timer's rhythm. Each tick of the die timer (50 ms) shows the next tumbling cell
// of the die strip with a click, until the countdown runs out: that tick
// settles a face 1..6, forbids rolling and plays the turn from inside the
// tick.

#include "rules/KeyCodes.h"

struct Game;

void dieKeyDown(Game& game, int keyCode, int shift);

// Handler of the die timer.
void dieTimerTick(Game& game);

// The die strip's cells: 0..3 tumble, face f is cell f + 3.
inline constexpr int tumblingCellCount = 4;
constexpr int dieCellOfFace(int face) { return face + 3; }
