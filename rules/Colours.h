// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The five player colours. Each has a swatch (the colour rows of the start
// window), a tint (the player's name box and roster slot) and an indicator
// colour (behind the current player's name on the board).

#include <QtGlobal>

#include <array>

// A 24-bit colour, 0xRRGGBB.
using Rgb = quint32;

struct ColourShades {
    Rgb swatch;
    Rgb tint;
    Rgb indicator;
};

namespace ColourTable {

inline constexpr int count = 5;

// Colour indices 1..5; 0 means no colour (an empty slot, or a player who has
// finished).
inline constexpr quint8 Red = 1, Yellow = 2, Green = 3, Blue = 4, Magenta = 5;

inline constexpr std::array<ColourShades, count> colours = {{
    {0xFF0000, 0xFFC0C0, 0xFF0000}, // Red
    {0xFFFF00, 0xFFFF80, 0xFFFF00}, // Yellow
    {0x00FF00, 0xC0FFC0, 0x00FF00}, // Green
    {0x0000FF, 0x80FFFF, 0x0000FF}, // Blue, whose tint is a light cyan
    {0xFF00FF, 0xFFC0FF, 0xFF00FF}, // Magenta
}};

// An empty roster slot carries this grey instead of a tint.
inline constexpr Rgb emptySlotGrey = 0xE0E0E0;

constexpr const ColourShades& colour(int index) { return colours.at(index - 1); }

// The colour index whose tint this is, or 0 when none is.
constexpr quint8 colourOfTint(Rgb tint)
{
    for (int index = 1; index <= count; ++index) {
        if (colour(index).tint == tint)
            return quint8(index);
    }
    return 0;
}

} // namespace ColourTable
