// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Playing one turn once the die has settled.
//
// The die calls playTurn (through playTurnGuarded, rules/TurnFault.h) from
// inside its settling tick, with the face in `moveAmount`, rolling
// forbidden and the die timer off. playTurn walks the
// current player's piece one square per step; after each step it waits,
// delivering window events, until the step timer has ticked twice, so a
// step takes about 200 ms and the exit and about buttons still act. Then the
// square's effect applies, which may ask for another walk; then the player
// keeps the turn while owed extra turns, or the turn passes to the next
// player who may play. playTurn ends with rolling allowed again, or, once every
// player has finished, with rolling forbidden for good. When the program
// starts ending, playTurn stops where it stands.

struct Game;

void playTurn(Game& game);

// The end of a turn: the player keeps it while owed extra turns, or it
// passes to the next player who may play; rolling is allowed again unless
// nobody is left in the game.
void handTurnOn(Game& game);

// Handler of the step timer: the first tick of a step arms it, the second ends it.
void stepTimerTick(Game& game);
