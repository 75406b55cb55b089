// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Lettering for the pictures: the DejaVu faces they are lettered in, text as
// a path fitted to the box it must fill, and text cut to its ink.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>

// The face of DejaVu with this family and style name as the font files name
// them ("DejaVu Serif", "Italic"), `pixelSize` pixels high. Lettering drawn
// as pixels wants full hinting, so that its strokes land on whole pixels.
// Stops the program when the face is not installed: Qt would slant or
// embolden another face in its place, and the picture would change.
QFont dejaVu(const char* family, const char* style, int pixelSize,
             QFont::HintingPreference hinting = QFont::PreferFullHinting);

// The path of `text`, slanted by `slant` (0 for upright), scaled to fill
// `box` exactly.
QPainterPath letteringIn(const QString& text, const QFont& font, const QRectF& box, double slant = 0);

// `text` drawn in `font` and `colour` into an image of `format`, cut to the
// pixels its ink covers: the ink is measured rather than taken from the font
// metrics, so that small lettering lands on its rows to the pixel. The
// format decides the exact shades of the antialiased edges once the ink is
// drawn onto a picture.
QImage inkOf(const QString& text, const QFont& font, const QColor& colour,
             QImage::Format format = QImage::Format_ARGB32_Premultiplied);
