#include "DesktopIcons.h"

#include "Icons.h"
#include "Palette.h"

#include <QHash>

#include <array>

namespace {

// The 32-pixel icon redrawn pixel by pixel for 16 x 16, where halving it
// would lose the outlines: the red pawn in front of the monitor, the yellow
// one on top of it and the cyan one on its screen, and the keyboard below.
const std::array<const char*, 16> smallIconRows = {
    "............KK..",
    "...........KYOK.",
    "..KK.......KYOK.",
    ".KRMK.....KYYOOK",
    "KRRRMKKKKKKKKKKK",
    "KRRRMKWWWWWWWWGK",
    ".KRMKSKKKKKKGKGK",
    "KRRRMKKggcgKKGGK",
    ".KRMKSKgcctKSSGK",
    ".KRMKSKgcctKSLGK",
    "KRRRMKKKKKKKSSGK",
    "KRRRMKGGGGGGGGGK",
    "RRRRMMKKKKKKKKKK",
    "RRRRMMK.KGGGK...",
    "RRRRMMKKSGSGSGSK",
    "KKKKKKKKKKKKKKKK",
};

QImage drawSmallAppIcon()
{
    static const QHash<char, QRgb> colours = {
        {'.', 0x00000000}, {'K', 0xFF000000}, {'W', 0xFFFFFFFF}, {'S', 0xFFC0C0C0},
        {'G', 0xFF808080}, {'g', 0xFF008000}, {'L', 0xFF00FF00}, {'c', 0xFF00FFFF},
        {'t', 0xFF008080}, {'R', 0xFFFF0000}, {'M', 0xFF800000}, {'Y', 0xFFFFFF00},
        {'O', 0xFF808000},
    };
    QImage image(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, colours.value(smallIconRows[y][x]));
    }
    return toIcon(image);
}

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

QString desktopIconFileName(int size)
{
    return QStringLiteral("%1.png").arg(size);
}
