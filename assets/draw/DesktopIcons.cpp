// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesktopIcons.h"

#include "Icons.h"
#include "Palette.h"
#include "PixelGrid.h"

#include <string_view>

namespace {

// The 32-pixel icon redrawn pixel by pixel for 16 x 16, where halving it
// would lose the outlines: the red pawn in front of the monitor, the yellow
// one on top of it and the cyan one on its screen, and the keyboard below.
constexpr std::string_view smallIcon = R"(
............KK..
...........KYoK.
..KK.......KYoK.
.KRrK.....KYYooK
KRRRrKKKKKKKKKKK
KRRRrKWWWWWWWWgK
.KRrKsKKKKKKgKgK
KRRRrKKffCfKKggK
.KRrKsKfCCcKssgK
.KRrKsKfCCcKsLgK
KRRRrKKKKKKKssgK
KRRRrKgggggggggK
RRRRrrKKKKKKKKKK
RRRRrrK.KgggK...
RRRRrrKKsgsgsgsK
KKKKKKKKKKKKKKKK
)";

QImage drawSmallAppIcon() { return toIcon(gridImage(smallIcon)); }

QImage repeatPixels(const QImage& image, int factor)
{
    return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

std::vector<DesktopIcon> drawDesktopIcons()
{
    const QImage small = drawSmallAppIcon();
    const QImage icon = drawAppIcon();
    // 48 is no whole multiple of 32: repeating some of the 32 pixels twice
    // and others once would make the outlines uneven, so 48 is the small
    // drawing tripled.
    return {
        {16, small},
        {32, icon},
        {48, repeatPixels(small, 3)},
        {64, repeatPixels(icon, 2)},
        {128, repeatPixels(icon, 4)},
        {256, repeatPixels(icon, 8)},
    };
}

QString desktopIconFileName(int size) { return QStringLiteral("%1.png").arg(size); }
