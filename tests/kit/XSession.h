// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// An X server of its own (Xvfb on a display number it picks itself) with
// openbox on it, for the length of one test, and the few X tools the tests
// use on it. The server and the window manager end with the test however
// it ends: when it returns, fails, aborts or crashes.

#include <QPoint>
#include <QProcess>
#include <QRect>

class XSession {
public:
    // A loaded machine can take its time to bring up the server and the
    // window manager, and a server can die on a display number another test
    // has just taken: each try waits long, and a failed one is made again.
    // depth: bits a pixel of the server's screen.
    explicit XSession(int depth = 24);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool ready() const { return ready_; }
    const QProcessEnvironment& env() const { return env_; }
    QString display() const { return display_; }
    qint64 serverPid() const { return server_.processId(); }

    // What an X tool prints, run on this display.
    QString tool(const QString& program, const QStringList& arguments) const;
    void xdotool(const QStringList& arguments) const { tool("xdotool", arguments); }
    void click(QPoint at) const;
    int visibleWindowsOf(const QString& title) const;
    QString windowOf(const QString& title) const;
    // The pixels the screen shows in a rectangle, from an X window dump.
    QByteArray look(const QRect& area) const;

    // What went wrong when the session is not ready: the servers' own words.
    QString log() const { return log_; }

private:
    bool start();
    void stop();

    QProcess server_;
    QProcess manager_;
    QProcessEnvironment env_;
    int depth_;
    QString display_;
    QString log_;
    bool ready_ = false;
};
