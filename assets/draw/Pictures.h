// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The two background pictures.

#include <QImage>

QImage drawBoardPicture(); // 580 x 420, at most 256 colours
QImage drawStartPicture(); // 350 x 250, at most 256 colours
