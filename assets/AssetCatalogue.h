// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The pictures, pointers and sounds embedded in the game, asked for by what
// they are. A picture that is missing comes back null and shows nothing.

#include "rules/PieceSets.h"

#include <QByteArray>
#include <QCursor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace Assets {

// The two backgrounds stay the 256-colour pictures they are, a quarter of
// their size as true colour; paintWindowPicture() paints them.
QImage boardPicture();
QImage startPicture();
QPixmap dieStrip(); // ten cells of 36 x 34, cut by a PictureClip
QPixmap piecePicture(const PiecePicture& picture);
QPixmap singlePiece(int colour); // colour 1..5
QPixmap appIcon();
QPixmap exitPicture();
QPixmap aboutPicture();
QCursor linkCursor();      // start window link, exit and about buttons
QCursor aboutLinkCursor(); // the about window's links

// The embedded sounds as their RIFF WAVE files, under the names the rules ask
// for them by: "fanfare", "stepClick" and "dieClick".
QHash<QString, QByteArray> sounds();

} // namespace Assets
