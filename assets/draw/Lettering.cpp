// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Lettering.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

#include <cstdio>
#include <cstdlib>

// The style name serves twice: first to check that the family has that face, then to ask the
// database for its bold and italic flags. The font itself is built from the family name alone, so
// those two flags are what select the face: "Italic" gives bold false and italic true.
QFont dejaVu(const char* family, const char* style, int pixelSize, QFont::HintingPreference hinting)
{
    const QString familyName = QString::fromLatin1(family);
    const QString styleName = QString::fromLatin1(style);
    if (!QFontDatabase::styles(familyName).contains(styleName)) {
        std::fprintf(stderr, "the font %s %s is not installed (fonts-dejavu-core, fonts-dejavu-extra)\n",
                     family, style);
        std::exit(1);
    }
    QFont font(familyName);
    font.setPixelSize(pixelSize);
    font.setBold(QFontDatabase::bold(familyName, styleName));
    font.setItalic(QFontDatabase::italic(familyName, styleName));
    font.setHintingPreference(hinting);
    return font;
}

QPainterPath letteringIn(const QString& text, const QFont& font, const QRectF& box, double slant)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    // Maps x to x - slant * y. Heights above the baseline are negative in y, so with a slant of
    // 0.2 a point 10 units up moves 2 to the right.
    path = QTransform(1, 0, -slant, 1, 0, 0).map(path);
    // Measured after the slant, so that the leaning outline is what fills the box. Its width and
    // height are divisors below, so the text needs an outline that has both.
    const QRectF bounds = path.boundingRect();
    QTransform fit;
    fit.translate(box.left(), box.top());
    fit.scale(box.width() / bounds.width(), box.height() / bounds.height());
    fit.translate(-bounds.left(), -bounds.top());
    return fit.map(path);
}

QImage inkOf(const QString& text, const QFont& font, const QColor& colour, QImage::Format format)
{
    const QFontMetrics metrics(font);
    const QRect bounds = metrics.boundingRect(text);
    // Room for antialiased edges and overhangs beyond the metrics.
    const int margin = metrics.height();
    QImage scratch(bounds.size() + QSize(2 * margin, 2 * margin), format);
    scratch.fill(Qt::transparent);
    {
        QPainter painter(&scratch);
        painter.setFont(font);
        painter.setPen(colour);
        // drawText takes the baseline, and the bounds are relative to it: with a top of -12 and a
        // margin of 15 the baseline lands on row 27.
        painter.drawText(QPoint(margin, margin) - bounds.topLeft(), text);
    }
    // Starts null and grows by each pixel that is not fully transparent, so `format` needs an
    // alpha channel. Text without ink leaves it null, and copy() then returns the whole scratch
    // image.
    QRect ink;
    for (int y = 0; y < scratch.height(); ++y)
        for (int x = 0; x < scratch.width(); ++x)
            if (qAlpha(scratch.pixel(x, y)) > 0)
                ink |= QRect(x, y, 1, 1);
    return scratch.copy(ink);
}
