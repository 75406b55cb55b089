// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A stand-in for the desktop's opener: an executable named xdg-open in a
// folder of its own, put first on this process's PATH for as long as it
// lives. It writes down the arguments it was given, waits if asked to (a
// time, or until the test releases it), and then ends with the exit status
// it was given, or is killed by a signal. Or no opener at all: the empty
// folder alone on the PATH.

#include <QStringList>
#include <QTemporaryDir>

class StandInOpener {
public:
    static constexpr int killed = -1; // the status that stands for a crash
    static constexpr int none = -2;   // no opener on the PATH
    // As the wait: the opener ends only after release(), so that a test
    // sees what happens while the desktop is still at work, however slow
    // the machine.
    static constexpr double untilReleased = -1;

    explicit StandInOpener(int status, double secondsBeforeEnding = 0);
    ~StandInOpener();
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

    // The arguments of its last run, one per line; empty before any run.
    QStringList arguments() const;
    // How many times it has been started.
    int runs() const;
    // Lets an opener waiting untilReleased end, now or as soon as it runs.
    void release() const;

private:
    QTemporaryDir folder_;
    QByteArray path_;
};
