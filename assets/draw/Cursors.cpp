// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Icons.h"
#include "PixelGrid.h"

#include <string_view>

namespace {

QImage pointer(QPoint at, std::string_view grid)
{
    QImage image = blankIcon();
    stampGrid(image, at, grid);
    return image;
}

} // namespace

// A pointer cannot invert the screen under it, so the sparkle around the
// fingertip is drawn in black and white, which shows on dark and light
// ground alike. The folded hand carries the game's initial.
QImage drawLinkCursor()
{
    return pointer(QPoint(0, 0), R"(
W...K...W.......
.K.....K........
...KKK..........
K.KWWWK.KW......
..KWWWK.........
..KWWWK.........
..KWWWK.........
..KWWWKKK.......
..KWWWKWWKKK....
..KWWWKWWKWWKK..
..KWWWKWWKWWKWK.
.KKWWWKWWKWWKWWK
KWWKWWWWWWWWWWWK
KWWWKWWWWWWWWWWK
.KWWWKWWWWWWWWWK
.KWWWWWWWWWWWWWK
..KWWWWWKKKWWWWK
..KWWWWWWKWWWWWK
...KWWWWWKWWWWK.
....KWWWWWWWWWK.
....KWWWWWWWWWK.
....KKKKKKKKKKK.
)");
}

// The grid starts five rows down, so that the fingertip, the top pixel of
// the finger, is the hot spot (12, 5).
QImage drawAboutLinkCursor()
{
    return pointer(QPoint(0, 5), R"(
...........KKK...........
..........KWWWK..........
..........KWWWK..........
..........KWWWK..........
..........KWWWK..........
..........KWWWKKK........
..........KWWWKWWKKK.....
..........KWWWKWWKWWKKK..
..........KWWWKWWKWWKWWK.
.....KKK..KWWWKWWKWWKWWK.
....KWWWK.KWWWKWWKWWKWWK.
....KWWWWKKWWWWWWWWWWWWWK
.....KWWWWKWWWWWWWWWWWWWK
......KWWWKWWWWWWWWWWWWWK
.......KWWWWWWWWWWWWWWWWK
.......KWWWWWWWWWWWWWWWWK
........KWWWWWWWWWWWWWWWK
........KWWWWWWWWWWWWWWK.
.........KWWWWWWWWWWWWWK.
.........KWWWWWWWWWWWWWK.
..........KWWWWWWWWWWWK..
..........KWWWWWWWWWWWK..
..........KKKKKKKKKKKKK..
)");
}
