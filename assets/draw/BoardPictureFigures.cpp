// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The figures of the board picture: the phrenology head, the heap of money
// bags beside it and the old man with his walking stick.
#include "BoardPicture.h"
#include "Lettering.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QtMath>

#include <cmath>
#include <initializer_list>
#include <tuple>

namespace {

using namespace BoardPicture;

// Vector paths with fixed board coordinates are filled, outlined and shaded to build three
// figures, back to front, so whatever is painted later hides what lies under it. The three public
// functions save the painter, turn on antialiasing and restore it at the end, which lets the
// helpers change pen and brush freely. Most solid shapes go through fillOutlined, and the larger
// ones then through shade, which must come second because it paints over the fill. The head also
// relies on clip paths to trim lines that are deliberately drawn too long.
const QColor ink(0x18, 0x21, 0x10);

// The line is centred on the path, so half its width falls outside the shape. Pen and brush stay
// set afterwards, so a caller that goes on to draw lines must choose its own pen first.
void fillOutlined(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& line,
                  double width = 1)
{
    p.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

QPainterPath ellipse(double cx, double cy, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

// Light from the top left: a lighter rim along the upper left of `shape`
// and a darker, wider one along its lower right, both inside it.
void shade(QPainter& p, const QPainterPath& shape, const QColor& light, const QColor& dark, double reach)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    // What is left of the shape after removing a copy moved up and left is a rim along the lower
    // right. The same trick the other way, at 0.6 of the distance, gives the narrower light rim: a
    // reach of 5 shifts the dark copy by 5 and the light one by 3. Light goes on last and wins
    // where the two rims meet.
    p.drawPath(shape.subtracted(shape.translated(-reach, -reach)));
    p.setBrush(light);
    p.drawPath(shape.subtracted(shape.translated(reach * 0.6, reach * 0.6)));
    p.restore();
}

// ---------------------------------------------------------------- head

QPainterPath headOutline()
{
    QPainterPath path(QPointF(187, 124));
    path.lineTo(185, 104);
    path.cubicTo(192, 96, 210, 80, 209, 52);
    path.cubicTo(208, 18, 184, 3, 160, 3);
    path.cubicTo(136, 3, 120, 18, 117, 40);
    path.lineTo(116, 52);
    path.lineTo(119, 57);
    path.lineTo(116, 61);
    path.lineTo(111, 71);
    path.lineTo(113, 74);
    path.lineTo(118, 75);
    path.lineTo(116, 80);
    path.lineTo(118, 83);
    path.lineTo(116, 87);
    path.cubicTo(116, 92, 118, 97, 121, 99);
    path.cubicTo(128, 103, 136, 104, 141, 104);
    path.lineTo(142, 124);
    path.closeSubpath();
    return path;
}

// The line of the brow, the ear and the nape, under which the
// phrenologist writes nothing.
QPainterPath browLine()
{
    // Both ends lie outside the head, at x = 110 and x = 215, so the line meets the outline
    // without a gap once it is clipped to the head.
    QPainterPath path(QPointF(110, 53));
    path.lineTo(121, 54);
    path.cubicTo(136, 55, 146, 58, 156, 62);
    path.cubicTo(175, 64, 192, 78, 215, 95);
    return path;
}

// Closes the brow line into a region reaching past the top and back of the head, then cuts it with
// the outline. The corners only have to stay outside the head, whose top is at y = 3.
QPainterPath craniumArea()
{
    QPainterPath path = browLine();
    path.lineTo(220, 95);
    path.lineTo(220, 0);
    path.lineTo(110, 0);
    path.closeSubpath();
    return path.intersected(headOutline());
}

// The fields of the phrenology map lie in bands round the ear.
const QPointF earCentre(163, 70);
// Half-axes of an ellipse around earCentre, across and down.
struct Band {
    double rx, ry;
};
constexpr Band innerBand{19, 23};
constexpr Band outerBand{34, 39};

// Writes `text` clockwise along the ellipse of `band`, centred on the
// direction `degrees` (counter-clockwise from the right).
void writeAlong(QPainter& p, const QString& text, const QFont& font, const QColor& colour, const Band& band,
                double degrees)
{
    const QFontMetricsF metrics(font);
    const double radius = (band.rx + band.ry) / 2;
    // An advance in pixels becomes an angle by dividing by the mean of the half-axes. On the
    // middle band, 26.5 by 31, that mean is 28.75, so a letter 6 pixels wide takes about 0.21
    // radians, or 12 degrees. Starting half the text's angle further counter-clockwise centres the
    // word. As the band is not a circle, letters stand slightly closer at the top than at the
    // sides.
    double along = qDegreesToRadians(degrees) + metrics.horizontalAdvance(text) / 2 / radius;
    p.save();
    p.setFont(font);
    p.setPen(colour);
    for (const QChar c : text) {
        const double advance = metrics.horizontalAdvance(c);
        const double a = along - advance / 2 / radius;
        const QPointF at = earCentre + QPointF(band.rx * std::cos(a), -band.ry * std::sin(a));
        p.save();
        p.translate(at);
        // Turns the letter to the clockwise tangent of the ellipse. At the top, a = 90 degrees,
        // the first argument is 0 and the letter stands upright. The minus sign in the position
        // and the order of the arguments here both follow from y growing downwards.
        p.rotate(qRadiansToDegrees(std::atan2(band.ry * std::cos(a), band.rx * std::sin(a))));
        // Centres the letter on its point and drops the baseline 3 pixels towards the ear, so that
        // the ellipse runs through the letters rather than under them.
        p.drawText(QPointF(-advance / 2, 3), QString(c));
        p.restore();
        along -= advance / radius;
    }
    p.restore();
}

} // namespace

void BoardPicture::drawPhrenologyHead(QPainter& p)
{
    const QColor ivory(0xEF, 0xE7, 0xCE), ivoryLight(0xFF, 0xF7, 0xE7), ivoryShade(0xC6, 0xB5, 0x94);
    const QColor brown(0x5A, 0x42, 0x29), writing(0x29, 0x1C, 0x18);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath head = headOutline();
    fillOutlined(p, head, ivory, brown);
    shade(p, head, ivoryLight, ivoryShade, 5);

    // The map of the faculties: two bands around the ear, cut into fields
    // by spokes, each field named in handwriting along its band.
    p.save();
    // The ellipses are drawn whole and the spokes run 80 pixels from the ear, beyond the skull;
    // this clip cuts both off at the outline and at the brow.
    p.setClipPath(craniumArea());
    p.setPen(QPen(brown, 1));
    p.setBrush(Qt::NoBrush);
    for (const Band& band : {innerBand, outerBand})
        p.drawEllipse(earCentre, band.rx, band.ry);
    const auto spoke = [&](double degrees, const Band& from) {
        const double a = qDegreesToRadians(degrees);
        const QPointF direction(std::cos(a), -std::sin(a));
        // Scaling the direction by the half-axes puts the start exactly on the ellipse: at 90
        // degrees from the inner band it is (163, 47), 23 above the ear centre.
        p.drawLine(earCentre + QPointF(direction.x() * from.rx, direction.y() * from.ry),
                   earCentre + direction * 80);
    };
    spoke(90, innerBand);
    for (double degrees : {20.0, 40.0, 90.0, 140.0, 160.0})
        spoke(degrees, outerBand);
    p.restore();
    p.save();
    // The brow line is the edge of the cranium area, so the earlier clip would cut away half its
    // thickness. The whole head is used instead.
    p.setClipPath(head);
    p.setPen(QPen(brown, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(browLine());
    p.restore();

    // The handwriting keeps the lighter hinting of the drawing program's
    // font configuration.
    const QFont hand = dejaVu("DejaVu Serif", "Italic", 8, QFont::PreferDefaultHinting);
    // Text runs midway between the two ellipses, or 8 pixels outside the outer one. The table
    // below keeps pointers to these two, so they must outlive the loop.
    const Band middle{(innerBand.rx + outerBand.rx) / 2, (innerBand.ry + outerBand.ry) / 2};
    const Band outside{outerBand.rx + 8, outerBand.ry + 8};
    const std::initializer_list<std::tuple<const Band*, double, const char*>> faculties = {
        {&middle, 136, "memória"}, {&middle, 44, "dados"},   {&outside, 166, "lógica"},
        {&outside, 115, "razão"},  {&outside, 65, "código"}, {&outside, 10, "sorte"},
    };
    for (const auto& [band, degrees, word] : faculties)
        writeAlong(p, QString::fromUtf8(word), hand, writing, *band, degrees);
    p.setFont(hand);
    p.setPen(writing);
    // Too short to need bending, this word is written straight, inside the inner ellipse and above
    // the ear.
    p.drawText(QPointF(153, 57), QStringLiteral("RAM"));

    // Eye, nostril, mouth and ear.
    p.setPen(QPen(brown, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(121, 60), QPointF(127, 59));
    // Arc angles are in sixteenths of a degree, counter-clockwise from the right. From 200 over
    // 120 degrees gives the lower lid; the ear arcs below start near the bottom and pass round the
    // right side, leaving the ear open towards the face.
    p.drawArc(QRectF(120, 56, 8, 6), 200 * 16, 120 * 16);
    p.drawPoint(QPointF(116, 72));
    p.drawLine(QPointF(117, 82), QPointF(121, 82));
    p.drawArc(QRectF(156, 62, 14, 20), -100 * 16, 250 * 16);
    p.drawArc(QRectF(160, 67, 6, 10), -90 * 16, 200 * 16);
    p.restore();
}

// ---------------------------------------------------------------- money

namespace {

// A sack of money tied at the neck, `size` pixels tall, standing on `bottom`.
void drawMoneyBag(QPainter& p, double cx, double bottom, double size)
{
    const QColor cloth(0x3E, 0x94, 0x2E), light(0x7B, 0xCE, 0x52), dark(0x1E, 0x52, 0x18);
    const double s = size;
    QPainterPath sack = ellipse(cx, bottom - 0.36 * s, 0.48 * s, 0.36 * s);
    QPainterPath neck;
    neck.moveTo(cx - 0.3 * s, bottom - 0.56 * s);
    neck.quadTo(cx - 0.1 * s, bottom - 0.7 * s, cx - 0.12 * s, bottom - 0.8 * s);
    neck.lineTo(cx + 0.12 * s, bottom - 0.8 * s);
    neck.quadTo(cx + 0.1 * s, bottom - 0.7 * s, cx + 0.3 * s, bottom - 0.56 * s);
    neck.closeSubpath();
    // Joining the two into one path avoids an outline across the sack where the neck begins, and
    // lets the shading treat them as one shape.
    sack = sack.united(neck);
    const QPainterPath tuft = ellipse(cx - 0.12 * s, bottom - 0.9 * s, 0.16 * s, 0.1 * s)
                                  .united(ellipse(cx + 0.13 * s, bottom - 0.91 * s, 0.15 * s, 0.09 * s));
    fillOutlined(p, tuft, cloth, ink);
    fillOutlined(p, sack, cloth, ink);
    shade(p, sack, light, dark, 0.12 * s);
    // The string round the neck.
    p.setPen(QPen(QColor(0xD6, 0xBD, 0x5A), std::max(1.0, 0.06 * s), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx - 0.14 * s, bottom - 0.79 * s), QPointF(cx + 0.14 * s, bottom - 0.79 * s));

    QPainterPath dollar;
    dollar.addText(0, 0, dejaVu("DejaVu Sans", "Bold", qRound(0.5 * s)), QStringLiteral("$"));
    // The glyph is first laid out at the origin, then moved by the centre of its actual bounds,
    // which centres it whatever the font's side bearings and baseline.
    const QRectF b = dollar.boundingRect();
    dollar.translate(cx - b.center().x(), bottom - 0.34 * s - b.center().y());
    p.setPen(QPen(dark, 1));
    p.setBrush(QColor(0xE7, 0xF7, 0xC6));
    p.drawPath(dollar);
}

} // namespace

void BoardPicture::drawMoneyBags(QPainter& p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // From the back of the heap to the front: (centre, bottom, size).
    const std::initializer_list<std::tuple<double, double, double>> bags = {
        {236, 76, 30},  {222, 96, 28},  {250, 96, 24},  {210, 116, 30}, {240, 116, 28},
        {198, 136, 30}, {228, 136, 30}, {254, 136, 22}, {184, 156, 30}, {214, 156, 32},
        {244, 156, 28}, {166, 177, 28}, {196, 177, 30}, {226, 177, 30}, {253, 177, 24},
    };
    // The order of the table matters: bags in lower rows come later and cover the feet of those
    // behind them.
    for (const auto& [cx, bottom, size] : bags)
        drawMoneyBag(p, cx, bottom, size);
    p.restore();
}

// ---------------------------------------------------------------- old man

void BoardPicture::drawOldMan(QPainter& p)
{
    const QColor coat = ground(7), coatLight = ground(9), coatDark = ground(4);
    const QColor skin(0xA5, 0xBD, 0x9C), skinShade = ground(9);
    const QColor beard(0xCE, 0xE7, 0xC6), beardShade(0x9C, 0xB5, 0x94);
    const QColor helmet = ground(10), helmetLight(0xBD, 0xD6, 0xB5), helmetDark = ground(6);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    // The walking stick behind his hand, with its crook.
    QPainterPath stick(QPointF(109, 339));
    stick.lineTo(104, 246);
    stick.cubicTo(103, 236, 94, 234, 95, 242);
    // A wide dark stroke followed by a narrower one on the same path leaves a dark edge of 1 pixel
    // on each side. The brush must be off, or the open curve of the crook would be filled.
    p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stick);
    p.setPen(QPen(ground(8), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(stick);

    // Legs and boots.
    for (double x : {68.0, 86.0}) {
        QPainterPath leg;
        leg.addRect(QRectF(x - 6, 300, 12, 32));
        fillOutlined(p, leg, ground(5), ink);
        fillOutlined(p, ellipse(x + 2, 334, 9, 5), ground(3), ink);
        // Flattens the boot: the rectangle covers the lower half of the ellipse together with its
        // outline, and the line at y = 339 then draws the sole. The tops of the legs, from y =
        // 300, vanish under the coat.
        p.fillRect(QRectF(x - 6, 334, 17, 5), ground(3));
        p.setPen(QPen(ink, 1));
        p.drawLine(QPointF(x - 6, 339), QPointF(x + 11, 339));
    }

    // The long coat, flaring out to the hem.
    QPainterPath body(QPointF(60, 198));
    body.cubicTo(70, 193, 86, 193, 96, 198);
    body.cubicTo(100, 240, 103, 280, 106, 316);
    body.quadTo(78, 322, 48, 316);
    body.cubicTo(52, 280, 56, 240, 60, 198);
    fillOutlined(p, body, coat, ink);
    shade(p, body, coatLight, coatDark, 5);
    p.setPen(QPen(coatDark, 1));
    p.drawLine(QPointF(78, 226), QPointF(77, 318));
    p.drawLine(QPointF(64, 260), QPointF(60, 312));
    p.drawLine(QPointF(94, 262), QPointF(98, 312));
    // Spaced 16 apart, the buttons leave the belt at 257 to 261 free between those at 252 and 268.
    for (int y : {236, 252, 268, 284})
        fillOutlined(p, ellipse(81, y, 1.6, 1.6), coatLight, ink, 0.8);
    // A belt.
    p.fillRect(QRectF(58, 257, 42, 4), coatDark);
    p.fillRect(QRectF(76, 256, 6, 6), ground(10));

    // The arms: one hanging down, one bent forward to the stick.
    QPainterPath leftArm(QPointF(61, 200));
    leftArm.cubicTo(52, 220, 50, 245, 52, 268);
    leftArm.lineTo(60, 268);
    leftArm.cubicTo(61, 245, 63, 224, 68, 206);
    leftArm.closeSubpath();
    fillOutlined(p, leftArm, coat, ink);
    shade(p, leftArm, coatLight, coatDark, 3);
    fillOutlined(p, ellipse(56, 271, 4.5, 4.5), skin, ink);
    QPainterPath rightArm(QPointF(92, 200));
    rightArm.cubicTo(100, 212, 104, 226, 106, 240);
    rightArm.lineTo(99, 246);
    rightArm.cubicTo(96, 232, 90, 220, 86, 210);
    rightArm.closeSubpath();
    fillOutlined(p, rightArm, coat, ink);
    shade(p, rightArm, coatLight, coatDark, 3);
    // The hand is centred almost on the point (104, 246) where the shaft meets the crook, and
    // being painted after the stick it appears to grip it.
    fillOutlined(p, ellipse(104, 247, 4.5, 4.5), skin, ink);

    // Head: face, ear, then the beard over the chest.
    fillOutlined(p, ellipse(78, 180, 11, 13), skin, ink);
    fillOutlined(p, ellipse(67, 181, 2.5, 4), skinShade, ink);
    QPainterPath whiskers(QPointF(67, 183));
    whiskers.cubicTo(66, 196, 64, 212, 70, 222);
    whiskers.lineTo(74, 216);
    whiskers.lineTo(78, 232);
    whiskers.lineTo(82, 218);
    whiskers.lineTo(87, 224);
    whiskers.cubicTo(92, 210, 90, 196, 89, 183);
    // The upper edge sags to y = 189 between the cheeks, leaving the face above it uncovered.
    whiskers.quadTo(84, 190, 78, 189);
    whiskers.quadTo(72, 190, 67, 183);
    fillOutlined(p, whiskers, beard, ink);
    p.setPen(QPen(beardShade, 1));
    for (double x : {72.0, 77.0, 82.0, 86.0})
        p.drawLine(QPointF(x, 196), QPointF(x + (x - 78) * 0.2, 214));
    // A drooping moustache under the nose.
    QPainterPath moustache(QPointF(66, 192));
    moustache.cubicTo(70, 184, 76, 185, 79, 187);
    moustache.cubicTo(82, 185, 88, 184, 91, 192);
    moustache.cubicTo(86, 189, 82, 190, 79, 190);
    moustache.cubicTo(76, 190, 71, 189, 66, 192);
    fillOutlined(p, moustache, beard, beardShade, 0.8);
    QPainterPath nose(QPointF(81, 180));
    nose.quadTo(88, 185, 82, 187);
    nose.quadTo(79, 187, 79, 185);
    fillOutlined(p, nose, skinShade, ink, 0.8);

    // Round glasses.
    p.setBrush(QColor(0xD6, 0xE7, 0xCE));
    p.setPen(QPen(ink, 1.3));
    p.drawEllipse(QPointF(74, 178), 3.6, 3.6);
    p.drawEllipse(QPointF(84, 178), 3.6, 3.6);
    // The lenses end at 77.6 and begin again at 80.4, so the bridge overlaps both rims by a tenth
    // of a pixel.
    p.drawLine(QPointF(77.5, 178), QPointF(80.5, 178));
    p.drawLine(QPointF(70.5, 178), QPointF(66, 179));
    // The glints sit up and left of the lens centres, agreeing with the light that shade assumes.
    p.fillRect(QRectF(73, 176, 1.5, 1.5), Qt::white);
    p.fillRect(QRectF(83, 176, 1.5, 1.5), Qt::white);

    // The helmet: a dome over a wide brim, with a band.
    fillOutlined(p, ellipse(78, 169, 23, 4.5), helmet, ink);
    QPainterPath dome(QPointF(61, 169));
    dome.cubicTo(60, 150, 96, 150, 95, 169);
    dome.closeSubpath();
    // The dome's flat foot at y = 169 runs through the middle of the brim and hides its back half,
    // so the front half seems to project over the forehead.
    fillOutlined(p, dome, helmet, ink);
    shade(p, dome, helmetLight, helmetDark, 4);
    p.fillRect(QRectF(61, 164, 34, 3), helmetDark);
    // The dome's curve peaks at about y = 154.8, so this knob, from 151.4 to 154.6, rests on top
    // of it.
    fillOutlined(p, ellipse(78, 153, 3, 1.6), helmetLight, ink, 0.8);
    p.restore();
}
