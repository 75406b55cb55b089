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
public:
    PictureBox(QWidget* parent, const QRect& geometry);
    void setPicture(const QPixmap& picture);
    void clearPicture() { clear(); }
    QPixmap picture() const { return pixmap(); }
};
