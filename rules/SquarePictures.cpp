// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/SquarePictures.h"

#include "rules/Game.h"

namespace {

// Colour 0, an empty slot or a finished player, is ignored; presenceOf would index at -1 and
// throw.
void flag(GameState& state, int player, bool present)
{
    const quint8 colour = state.player(player).colour;
    if (colour >= 1 && colour <= ColourTable::count)
        state.presenceOf(colour) = present;
}

// Flags every player but the current one that stands on `square`.
void flagOthersOn(GameState& state, int square)
{
    // Unused slots keep square 0 and so match the start square; flag drops them because their
    // colour is 0.
    for (int n = 1; n <= GameState::playerCount; ++n) {
        if (n != state.currentPlayer && state.player(n).square == square)
            flag(state, n, true);
    }
}

} // namespace

void paintSquare(Game& game, quint8 square)
{
    GameState& state = game.state;
    if (const auto picture = pictureOfColourSet(state.presence))
        game.view.showSquarePicture(int(square), *picture);
    // Cleared even when no picture was found, or these colours would show up in the next square's
    // painting.
    state.presence = {};
}

// Expects the mover's square to be the new one already; arriveOnSquare has counted the piece in.
void paintArrival(Game& game)
{
    GameState& state = game.state;
    const quint8 square = state.current().square;
    flag(state, state.currentPlayer, true);
    flagOthersOn(state, square);
    paintSquare(game, square);
}

// Must run before walk changes the mover's square, since both the picture and the count are taken
// from the square being left.
void paintDeparture(Game& game)
{
    GameState& state = game.state;
    const quint8 square = state.current().square;
    flag(state, state.currentPlayer, false);
    flagOthersOn(state, square);
    --state.occupancy.at(square);
    paintSquare(game, square);
}
