// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The things lying on the board picture: the world map, the keyboard, the
// processor and the row of floppy disks.
#include "Bevel.h"
#include "BoardPicture.h"

#include <QPolygonF>

#include <vector>

namespace {

using namespace BoardPicture;

// ---------------------------------------------------------------- map

const QRect mapArea(QPoint(250, 230), QPoint(440, 330));

// Coastlines as (longitude, latitude) in degrees, coarse enough for a map
// 190 pixels wide.
using Coast = std::vector<QPointF>;
// Each coast is one ring whose last point joins the first by itself. Longitudes must stay within
// -180 to 180, since onMap does not wrap: Asia is cut off at 180 and closes along the right side
// of the map.
const std::vector<Coast>& continents()
{
    static const std::vector<Coast> coasts = {
        // North and Central America
        {{-166, 68}, {-160, 71}, {-140, 70}, {-125, 71}, {-100, 72}, {-94, 71},  {-94, 60},  {-82, 55},
         {-78, 62},  {-65, 60},  {-56, 52},  {-65, 45},  {-70, 42},  {-76, 37},  {-81, 31},  {-80, 25},
         {-82, 29},  {-90, 30},  {-97, 27},  {-97, 21},  {-92, 18},  {-87, 21},  {-88, 16},  {-83, 10},
         {-78, 8},   {-82, 8},   {-86, 12},  {-92, 14},  {-105, 20}, {-110, 24}, {-112, 30}, {-117, 32},
         {-124, 40}, {-124, 48}, {-130, 55}, {-140, 60}, {-152, 58}, {-158, 56}, {-165, 60}},
        // Greenland
        {{-73, 78},
         {-60, 82},
         {-30, 83},
         {-20, 75},
         {-22, 70},
         {-40, 65},
         {-45, 60},
         {-52, 64},
         {-58, 70},
         {-68, 76}},
        // South America
        {{-80, 9},
         {-75, 11},
         {-62, 11},
         {-52, 5},
         {-35, -5},
         {-39, -15},
         {-48, -26},
         {-58, -38},
         {-65, -42},
         {-68, -52},
         {-72, -54},
         {-75, -45},
         {-73, -35},
         {-71, -20},
         {-76, -14},
         {-81, -5},
         {-80, 0},
         {-78, 8}},
        // Europe and Asia
        {{-10, 36}, {-9, 43},  {-2, 44},  {-5, 48},  {2, 51},   {8, 54},   {10, 57},  {5, 58},   {5, 62},
         {14, 67},  {20, 70},  {28, 71},  {40, 67},  {45, 68},  {60, 70},  {70, 73},  {80, 73},  {100, 77},
         {112, 74}, {140, 72}, {160, 70}, {180, 68}, {180, 65}, {172, 60}, {163, 56}, {157, 51}, {156, 57},
         {142, 59}, {137, 54}, {141, 48}, {135, 43}, {130, 42}, {129, 35}, {126, 37}, {122, 40}, {118, 38},
         {121, 32}, {122, 30}, {120, 24}, {111, 21}, {108, 16}, {109, 11}, {105, 9},  {103, 1},  {100, 6},
         {99, 13},  {98, 16},  {94, 17},  {91, 22},  {86, 20},  {80, 15},  {77, 8},   {73, 17},  {72, 21},
         {67, 25},  {58, 25},  {57, 22},  {52, 17},  {44, 12},  {43, 16},  {35, 28},  {33, 31},  {35, 36},
         {28, 37},  {26, 40},  {23, 37},  {21, 40},  {19, 42},  {13, 45},  {18, 40},  {12, 42},  {8, 44},
         {3, 43},   {-1, 37},  {-5, 36}},
        // Africa
        {{-17, 21}, {-16, 13}, {-13, 8},  {-8, 4},   {-3, 5},   {5, 6},    {9, 4},    {10, 0},
         {12, -5},  {13, -12}, {12, -18}, {15, -27}, {18, -34}, {22, -34}, {27, -33}, {32, -28},
         {35, -24}, {35, -18}, {40, -15}, {40, -10}, {39, -5},  {43, 0},   {51, 11},  {44, 11},
         {43, 13},  {38, 18},  {35, 25},  {32, 31},  {25, 32},  {20, 31},  {15, 32},  {10, 34},
         {10, 37},  {3, 37},   {-2, 35},  {-6, 36},  {-10, 30}, {-13, 27}},
        // Australia
        {{114, -22},
         {114, -34},
         {117, -35},
         {124, -33},
         {131, -31},
         {138, -35},
         {141, -38},
         {147, -39},
         {150, -37},
         {153, -32},
         {153, -25},
         {146, -19},
         {142, -11},
         {141, -15},
         {136, -12},
         {131, -12},
         {125, -14},
         {122, -18}},
        // Britain, Iceland, Japan, Madagascar and the larger islands of the east
        {{-5, 50}, {1, 51}, {2, 53}, {-1, 55}, {-2, 57}, {-4, 58.5}, {-6, 57}, {-5, 55}, {-3, 54}, {-5, 52}},
        {{-24, 65}, {-14, 66}, {-14, 64}, {-22, 63}},
        {{130, 31},
         {132, 34},
         {140, 36},
         {142, 40},
         {141, 45},
         {144, 43},
         {140, 41},
         {139, 36},
         {135, 34},
         {131, 33}},
        {{44, -25}, {47, -25}, {50, -15}, {49, -12}, {44, -16}},
        {{95, 5}, {98, 4}, {106, -6}, {104, -5}, {99, 0}},
        {{109, 1}, {114, 5}, {119, 6}, {118, 1}, {116, -4}, {110, -3}},
        {{131, -1}, {141, -3}, {150, -10}, {141, -9}, {138, -8}, {132, -3}},
        {{172, -34}, {178, -38}, {174, -41}, {167, -46}, {171, -44}},
    };
    return coasts;
}

// Plate carrée from 80 degrees north to 60 degrees south.
QPointF onMap(const QPointF& degrees)
{
    // Three pixels are kept free all round for the bevel, which leaves 185 x 95 pixels for the
    // degrees.
    const QRectF inner = QRectF(mapArea).adjusted(3, 3, -3, -3);
    // Latitude grows upwards and y downwards, hence 80 - y. Longitude 0 on the equator lands at x
    // = 253 + 185 / 2 = 345.5 and y = 233 + 80 / 140 * 95, about 287.3. Points beyond the range
    // are not clipped: Greenland's 83 degrees north falls two pixels above the inner area, still
    // within the margin.
    return {inner.left() + (degrees.x() + 180) / 360 * inner.width(),
            inner.top() + (80 - degrees.y()) / 140 * inner.height()};
}

// ---------------------------------------------------------------- floppies

struct Plastic {
    // The body is filled with face, light draws the lines along its top and left, and shade draws
    // the right side and the recess of the shutter.
    QColor face, light, shade;
};

const Plastic metal{QColor(0xC6, 0xC6, 0xC6), QColor(0xEF, 0xEF, 0xEF), QColor(0x7B, 0x7B, 0x7B)};

// A 3.5 inch disk, shutter up, cut off by the bottom of the board.
void drawFloppy(QPainter& p, const QRect& body, const Plastic& plastic, const QColor& label)
{
    // The parts are placed in percent of the body, so that the 68 and 75 pixel wide disks share
    // one layout.
    const int w = body.width();
    const QPoint o = body.topLeft();
    p.setPen(QColor(0x10, 0x10, 0x10));
    p.setBrush(plastic.face);
    // The polygon's points are pixel positions, so the far sides lie at w - 1 and height - 1 to
    // keep the outline inside the body. The top right corner is cut by four pixels.
    p.drawPolygon(QPolygon({o, o + QPoint(w - 5, 0), o + QPoint(w - 1, 4),
                            o + QPoint(w - 1, body.height() - 1), o + QPoint(0, body.height() - 1)}));
    p.fillRect(body.left() + 1, body.top() + 1, w - 6, 1, plastic.light);
    p.fillRect(body.left() + 1, body.top() + 1, 1, body.height() - 2, plastic.light);
    // Starts at row 5, just below the cut corner, and stops one row above the bottom outline.
    p.fillRect(body.right() - 1, body.top() + 5, 1, body.height() - 6, plastic.shade);

    // The recess the shutter slides in, and the shutter with its window.
    const int shutterTop = body.top() + 1;
    // Multiplying before dividing matters in integers, as 14 / 100 alone would be 0. A body of 68
    // x 80 gives a recess 9 pixels in, 48 wide and 27 high.
    const QRect recess(body.left() + w * 14 / 100, shutterTop, w * 72 / 100, body.height() * 34 / 100);
    p.fillRect(recess, plastic.shade);
    // One row shorter than the recess, so that a dark line stays visible below the shutter.
    const QRect shutter(body.left() + w * 24 / 100, shutterTop, w * 50 / 100, recess.height() - 1);
    drawBevel(p, shutter, metal.face, metal.light, metal.shade);
    // For a shutter of 34 x 26 the window starts 18 pixels in and is 7 wide and 19 high, to the
    // right of the middle.
    p.fillRect(QRect(shutter.left() + shutter.width() * 55 / 100, shutter.top() + 3,
                     shutter.width() * 22 / 100, shutter.height() - 7),
               QColor(0x31, 0x31, 0x31));
    p.fillRect(shutter.left() + 3, shutter.top() + 2, 1, shutter.height() - 4, metal.light);

    // The label, and the slot of the write-protect tab beside it.
    const QRect labelArea(body.left() + w * 8 / 100, recess.bottom() + 5, w * 84 / 100, body.height());
    // The label is as tall as the whole disk and so runs past its lower edge: on an 80-pixel disk
    // it covers rows 32 to 111, while the body ends at row 79. The drawing relies on the lower
    // edge of the picture to cut this off.
    p.fillRect(labelArea, label);
    p.fillRect(labelArea.left(), labelArea.top(), labelArea.width(), 1, label.lighter(110));
    p.fillRect(labelArea.left(), labelArea.top(), 1, labelArea.height(), label.darker(115));
    // Drawn after the label because the two can touch: on a 68-pixel disk the slot takes columns 2
    // to 5 and the label begins at column 5.
    p.fillRect(body.left() + 2, recess.bottom() + 3, 4, 4, QColor(0x10, 0x10, 0x10));
}

// ---------------------------------------------------------------- keyboard

struct Key {
    // Printed with drawCapitals, so it needs characters that have a glyph there; an empty string
    // leaves the key blank.
    const char* label;
    double units; // of key pitch; 0 stretches the key to the end of its row
};

const std::vector<std::vector<Key>>& keyRows()
{
    // A key of 0 units has to be the last in its row, because it reaches the right edge and does
    // not move the position on. The other keys must leave room for it: the first row uses 13.5
    // units, or 148.5 pixels, of the 174 between the margins.
    static const std::vector<std::vector<Key>> rows = {
        {{"ESC", 1.5},
         {"1", 1},
         {"2", 1},
         {"3", 1},
         {"4", 1},
         {"5", 1},
         {"6", 1},
         {"7", 1},
         {"8", 1},
         {"9", 1},
         {"0", 1},
         {"-", 1},
         {"+", 1},
         {"", 0}},
        {{"TAB", 1.5},
         {"Q", 1},
         {"W", 1},
         {"E", 1},
         {"R", 1},
         {"T", 1},
         {"Y", 1},
         {"U", 1},
         {"I", 1},
         {"O", 1},
         {"P", 1},
         {"", 1},
         {"", 1},
         {"", 0}},
        {{"CAPS", 1.8},
         {"A", 1},
         {"S", 1},
         {"D", 1},
         {"F", 1},
         {"G", 1},
         {"H", 1},
         {"J", 1},
         {"K", 1},
         {"L", 1},
         {"", 1},
         {"", 1},
         {"ENTER", 0}},
        {{"SHIFT", 2.3},
         {"Z", 1},
         {"X", 1},
         {"C", 1},
         {"V", 1},
         {"B", 1},
         {"N", 1},
         {"M", 1},
         {"", 1},
         {".", 1},
         {"/", 1},
         {"SHIFT", 0}},
        {{"CTRL", 1.8}, {"ALT", 1.5}, {"", 8.2}, {"ALT", 1.5}, {"CTRL", 0}},
    };
    return rows;
}

} // namespace

void BoardPicture::drawWorldMap(QPainter& p)
{
    // The order builds the map up: the panel, the grid, the equator, then the land, which hides
    // the grid beneath it.
    drawBevel(p, mapArea, ground(8), ground(10), ground(3));
    // The graticule every thirty degrees.
    for (int lon = -150; lon <= 150; lon += 30)
        p.fillRect(QRectF(onMap({double(lon), 80}), onMap({double(lon), -60})).toRect().adjusted(0, 0, 1, 0),
                   ground(9));
    // The two end points share a latitude, so their rectangle has no height and would paint
    // nothing; adjusted() gives it one row. The lines fall at -30, 0, 30 and 60 degrees, as -60 is
    // the lower edge of the map.
    for (int lat = -60 + 30; lat <= 60; lat += 30)
        p.fillRect(
            QRectF(onMap({-180, double(lat)}), onMap({180, double(lat)})).toRect().adjusted(0, 0, 0, 1),
            ground(9));
    // The equator was already drawn by the loop and is painted over here in another shade, so this
    // has to follow it.
    p.fillRect(QRectF(onMap({-180, 0}), onMap({180, 0})).toRect().adjusted(0, 0, 0, 1), ground(10));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const Coast& coast : continents()) {
        QPolygonF outline;
        for (const QPointF& point : coast)
            outline.append(onMap(point));
        p.drawPolygon(outline);
    }
    p.restore();
}

void BoardPicture::drawKeyboard(QPainter& p)
{
    const QRect body(QPoint(280, 172), QPoint(460, 232));
    p.setPen(QColor(0x42, 0x42, 0x42));
    p.setBrush(QColor(0xAD, 0xAD, 0xAD));
    // Qt draws the outline of a rectangle one pixel beyond its width and height, hence the -1 to
    // stay inside the body. The same holds for the processor.
    p.drawRect(body.adjusted(0, 0, -1, -1));
    p.fillRect(body.left() + 1, body.top() + 1, body.width() - 2, 1, QColor(0xD6, 0xD6, 0xD6));
    p.fillRect(body.left() + 1, body.bottom() - 1, body.width() - 2, 1, QColor(0x7B, 0x7B, 0x7B));

    // Rows and one-unit keys repeat every 11 pixels: 10 for the cap and 1 for the gap. Five rows
    // take 55 of the body's 61 pixels.
    constexpr int pitch = 11;
    const int left = body.left() + 3, right = body.right() - 3;
    int top = body.top() + 3;
    for (const std::vector<Key>& row : keyRows()) {
        // Kept as a fraction and rounded per key, so that widths such as 1.5 units do not add up
        // rounding errors along the row.
        double x = left;
        for (const Key& key : row) {
            const int from = int(x);
            // The right edge belongs to the cap, so -2 leaves one free column. ESC starts at 283
            // and ends at int(299.5) - 2 = 297; the next key starts at 299 and ends at 308.
            const int to = key.units == 0 ? right : int(x + key.units * pitch) - 2;
            const QRect cap(QPoint(from, top), QPoint(to, top + pitch - 2));
            drawBevel(p, cap, QColor(0xDE, 0xDE, 0xDE), QColor(0xF7, 0xF7, 0xF7), QColor(0x84, 0x84, 0x84));
            const QString label = QString::fromLatin1(key.label);
            // "ESC" is 11 pixels wide on a cap of 15, which leaves 2 on the left. A blank key has
            // width 0 and prints nothing.
            drawCapitals(p, QPoint(cap.left() + (cap.width() - capitalsWidth(label)) / 2, cap.top() + 2),
                         label, QColor(0x31, 0x31, 0x31));
            x += key.units * pitch;
        }
        top += pitch;
    }
}

void BoardPicture::drawProcessor(QPainter& p)
{
    const QRect body(QPoint(270, 42), QPoint(374, 140));
    const QColor pin(0xC6, 0xCE, 0xCE), pinShade(0x84, 0x8C, 0x8C);
    // Gull-wing legs on all four sides.
    for (int x = body.left() + 4; x + 2 < body.right() - 2; x += 4) {
        // The upper legs end right above the body and the lower ones start right below it, so they
        // touch it without overlapping. Legs two pixels wide at a step of four leave gaps of two.
        for (int y : {body.top() - 5, body.bottom() + 1}) {
            p.fillRect(x, y, 2, 5, pin);
            p.fillRect(x + 1, y, 1, 5, pinShade);
        }
    }
    for (int y = body.top() + 4; y + 2 < body.bottom() - 2; y += 4) {
        for (int x : {body.left() - 5, body.right() + 1}) {
            p.fillRect(x, y, 5, 2, pin);
            p.fillRect(x, y + 1, 5, 1, pinShade);
        }
    }
    p.setPen(QColor(0x18, 0x31, 0x31));
    p.setBrush(QColor(0x6B, 0x94, 0x94));
    p.drawRect(body.adjusted(0, 0, -1, -1));
    p.fillRect(body.left() + 1, body.top() + 1, body.width() - 2, 1, QColor(0xA5, 0xC6, 0xC6));
    p.fillRect(body.left() + 1, body.top() + 1, 1, body.height() - 2, QColor(0xA5, 0xC6, 0xC6));
    // The dark lines start two pixels in, so that the light ones along the top and left keep their
    // full length.
    p.fillRect(body.left() + 2, body.bottom() - 1, body.width() - 3, 1, QColor(0x42, 0x63, 0x63));
    p.fillRect(body.right() - 1, body.top() + 2, 1, body.height() - 3, QColor(0x42, 0x63, 0x63));

    // The lid over the die, the pin-1 dimple and the printing, placed where
    // the track leaves the chip uncovered.
    const QRect lid(QPoint(body.left() + 14, body.top() + 12), QPoint(body.right() - 14, body.bottom() - 12));
    drawBevel(p, lid, QColor(0x84, 0xAD, 0xAD), QColor(0xBD, 0xDE, 0xDE), QColor(0x4A, 0x6B, 0x6B));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x42, 0x63, 0x63));
    // The dimple covers x 275 to 279 and y 47 to 51, in the border outside the lid, which starts
    // at 284, 54.
    p.drawEllipse(QRect(body.left() + 5, body.top() + 5, 5, 5));
    const QColor ink(0x10, 0x29, 0x29);
    // y is the top row of the letters. The lid's centre is x = 322, so "TABULIX", 27 pixels wide,
    // starts at 322 - 13 = 309.
    const auto centred = [&](int y, const QString& text) {
        drawCapitals(p, QPoint(lid.center().x() - capitalsWidth(text) / 2, y), text, ink);
    };
    centred(lid.top() + 5, QStringLiteral("TABULIX"));
    centred(lid.top() + 13, QStringLiteral("486 DX2-66"));
    centred(lid.top() + 21, QStringLiteral("CPU"));
    // The last two lines are measured from the lid's bottom and the first three from its top, so
    // that a change in the lid's height widens or narrows the bare band between them.
    centred(lid.bottom() - 14, QStringLiteral("FEITO NO"));
    centred(lid.bottom() - 7, QStringLiteral("BRASIL 2003"));
}

void BoardPicture::drawFloppies(QPainter& p)
{
    // Drawn from the right, so that each disk lies over the one after it.
    drawFloppy(p, QRect(212, 349, 68, 80),
               {QColor(0x21, 0x42, 0xB5), QColor(0x5A, 0x7B, 0xE7), QColor(0x10, 0x21, 0x63)},
               QColor(0xE7, 0xE7, 0xE7));
    // The three smaller disks stand 69 pixels apart and are 68 wide, which leaves one column of
    // board between them. The black disk covers columns 0 to 74 and so the first column of the red
    // one, which is why it is drawn after it.
    drawFloppy(p, QRect(143, 343, 68, 80),
               {QColor(0x9C, 0x9C, 0x9C), QColor(0xCE, 0xCE, 0xCE), QColor(0x5A, 0x5A, 0x5A)},
               QColor(0xE7, 0xE7, 0xE7));
    drawFloppy(p, QRect(74, 347, 68, 80),
               {QColor(0xC6, 0x21, 0x21), QColor(0xEF, 0x5A, 0x5A), QColor(0x7B, 0x10, 0x10)},
               QColor(0xE7, 0xE7, 0xE7));
    // The finish cell sits on the label of the big black disk.
    drawFloppy(p, QRect(0, 339, 75, 90),
               {QColor(0x21, 0x21, 0x21), QColor(0x52, 0x52, 0x52), QColor(0x08, 0x08, 0x08)},
               QColor(0xEF, 0xE7, 0xC6));
}
