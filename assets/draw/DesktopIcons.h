// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The application icon at every size the hicolor icon theme is given.

#include <QImage>

#include <vector>

struct DesktopIcon {
    int size; // the icon is size x size pixels
    QImage image;
};

// 16, 32, 48, 64, 128 and 256 pixels. The 32-pixel icon is the game's own
// and the 16-pixel one a redrawing of it; every larger size repeats each
// pixel of one of the two, so that the pixel art stays sharp.
std::vector<DesktopIcon> drawDesktopIcons();

// "16.png" for the 16-pixel icon, and so on.
QString desktopIconFileName(int size);
