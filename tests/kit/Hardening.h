// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What an executable as a player gets it lacks of Debian's hardening (full
// RELRO with BIND_NOW, PIE, the stack protector and fortified functions) and
// of stripping, read from its headers and dynamic symbols with readelf:
// the names of the missing marks, empty when it has them all.

#include <QString>
#include <QStringList>

QStringList missingHardening(const QString& executable);
