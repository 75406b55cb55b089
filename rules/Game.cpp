// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/Game.h"

#include <algorithm>

// A player's colour drops to 0 on finishing, so this turns false once the last piece is home, and
// passTurn then stops looking for a next player.
bool GameState::anyoneInGame() const
{
    return std::any_of(players.begin(), players.end(), [](const Player& p) { return p.colour != 0; });
}

void showTurn(Game& game)
{
    const RosterSlot& slot = game.roster[game.state.currentPlayer];
    if (const quint8 colour = ColourTable::colourOfTint(slot.tint))
        game.view.setTurnIndicatorColour(ColourTable::colour(colour).indicator);
    game.view.setTurnIndicatorText(slot.name);
}
