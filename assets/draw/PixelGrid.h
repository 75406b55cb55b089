// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Pixel art written as text: a grid of one character a pixel and one line a
// row, in a raw string that starts on the line after its opening quote.
// '.' leaves a pixel transparent; every other character is one ink of a
// table shared by every drawing, which keeps the pictures to a small
// palette:
//   K black      k charcoal   g grey       s silver     w pale grey
//   W white      r maroon     R red        O orange     n brown
//   o olive      y dark yellow             Y yellow     d dark green
//   f green      G bright green            L lime       c teal
//   C cyan       b navy       B blue       l sky blue   P pink
//   M magenta
// A grid whose rows differ in length, or with a character that is no ink,
// stops the program with the row it found.

#include <QImage>
#include <QPoint>

#include <string_view>

// The grid as a picture of its own size.
QImage gridImage(std::string_view grid);

// Lays the inks of the grid over `image`, its top-left corner at `at`; the
// transparent pixels of the grid leave the image as it was.
void stampGrid(QImage& image, QPoint at, std::string_view grid);
