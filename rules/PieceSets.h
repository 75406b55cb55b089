// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The ready-made pictures of one to four pieces standing together on a square,
// and which set of colours each one shows.

#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

// Which of the 30 piece pictures: the single pieces 1..5, the pairs 1..10,
// the trios 1..10 and the quads 1..5.
enum class PieceGroup : quint8 { Single, Pair, Trio, Quad };

struct PiecePicture {
    PieceGroup group;
    int number;
    friend bool operator==(const PiecePicture&, const PiecePicture&) = default;
};

// A colour set: one flag per colour index 1..5, stored at index - 1.
using ColourFlags = std::array<bool, 5>;

struct PieceSetRow {
    std::vector<quint8> colours; // colour indices, lowest first
    PiecePicture picture;
};

// All 30 rows in table order: singles, pairs and trios in lexicographic
// order of their sets, then the quads, which are numbered by the colour they
// lack (Magenta, Red, Blue, Green, Yellow).
const std::array<PieceSetRow, 30>& pieceSetTable();

// The picture of exactly the flagged colours, if there is one: none for the
// empty set and none for all five colours.
std::optional<PiecePicture> pictureOfColourSet(const ColourFlags& flags);
