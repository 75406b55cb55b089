// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/widgets/PictureButton.h"

#include <QMouseEvent>

PictureButton::PictureButton(const QPixmap& picture, const QCursor& pointer, QWidget* parent)
    : PixelArtLabel(parent)
{
    setPixmap(picture);
    setCursor(pointer);
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Like a button: the click counts only where it was pressed and let go.
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}
