// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Turns the roster written by the start window into a game ready for its
// first roll. Runs once, on the board window's first activation.

struct Game;

void setUpGame(Game& game);
