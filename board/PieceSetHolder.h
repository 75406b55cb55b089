// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// PieceSetHolder: a window that is never shown and only holds the pictures of two,
// three and four pieces together: ten pairs, ten trios and five quads. The game
// creates it when two or more players take part, the only case in which a
// square can hold several colours.

#include "rules/PieceSets.h"

#include <QPixmap>
#include <QWidget>

#include <vector>

class QLabel;

class PieceSetHolder : public QWidget {
public:
    explicit PieceSetHolder(QWidget* owner);
    // The picture of a pair, trio or quad; null for a single piece.
    QPixmap picture(const PiecePicture& picture) const;

private:
    std::vector<std::pair<PiecePicture, QLabel*>> pictures_;
};
