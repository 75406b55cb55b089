// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The pictures, pointers and sounds embedded in the game, asked for by what
// they are. A picture that is missing comes back null and shows nothing.

#include "rules/PieceSets.h"

#include <QCursor>
#include <QPixmap>
#include <QString>
#include <QUrl>

#include <optional>

namespace Assets {

QPixmap boardPicture();
QPixmap startPicture();
QPixmap dieStrip();         // ten cells of 36 x 34, cut by a PictureClip
QPixmap piecePicture(const PiecePicture& picture);
QPixmap singlePiece(int colour); // Image4(colour), colour 1..5
QPixmap appIcon();
QPixmap exitPicture();
QPixmap aboutPicture();
QCursor linkCursor();       // start window link, exit and about buttons
QCursor aboutLinkCursor();  // the about window's links

// The embedded sound of that name ("Som0", "Som1", "Som2", in any case of
// letters), or none.
std::optional<QUrl> sound(const QString& name);

} // namespace Assets
