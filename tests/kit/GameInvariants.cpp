// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameInvariants.h"

#include "rules/Colours.h"

#include <array>

// Recounts the board from the players' own squares, then compares the recount with the state's
// counts and with what the view shows. The first loop fills the tallies and the second checks each
// square against them, so a fault in a player is reported before one in a square. An empty string
// means that every rule held.
QString brokenInvariant(const GameState& s, const SquareShows& shows, int leaving)
{
    std::array<int, GameState::squareCount> standing{};
    std::array<ColourFlags, GameState::squareCount> coloursOn{};
    ColourFlags inGame{};
    for (int n = 1; n <= GameState::playerCount; ++n) {
        const Player& p = s.player(n);
        const bool finishing = n == leaving && p.square == s.lastSquare + 1;
        if (p.colour == 0 || finishing) {
            if (p.square != 0 && p.square != s.lastSquare + 1)
                return QStringLiteral("player %1 without colour on square %2").arg(n).arg(p.square);
            continue;
        }
        // Must come before the arrays below are indexed: a colour or square that is too high stops
        // here.
        if (p.colour > ColourTable::count || p.square >= GameState::squareCount)
            return QStringLiteral("player %1 has colour %2 on square %3").arg(n).arg(p.colour).arg(p.square);
        if (inGame[p.colour - 1])
            return QStringLiteral("colour %1 twice").arg(p.colour);
        inGame[p.colour - 1] = true;
        ++standing[p.square];
        coloursOn[p.square][p.colour - 1] = true;
    }
    if (s.presence != ColourFlags{})
        return QStringLiteral("presence flags left set");
    for (int k = 0; k < GameState::squareCount; ++k) {
        if (s.occupancy[k] != standing[k])
            return QStringLiteral("occupancy of %1 is %2, %3 stand there")
                .arg(k)
                .arg(s.occupancy[k])
                .arg(standing[k]);
        // An empty square is checked against no picture at all, not against the picture of an
        // empty set.
        if (!shows(k, standing[k] ? pictureOfColourSet(coloursOn[k]) : std::nullopt))
            return QStringLiteral("square %1 shows the wrong picture").arg(k);
    }
    return {};
}
