// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where things lie on the board window, in client pixels: the 82 squares of
// the track, the widgets that the board picture is drawn to fit, and the
// marks the picture draws around them. The board window puts its widgets
// there, and the drawing program draws the board picture to match.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

inline constexpr int squareCount = 82;

// Top-left corners of the square pictures 0 .. 81. The track starts in the
// bottom right corner, climbs the right edge, runs along the top, winds
// through the middle and ends along the bottom edge at the finish cell.
inline constexpr std::array<QPoint, squareCount> squarePositions = {{
    {531, 371}, {541, 319}, {541, 284}, {541, 249}, {541, 214}, {541, 179}, {541, 144}, {541, 108},
    {541, 73},  {541, 38},  {526, 3},   {491, 3},   {456, 3},   {421, 3},   {386, 3},   {351, 3},
    {316, 3},   {281, 3},   {246, 3},   {211, 3},   {176, 3},   {141, 3},   {106, 3},   {71, 3},
    {36, 3},    {11, 39},   {10, 74},   {11, 109},  {47, 109},  {84, 109},  {119, 109}, {154, 109},
    {189, 97},  {224, 79},  {259, 79},  {294, 79},  {329, 79},  {364, 79},  {399, 79},  {434, 79},
    {468, 93},  {468, 128}, {468, 163}, {468, 198}, {468, 233}, {433, 247}, {398, 247}, {363, 247},
    {328, 247}, {293, 247}, {258, 247}, {237, 212}, {237, 177}, {202, 177}, {167, 177}, {132, 176},
    {113, 211}, {113, 246}, {113, 281}, {148, 306}, {183, 306}, {218, 306}, {253, 306}, {288, 306},
    {323, 306}, {359, 306}, {393, 306}, {428, 306}, {463, 324}, {463, 359}, {428, 376}, {393, 376},
    {358, 376}, {323, 376}, {288, 376}, {253, 376}, {218, 376}, {183, 376}, {148, 376}, {113, 376},
    {78, 376},  {43, 376},
}};

// The start square's widget is a little narrower and taller than the rest.
constexpr QSize squareSize(int square) { return square == 0 ? QSize(31, 34) : QSize(32, 32); }

// The tile the board picture draws under a square: 33 x 33 from the
// widget's corner, so that its outline shows right of and below the widget.
constexpr QRect squareTile(int square) { return {squarePositions[square], QSize(33, 33)}; }

namespace BoardLayout {

// The widgets that lie on the board picture.
inline constexpr QRect finishCell{7, 378, 33, 30};
inline constexpr QRect die{494, 48, 32, 32};
inline constexpr QRect aboutButton{10, 279, 32, 32};
inline constexpr QRect exitButton{9, 194, 32, 32};
inline constexpr QRect hintLine{310, 151, 152, 15};
inline constexpr QRect turnIndicator{386, 42, 90, 19};
inline constexpr QRect messagePanel{146, 210, 90, 96};

// The marks of the board picture around them, every one inclusive of its
// last row and column. The start frame rings square 0 inside the pit; the
// finish frame rings the finish cell; the indicator field lies under the
// turn indicator and, like a tile, one pixel beyond it to the right and
// below; the navy die box holds the die.
inline constexpr QRect startPit{QPoint(515, 355), QPoint(578, 418)};
inline constexpr QRect startFrame{QPoint(529, 371), QPoint(562, 404)};
inline constexpr QRect finishFrame{QPoint(8, 376), QPoint(40, 408)};
inline constexpr QRect indicatorField = turnIndicator.adjusted(0, 0, 1, 1);
inline constexpr QRect dieBox{QPoint(489, 42), QPoint(533, 86)};

} // namespace BoardLayout
