// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The start window's background: a pale circuit board in relief with the
// title, the credits and a desktop computer at the top, the heading over the
// name boxes and two lines of help at the bottom. The widgets of the start
// window lie on plain ground: only traces and pads run under them.
#include "Bevel.h"
#include "Lettering.h"
#include "Palette.h"
#include "Pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <random>

namespace {

constexpr QSize pictureSize{350, 250};

// The ground, darkest to lightest.
const QColor groundShadow(0x84, 0x9C, 0x8C);
const QColor groundDeep(0x94, 0xAD, 0x9C);
const QColor ground(0xA5, 0xBD, 0xAD);
const QColor groundRaised(0xAD, 0xCE, 0xBD);
const QColor groundLight(0xBD, 0xE7, 0xD6);

const QColor maroonInk(0x4A, 0x00, 0x00);

// The computer's light-grey plastic, lightest to darkest.
const QColor plasticLight(0xF7, 0xF7, 0xF7);
const QColor plastic(0xDE, 0xDE, 0xDE);
const QColor plasticMid(0xC6, 0xC6, 0xC6);
const QColor plasticShade(0xA5, 0xA5, 0xA5);
const QColor plasticDark(0x7B, 0x7B, 0x7B);
const QColor outline(0x42, 0x42, 0x42);

// ---------------------------------------------------------------- ground

// The small lettering stands on bare board, so that no trace runs through
// the letters; the large lettering has edges of its own.
const std::array<QRect, 2> quietAreas = {
    QRect(QPoint(177, 111), QPoint(259, 131)), // heading over the name boxes
    QRect(QPoint(0, 223), QPoint(349, 249)),   // the two lines of help
};

// Chip packages, drawn in relief with a row of pins along both long sides.
struct Chip {
    QRect body;
    bool upright; // pins on the left and right rather than above and below
};
const std::array<Chip, 2> chips = {{
    {QRect(8, 171, 9, 43), true},
    {QRect(272, 120, 60, 8), false},
}};

QRect pinArea(const Chip& chip)
{
    return chip.upright ? chip.body.adjusted(-4, 0, 4, 0) : chip.body.adjusted(0, -4, 0, 4);
}

// Traces are laid on a coarse grid so that they run in parallel like the
// copper of a real board, bending only at 45 degrees.
constexpr int gridPitch = 6;
constexpr int gridColumns = pictureSize.width() / gridPitch + 1;
constexpr int gridRows = pictureSize.height() / gridPitch + 1;

QPoint pixelOf(QPoint cell) { return {cell.x() * gridPitch + 2, cell.y() * gridPitch + 2}; }

// Random walks from pad to pad that never cross each other; each trace is a
// polyline in pixels.
QVector<QPolygon> routeTraces()
{
    std::vector<bool> used(size_t(gridColumns) * gridRows, false);
    const auto cellRect = [](int c, int r) {
        return QRect(pixelOf({c, r}) - QPoint(3, 3), QSize(gridPitch + 1, gridPitch + 1));
    };
    for (int r = 0; r < gridRows; ++r) {
        for (int c = 0; c < gridColumns; ++c) {
            for (const QRect& area : quietAreas)
                if (area.intersects(cellRect(c, r)))
                    used[r * gridColumns + c] = true;
            for (const Chip& chip : chips)
                if (pinArea(chip).adjusted(-2, -2, 2, 2).intersects(cellRect(c, r)))
                    used[r * gridColumns + c] = true;
        }
    }
    const auto isFree = [&](int c, int r) {
        return c >= 0 && r >= 0 && c < gridColumns && r < gridRows && !used[r * gridColumns + c];
    };
    constexpr std::array<QPoint, 8> directions = {
        QPoint(1, 0),  QPoint(1, 1),   QPoint(0, 1),  QPoint(-1, 1),
        QPoint(-1, 0), QPoint(-1, -1), QPoint(0, -1), QPoint(1, -1),
    };

    std::mt19937 random(2003);
    QVector<QPolygon> traces;
    for (int attempt = 0; attempt < 900; ++attempt) {
        int c = int(random() % gridColumns);
        int r = int(random() % gridRows);
        if (!isFree(c, r))
            continue;
        int heading = int(random() % 4) * 2; // start straight, never diagonal
        QVector<QPoint> cells{{c, r}};
        const int maxLength = 4 + int(random() % 16);
        while (cells.size() < maxLength) {
            if (random() % 6 == 0)
                heading = (heading + (random() % 2 ? 1 : 7)) % 8;
            const QPoint d = directions[heading];
            const QPoint next(c + d.x(), r + d.y());
            // A diagonal step must not cut across a trace that runs the
            // other diagonal through the same square of the grid.
            const bool diagonal = d.x() != 0 && d.y() != 0;
            if (!isFree(next.x(), next.y()) || cells.contains(next)
                || (diagonal && (!isFree(c + d.x(), r) || !isFree(c, r + d.y()))))
                break;
            c = next.x();
            r = next.y();
            cells.append(next);
        }
        if (cells.size() < 4)
            continue;
        QPolygon trace;
        for (const QPoint& cell : cells) {
            used[cell.y() * gridColumns + cell.x()] = true;
            trace.append(pixelOf(cell));
        }
        traces.append(trace);
    }
    return traces;
}

void drawPad(QPainter& p, QPoint centre, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRect(centre.x() - 2, centre.y() - 1, 5, 3);
    p.drawRect(centre.x() - 1, centre.y() - 2, 3, 5);
}

void drawChip(QPainter& p, const Chip& chip, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRect(chip.body);
    const int length = chip.upright ? chip.body.height() : chip.body.width();
    for (int along = 3; along < length - 2; along += 5) {
        if (chip.upright) {
            p.drawRect(chip.body.left() - 4, chip.body.top() + along - 1, 3, 2);
            p.drawRect(chip.body.right() + 2, chip.body.top() + along - 1, 3, 2);
        } else {
            p.drawRect(chip.body.left() + along - 1, chip.body.top() - 4, 2, 3);
            p.drawRect(chip.body.left() + along - 1, chip.body.bottom() + 2, 2, 3);
        }
    }
}

// Every raised part of the board is drawn three times: lit from the top
// left, shaded at the bottom right, and its top surface in between.
template <typename Shape>
void drawRaised(QPainter& p, Shape shape)
{
    p.save();
    p.translate(-1, -1);
    shape(p, groundLight);
    p.translate(2, 2);
    shape(p, groundShadow);
    p.restore();
    shape(p, groundRaised);
}

void drawGround(QPainter& p)
{
    p.fillRect(QRect(QPoint(0, 0), pictureSize), ground);

    const QVector<QPolygon> traces = routeTraces();
    drawRaised(p, [&](QPainter& q, const QColor& colour) {
        q.setPen(QPen(colour, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        q.setBrush(Qt::NoBrush);
        for (const QPolygon& trace : traces)
            q.drawPolyline(trace);
    });
    drawRaised(p, [&](QPainter& q, const QColor& colour) {
        for (const QPolygon& trace : traces) {
            drawPad(q, trace.front(), colour);
            drawPad(q, trace.back(), colour);
        }
        for (const Chip& chip : chips)
            drawChip(q, chip, colour);
    });
    for (const QPolygon& trace : traces) {
        p.fillRect(QRect(trace.front(), QSize(1, 1)), groundShadow); // drill holes
        p.fillRect(QRect(trace.back(), QSize(1, 1)), groundShadow);
    }
    // The notch that marks pin 1 of each chip.
    for (const Chip& chip : chips) {
        const QPoint notch = chip.upright ? QPoint(chip.body.center().x() - 1, chip.body.top())
                                          : QPoint(chip.body.left(), chip.body.center().y() - 1);
        p.fillRect(QRect(notch, QSize(2, 2)), groundDeep);
    }
}

// ---------------------------------------------------------------- lettering

// Small lettering with the top of its ink at `top`, centred on `centreX`.
// Its ink is drawn unpremultiplied, which gives the faint edges the shades
// the picture was drawn with.
void drawSmallText(QPainter& p, const QString& text, const QFont& font, const QColor& colour, int centreX,
                   int top)
{
    const QImage ink = inkOf(text, font, colour, QImage::Format_ARGB32);
    p.drawImage(QPoint(centreX - ink.width() / 2, top), ink);
}

void drawTitle(QPainter& p)
{
    // Block letters with a drop shadow three pixels down and to the right.
    const QPainterPath face =
        letteringIn(QStringLiteral("Tabulix"), dejaVu("DejaVu Sans", "Bold", 64), QRectF(7, 5, 157, 25));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0x00, 0x84));
    p.drawPath(face.translated(3, 3));
    p.setBrush(QColor(0x10, 0x31, 0xE7));
    p.drawPath(face);
}

void drawSubtitle(QPainter& p)
{
    const QPainterPath letters =
        letteringIn(QStringLiteral("O jogo do computador"), dejaVu("DejaVu Sans", "Bold", 48),
                    QRectF(5.2, 44.2, 165.6, 17.6), 0.25);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xA5, 0xF7, 0xFF), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(letters);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0x29, 0xC6));
    p.drawPath(letters);
}

void drawCredits(QPainter& p)
{
    constexpr int centreX = 99;
    drawSmallText(p, QStringLiteral("Criado e desenvolvido por"), dejaVu("DejaVu Sans", "Bold", 12),
                  maroonInk, centreX, 71);
    const QPainterPath name = letteringIn(QStringLiteral("Tabulix"), dejaVu("DejaVu Serif", "Bold", 48),
                                          QRectF(centreX - 40, 86, 80, 16), 0.22);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0x21, 0xCE));
    p.drawPath(name);
    drawSmallText(p, QStringLiteral("2003"), dejaVu("DejaVu Sans", "Bold", 12), maroonInk, centreX, 106);
}

// ---------------------------------------------------------------- computer

void drawTower(QPainter& p)
{
    const QRect front(300, 4, 38, 96);
    // Side and top in perspective, going back to the right.
    p.setPen(outline);
    p.setBrush(plasticShade);
    p.drawPolygon(QPolygon({{338, 4}, {347, 1}, {347, 96}, {338, 100}}));
    p.setBrush(plasticLight);
    p.drawPolygon(QPolygon({{300, 4}, {309, 1}, {347, 1}, {338, 4}}));
    p.setPen(outline);
    p.setBrush(plastic);
    p.drawRect(front);
    drawBevel(p, front.adjusted(1, 1, 0, 0), plastic, plasticLight, plasticMid);

    // Two wide drive bays, a floppy drive, vents, lights and the power button.
    for (int y : {9, 22}) {
        drawBevel(p, QRect(304, y, 31, 11), plasticMid, plasticDark, plasticLight);
        p.fillRect(QRect(307, y + 5, 22, 1), outline);
        p.fillRect(QRect(330, y + 7, 3, 2), plasticDark);
    }
    drawBevel(p, QRect(309, 38, 21, 9), plasticMid, plasticDark, plasticLight);
    p.fillRect(QRect(312, 42, 13, 1), outline);
    p.fillRect(QRect(326, 44, 2, 2), QColor(0x00, 0x9C, 0x00));
    for (int y = 56; y <= 72; y += 3)
        p.fillRect(QRect(306, y, 26, 1), plasticDark);
    p.fillRect(QRect(305, 84, 3, 2), QColor(0x00, 0xE7, 0x00));
    p.fillRect(QRect(310, 84, 3, 2), QColor(0xFF, 0xAD, 0x00));
    p.setPen(outline);
    p.setBrush(plasticMid);
    p.drawEllipse(QRect(322, 80, 9, 9));
    p.setPen(plasticLight);
    p.drawArc(QRect(323, 81, 7, 7), 45 * 16, 180 * 16);
}

void drawMonitor(QPainter& p)
{
    // Stand and foot first, the cabinet over them.
    p.setPen(outline);
    p.setBrush(plasticMid);
    p.drawPolygon(QPolygon({{222, 70}, {246, 70}, {250, 78}, {218, 78}}));
    p.setBrush(plastic);
    p.drawRoundedRect(QRect(206, 77, 56, 8), 3, 3);
    p.fillRect(QRect(209, 78, 50, 1), plasticLight);

    const QRect cabinet(186, 1, 96, 70);
    p.setBrush(plastic);
    p.drawRoundedRect(cabinet, 4, 4);
    p.fillRect(QRect(189, 2, 90, 1), plasticLight);
    p.fillRect(QRect(187, 4, 1, 64), plasticLight);
    p.fillRect(QRect(189, 70, 90, 1), plasticShade);
    p.fillRect(QRect(281, 4, 1, 64), plasticShade);

    // A sunken frame around the dark glass, with a faint reflection.
    drawBevel(p, QRect(193, 7, 82, 53), plasticMid, plasticShade, plasticLight);
    p.setPen(QColor(0x18, 0x21, 0x21));
    p.setBrush(QColor(0x10, 0x18, 0x18));
    p.drawRoundedRect(QRect(196, 10, 75, 46), 6, 6);
    p.setPen(QPen(QColor(0x29, 0x39, 0x39), 2));
    p.drawLine(202, 26, 214, 14);
    p.drawLine(203, 33, 220, 16);

    // Brand strip, controls and the power light under the screen.
    p.fillRect(QRect(196, 63, 14, 2), plasticShade);
    for (int x : {252, 258, 264})
        drawBevel(p, QRect(x, 62, 4, 4), plasticMid, plasticLight, plasticDark);
    p.fillRect(QRect(271, 63, 2, 2), QColor(0x00, 0xE7, 0x00));
}

void drawMicrophone(QPainter& p)
{
    p.setPen(outline);
    p.setBrush(plasticDark);
    p.drawEllipse(QRect(282, 84, 17, 7));
    p.fillRect(QRect(286, 85, 8, 1), plasticMid);
    p.fillRect(QRect(289, 68, 3, 17), plasticDark);
    p.fillRect(QRect(289, 68, 1, 17), plasticMid);
    // The round head with its grille.
    p.setBrush(plasticMid);
    p.drawEllipse(QRect(283, 56, 14, 14));
    for (int y = 59; y <= 67; y += 2)
        for (int x = 286 + (y / 2) % 2; x <= 294; x += 2)
            p.fillRect(QRect(x, y, 1, 1), plasticDark);
    p.fillRect(QRect(287, 58, 3, 1), plasticLight);
}

void drawKeyboard(QPainter& p)
{
    // Seen from the front and above: the back edge lies further right than
    // the front edge, and the rows of keys step along with it.
    p.setPen(outline);
    p.setBrush(plastic);
    p.drawPolygon(QPolygon({{170, 90}, {290, 90}, {284, 106}, {158, 106}}));
    p.setBrush(plasticShade);
    p.drawPolygon(QPolygon({{158, 106}, {284, 106}, {283, 109}, {158, 109}}));
    for (int row = 0; row < 5; ++row) {
        const int y = 92 + row * 3;
        const int left = 171 - row * 2 - (row > 2 ? 1 : 0);
        if (row == 4) {
            drawBevel(p, QRect(left + 24, y, 50, 2), plasticLight, plasticLight, plasticDark);
            continue;
        }
        for (int key = 0; key < 15; ++key)
            drawBevel(p, QRect(left + key * 6, y, 5, 2), plasticLight, plasticLight, plasticDark);
        for (int key = 0; key < 4; ++key)
            drawBevel(p, QRect(left + 95 + key * 6, y, 5, 2), plasticLight, plasticLight, plasticDark);
    }
}

void drawMouse(QPainter& p)
{
    // The cable runs back under the tower.
    p.setPen(QPen(plasticDark, 1));
    p.setBrush(Qt::NoBrush);
    QPainterPath cable(QPointF(333, 105));
    cable.cubicTo(333, 101, 322, 103, 318, 100);
    p.drawPath(cable);
    p.setPen(outline);
    p.setBrush(plastic);
    p.drawRoundedRect(QRect(324, 105, 18, 14), 6, 6);
    p.drawLine(333, 106, 333, 110);
    p.drawLine(325, 110, 341, 110);
    p.fillRect(QRect(327, 107, 3, 1), plasticLight);
}

void drawComputer(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    drawTower(p);
    drawMonitor(p);
    drawMicrophone(p);
    drawKeyboard(p);
    p.setRenderHint(QPainter::Antialiasing, true);
    drawMouse(p);
}

// ---------------------------------------------------------------- help

void drawHelp(QPainter& p)
{
    const int centreX = pictureSize.width() / 2;
    QFont heading = dejaVu("DejaVu Sans", "Bold", 16);
    heading.setStretch(94);
    drawSmallText(p, QStringLiteral("Jogador :"), heading, maroonInk, 219, 114);
    // Bold, because thin strokes of this size fade into the ground; drawn a
    // little tighter, because the long line must fit the window.
    QFont small = dejaVu("DejaVu Sans", "Bold", 8);
    small.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
    small.setWordSpacing(0.5);
    drawSmallText(
        p, QStringLiteral("Jogo de tabuleiro. O jogador da vez é mostrado no display ao lado do dado."),
        small, maroonInk, centreX, 226);
    drawSmallText(p, QStringLiteral("Para acionar o dado pressione a tecla \"Ctrl\"."), small, maroonInk,
                  centreX, 238);
}

} // namespace

QImage drawStartPicture()
{
    QImage picture(pictureSize, QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    drawGround(p);
    p.setRenderHint(QPainter::Antialiasing, true);
    drawTitle(p);
    drawSubtitle(p);
    drawCredits(p);
    drawComputer(p);
    drawHelp(p);
    p.end();
    // The picture keeps its most used colours; the rare shades at the soft
    // edges of the lettering take the nearest of them.
    return toIndexed(picture, paletteByUse(picture));
}
