// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Cuts a picture into a grid of equal cells, numbered left to right and then
// top to bottom. A remainder of columns or rows beyond the last whole cell is
// dropped.

#include <QPixmap>

class PictureClip {
public:
    PictureClip(QPixmap picture, int rows, int columns);
    int cellCount() const { return rows_ * columns_; }
    // A null picture for a cell that does not exist.
    QPixmap cell(int index) const;

private:
    QPixmap picture_;
    int rows_;
    int columns_;
};
