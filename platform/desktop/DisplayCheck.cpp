// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/DisplayCheck.h"

#include "platform/AppInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

QtMessageHandler passOn = nullptr;
QList<HeldMessage> held;

// The display settings Qt went by, as the player gave them.
QString displaySettings()
{
    QStringList settings;
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (qEnvironmentVariableIsSet(name))
            settings << QLatin1String(name) + QLatin1Char('=') + qEnvironmentVariable(name);
    }
    return settings.isEmpty() ? QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set")
                              : settings.join(QStringLiteral(", "));
}

// While the application object is being made, a fatal message can only
// mean that Qt found no display to open.
void holdOrExplain(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        const QString line =
            QStringLiteral("%1: no display could be opened (%2); start the game on a desktop, "
                           "or set DISPLAY or WAYLAND_DISPLAY to a display that is running\n")
                .arg(QLatin1String(AppInfo::title), displaySettings());
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    held.append({type, context.file, context.function, context.category, context.line, text});
}

} // namespace

DisplayCheck::DisplayCheck() { passOn = qInstallMessageHandler(holdOrExplain); }

DisplayCheck::~DisplayCheck() { displayOpened(); }

void DisplayCheck::displayOpened()
{
    if (!passOn)
        return;
    qInstallMessageHandler(passOn);
    for (const HeldMessage& message : std::exchange(held, {})) {
        const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                         message.category.constData());
        passOn(message.type, context, message.text);
    }
    passOn = nullptr;
}
