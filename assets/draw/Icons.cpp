#include "Icons.h"

#include "Palette.h"

#include <QColor>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace {

const QRgb black = 0xFF000000;
const QRgb white = 0xFFFFFFFF;

QImage blankIcon()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Stamps a small bitmap given as rows of text: '#' is `colour`, anything
// else leaves the pixel alone.
void stamp(QImage& image, int left, int top, std::initializer_list<const char*> rows, QRgb colour)
{
    int y = top;
    for (const char* row : rows) {
        for (int x = 0; row[x] != '\0'; ++x) {
            if (row[x] == '#')
                image.setPixel(left + x, y, colour);
        }
        ++y;
    }
}

// Bold capitals nine pixels tall with strokes two pixels wide, so that the
// word still reads at 32 x 32.
void stampExit(QImage& image, int left, int top)
{
    stamp(image, left, top,
          {"#####.##..##.##.######",
           "#####.##..##.##.######",
           "##.....####..##...##..",
           "####...####..##...##..",
           "####....##...##...##..",
           "##.....####..##...##..",
           "##.....####..##...##..",
           "#####.##..##.##...##..",
           "#####.##..##.##...##.."},
          black);
}

// A thick arrow pointing up to the right inside a square of `size` pixels:
// a right-angled head in the top-right corner and a diagonal shaft.
void stampArrow(QImage& image, int left, int top, int size, QRgb colour)
{
    const int last = size - 1;
    const int head = size * 2 / 3;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool inHead = x - y >= last - head;
            const bool inShaft = std::abs(x + y - last) <= 2 && x - y >= -last + 1;
            if (inHead || inShaft)
                image.setPixel(left + x, top + y, colour);
        }
    }
}

} // namespace

QImage drawExitPicture()
{
    QImage image = blankIcon();
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int dx = std::min(x, 31 - x);
            const int dy = std::min(y, 31 - y);
            if (dx + dy < 2)
                continue; // the softened corners let the board show through
            const bool border = dx < 2 || dy < 2 || dx + dy < 5;
            image.setPixel(x, y, border ? black : white);
        }
    }
    stampExit(image, 5, 4);
    stampArrow(image, 9, 16, 13, black);
    return toIcon(image);
}
