// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The desktops the real-window tests try the game on, each up for the
// length of one test: openbox, Xfce's xfwm4, KDE's kwin_x11 with Breeze (also
// at a scale of 1.5, as Plasma sets it for Qt programs) and GNOME's mutter,
// each on an X server of its own, and mutter's headless
// Wayland with its Xwayland, where the game starts as a GNOME session
// starts it (WAYLAND_DISPLAY and DISPLAY both set). Each X11 manager takes
// the place of the X session's openbox; every desktop has a D-Bus session
// of its own, as a player's has.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool ready() const = 0;
    // What went wrong when it is not ready.
    virtual QString log() const = 0;
    // What the programs started on this desktop find in their environment:
    // the game runs in it, and the X tools look through it.
    virtual QProcessEnvironment env() const = 0;

    // The pixels the screen shows in a rectangle, as XSession::look gives
    // them; nothing where the X server has no screen of its own (Xwayland
    // shows its windows through the compositor).
    virtual QByteArray look(const QRect& area) const = 0;

    QSize screenSize() const;
    // The scale Qt programs draw at on this desktop: screen pixels a logical
    // pixel.
    qreal scale() const;
    // What an X tool prints, run on this desktop's X display.
    QString tool(const QString& program, const QStringList& arguments) const;
};

// The desktops by name, for the rows of a table.
QStringList desktopNames();

// The programs that desktop needs, to say by name which is missing.
QStringList programsOf(const QString& desktop);

std::unique_ptr<Desktop> startDesktop(const QString& name);
