// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The desktop's accessibility switch, followed while the game runs.
//
// A screen reader switched on turns on the desktop's accessibility status
// (org.a11y.Status, on the accessibility bus launcher's object). Qt 6.4
// reads that status only as the program starts, so a reader started later
// never found the game. followReaderSwitch watches the status for changes:
// when it turns on, the game joins the accessibility bus as Qt would have at
// start-up, within moments; when it turns off, Qt's accessibility stops.
// Every call on the bus is asynchronous: nothing here waits for the launcher.
//
// Qt's bridge to the accessibility bus has no public switch, so the watch
// needs Qt's private headers. A build without them (CMake option
// TABULIX_QT_PRIVATE off, or qt6-base-private-dev missing) watches nothing:
// Qt then reads the status once, at start-up, and a reader started later
// finds the game from its next start.

class QObject;

namespace Spoken {

// Starts the watch, which lives as long as owner.
void followReaderSwitch(QObject* owner);

} // namespace Spoken
