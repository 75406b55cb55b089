// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// How well a text reads on its ground, as the Web Content Accessibility
// Guidelines measure it: from 1 (the same colour) to 21 (black on white);
// small text wants 4.5 or more.

#include <QColor>

// The ratio of the lighter colour's relative luminance to the darker's, each
// raised by 0.05 for the light that the screen reflects.
double contrastRatio(const QColor& first, const QColor& second);

// Black or white, whichever reads better on `ground`.
QColor readableTextOn(const QColor& ground);

// The contrast that small text needs.
inline constexpr double readableContrast = 4.5;
