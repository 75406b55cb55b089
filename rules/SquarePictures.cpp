// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/SquarePictures.h"

#include "rules/Game.h"

namespace {

// Repaints a square from the players' positions. The callers flag the current player and then the
// others on the same square in the shared `presence`, and ColoCa_Peca turns the flags into one
// picture and clears them for the next painting.
void flag(GameState& state, int player, bool present)
{
    const quint8 colour = state.player(player).colour;
    if (colour >= 1 && colour <= ColourTable::count)
        state.presenceOf(colour) = present;
}

// Flags every player but the current one that stands on `square`.
void flagOthersOn(GameState& state, int square)
{
    for (int n = 1; n <= GameState::playerCount; ++n) {
        if (n != state.currentPlayer && state.player(n).square == square)
            flag(state, n, true);
    }
}

} // namespace

void ColoCa_Peca(Game& game, quint8 PosiCao)
{
    GameState& state = game.state;
    if (const auto picture = pictureOfColourSet(state.presence))
        game.view.showSquarePicture(int(PosiCao), *picture);
    state.presence = {};
}

void ColoCaR_Outro_JogaDoR(Game& game)
{
    GameState& state = game.state;
    const quint8 square = state.current().square;
    flag(state, state.currentPlayer, true);
    flagOthersOn(state, square);
    ColoCa_Peca(game, square);
}

void ReMoVe_JogaDoR(Game& game)
{
    GameState& state = game.state;
    const quint8 square = state.current().square;
    // The piece still stands here in the state; this flag, and flagOthersOn skipping the current
    // player, keep it out of the picture.
    flag(state, state.currentPlayer, false);
    flagOthersOn(state, square);
    // leaveSquare comes here only with more than one piece counted, so at least 1 remains.
    --state.occupancy.at(square);
    ColoCa_Peca(game, square);
}
