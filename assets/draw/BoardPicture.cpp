// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The board window's background: a dark-green circuit board with the
// decorations, the start pit, the finish disk, the boxes of the turn
// indicator and of the die, and a frosted tile under every square of the
// track with the drawing of its story.
#include "BoardPicture.h"
#include "Bevel.h"
#include "Palette.h"
#include "Pictures.h"
#include "SquareArt.h"
#include "assets/BoardLayout.h"

#include <algorithm>
#include <random>

namespace BoardPicture {

QColor ground(int level)
{
    const QColor darkest(0x31, 0x42, 0x29);
    const QColor lightest(0x8C, 0xAD, 0x84);
    const double t = std::clamp(level, 0, 11) / 11.0;
    return QColor::fromRgb(qRound(darkest.red() + t * (lightest.red() - darkest.red())),
                           qRound(darkest.green() + t * (lightest.green() - darkest.green())),
                           qRound(darkest.blue() + t * (lightest.blue() - darkest.blue())));
}

} // namespace BoardPicture

namespace {

using namespace BoardPicture;

// The colours the windows rely on to the pixel.
constexpr QRgb tileEdge = 0xFF8CAD84;
constexpr QRgb tileLitEdge = 0xFFA5BD9C;
constexpr QRgb startFrame = 0xFF00FF00;
constexpr QRgb finishFrame = 0xFFFF0084;
constexpr QRgb indicatorField = 0xFFFFFFFF;
constexpr QRgb dieField = StandardColour::navy; // the ground of the die strip's cells
constexpr QRgb rimLight = 0xFFB5CEAD;
constexpr QRgb rimMiddle = 0xFF7B9473;
constexpr QRgb rimDark = 0xFF425239;

// ---------------------------------------------------------------- boxes

// A field sunk into a raised rim three pixels wide.
void drawEtchedBox(QImage& board, const QRect& field, QRgb fill)
{
    QPainter p(&board);
    drawRing(p, field.adjusted(-3, -3, 3, 3), rimLight, rimDark);
    drawRing(p, field.adjusted(-2, -2, 2, 2), rimMiddle, rimMiddle);
    drawBevel(p, field.adjusted(-1, -1, 1, 1), fill, rimDark, rimLight);
}

// A one-pixel frame of one colour.
void drawFrame(QImage& board, const QRect& frame, QRgb colour)
{
    QPainter p(&board);
    drawRing(p, frame, colour, colour);
}

// ---------------------------------------------------------------- start pit

// Camouflage: a few overlapping octaves of smooth noise cut into four tones.
// The lattice takes the generator's own 32-bit numbers, which the standard
// fixes for every library, as fractions of 2^32: a library's distributions
// may turn them into other numbers, and the board would come out otherwise.
int camouflageTone(int x, int y)
{
    static const std::vector<double> lattice = [] {
        std::mt19937 random(1944);
        std::vector<double> values(size_t(32) * 32);
        for (double& v : values)
            v = double(random()) / 4294967296.0;
        return values;
    }();
    const auto smooth = [&](double u, double v) {
        const int i = int(u), j = int(v);
        const double fu = u - i, fv = v - j;
        const auto at = [&](int a, int b) { return lattice[(b & 31) * 32 + (a & 31)]; };
        const double su = fu * fu * (3 - 2 * fu), sv = fv * fv * (3 - 2 * fv);
        return (at(i, j) * (1 - su) + at(i + 1, j) * su) * (1 - sv)
            + (at(i, j + 1) * (1 - su) + at(i + 1, j + 1) * su) * sv;
    };
    const double n = 0.65 * smooth(x / 9.0, y / 7.0) + 0.35 * smooth(x / 4.0 + 7, y / 4.5 + 3);
    return n < 0.36 ? 0 : n < 0.5 ? 1 : n < 0.64 ? 2 : 3;
}

// A square shaft seen from above, lit from the top left: its top and left
// walls face away from the light, its bottom and right walls towards it,
// the walls meet in darker seams at the corners, and the top and left walls
// cast a shadow onto the floor.
void drawStartPit(QImage& board)
{
    static const QColor camouflage[4] = {
        QColor(0x29, 0x39, 0x21),
        QColor(0x4A, 0x5A, 0x31),
        QColor(0x6B, 0x7B, 0x42),
        QColor(0x94, 0x9C, 0x6B),
    };
    constexpr int wall = 8;
    const QRect& pit = BoardLayout::startPit;
    for (int y = pit.top(); y <= pit.bottom(); ++y) {
        for (int x = pit.left(); x <= pit.right(); ++x) {
            const int top = y - pit.top(), bottom = pit.bottom() - y;
            const int left = x - pit.left(), right = pit.right() - x;
            const int nearest = std::min({top, bottom, left, right});
            int light; // per cent
            if (nearest >= wall) {
                const int shadow = std::min(top, left) - wall;
                light = shadow < 3 ? 55 + 8 * shadow : 85;
            } else if (nearest == top) {
                light = 40 + 3 * (wall - top);
            } else if (nearest == left) {
                light = 62 + 2 * (wall - left);
            } else if (nearest == right) {
                light = 125 - 3 * right;
            } else {
                light = 150 - 4 * bottom;
            }
            const bool seam = nearest < wall
                && (std::abs(top - left) == 0 || std::abs(top - right) == 0 || std::abs(bottom - left) == 0
                    || std::abs(bottom - right) == 0);
            if (seam)
                light = light * 3 / 4;
            const QColor c = camouflage[camouflageTone(x, y)];
            const auto scaled = [&](int v) { return std::min(255, v * light / 100); };
            board.setPixel(x, y, qRgb(scaled(c.red()), scaled(c.green()), scaled(c.blue())));
        }
    }
    QPainter p(&board);
    drawRing(p, pit, qRgb(0x1F, 0x29, 0x18), rimLight);
}

// ---------------------------------------------------------------- tiles

// Inside a tile the board shows as through frosted glass.
void frost(QImage& board, const QRect& r)
{
    const QColor frosting(0x9C, 0xB5, 0x94);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = board.pixel(x, y);
            const auto mix = [](int under, int glass) { return (under * 5 + glass * 4) / 9; };
            board.setPixel(x, y,
                           qRgb(mix(qRed(p), frosting.red()), mix(qGreen(p), frosting.green()),
                                mix(qBlue(p), frosting.blue())));
        }
    }
}

// The tiles of the special squares are raised a little, caught by the
// light along their top and left edges.
void drawTile(QImage& board, int square, bool special)
{
    const QRect tile = squareTile(square);
    frost(board, tile.adjusted(1, 1, -1, -1));
    QPainter p(&board);
    drawRing(p, tile, special ? tileLitEdge : tileEdge, tileEdge);
}

void drawTrack(QImage& board)
{
    for (int square = 0; square < squareCount; ++square)
        drawTile(board, square, squareDrawing(square).has_value());
    QPainter p(&board);
    for (int square = 0; square < squareCount; ++square)
        if (const std::optional<QImage> drawing = squareDrawing(square))
            p.drawImage(squarePositions[square], *drawing);
}

// ---------------------------------------------------------------- palette

// The palette of the finished picture: the colours the windows rely on and
// those of the square drawings first, then the most used of the rest.
QVector<QRgb> boardPalette(const QImage& drawing)
{
    QVector<QRgb> palette = {tileEdge, tileLitEdge, startFrame, finishFrame, indicatorField,
                             dieField, rimLight,    rimMiddle,  rimDark};
    for (int square = 0; square < squareCount; ++square) {
        if (const std::optional<QImage> drawing = squareDrawing(square)) {
            const QImage image = drawing->convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) == 255 && !palette.contains(image.pixel(x, y)))
                        palette.append(image.pixel(x, y));
        }
    }
    return paletteByUse(drawing, palette);
}

} // namespace

QImage drawBoardPicture()
{
    QImage board(pictureSize, QImage::Format_RGB32);
    {
        QPainter p(&board);
        drawCircuit(p);
        drawWorldMap(p);
        drawKeyboard(p);
        drawProcessor(p);
        drawPhrenologyHead(p);
        drawMoneyBags(p);
        drawOldMan(p);
        drawFloppies(p);
        drawTitle(p);
        drawCredit(p);
    }
    drawStartPit(board);
    drawEtchedBox(board, BoardLayout::indicatorField, indicatorField);
    drawEtchedBox(board, BoardLayout::dieBox, dieField);
    drawTrack(board);
    drawFrame(board, BoardLayout::finishFrame, finishFrame);
    drawFrame(board, BoardLayout::startFrame, startFrame);
    return toIndexed(board, boardPalette(board));
}
