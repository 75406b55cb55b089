// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/Translation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace Platform {

bool speakPortuguese(QCoreApplication& application)
{
    // Installing a translator does not hand over its ownership: as the application's child it
    // lives on while texts are looked up in it.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral(":/translations/qtbase_pt_BR.qm"))) {
        // Not installed yet, so nothing else refers to it.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace Platform
