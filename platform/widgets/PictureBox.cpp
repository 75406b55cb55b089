// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/widgets/PictureBox.h"

// Sets up a label that lets the mouse through to what lies beneath, and resizes it to each picture
// given.
PictureBox::PictureBox(QWidget* parent, const QRect& geometry) : PixelArtLabel(parent)
{
    setGeometry(geometry);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureBox::setPicture(const QPixmap& picture)
{
    // A null picture leaves the last size standing.
    if (!picture.isNull())
        resize(picture.deviceIndependentSize().toSize());
    setPixmap(picture);
}
