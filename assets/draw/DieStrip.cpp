// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Icons.h"

#include "Palette.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace {

// The navy is the die box's on the board picture, so that a cell blends
// into it.
const QRgb navy = StandardColour::navy;
const QRgb cream = 0xFFCECE9C;
const QRgb highlight = 0xFFE7E7C6;
const QRgb olive = 0xFF9C9C63;
const QRgb black = StandardColour::black;
const QRgb maroon = 0xFF400000;
const QRgb brown = 0xFF633100;

const int cellWidth = 36;
const int cellHeight = 34;

// Every face is measured in the units of the upright face: 25 x 23 pixels,
// with its pips 6 units apart around the centre.
const double faceWidth = 25;
const double faceHeight = 23;
const double pipStep = 6;
const double pipCore = 1.9; // three pixels across on the upright face
const double pipRim = 2.7;  // five, less the corners

// Where the pips of each face 1..6 sit, in steps from the face's centre.
std::vector<QPointF> pipOffsets(int pips)
{
    switch (pips) {
    case 1: return {{0, 0}};
    case 2: return {{1, -1}, {-1, 1}};
    case 3: return {{-1, 1}, {0, 0}, {1, -1}};
    case 4: return {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    case 5: return {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}};
    default: return {{-1, -1}, {0, -1}, {1, -1}, {-1, 1}, {0, 1}, {1, 1}};
    }
}

// One face of the die as it lies on the screen: the pixel of face units
// (a, b) is at origin + a * across + b * down.
struct Face {
    QPointF origin;
    QPointF across;
    QPointF down;
    double width;
    double height;
    int pips;
    double pipSize; // pips on foreshortened faces are drawn larger to stay visible
    QRgb surface;
    bool flat; // seen flat on: worn corners, a light rim at the top and left and a dark one opposite
};

// A pip is a round hole: black inside, its rim dark where it faces the
// light and brown where the light falls into it.
std::optional<QRgb> pipColour(const Face& face, double a, double b)
{
    for (const QPointF& step : pipOffsets(face.pips)) {
        const double da = a - (face.width / 2 + step.x() * pipStep);
        const double db = b - (face.height / 2 + step.y() * pipStep);
        const double distance = std::hypot(da, db) / face.pipSize;
        if (distance < pipCore)
            return black;
        if (distance < pipRim)
            return da + db < 0 ? maroon : brown;
    }
    return std::nullopt;
}

// The colour of the face at the screen point p, or none outside the face.
// The faces of a die seen on its corner or edge meet along dark edges.
std::optional<QRgb> faceColour(const Face& face, QPointF p)
{
    const QPointF d = p - face.origin;
    const double det = face.across.x() * face.down.y() - face.across.y() * face.down.x();
    const double a = (d.x() * face.down.y() - d.y() * face.down.x()) / det;
    const double b = (face.across.x() * d.y() - face.across.y() * d.x()) / det;
    if (a < 0 || b < 0 || a >= face.width || b >= face.height)
        return std::nullopt;
    const int i = int(a);
    const int j = int(b);
    const int lastI = int(std::ceil(face.width)) - 1;
    const int lastJ = int(std::ceil(face.height)) - 1;
    const int fromSide = std::min(i, lastI - i);
    const int fromEnd = std::min(j, lastJ - j);
    if (face.flat && fromSide + fromEnd < 2)
        return std::nullopt;
    if (!face.flat) {
        // Each of two meeting faces draws half a pixel of their common edge.
        const double edge = 0.5
            / std::min(std::hypot(face.across.x(), face.across.y()),
                       std::hypot(face.down.x(), face.down.y()));
        if (a < edge || b < edge || a > face.width - edge || b > face.height - edge)
            return maroon;
    }
    if (const auto pip = pipColour(face, a, b))
        return pip;
    if (face.flat) {
        if (i == 1 || j == 1)
            return highlight;
        if (i == lastI - 1 || j == lastJ - 1)
            return olive;
    }
    return face.surface;
}

// The die's edge against the navy is black along the left and bottom and
// dark maroon along the top and right and round the worn corners, so that
// the only black inside the edge is the pips.
void outline(QImage& cell)
{
    const QImage before = cell.copy();
    const auto isNavy = [&](int x, int y) {
        return x < 0 || y < 0 || x >= cellWidth || y >= cellHeight || before.pixel(x, y) == navy;
    };
    for (int y = 0; y < cellHeight; ++y) {
        for (int x = 0; x < cellWidth; ++x) {
            if (isNavy(x, y))
                continue;
            const int awayFromLight = int(isNavy(x - 1, y)) + int(isNavy(x, y + 1));
            const int towardsLight = int(isNavy(x, y - 1)) + int(isNavy(x + 1, y));
            if (awayFromLight + towardsLight == 1)
                cell.setPixel(x, y, awayFromLight == 1 ? black : maroon);
            else if (awayFromLight + towardsLight > 1)
                cell.setPixel(x, y, maroon); // a corner
        }
    }
}

QImage drawCell(const std::vector<Face>& faces)
{
    QImage cell(cellWidth, cellHeight, QImage::Format_RGB32);
    cell.fill(navy);
    for (int y = 0; y < cellHeight; ++y) {
        for (int x = 0; x < cellWidth; ++x) {
            for (const Face& face : faces) {
                if (const auto colour = faceColour(face, QPointF(x + 0.5, y + 0.5))) {
                    cell.setPixel(x, y, *colour);
                    break;
                }
            }
        }
    }
    outline(cell);
    return cell;
}

const QPointF cellCentre(18.5, 17.5);

QPointF turned(double degrees, double length)
{
    const double r = degrees * std::numbers::pi / 180;
    return {std::cos(r) * length, std::sin(r) * length};
}

// A single square face turned about the cell's centre, for the tumbling
// frames that show the die flat on.
Face turnedFace(double degrees, double side, int pips)
{
    const double scale = side / faceHeight;
    const QPointF across = turned(degrees, scale);
    const QPointF down = turned(degrees + 90, scale);
    const QPointF origin = cellCentre - across * (faceHeight / 2) - down * (faceHeight / 2);
    return {origin, across, down, faceHeight, faceHeight, pips, 1, cream, true};
}

// The three faces of the die that look at the viewer, given where the
// die's x, y and z edges (z up) fall on the screen: the top face, the face
// on the left (towards +y) and the face on the right (towards +x). The top
// catches the light and the right face lies in shadow.
std::vector<Face> cubeView(QPointF x, QPointF y, QPointF z, int top, int left, int right)
{
    const QPointF ux = x / faceHeight;
    const QPointF uy = y / faceHeight;
    const QPointF uz = z / faceHeight;
    const auto corner = [&](double cx, double cy, double cz) {
        return cellCentre + x * cx + y * cy + z * cz;
    };
    const double s = faceHeight;
    const double pipSize = 1.3;
    return {
        {corner(-0.5, -0.5, 0.5), ux, uy, s, s, top, pipSize, highlight, false},
        {corner(-0.5, 0.5, 0.5), ux, -uz, s, s, left, pipSize, cream, false},
        {corner(0.5, 0.5, 0.5), -uy, -uz, s, s, right, pipSize, olive, false},
    };
}

// Balanced on the corner where the faces 1, 2 and 3 of a real die meet.
std::vector<Face> cornerView()
{
    const double edge = 14;
    const double c = std::cos(std::numbers::pi / 6) * edge;
    return cubeView({c, edge / 2}, {-c, edge / 2}, {0, -edge}, 1, 2, 3);
}

// Resting on the edge between the faces 4 and 5, seen from a little above,
// so that the top shows as a narrow lozenge.
std::vector<Face> edgeView()
{
    const double edge = 19;
    const double tilt = 30 * std::numbers::pi / 180;
    const double half = std::sqrt(0.5) * edge;
    return cubeView({half, half * std::sin(tilt)}, {-half, half * std::sin(tilt)},
                    {0, -edge * std::cos(tilt)}, 1, 4, 5);
}

Face uprightFace(int pips) { return {{5, 5}, {1, 0}, {0, 1}, faceWidth, faceHeight, pips, 1, cream, true}; }

} // namespace

QImage drawDieStrip()
{
    std::vector<std::vector<Face>> cells = {
        {turnedFace(20, 23, 4)},
        cornerView(),
        edgeView(),
        {turnedFace(45, 21, 2)},
    };
    for (int pips = 1; pips <= 6; ++pips)
        cells.push_back({uprightFace(pips)});

    QImage strip(int(cells.size()) * cellWidth + 1, cellHeight, QImage::Format_RGB32);
    strip.fill(navy);
    for (int n = 0; n < int(cells.size()); ++n) {
        const QImage cell = drawCell(cells[n]);
        for (int y = 0; y < cellHeight; ++y)
            for (int x = 0; x < cellWidth; ++x)
                strip.setPixel(n * cellWidth + x, y, cell.pixel(x, y));
    }
    return toIndexedExact(strip, 16);
}
