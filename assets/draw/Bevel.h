// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Edges lit from the top left, one pixel wide, for everything drawn raised
// or sunk: keys, drives, boxes, tiles and frames.

#include <QColor>
#include <QPainter>
#include <QRect>

// `light` along the top and left edges of `r`, `shade` along the bottom and
// right ones; the shade owns the two corners where they meet, top right and
// bottom left.
void drawRing(QPainter& p, const QRect& r, const QColor& light, const QColor& shade);

// `r` filled with `face` inside such a ring: raised with the light colour
// lighter than the face, sunk with the two the other way round.
void drawBevel(QPainter& p, const QRect& r, const QColor& face, const QColor& light, const QColor& shade);
