// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/widgets/PictureClip.h"

#include <utility>

// Keeps the whole picture and copies a cell out of it on each request.
PictureClip::PictureClip(QPixmap picture, int rows, int columns)
    : picture_(std::move(picture)), rows_(rows), columns_(columns)
{
}

QPixmap PictureClip::cell(int index) const
{
    // With no rows or no columns every index stops here, before the divisions below.
    if (picture_.isNull() || index < 0 || index >= cellCount())
        return {};
    const int width = picture_.width() / columns_;
    const int height = picture_.height() / rows_;
    // With 4 columns, index 6 is column 2 of row 1.
    return picture_.copy((index % columns_) * width, (index / columns_) * height, width, height);
}
