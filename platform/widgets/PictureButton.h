// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A picture that acts as a button: shown at its own size (on a high-density
// screen enlarged without smoothing), with a pointer of its own while the
// mouse is over it, and a click signal.

#include "platform/widgets/PixelArt.h"

class PictureButton : public PixelArtLabel {
    Q_OBJECT

public:
    PictureButton(const QPixmap& picture, const QCursor& pointer, QWidget* parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};
