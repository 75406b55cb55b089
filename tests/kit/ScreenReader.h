// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A blind player's desktop on a test's own X session: a session bus, the
// accessibility bus (at-spi2-core's bus launcher, which has the bus start
// its registry), speech-dispatcher with its dummy output, and Orca, which
// writes what it speaks into its debug log. Everything is private to the
// test: its own home and XDG folders (no user settings are read), its own
// buses and speech socket; it needs no display, sound device or D-Bus of
// the machine's own, and runs as root too.
//
// The desktop either has accessibility on from the start, as one with a
// screen reader running does, or off until startReader() is called, as when
// a player switches the reader on while the game runs.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

class XSession;

class ScreenReader {
public:
    enum class Start { WithReader, ReaderLater };

    explicit ScreenReader(const XSession& session, Start start = Start::WithReader);
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    bool ready() const { return ready_; }
    // What went wrong when it is not ready.
    QString log() const { return log_; }
    // The environment of a program on this desktop: the X display, the
    // session bus, the private folders.
    const QProcessEnvironment& env() const { return env_; }

    // Starts Orca; it switches the desktop's accessibility on.
    bool startReader();

    // Everything Orca has said so far, one utterance an entry, without the
    // echo of the keys pressed.
    QStringList spoken() const;
    // Waits until Orca has said something, after the first `from`
    // utterances, that `heard` accepts; returns its index, or -1.
    int waitUntilSaid(const std::function<bool(const QString&)>& heard, int from, int timeoutMs) const;

private:
    QProcess* launch(const QString& program, const QStringList& arguments);
    bool waitForBus();

    QTemporaryDir home_;
    QProcessEnvironment env_;
    std::vector<std::unique_ptr<QProcess>> processes_; // stopped last to first
    QString debugLog_;
    // Orca's log as read so far: what it said, and the text not yet read
    // up to the end of an utterance.
    mutable QStringList said_;
    mutable QString unread_;
    mutable qint64 readUpTo_ = 0;
    // Whether Orca 48's next utterance comes of a request to speak, and not
    // of a key's echo; `lines` are those between two utterances.
    void noteRequests(const QString& lines, bool afterUtterance) const;
    mutable bool requested_ = false;
    QString log_;
    bool ready_ = false;
};
