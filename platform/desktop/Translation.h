// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Qt's own words in the game's language: the standard buttons of the message
// boxes ("Sim", "Não", "Cancelar") and the name boxes' menu, in Portuguese of
// Brazil, whatever language the desktop speaks.

class QCoreApplication;

namespace Platform {

// Installs Qt's Portuguese (Brazil) translation, which the game carries in
// its own resources. Returns whether it loaded.
bool speakPortuguese(QCoreApplication& application);

} // namespace Platform
