// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The median of a set of measurements with its quartiles.

#include <QList>
#include <QString>

struct Spread {
    double lower = 0, median = 0, upper = 0; // first quartile, median, third quartile
    qsizetype count = 0;
};

// Quartiles by linear interpolation between the sorted values.
Spread spreadOf(QList<double> values);

// "12.3 (11.9–12.8)": the median and, in brackets, the quartiles; a
// single value alone.
QString shown(const Spread& spread, int decimals);
