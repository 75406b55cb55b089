// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/widgets/Contrast.h"

#include <cmath>
#include <utility>

namespace {

// The sRGB channel, undone from its gamma, as light.
double linearChannel(int value)
{
    const double channel = value / 255.0;
    // Near black the curve is a straight line: 10 of 255 is divided, 11 already takes the power.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& colour)
{
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.2126 * linearChannel(colour.red()) + 0.7152 * linearChannel(colour.green())
        + 0.0722 * linearChannel(colour.blue());
}

} // namespace

double contrastRatio(const QColor& first, const QColor& second)
{
    double lighter = relativeLuminance(first), darker = relativeLuminance(second);
    // Ordered so that the ratio is the same whichever colour comes first.
    if (lighter < darker)
        std::swap(lighter, darker);
    return (lighter + 0.05) / (darker + 0.05);
}

QColor readableTextOn(const QColor& ground)
{
    // Mid grey (128) scores about 5.3 with black and 3.9 with white, so black; a tie goes to black
    // too.
    return contrastRatio(ground, Qt::black) >= contrastRatio(ground, Qt::white) ? QColor(Qt::black)
                                                                                : QColor(Qt::white);
}
