// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Colour limits of the finished assets: icons use only the standard 16
// colours and are either fully transparent or fully opaque; the background
// pictures keep to a palette of their own.

#include <QImage>
#include <QVector>

// The standard 16 colours, which every icon keeps to.
namespace StandardColour {
inline constexpr QRgb black = 0xFF000000, maroon = 0xFF800000, green = 0xFF008000, olive = 0xFF808000,
                      navy = 0xFF000080, purple = 0xFF800080, teal = 0xFF008080, silver = 0xFFC0C0C0,
                      grey = 0xFF808080, red = 0xFFFF0000, lime = 0xFF00FF00, yellow = 0xFFFFFF00,
                      blue = 0xFF0000FF, magenta = 0xFFFF00FF, cyan = 0xFF00FFFF, white = 0xFFFFFFFF;
}

// Every pixel with alpha below one half becomes fully transparent; every
// other pixel becomes the nearest standard colour, fully opaque.
QImage toIcon(const QImage& drawing);

// A palette for `drawing` of at most `size` colours: `first` in its order,
// then the colours of the drawing that are not among them, the most used
// first (ties by the colour itself, so that every run draws the same).
QVector<QRgb> paletteByUse(const QImage& drawing, QVector<QRgb> first = {}, int size = 256);

// An opaque 8-bit indexed picture in which every pixel is the nearest colour
// of `palette` (at most 256 entries); colours of the palette stay exact.
QImage toIndexed(const QImage& drawing, const QVector<QRgb>& palette);

// An opaque 8-bit indexed picture holding exactly the colours used; stops the
// program with a message when there are more than `maxColours`.
QImage toIndexedExact(const QImage& drawing, int maxColours);
