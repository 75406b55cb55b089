// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One game: its state, its roster, and the board and chance it plays on.
// The procedures of the game (setup, turn, square effects, square pictures,
// die) are free functions over it, each in the folder of its subsystem.

#include "rules/BoardView.h"
#include "rules/GameState.h"
#include "rules/RandomSource.h"
#include "rules/TurnFault.h"

struct Game {
    Game(BoardView& view, RandomSource& random) : view(view), random(random) { }

    GameState state;
    Roster roster;
    BoardView& view;
    RandomSource& random;
    FaultPolicy onFault = buildFaultPolicy;
};

// Puts the current player's name on the turn indicator, on that player's
// indicator colour; a tint that is no colour's leaves the colour as it was.
void showTurn(Game& game);
