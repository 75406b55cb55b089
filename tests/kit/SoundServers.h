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

#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <vector>

#include <sys/prctl.h>

// The address and cookie a game is pointed at: where one of the servers
// below listens, or where none does.
class SoundAddress {
public:
    SoundAddress() : socket_(folder_.filePath("native")), cookie_(folder_.filePath("cookie")) { }
    virtual ~SoundAddress() = default; // a test may hold any of them as an address

    QString socket() const { return socket_; }
    QString address() const { return "unix:" + socket_; }

    // For a game in a process of its own.
    QProcessEnvironment
    clientEnvironment(QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) const
    {
        env.insert("PULSE_SERVER", address());
        env.insert("PULSE_COOKIE", cookie_);
        return env;
    }
    // For the sound player of a game in this process: read whenever it
    // connects.
    void pointClientsHere() const
    {
        qputenv("PULSE_SERVER", address().toLocal8Bit());
        qputenv("PULSE_COOKIE", cookie_.toLocal8Bit());
    }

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

    ~PulseServer() { stop(); }

    qint64 pid() const { return server_.processId(); }

    // Starts the server and waits until it answers; what went wrong, or
    // nothing. A server stopped before starts again on the same socket.
    QString start()
    {
        const QString problem = launch();
        if (!problem.isEmpty())
            return problem;
        QElapsedTimer waited;
        waited.start();
        while (server_.state() == QProcess::Running && waited.elapsed() < 10000) {
            if (pactl({"info"}, nullptr))
                return {};
            QTest::qWait(50);
        }
        return "pulseaudio did not answer: " + QString::fromLocal8Bit(server_.readAll());
    }

    // Starts the server without waiting for it to answer.
    QString launch()
    {
        if (!folder_.isValid())
            return "no temporary folder";
        if (QStandardPaths::findExecutable("pulseaudio").isEmpty())
            return "pulseaudio is not installed (./tabulix.sh test installs it)";
        QFile script(folder_.filePath("tabulix.pa"));
        if (!script.open(QIODevice::WriteOnly))
            return "cannot write " + script.fileName();
        script.write(QStringLiteral("load-module module-null-sink sink_name=%1 norewinds=1 "
                                    "format=s16le rate=%2 channels=1\n")
                         .arg(sinkName)
                         .arg(sampleRate)
                         .toLocal8Bit());
        script.write(QStringLiteral("load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n")
                         .arg(socket_)
                         .toLocal8Bit());
        script.close();

        QProcessEnvironment env = clientEnvironment();
        env.insert("HOME", folder_.path());
        env.insert("XDG_RUNTIME_DIR", folder_.path());
        env.remove("DISPLAY"); // or it looks for a session bus through X
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::MergedChannels);
        // A test that crashes takes its server with it.
        server_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        server_.start("pulseaudio",
                      {"-n", "-F", script.fileName(), "--daemonize=no", "--exit-idle-time=-1",
                       "--disallow-exit", "--use-pid-file=no", "--log-target=stderr"});
        return server_.waitForStarted(5000) ? QString() : "pulseaudio did not start";
    }

    // Ends the server the way a crash does: at once, without a word to its
    // clients beyond the closed socket.
    void stop()
    {
        if (server_.state() == QProcess::NotRunning)
            return;
        server_.kill();
        server_.waitForFinished();
    }
    // Freezes the server: it keeps its connections and answers nothing.
    void pause() { ::kill(pid_t(server_.processId()), SIGSTOP); }
    void resume() { ::kill(pid_t(server_.processId()), SIGCONT); }

    // Runs pactl on this server; whether it succeeded, and what it printed.
    bool pactl(const QStringList& arguments, QString* output) const
    {
        QProcess tool;
        tool.setProcessEnvironment(clientEnvironment());
        tool.start("pactl", arguments);
        const bool done =
            tool.waitForFinished(5000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
        if (output)
            *output = QString::fromLocal8Bit(tool.readAllStandardOutput());
        return done;
    }
    QString pactl(const QStringList& arguments) const
    {
        QString output;
        pactl(arguments, &output);
        return output;
    }

private:
    QProcess server_;
};

// Takes every connection and hangs up at once, as a server that refuses.
class HangingUpServer : public SoundAddress {
public:
    bool listen()
    {
        QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
            while (QLocalSocket* socket = server_.nextPendingConnection()) {
                socket->disconnectFromServer();
                socket->deleteLater();
            }
        });
        return server_.listen(socket_);
    }

private:
    QLocalServer server_;
};

// Takes every connection and keeps it open without ever saying a word, as
// a hung server does. The kernel completes a connection before it is taken,
// so the stand-in holds also while this process is busy elsewhere.
class SilentServer : public SoundAddress {
public:
    bool listen()
    {
        server_.setMaxPendingConnections(1000);
        QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
            while (QLocalSocket* socket = server_.nextPendingConnection())
                taken_.push_back(socket); // owned by the server, never read
        });
        return server_.listen(socket_);
    }
    int connectionsTaken() const { return int(taken_.size()); }

private:
    QLocalServer server_;
    std::vector<QLocalSocket*> taken_;
};

using Samples = QList<qint16>;

// Records the null sink's monitor from the moment start() returns.
class Recorder {
public:
    explicit Recorder(const PulseServer& server) { parec_.setProcessEnvironment(server.clientEnvironment()); }
    ~Recorder()
    {
        parec_.kill();
        parec_.waitForFinished();
    }

    bool start()
    {
        parec_.start("parec",
                     {QStringLiteral("--device=%1.monitor").arg(PulseServer::sinkName), "--raw",
                      "--format=s16le", QStringLiteral("--rate=%1").arg(PulseServer::sampleRate),
                      "--channels=1", "--latency-msec=10"});
        // Samples flowing means the stream is connected.
        return parec_.waitForStarted(5000) && parec_.waitForReadyRead(5000);
    }

    // Records `tailMs` longer, for the server's latency, and hands out what
    // was recorded.
    Samples stop(int tailMs)
    {
        QTest::qWait(tailMs);
        parec_.terminate();
        parec_.waitForFinished(5000);
        const QByteArray bytes = parec_.readAllStandardOutput();
        Samples samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.constData(), size_t(samples.size()) * 2);
        return samples;
    }

private:
    QProcess parec_;
};
