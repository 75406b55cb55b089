// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Icons.h"

#include "Bevel.h"
#include "Palette.h"
#include "PixelGrid.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace {

using namespace StandardColour;

// The drawing with a one-pixel black ring around everything it covers.
QImage ringed(const QImage& drawing)
{
    QImage result = drawing.copy();
    const auto covered = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < 32 && y < 32 && qAlpha(drawing.pixel(x, y)) != 0;
    };
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (!covered(x, y)
                && (covered(x - 1, y) || covered(x + 1, y) || covered(x, y - 1) || covered(x, y + 1)))
                result.setPixel(x, y, black);
        }
    }
    return result;
}

// Bold capitals nine pixels tall with strokes two pixels wide, so that the
// word still reads at 32 x 32.
void stampExit(QImage& image, QPoint at)
{
    stampGrid(image, at, R"(
KKKKK.KK..KK.KK.KKKKKK
KKKKK.KK..KK.KK.KKKKKK
KK.....KKKK..KK...KK..
KKKK...KKKK..KK...KK..
KKKK....KK...KK...KK..
KK.....KKKK..KK...KK..
KK.....KKKK..KK...KK..
KKKKK.KK..KK.KK...KK..
KKKKK.KK..KK.KK...KK..
)");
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

// A small pawn drawn row by row (each row centred on centreX), lit from the
// left and ringed in black so that it stands out from what it stands on.
void drawPawn(QImage& image, int centreX, int top, std::initializer_list<int> rowWidths, QRgb bright,
              QRgb shade)
{
    QImage pawn = blankIcon();
    int y = top;
    for (int width : rowWidths) {
        const int left = centreX - width / 2;
        const int shadeFrom = left + width - std::clamp(width / 3, 1, 3);
        for (int x = left; x < left + width; ++x)
            pawn.setPixel(x, y, x < shadeFrom ? bright : shade);
        ++y;
    }
    QPainter painter(&image);
    painter.drawImage(0, 0, ringed(pawn));
}

} // namespace

QImage blankIcon()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage drawAppIcon()
{
    QImage image = blankIcon();
    {
        QPainter painter(&image);
        // The monitor, its screen on the left and the round speaker grille
        // in its top-right corner.
        const QRect monitor(8, 8, 23, 17);
        painter.fillRect(monitor, QColor(black));
        drawBevel(painter, monitor.adjusted(1, 1, -1, -1), QColor(silver), QColor(white), QColor(grey));
        painter.fillRect(QRect(10, 10, 13, 12), QColor(black));
        painter.fillRect(QRect(11, 11, 11, 10), QColor(green));
        stampGrid(image, QPoint(23, 10), R"(
..KKK..
.KgggK.
KgKgKgK
KggKggK
KgKgKgK
.KgggK.
..KKK..
)");
        painter.fillRect(QRect(26, 19, 2, 2), QColor(lime)); // power light
        // Stand and keyboard.
        painter.fillRect(QRect(16, 25, 9, 2), QColor(grey));
        for (int row = 0; row < 5; ++row) {
            const int left = 12 - row / 2;
            const int right = 30 + row / 3;
            const bool edge = row == 0 || row == 4;
            for (int x = left; x <= std::min(right, 31); ++x) {
                const bool key = !edge && x > left && x < right && (x + row) % 2 == 0;
                image.setPixel(x, 27 + row, edge || x == left || x == right ? black : key ? grey : silver);
            }
        }
    }
    drawPawn(image, 16, 13, {2, 4, 4, 2, 4, 6}, cyan, teal);
    drawPawn(image, 27, 1, {2, 4, 4, 2, 4, 6}, yellow, olive);
    drawPawn(image, 5, 7, {4, 6, 6, 6, 4, 8, 4, 4, 4, 4, 6, 6, 6, 8, 8, 8, 10, 10, 10, 10, 8}, red, maroon);
    return toIcon(image);
}

QImage drawAboutPicture()
{
    QImage image = blankIcon();
    {
        QPainter painter(&image);
        const int left = 5, top = 1, right = 25, bottom = 29;
        const int fold = 6;
        painter.fillRect(QRect(left + 2, bottom + 1, right - left + 1, 2), QColor(grey));
        painter.fillRect(QRect(right + 1, top + fold + 2, 2, bottom - top - fold + 1), QColor(grey));
        painter.fillRect(QRect(left, top, right - left + 1, bottom - top + 1), QColor(black));
        painter.fillRect(QRect(left + 1, top + 1, right - left - 1, bottom - top - 1), QColor(white));
        // The top-right corner is turned over towards the reader.
        for (int i = 0; i <= fold; ++i) {
            for (int x = right - fold + i; x <= right; ++x)
                image.setPixel(x, top + i, 0u);
            image.setPixel(right - fold + i, top + i, black);
            for (int x = right - fold; x < right - fold + i; ++x)
                image.setPixel(x, top + i, i == fold ? black : silver);
            image.setPixel(right - fold, top + i, black);
        }
        // Heading, text and the signature between its two rules.
        painter.fillRect(QRect(8, 4, 10, 3), QColor(black));
        const int lineEnds[] = {22, 19, 22, 21, 16, 22, 20};
        int line = 0;
        for (int end : lineEnds) {
            for (int x = 8; x <= end; ++x) {
                if ((x + 3 * line) % 6 != 0) // gaps between the words
                    image.setPixel(x, 9 + 2 * line, black);
            }
            ++line;
        }
        painter.fillRect(QRect(12, 23, 6, 1), QColor(black));
        painter.fillRect(QRect(12, 27, 6, 1), QColor(black));
        stampGrid(image, QPoint(10, 24), R"(
..B.....B..
.B.B.BB.B.B
B...B..B..B
)");
    }
    return toIcon(image);
}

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
    stampExit(image, QPoint(5, 4));
    stampArrow(image, 9, 16, 13, black);
    return toIcon(image);
}
