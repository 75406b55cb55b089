// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Icons.h"

#include "Palette.h"
#include "rules/Colours.h"

#include <algorithm>
#include <array>

namespace {

// The bright side of a piece is its colour's swatch, the shaded side the
// swatch at half strength, rounded up: #FF0000 and #800000 for Red, both
// among the standard colours.
QRgb brightOf(quint8 colour) { return 0xFF000000 | ColourTable::colour(colour).swatch; }

QRgb shadeOf(quint8 colour)
{
    const QRgb bright = brightOf(colour);
    const auto half = [](int channel) { return (channel + 1) / 2; };
    return qRgb(half(qRed(bright)), half(qGreen(bright)), half(qBlue(bright)));
}

const int pawnWidth = 14;

// The width of every row of the pawn, top to bottom, centred in its 14
// columns: a small head under a brim, a long neck, a body widening in steps of
// two and a base that rounds off underneath.
const std::array<int, 27> pawnRows = {
    4,  6,  6,  6,                 // head
    8,  8,                         // brim
    4,  4,  4,  4, 4,  4,  4,  4,  // neck
    6,  6,  8,  8, 10, 10, 12, 12, // body
    14, 14, 14,                    // base
    10, 6,
};

// Light falls from the left, so the right-hand columns of each row are in
// shadow: two on the narrow parts, up to four on the wide base.
int shadeColumns(int rowWidth) { return std::clamp(rowWidth / 3, 2, 4); }

bool inPawn(int x, int y)
{
    if (y < 0 || y >= int(pawnRows.size()))
        return false;
    const int width = pawnRows[y];
    const int start = (pawnWidth - width) / 2;
    return x >= start && x < start + width;
}

// One pawn with its top-left corner at (left, top), in front of the pawns
// already there. Where it covers one of them, a black contour keeps the two
// apart, as the colours of neighbouring pawns can be alike in brightness.
void placePawn(QImage& image, int left, int top, quint8 colour)
{
    const QRgb bright = brightOf(colour);
    const QRgb shade = shadeOf(colour);
    for (int row = 0; row < int(pawnRows.size()); ++row) {
        for (int col = -1; col <= pawnWidth; ++col) {
            const int x = left + col;
            const int y = top + row;
            if (inPawn(col, row)) {
                const int width = pawnRows[row];
                const int shadeStart = (pawnWidth + width) / 2 - shadeColumns(width);
                image.setPixel(x, y, col < shadeStart ? bright : shade);
                continue;
            }
            const bool touches =
                inPawn(col - 1, row) || inPawn(col + 1, row) || inPawn(col, row - 1) || inPawn(col, row + 1);
            if (touches && image.valid(x, y) && qAlpha(image.pixel(x, y)) != 0)
                image.setPixel(x, y, StandardColour::black);
        }
    }
}

struct Spot {
    int left;
    int top;
};

// Where each piece of a set stands, back to front, together with which
// colour of the (ascending) set goes there.
struct Placement {
    Spot spot;
    quint8 colour;
};

std::vector<Placement> arrange(const std::vector<quint8>& colours)
{
    switch (colours.size()) {
    case 1: return {{{9, 3}, colours[0]}};
    case 2: return {{{1, 2}, colours[0]}, {{17, 2}, colours[1]}};
    case 3:
        // The highest colour stands behind, between the other two.
        return {{{9, 0}, colours[2]}, {{1, 4}, colours[0]}, {{17, 4}, colours[1]}};
    default: {
        // Four fixed places for Green, Blue, Yellow and Red; the set lacks
        // one of them (or Magenta), and Magenta takes the missing one's place.
        const auto has = [&](quint8 c) {
            return std::find(colours.begin(), colours.end(), c) != colours.end();
        };
        const auto orMagenta = [&](quint8 c) { return has(c) ? c : ColourTable::Magenta; };
        return {{{0, 0}, orMagenta(ColourTable::Green)},
                {{14, 0}, orMagenta(ColourTable::Blue)},
                {{4, 5}, orMagenta(ColourTable::Yellow)},
                {{18, 5}, orMagenta(ColourTable::Red)}};
    }
    }
}

} // namespace

// The quad number is not needed: which colour is missing from the set
// already says where Magenta stands.
QImage drawPieceSet(const std::vector<quint8>& colours)
{
    QImage image = blankIcon();
    for (const Placement& p : arrange(colours))
        placePawn(image, p.spot.left, p.spot.top, p.colour);
    return toIcon(image);
}
