// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Sound servers for the tests, each private to one run: a real PulseAudio
// or PipeWire with a null sink that a test can stop, start again, freeze
// and thaw, a recorder of what that sink really played, and two stand-ins
// for servers that have gone wrong: one that takes the connection and hangs
// up, and one that takes it and never answers.
//
// Everything lives in a temporary folder of its own (socket, cookie, the
// server's runtime files), so no desktop server is found or disturbed.

#include <QElapsedTimer>
#include <QList>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <memory>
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
    // Where PipeWire's own protocol is spoken, beside its pulse server.
    QString pipeWireSocket() const { return folder_.filePath("pipewire-0"); }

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

// A real sound server with a null sink, spoken to through its pulse
// protocol: PulseAudio itself, or PipeWire with its session manager
// (WirePlumber) and its pulse server, as most desktops run it now.
//
// PulseAudio loads nothing but the null sink, its socket and the stream
// restore that keeps a volume set in a mixer; rewinds are off, since a
// rewinding sink rewrites audio its monitor has already handed out.
// PipeWire runs from configuration files of the test's own, with the null
// sink as its only device; WirePlumber, which links the streams to it and
// keeps their volumes, wants a session bus, so a private one runs beside.
// Neither needs a sound card, and both run as root too.
class PulseServer : public SoundAddress {
public:
    enum class Kind { PulseAudio, PipeWire };

    static constexpr const char* sinkName = "tabulix";
    // The recording: one channel of 16-bit samples at the null sink's own
    // rate, so that nothing is resampled on the way in (but for a sink of
    // another shape asked for by TABULIX_TEST_SINK).
    static constexpr int sampleRate = 44100;

    explicit PulseServer(Kind kind = Kind::PulseAudio) : kind_(kind) { }
    ~PulseServer() override;
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    Kind kind() const { return kind_; }
    static QString nameOf(Kind kind) { return kind == Kind::PulseAudio ? "PulseAudio" : "PipeWire"; }

    // The processes that make the server, the one that clients talk to
    // first.
    QList<qint64> pids() const;
    qint64 pid() const { return pids().value(0); }

    // Starts the server and waits until it answers; what went wrong, or
    // nothing. A server stopped before starts again on the same socket,
    // with the volumes it kept.
    QString start();
    // Starts the server without waiting for it to answer.
    QString launch();

    // Ends the server the way a crash does: at once, without a word to its
    // clients beyond the closed socket.
    void stop();
    // Freezes the server: it keeps its connections and answers nothing.
    void pause() const;
    void resume() const;

    // Runs pactl on this server; whether it succeeded, and what it printed.
    bool pactl(const QStringList& arguments, QString* output) const;
    QString pactl(const QStringList& arguments) const;

private:
    bool running() const;
    // PipeWire's pulse server answers before WirePlumber has made the null
    // sink the default one; a client is heard only from then on.
    bool answers() const;
    QString log() const;
    QProcessEnvironment serverEnvironment() const;
    bool write(const QString& name, const QString& text) const;
    // Starts one of the server's processes, which ends with the test.
    QString run(const QString& program, const QStringList& arguments);
    QString launchPulseAudio();
    // The daemon with the null sink, then the session manager without any
    // device monitor, then the pulse server on the test's socket.
    QString launchPipeWire();

    Kind kind_;
    std::vector<std::unique_ptr<QProcess>> processes_;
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

// Milliseconds on the steady clock that the game's sound keeps too
// (CLOCK_MONOTONIC), for what the recorder heard to be set beside what the
// screen showed.
double monotonicMs();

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
    // When start() returned, by monotonicMs().
    double startedAtMs() const { return startedAtMs_; }
    // When the sink played the recorded sample `sample`, in ms from start().
    // A sink that skips a cycle of its own clock, as PipeWire's null sink
    // does on a busy machine, records that many samples fewer: counting
    // samples would put every sound after it earlier than it was heard. The
    // time each block of samples arrived tells it instead; the block that
    // came soonest after its samples, of those up to a second on, is the one
    // held up least on its way.
    double msAt(qsizetype sample) const;
    // How far the sink's clock fell behind while it was recorded, in ms:
    // the cycles it skipped.
    double sinkFellBehindMs() const;

private:
    // How much later than counting puts it the sink played `sample`.
    double playedAfterCountMs(qsizetype sample) const;
    // All samples before `samples` had come by `atMs`.
    struct Arrival {
        qsizetype samples;
        double atMs;
    };
    QProcess parec_;
    QElapsedTimer clock_;
    double startedAtMs_ = 0;
    std::vector<Arrival> arrivals_;
};

// ---- what the recordings hold

// The loudest sample between the two indexes, clipped to the recording.
int peakOf(const Samples& samples, qsizetype from, qsizetype to);

struct Burst {
    double atMs;
    int peak;
};

// A burst starts where a millisecond's peak rises above the threshold after
// at least 15 ms below it; both clicks ring down below it well within that.
QList<Burst> findBursts(const Samples& samples);
