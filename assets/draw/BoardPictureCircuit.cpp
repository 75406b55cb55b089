// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The ground of the board picture: a printed circuit board under a green
// solder mask. A copper pour covers it, with buses of parallel traces routed
// at 45 degrees through channels cut into the pour, vias and pads at their
// ends, and the printed outlines of small parts between them.
#include "BoardPicture.h"
#include "assets/BoardLayout.h"

#include <QImage>
#include <QPolygon>
#include <QVector>

#include <array>
#include <cmath>
#include <random>

namespace {

using namespace BoardPicture;

constexpr QRect board(QPoint(0, 0), pictureSize);

// White text is written over the hint line, so only the dark pour lies
// under it and a few pixels around.
constexpr QRect hintArea = BoardLayout::hintLine.adjusted(-8, -6, 9, 6);

// Where the decorations and the widgets cover the board, with a few pixels
// around the widgets and boxes: no parts are printed there, where nobody
// would see them.
const std::array<QRect, 12> hiddenAreas = {{
    {QPoint(106, 0), QPoint(264, 178)},   // head and money bags
    {QPoint(262, 34), QPoint(384, 148)},  // processor
    {QPoint(278, 170), QPoint(462, 234)}, // keyboard
    {QPoint(248, 228), QPoint(442, 332)}, // map
    {QPoint(44, 140), QPoint(112, 342)},  // old man
    {QPoint(0, 338), QPoint(290, 419)},   // floppies
    {QPoint(280, 338), QPoint(420, 376)}, // title
    BoardLayout::startPit.adjusted(-3, -3, 1, 1),
    (BoardLayout::indicatorField | BoardLayout::dieBox).adjusted(-6, -6, 7, 6),
    BoardLayout::messagePanel.adjusted(-6, -6, 5, 5),
    BoardLayout::exitButton,
    BoardLayout::aboutButton,
}};

constexpr std::array<QPoint, 8> headings = {
    QPoint(1, 0),  QPoint(1, 1),   QPoint(0, 1),  QPoint(-1, 1),
    QPoint(-1, 0), QPoint(-1, -1), QPoint(0, -1), QPoint(1, -1),
};

// ---------------------------------------------------------------- parts

void paintVia(QPainter& p, QPoint centre, int radius, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(centre) + QPointF(0.5, 0.5), radius, radius);
}

// The printed outline of a part with its pads, and a reference such as U7.
struct Part {
    enum Kind { Chip, TwoPad, Header, Crystal, Hole } kind;
    QRect body;
    QString name;
};

void paintPart(QPainter& p, const Part& part)
{
    const QColor silk = ground(11), pad = ground(9), drill = ground(0);
    const QRect& b = part.body;
    p.setBrush(Qt::NoBrush);
    switch (part.kind) {
    case Part::Chip: {
        const bool upright = b.height() > b.width();
        p.setPen(silk);
        p.drawRect(b);
        const QPoint notch = upright ? QPoint(b.center().x(), b.top()) : QPoint(b.left(), b.center().y());
        p.fillRect(QRect(notch - QPoint(1, 1), QSize(3, 3)), ground(2));
        const int length = upright ? b.height() : b.width();
        for (int along = 3; along < length - 2; along += 4) {
            if (upright) {
                p.fillRect(b.left() - 4, b.top() + along, 3, 2, pad);
                p.fillRect(b.right() + 2, b.top() + along, 3, 2, pad);
            } else {
                p.fillRect(b.left() + along, b.top() - 4, 2, 3, pad);
                p.fillRect(b.left() + along, b.bottom() + 2, 2, 3, pad);
            }
        }
        break;
    }
    case Part::TwoPad: {
        p.setPen(silk);
        p.drawRect(b);
        const bool upright = b.height() > b.width();
        const QSize padSize(3, 3);
        const QPoint first =
            upright ? QPoint(b.center().x() - 1, b.top() + 1) : QPoint(b.left() + 1, b.center().y() - 1);
        const QPoint second = upright ? QPoint(first.x(), b.bottom() - 3) : QPoint(b.right() - 3, first.y());
        p.fillRect(QRect(first, padSize), pad);
        p.fillRect(QRect(second, padSize), pad);
        break;
    }
    case Part::Header:
        p.setPen(silk);
        p.drawRect(b);
        for (int x = b.left() + 2; x + 3 < b.right(); x += 5) {
            p.fillRect(x, b.top() + 2, 4, 4, pad);
            p.fillRect(x + 1, b.top() + 3, 2, 2, drill);
        }
        break;
    case Part::Crystal:
        p.setPen(silk);
        p.drawRoundedRect(b, b.height() / 2.0, b.height() / 2.0);
        for (int x : {b.left() + 4, b.right() - 6}) {
            paintVia(p, QPoint(x + 1, b.center().y()), 2, pad);
            p.fillRect(x + 1, b.center().y(), 1, 1, drill);
        }
        break;
    case Part::Hole:
        paintVia(p, b.center(), b.width() / 2, pad);
        paintVia(p, b.center(), b.width() / 2 - 2, ground(1));
        paintVia(p, b.center(), b.width() / 2 - 4, drill);
        break;
    }
    if (!part.name.isEmpty())
        drawCapitals(p, QPoint(b.left(), b.top() - (part.kind == Part::Chip ? 11 : 7)), part.name, silk);
}

QRect reach(const Part& part)
{
    // Room above for the reference, which mounting holes do without.
    return part.body.adjusted(-6, part.kind == Part::Hole ? -6 : -13, 6, 6);
}

QVector<Part> placeParts()
{
    std::mt19937 random(1987);
    const auto between = [&](int low, int high) { return low + int(random() % (high - low + 1)); };
    QVector<Part> parts;
    for (int attempt = 0; attempt < 3000 && parts.size() < 34; ++attempt) {
        const auto kind = Part::Kind(std::array{0, 0, 1, 1, 1, 1, 2, 3, 4}[random() % 9]);
        const bool upright = random() % 2;
        QSize size;
        switch (kind) {
        case Part::Chip: size = QSize(between(3, 6) * 4 + 2, 9); break;
        case Part::TwoPad: size = QSize(11, 5); break;
        case Part::Header: size = QSize(between(3, 6) * 5 + 3, 8); break;
        case Part::Crystal: size = QSize(16, 7); break;
        case Part::Hole: size = QSize(13, 13); break;
        }
        if (upright && kind != Part::Header && kind != Part::Crystal)
            size.transpose();
        const Part part{kind, QRect(QPoint(between(4, 560), between(4, 400)), size), QString()};
        bool clear = board.adjusted(4, 4, -4, -4).contains(reach(part)) && !reach(part).intersects(hintArea);
        // Under the frosted tiles small parts would only blur into noise.
        for (int square = 0; square < squareCount; ++square)
            clear = clear && !squareTile(square).intersects(reach(part));
        for (const QRect& hidden : hiddenAreas)
            clear = clear && !hidden.intersects(reach(part));
        for (const Part& other : parts)
            clear = clear && !reach(other).adjusted(-3, -3, 3, 3).intersects(reach(part));
        if (clear)
            parts.append(part);
    }
    // References as a designer would number them: by kind, across the board
    // from the top left.
    std::array<int, 4> numbers{};
    for (Part& part : parts)
        if (part.kind != Part::Hole)
            part.name = QStringLiteral("URJX")[part.kind] + QString::number(++numbers[part.kind]);
    return parts;
}

// ---------------------------------------------------------------- routing

// Every pixel that a trace, its clearance or a part takes is marked here,
// so that nothing is laid over anything else.
class Occupancy {
public:
    Occupancy() : taken(board.size(), QImage::Format_Grayscale8) { taken.fill(0); }

    // Whether the shape that `paint` draws in white fits on free board.
    template <typename Paint>
    bool fits(const QRect& bounds, Paint paint) const
    {
        if (!board.adjusted(2, 2, -2, -2).contains(bounds))
            return false;
        QImage scratch(bounds.size(), QImage::Format_Grayscale8);
        scratch.fill(0);
        {
            QPainter p(&scratch);
            p.translate(-bounds.topLeft());
            paint(p);
        }
        for (int y = 0; y < scratch.height(); ++y) {
            const uchar* mine = scratch.constScanLine(y);
            const uchar* theirs = taken.constScanLine(y + bounds.top()) + bounds.left();
            for (int x = 0; x < scratch.width(); ++x)
                if (mine[x] && theirs[x])
                    return false;
        }
        return true;
    }

    template <typename Paint>
    void take(Paint paint)
    {
        QPainter p(&taken);
        paint(p);
    }

private:
    QImage taken;
};

// A bus of parallel traces following one spine: each trace is the spine
// moved sideways, mitred at the bends so that the traces stay parallel.
struct Bus {
    QVector<QPolygon> traces;
    int width; // of each trace
};

QVector<QPolygon> parallelTraces(const QPolygon& spine, int count, int spacing)
{
    const auto normal = [](QPoint from, QPoint to) {
        const QPointF d = to - from;
        const double length = std::hypot(d.x(), d.y());
        return QPointF(-d.y() / length, d.x() / length);
    };
    QVector<QPolygon> traces;
    for (int k = 0; k < count; ++k) {
        const double shift = (k - (count - 1) / 2.0) * spacing;
        QPolygon trace;
        for (int i = 0; i < spine.size(); ++i) {
            const QPointF in = normal(spine[std::max(i - 1, 0)], spine[std::max(i, 1)]);
            const QPointF out = normal(spine[std::min(i, int(spine.size()) - 2)],
                                       spine[std::min(i + 1, int(spine.size()) - 1)]);
            const QPointF mitre = (in + out) / (1 + QPointF::dotProduct(in, out));
            trace.append((QPointF(spine[i]) + shift * mitre).toPoint());
        }
        traces.append(trace);
    }
    return traces;
}

// A random spine: straight runs along the axes joined by short diagonals,
// which either turn the bus a quarter or jog it sideways.
QPolygon randomSpine(std::mt19937& random)
{
    const auto between = [&](int low, int high) { return low + int(random() % (high - low + 1)); };
    QPoint at(between(1, 114) * 5, between(1, 82) * 5);
    int heading = between(0, 3) * 2;
    QPolygon spine{at};
    const int bends = between(0, 4);
    int turn = random() % 2 ? 1 : 7;
    for (int leg = 0; leg <= bends; ++leg) {
        const bool diagonal = heading % 2 == 1;
        const int length = diagonal ? between(2, 6) * 4 : between(3, 18) * 5;
        at += headings[heading] * length;
        spine.append(at);
        if (diagonal && random() % 2)
            turn = 8 - turn; // straighten back: a jog rather than a turn
        heading = (heading + turn) % 8;
    }
    return spine;
}

void paintTraces(QPainter& p, const QVector<QPolygon>& traces, int width, const QColor& colour)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    for (const QPolygon& trace : traces)
        p.drawPolyline(trace);
}

// The ends of a bus: every other via steps further on, so that the vias of
// neighbouring traces, wider than the traces, do not touch.
QVector<QPoint> viaPlaces(const Bus& bus, bool atStart)
{
    QVector<QPoint> places;
    for (int k = 0; k < bus.traces.size(); ++k) {
        const QPolygon& t = bus.traces[k];
        const QPoint end = atStart ? t.front() : t.back();
        const QPoint inner = atStart ? t[1] : t[t.size() - 2];
        QPointF along = end - inner;
        along /= std::hypot(along.x(), along.y());
        places.append(end + (along * (k % 2 ? 5 : 1)).toPoint());
    }
    return places;
}

QVector<Bus> routeBuses(const QVector<Part>& parts)
{
    std::mt19937 random(2003);
    Occupancy occupancy;
    occupancy.take([&](QPainter& p) {
        p.fillRect(hintArea, Qt::white);
        for (const Part& part : parts)
            p.fillRect(reach(part), Qt::white);
    });
    QVector<Bus> buses;
    for (int attempt = 0; attempt < 4000; ++attempt) {
        const QPolygon spine = randomSpine(random);
        const int count = std::array{1, 1, 2, 3, 3, 4, 5, 6}[random() % 8];
        const int width = count == 1 && random() % 3 == 0 ? 3 : 2;
        const Bus bus{parallelTraces(spine, count, 5), width};
        const auto footprint = [&](QPainter& p) {
            paintTraces(p, bus.traces, width + 6, Qt::white);
            for (bool start : {true, false})
                for (const QPoint& via : viaPlaces(bus, start))
                    paintVia(p, via, 5, Qt::white);
        };
        QRect bounds;
        for (const QPolygon& t : bus.traces)
            bounds |= t.boundingRect();
        if (!occupancy.fits(bounds.adjusted(-12, -12, 12, 12), footprint))
            continue;
        occupancy.take(footprint);
        buses.append(bus);
    }
    return buses;
}

} // namespace

void BoardPicture::drawCircuit(QPainter& p)
{
    // The copper pour shows through the mask as a fine mesh.
    QImage pour(board.size(), QImage::Format_RGB32);
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x)
            pour.setPixel(x, y, ground((x + y) % 4 == 0 || (x - y + 400) % 4 == 0 ? 2 : 3).rgb());
    p.drawImage(0, 0, pour);

    const QVector<Part> parts = placeParts();
    // The parts keep the pour off them too.
    for (const Part& part : parts)
        p.fillRect(reach(part).adjusted(3, 3, -3, -3), ground(1));

    const QVector<Bus> buses = routeBuses(parts);
    for (const Bus& bus : buses) {
        paintTraces(p, bus.traces, bus.width + 4, ground(1));
        for (bool start : {true, false})
            for (const QPoint& via : viaPlaces(bus, start))
                paintVia(p, via, 4, ground(1));
    }
    for (const Bus& bus : buses) {
        paintTraces(p, bus.traces, bus.width, ground(6));
        for (bool start : {true, false}) {
            for (const QPoint& via : viaPlaces(bus, start)) {
                paintVia(p, via, 2, ground(9));
                p.fillRect(QRect(via, QSize(1, 1)), ground(0));
            }
        }
    }
    for (const Part& part : parts)
        paintPart(p, part);
}
