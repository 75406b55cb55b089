// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Painting a square with every piece that stands on it. A painting shows the
// picture of the colours flagged in `presence` and always ends with every
// flag cleared.

#include <QtGlobal>

struct Game;

// Paints `square` with the picture of the flagged colours; with no
// picture for the set (none flagged, or all five) the square keeps its
// picture.
void paintSquare(Game& game, quint8 square);

// The current player has just arrived on a square where others stand: paint
// it with all of them. Leaves `occupancy` alone.
void paintArrival(Game& game);

// The current player is about to leave a square where others stand: lower
// its `occupancy` and paint it with those who stay.
void paintDeparture(Game& game);
