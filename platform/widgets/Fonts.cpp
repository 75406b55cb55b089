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

bool fits(const QFontMetrics& metrics, const QString& text, QSize area)
{
    const QRect needed =
        metrics.boundingRect(QRect(QPoint(0, 0), area), Qt::AlignCenter | Qt::TextWordWrap, text);
    return needed.width() <= area.width() && needed.height() <= area.height();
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

QFont layoutFont(int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    if (!QFontDatabase::hasFamily(font.family()))
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pixelSize);
    return font;
}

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

FontFit::FontFit(const QFont& font, QStringList texts, QSize area)
    : font_(font), texts_(std::move(texts)), area_(area)
{
    // Longest first: a size too large is found out at once.
    std::sort(texts_.begin(), texts_.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // Without a font file to be had, the size drawn is unknown (Qt says -1)
    // and the letters are boxes: they get the smallest size the panel takes.
    pixelSize_ = QFontInfo(font_).pixelSize();
    if (pixelSize_ < 1)
        pixelSize_ = smallestReadablePixelSize;
    font_.setPixelSize(pixelSize_);
}

bool FontFit::done() const { return checked_ >= texts_.size() || pixelSize_ <= smallestReadablePixelSize; }

void FontFit::checkNext()
{
    if (done())
        return;
    if (fits(QFontMetrics(font_), texts_[checked_], area_)) {
        ++checked_;
        return;
    }
    font_.setPixelSize(--pixelSize_);
    checked_ = 0;
}
