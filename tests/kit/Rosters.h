// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Writes a roster the way the start window hands one over: a name and the
// tint of its colour for each player, an empty name and grey for the rest.

#include "rules/GameState.h"

#include <QList>
#include <QStringList>

// `colours` holds one colour number (1..5) for each name; an empty name is
// an empty slot.
void writeRoster(Roster& roster, const QStringList& names, const QList<int>& colours);

// Players 1..count named "Jogador n", each in a colour of its own.
void writeRoster(Roster& roster, int count);
