/*
 * Builds the fixed-pitch font at 13 pixels, falling back to the system's fixed font, then evens
 * out its spacing so that a character advances 8 pixels.
 */
#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

namespace {

constexpr int characterWidth = 8;

// Letter spacing that brings the font's advance to exactly 8 pixels.
QFont withEightPixelAdvance(QFont font)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    // Measured with the spacing at zero: an advance of 7.8 pixels gets a spacing of 0.2, one of
    // 8.5 gets -0.5.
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
        // The system font comes with its own size, so the size is set again.
        font.setPixelSize(pixelSize);
    }
    return withEightPixelAdvance(font);
}
