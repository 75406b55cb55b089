// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A picture widget: shows its picture at its own size with the picture's
// top-left corner at the widget's (on a high-density screen enlarged without
// smoothing), and takes the picture's size when it gets one, so no piece is
// ever cut. Without a picture it is invisible and the window's
// background shows through.

#include "platform/widgets/PixelArt.h"

class PictureBox : public PixelArtLabel {
    // A test finds the board's pictures by this class (findChild), which
    // Qt 6.8 allows only for a class with a meta-object of its own.
    Q_OBJECT

public:
    PictureBox(QWidget* parent, const QRect& geometry);
    void setPicture(const QPixmap& picture);
    void clearPicture() { clear(); }
    QPixmap picture() const { return pixmap(); }
};
