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

// Hands the pages of memory freed since the last call back to the system,
// after a burst of short-lived work such as a message box: without it they
// stay counted as the game's for as long as it runs. A tenth of a
// millisecond or so.
void returnFreedMemory();

// Ends the program at once: every window goes, every event loop returns and
// no game handler runs again. The process exits with status 0.
void endProgram();
bool programEnding();

// The key code of a key-down, as the game's handlers know them (KeyCode);
// 0 for keys the game has no code for.
int keyCode(const QKeyEvent& event);

} // namespace Platform
