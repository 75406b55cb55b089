// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesktopFonts.h"

#include <QFontDatabase>
#include <QFontInfo>

// Compares the family the general system font resolves to with the one the environment names; an
// unset or empty variable counts as no problem.
QString desktopSansProblem()
{
    const QString named = qEnvironmentVariable("TABULIX_DESKTOP_SANS");
    if (named.isEmpty())
        return {};
    // QFontInfo gives the family actually matched, where QFont::family() gives the one requested.
    const QString found = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    if (found == named)
        return {};
    return QStringLiteral("the desktop's sans serif is %1, not %2: is its font package installed?")
        .arg(found, named);
}
