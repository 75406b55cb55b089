// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/PieceSets.h"

namespace {

// Translates a set of flagged colours into the picture that shows exactly those pieces. The table
// is built once from the rows below, and a lookup turns each row's colour list into flags to
// compare with the set asked for. Its 30 rows are the 32 subsets of five colours without the empty
// and the full one.
std::array<PieceSetRow, 30> makeTable()
{
    using G = PieceGroup;
    return {{
        {{1}, {G::Single, 1}},        {{2}, {G::Single, 2}},        {{3}, {G::Single, 3}},
        {{4}, {G::Single, 4}},        {{5}, {G::Single, 5}},        {{1, 2}, {G::Pair, 1}},
        {{1, 3}, {G::Pair, 2}},       {{1, 4}, {G::Pair, 3}},       {{1, 5}, {G::Pair, 4}},
        {{2, 3}, {G::Pair, 5}},       {{2, 4}, {G::Pair, 6}},       {{2, 5}, {G::Pair, 7}},
        {{3, 4}, {G::Pair, 8}},       {{3, 5}, {G::Pair, 9}},       {{4, 5}, {G::Pair, 10}},
        {{1, 2, 3}, {G::Trio, 1}},    {{1, 2, 4}, {G::Trio, 2}},    {{1, 2, 5}, {G::Trio, 3}},
        {{1, 3, 4}, {G::Trio, 4}},    {{1, 3, 5}, {G::Trio, 5}},    {{1, 4, 5}, {G::Trio, 6}},
        {{2, 3, 4}, {G::Trio, 7}},    {{2, 3, 5}, {G::Trio, 8}},    {{2, 4, 5}, {G::Trio, 9}},
        {{3, 4, 5}, {G::Trio, 10}},   {{1, 2, 3, 4}, {G::Quad, 1}}, {{2, 3, 4, 5}, {G::Quad, 2}},
        {{1, 2, 3, 5}, {G::Quad, 3}}, {{1, 2, 4, 5}, {G::Quad, 4}}, {{1, 3, 4, 5}, {G::Quad, 5}},
    }};
}

ColourFlags flagsOf(const std::vector<quint8>& colours)
{
    ColourFlags flags{};
    for (quint8 c : colours)
        flags[c - 1] = true;
    return flags;
}

} // namespace

const std::array<PieceSetRow, 30>& pieceSetTable()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::array<PieceSetRow, 30> table = makeTable();
    return table;
}

std::optional<PiecePicture> pictureOfColourSet(const ColourFlags& flags)
{
    for (const PieceSetRow& row : pieceSetTable()) {
        // The whole set must match: flags for Red and Blue, {1, 4}, pass over the single Red row
        // and give Pair 3.
        if (flagsOf(row.colours) == flags)
            return row.picture;
    }
    return std::nullopt;
}
