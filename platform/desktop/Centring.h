// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Centring a window on its screen by its outer size, its frame included.

class QWidget;

// Places `window`, not yet shown, in the middle of its screen. Its frame is
// unknown until the window manager has framed it: meanwhile `framedAlike`,
// a window of the program that the window manager frames the same way,
// lends its frame (without one the frame counts as nothing). Once the window
// manager has framed the window, it is centred again by its own frame,
// should that differ; after that it stays where it is put.
void centreOnScreen(QWidget* window, const QWidget* framedAlike = nullptr);
