// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The drawings of the special squares, one for each story the square
// effects tell: the squares with the same story carry the same drawing.

#include <QImage>

#include <optional>

// The square's drawing, 32 x 32 on a transparent background, to lay over
// its tile; none for a square that tells no story.
std::optional<QImage> squareDrawing(int square);
