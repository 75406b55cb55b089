// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/Spread.h"

#include <algorithm>
#include <cmath>

Spread spreadOf(QList<double> values)
{
    if (values.isEmpty())
        return {};
    std::sort(values.begin(), values.end());
    // For 10, 20, 30, 40 the lower quartile lies at position 0.25 * 3 = 0.75, which gives 10 +
    // 0.75 * 10 = 17.5.
    const auto at = [&](double fraction) {
        const double position = fraction * double(values.size() - 1);
        const auto below = qsizetype(std::floor(position));
        // Capped at the last index: with a single value, below + 1 would be 1, past the end, so
        // both neighbours are index 0 and all three results equal that value.
        const qsizetype above = std::min(below + 1, values.size() - 1);
        return values[below] + (position - double(below)) * (values[above] - values[below]);
    };
    return {at(0.25), at(0.5), at(0.75), values.size()};
}

QString shown(const Spread& spread, int decimals)
{
    if (spread.count == 0)
        return QStringLiteral("–");
    if (spread.count == 1)
        return QString::number(spread.median, 'f', decimals);
    return QStringLiteral("%1 (%2–%3)")
        .arg(spread.median, 0, 'f', decimals)
        .arg(spread.lower, 0, 'f', decimals)
        .arg(spread.upper, 0, 'f', decimals);
}
