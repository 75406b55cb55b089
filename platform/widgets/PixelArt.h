// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game's pictures are pixel art: on a screen with a device pixel ratio
// of 1.5, 2 or 3 every picture pixel becomes a block of screen pixels of one
// colour, never a smoothed blend, so the board stays as sharp as at ratio 1.
//
// A window's own background painted with QPainter::drawPixmap is already
// enlarged that way (a widget painter leaves SmoothPixmapTransform off). A
// QLabel is not: it asks a QIcon for the pixmap at the screen's ratio, and
// QIcon enlarges it smoothly. The picture widgets paint through
// PixelArtLabel instead.

#include <QCursor>
#include <QLabel>

class QPaintEvent;

class PixelArtLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    // Draws the picture, if any, at its own size in logical pixels, placed by
    // the label's alignment; a label without a picture paints as a QLabel.
    void paintEvent(QPaintEvent* event) override;
};

// A pointer from a picture of pointer pixels, enlarged without smoothing to
// the ratio of the sharpest screen so that it keeps its size in logical
// pixels. The hot spot is given in the picture's pixels.
QCursor pixelArtCursor(const QPixmap& picture, QPoint hotSpot);

// Paints a window's background picture from its top-left corner, over the
// part of the window that `event` asks for. That part leaves out the opaque
// children (the coloured labels), and Qt's raster engine fills such a
// many-cornered area span by span on a pool of eight threads started for
// it; copied one rectangle at a time, each piece is a plain copy of memory.
// A picture of 256 colours is turned into true colour a band of rows at a
// time as it is painted, so that it is never held whole in true colour.
void paintWindowPicture(QWidget* window, const QPaintEvent* event, const QImage& picture);
