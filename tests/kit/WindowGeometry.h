// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where an X window is and what frame its window manager gave it, as the X
// tools tell it on a session's display: an XSession or a Desktop, anything
// that runs a tool there with tool(program, arguments).

#include <QMargins>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

template <class Session>
QString propertyOf(const Session& session, const QString& window, const char* name)
{
    return session.tool("xprop", {"-id", window, QLatin1String(name)});
}

// The window's own area on the screen.
template <class Session>
QRect areaOf(const Session& session, const QString& window)
{
    const QString info = session.tool("xwininfo", {"-id", window});
    const auto field = [&](const char* label) {
        const QRegularExpression line(QLatin1String(label) + QStringLiteral(":\\s*(-?\\d+)"));
        return line.match(info).captured(1).toInt();
    };
    return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")};
}

// The frame the window manager put round the window; none when it says
// none.
template <class Session>
QMargins frameOf(const Session& session, const QString& window)
{
    const QStringList sides = propertyOf(session, window, "_NET_FRAME_EXTENTS").section('=', 1).split(',');
    if (sides.size() != 4)
        return {};
    return {sides[0].toInt(), sides[2].toInt(), sides[1].toInt(), sides[3].toInt()};
}
