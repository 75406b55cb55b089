// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The small services of the desktop that the windows rely on.

#include "rules/KeyCodes.h"

#include <functional>

class QKeyEvent;
class QWidget;

namespace Platform {

void beep();
void setBusyPointer(bool busy);

// Delivers every waiting event and returns.
void processPendingEvents();
// Sleeps until an event arrives and delivers it: a wait costs no CPU.
void waitForEvents();

// Runs `then` once, on the event loop's next turn after `window` has
// painted for the first time: work that can wait until the window is seen.
void afterFirstPaint(QWidget& window, std::function<void()> then);

// Ends the program at once: every window goes, every event loop returns and
// no game handler runs again. The process exits with status 0.
void endProgram();
bool programEnding();

// The key code of a key-down, as the game's handlers know them (KeyCode);
// 0 for keys the game has no code for.
int keyCode(const QKeyEvent& event);

} // namespace Platform
