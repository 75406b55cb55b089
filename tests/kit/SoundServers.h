// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Sound servers for the tests, each private to one run: a real PulseAudio
// with a null sink that a test can stop, start again, freeze and thaw, a
// recorder of what that sink really played, and two stand-ins for servers
// that have gone wrong: one that takes the connection and hangs up, and one
// that takes it and never answers.
//
// Everything lives in a temporary folder of its own (socket, cookie, the
// server's runtime files), so no desktop server is found or disturbed, and
// the PulseAudio server loads nothing but the null sink and its socket: it
// needs neither a sound card nor a session bus, and runs as root too.

#include <QList>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>

#include <vector>

class QLocalSocket;

// The address and cookie a game is pointed at: where one of the servers
// below listens, or where none does.
class SoundAddress {
public:
    SoundAddress();
    virtual ~SoundAddress() = default; // a test may hold any of them as an address
    SoundAddress(const SoundAddress&) = delete;
    SoundAddress& operator=(const SoundAddress&) = delete;

    QString socket() const { return socket_; }
    QString address() const { return "unix:" + socket_; }

    // For a game in a process of its own.
    QProcessEnvironment
    clientEnvironment(QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) const;
    // For the sound player of a game in this process: read whenever it
    // connects.
    void pointClientsHere() const;

protected:
    QTemporaryDir folder_;
    QString socket_, cookie_;
};

// Rewinds are off: a rewinding sink rewrites audio its monitor has already
// handed out, which loses the start of a sound in a recording.
class PulseServer : public SoundAddress {
public:
    static constexpr const char* sinkName = "tabulix";
    // The recording: one channel of 16-bit samples at the null sink's own
    // rate, so that nothing is resampled on the way in.
    static constexpr int sampleRate = 44100;

    PulseServer() = default;
    ~PulseServer() override;
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    qint64 pid() const { return server_.processId(); }

    // Starts the server and waits until it answers; what went wrong, or
    // nothing. A server stopped before starts again on the same socket.
    QString start();
    // Starts the server without waiting for it to answer.
    QString launch();

    // Ends the server the way a crash does: at once, without a word to its
    // clients beyond the closed socket.
    void stop();
    // Freezes the server: it keeps its connections and answers nothing.
    void pause();
    void resume();

    // Runs pactl on this server; whether it succeeded, and what it printed.
    bool pactl(const QStringList& arguments, QString* output) const;
    QString pactl(const QStringList& arguments) const;

private:
    QProcess server_;
};

// Takes every connection and hangs up at once, as a server that refuses.
class HangingUpServer : public SoundAddress {
public:
    bool listen();

private:
    QLocalServer server_;
};

// Takes every connection and keeps it open without ever saying a word, as
// a hung server does. The kernel completes a connection before it is taken,
// so the stand-in holds also while this process is busy elsewhere.
class SilentServer : public SoundAddress {
public:
    bool listen();
    int connectionsTaken() const { return int(taken_.size()); }

private:
    QLocalServer server_;
    std::vector<QLocalSocket*> taken_;
};

using Samples = QList<qint16>;

// Records the null sink's monitor from the moment start() returns.
class Recorder {
public:
    explicit Recorder(const PulseServer& server);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    bool start();
    // Records `tailMs` longer, for the server's latency, and hands out what
    // was recorded.
    Samples stop(int tailMs);

private:
    QProcess parec_;
};
