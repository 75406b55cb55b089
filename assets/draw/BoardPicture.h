// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The pieces the board picture is put together from. Each draws straight
// onto the 580 x 420 board in board coordinates; they are drawn in the order
// of drawBoardPicture, the track of tiles last, over everything.

#include <QColor>
#include <QPainter>
#include <QSize>
#include <QStringView>

namespace BoardPicture {

// Three columns wider than the board window, which never shows them.
inline constexpr QSize pictureSize{580, 420};

// The greens of the circuit board, 0 the darkest (#314229) to 11 the
// lightest (#8CAD84).
QColor ground(int level);

// Small capitals three pixels wide and five tall, one pixel apart, for the
// lettering printed on the board and on the keys.
int capitalsWidth(QStringView text);
void drawCapitals(QPainter& p, QPoint topLeft, QStringView text, const QColor& colour);

void drawCircuit(QPainter& p);

void drawWorldMap(QPainter& p);
void drawKeyboard(QPainter& p);
void drawProcessor(QPainter& p);
void drawFloppies(QPainter& p);

void drawPhrenologyHead(QPainter& p);
void drawMoneyBags(QPainter& p);
void drawOldMan(QPainter& p);

void drawTitle(QPainter& p);
void drawCredit(QPainter& p);

} // namespace BoardPicture
