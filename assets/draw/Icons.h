// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The 32 x 32 pictures: pieces, icons and pointers, and the die strip.
// Every icon is returned as it is saved (see toIcon in Palette.h).

#include <QImage>

#include <vector>

// 32 x 32 and transparent, to draw an icon or a pointer on.
QImage blankIcon();

// The pieces of one picture of the piece-set table, arranged as singles,
// pairs, trios or quads are; `colours` lowest colour index first. Which
// colour a quad lacks tells where its Magenta stands.
QImage drawPieceSet(const std::vector<quint8>& colours);

QImage drawAppIcon();
QImage drawExitPicture(); // also the drawing of square 15
QImage drawAboutPicture();
QImage drawLinkCursor();      // hot spot (0, 0)
QImage drawAboutLinkCursor(); // hot spot (12, 5)
QImage drawDieStrip();        // 361 x 34, ten cells on navy
