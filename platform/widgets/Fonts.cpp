// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/widgets/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>

namespace {

constexpr int characterWidth = 8;

bool fitsAll(const QFont& font, const QStringList& texts, QSize area)
{
    const QFontMetrics metrics(font);
    const QRect box(QPoint(0, 0), area);
    return std::all_of(texts.begin(), texts.end(), [&](const QString& text) {
        const QRect needed = metrics.boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, text);
        return needed.width() <= area.width() && needed.height() <= area.height();
    });
}

// Letter spacing that brings the font's advance to exactly 8 pixels.
QFont withEightPixelAdvance(QFont font)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('M'));
    font.setLetterSpacing(QFont::AbsoluteSpacing, characterWidth - advance);
    return font;
}

} // namespace

QFont fixedPitchFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(13);
    font.setStyleHint(QFont::TypeWriter);
    if (!QFontInfo(font).fixedPitch()) {
        const int pixelSize = 13;
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPixelSize(pixelSize);
    }
    return withEightPixelAdvance(font);
}

QFont fontFittingAll(QFont font, QStringList texts, QSize area)
{
    // Longest first: a size too large is found out at once.
    std::sort(texts.begin(), texts.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // Without a font file to be had, the size drawn is unknown (Qt says -1)
    // and the letters are boxes: they get the smallest size the panel takes.
    int pixelSize = QFontInfo(font).pixelSize();
    if (pixelSize < 1)
        pixelSize = smallestReadablePixelSize;
    font.setPixelSize(pixelSize);
    while (pixelSize > smallestReadablePixelSize && !fitsAll(font, texts, area))
        font.setPixelSize(--pixelSize);
    return font;
}
