// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spoken/ReaderSwitch.h"

// Built on Qt's public interface alone: Qt has read the desktop's
// accessibility status as the game started, and nothing public lets the game
// join the accessibility bus later.
namespace Spoken {

void followReaderSwitch(QObject*) { }

} // namespace Spoken
