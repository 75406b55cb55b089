// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Bevel.h"

// Paints one-pixel edges as filled strips inside the given rectangle; a bevel fills its face
// first, so the ring covers the outermost pixels.
void drawRing(QPainter& p, const QRect& r, const QColor& light, const QColor& shade)
{
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), light);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), light);
    // The shade strips must come after the light ones to overwrite the shared corners.
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), shade);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), shade);
}

void drawBevel(QPainter& p, const QRect& r, const QColor& face, const QColor& light, const QColor& shade)
{
    p.fillRect(r, face);
    drawRing(p, r, light, shade);
}
