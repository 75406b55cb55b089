// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/DisplayChoice.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

namespace {

bool platformChosenOnCommandLine(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        // Matched whole or up to the equals sign, so that -platformtheme does not count as a
        // choice of platform.
        if (argument == "-platform" || argument == "--platform" || argument.startsWith("-platform=")
            || argument.startsWith("--platform="))
            return true;
    }
    return false;
}

} // namespace

void preferX11OnWayland(int argc, const char* const* argv)
{
    // A variable set to nothing counts as not set.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || platformChosenOnCommandLine(argc, argv))
        return;
    // Qt tries the list from left to right. It reads the variable when the application object is
    // made, so this must run before that.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
}
