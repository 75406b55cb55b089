// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Rosters.h"

#include "rules/Colours.h"

// Fills every slot of the roster, so no player of an earlier one stays behind. The short form
// builds its lists and passes them to the long one.
void writeRoster(Roster& roster, const QStringList& names, const QList<int>& colours)
{
    for (int n = 1; n <= GameState::playerCount; ++n) {
        const bool player = n <= names.size() && !names[n - 1].isEmpty();
        roster[n] = player ? RosterSlot{names[n - 1], ColourTable::colour(colours[n - 1]).tint}
                           : RosterSlot{QString(), ColourTable::emptySlotGrey};
    }
}

void writeRoster(Roster& roster, int count)
{
    QStringList names;
    QList<int> colours;
    for (int n = 1; n <= count; ++n) {
        names << QStringLiteral("Jogador %1").arg(n);
        // Player 1 gets colour 2, so four players end at colour 5, the highest.
        colours << n + 1;
    }
    writeRoster(roster, names, colours);
}
