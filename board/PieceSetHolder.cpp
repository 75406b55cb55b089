// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/PieceSetHolder.h"

#include "assets/AssetCatalogue.h"

#include <QLabel>

// Loads the picture of every table row that is not a single piece into a label, and finds it again
// by comparing the whole PiecePicture, with a null pixmap when none matches.
PieceSetHolder::PieceSetHolder(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setWindowIcon(Assets::appIcon());
    for (const PieceSetRow& row : pieceSetTable()) {
        if (row.picture.group == PieceGroup::Single)
            continue;
        // The window is the label's parent and deletes it; pictures_ only borrows the pointer.
        auto* label = new QLabel(this);
        label->setPixmap(Assets::piecePicture(row.picture));
        pictures_.emplace_back(row.picture, label);
    }
}

QPixmap PieceSetHolder::picture(const PiecePicture& picture) const
{
    for (const auto& [held, label] : pictures_) {
        if (held == picture)
            return label->pixmap();
    }
    return {};
}
