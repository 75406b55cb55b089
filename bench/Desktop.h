// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A player's desktop, private to one run of the benchmark: an X server with
// openbox and a PulseAudio or PipeWire null sink from the test kit, and an XWatch on
// the display; and the programs measured on it.

#include "bench/Clock.h"
#include "bench/XWatch.h"

#include "SoundServers.h"
#include "XSession.h"

#include <QPoint>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class Desktop {
public:
    // Throws when a server does not come up.
    explicit Desktop(PulseServer::Kind sound);

    const XWatch& watch() const { return *watch_; }
    // Every process of the sound server: PipeWire runs three.
    QList<qint64> soundServerPids() const { return sound_.pids(); }
    // Starts the sound server anew, so that what one game left running there
    // is not counted against the next; throws when it does not come up.
    void restartSoundServer();
    qint64 xServerPid() const { return x_.serverPid(); }

    void click(QPoint at) const { x_.click(at); }
    // xdotool with those arguments, on this display.
    void xdotool(const QStringList& arguments) const { x_.xdotool(arguments); }

private:
    friend class Program;
    XSession x_;
    PulseServer sound_;
    QTemporaryDir home_;
    QProcessEnvironment env_;
    std::unique_ptr<XWatch> watch_;
};

// A game given as silent:PATH runs PATH with no sound server to reach, as
// with its sound off.
inline const QString silentPrefix = QStringLiteral("silent:");

// One program started on the desktop as a player starts it: a fresh
// process, timed from just before the fork. Killed when it goes.
class Program {
public:
    Program(const Desktop& desktop, const QString& path);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    qint64 pid() const { return process_.processId(); }
    Clock::time_point startedAt() const { return startedAt_; }
    // Waits at most `timeoutMs` for the program to end by itself.
    bool ended(int timeoutMs) { return process_.waitForFinished(timeoutMs); }

private:
    QProcess process_;
    Clock::time_point startedAt_;
};
