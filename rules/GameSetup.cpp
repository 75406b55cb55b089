// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/GameSetup.h"

#include "rules/Game.h"
#include "rules/SquarePictures.h"

#include <algorithm>

namespace {

// Squeezes the empty entries out, in three stages, so that the players fill
// entries 1..count in the order they arrived.
void compact(Roster& roster)
{
    auto empty = [&](int n) { return roster[n].name.isEmpty(); };
    // A move copies and leaves the source filled, so each chain below ends by releasing what it
    // vacated; otherwise one player would hold two slots.
    auto move = [&](int from, int to) { roster[to] = roster[from]; };
    auto release = [&](int n) { roster[n] = {QString(), ColourTable::emptySlotGrey}; };

    if (empty(1)) {
        if (!empty(2)) {
            move(2, 1), move(3, 2), move(4, 3), release(4);
        } else if (!empty(3)) {
            move(3, 1), move(4, 2), release(3), release(4);
        } else {
            move(4, 1), release(2), release(3), release(4);
        }
    }
    // Entry 1 is filled by now unless the roster is empty. With names in 2 and 4, the first stage
    // leaves them in 1 and 3, and this one moves 3 to 2.
    if (empty(2)) {
        if (empty(3) && empty(4)) {
            release(2), release(3), release(4);
        } else if (!empty(3)) {
            move(3, 2), move(4, 3), release(4);
        } else {
            move(4, 2), release(3), release(4);
        }
    }
    if (empty(3) && !empty(4))
        move(4, 3), release(4);
}

quint8 colourOfSlot(const RosterSlot& slot)
{
    // The name decides, whatever tint an empty slot still carries.
    return slot.name.isEmpty() ? 0 : ColourTable::colourOfTint(slot.tint);
}

} // namespace

void setUpGame(Game& game)
{
    GameState& state = game.state;
    Roster& roster = game.roster;

    compact(roster);
    const int count = int(std::count_if(roster.entries.begin(), roster.entries.end(),
                                        [](const RosterSlot& slot) { return !slot.name.isEmpty(); }));
    if (count == 0)
        return; // the start window never hands over a roster without a player

    // With three players a draw of 0.5 gives int(1.5) + 1 = 2; the min keeps the result on the
    // roster even for a draw of 1.0.
    state.currentPlayer = quint8(std::min(int(count * game.random.next()) + 1, count));
    showTurn(game);
    if (count >= 2)
        game.view.createPieceSetHolder();

    // The flags must be set before paintSquare, which picks the start square's picture from them
    // and then clears them.
    for (int n = 1; n <= count; ++n) {
        if (const quint8 colour = colourOfSlot(roster[n]))
            state.presenceOf(colour) = true;
    }
    paintSquare(game, 0);
    state.occupancy[0] = count;

    // Covers all four players: unused entries get colour 0, which passTurn skips.
    for (int n = 1; n <= GameState::playerCount; ++n)
        state.player(n) = Player{colourOfSlot(roster[n]), 0, 0};
    state.rollEnabled = true;
}
