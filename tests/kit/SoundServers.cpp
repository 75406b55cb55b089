// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SoundServers.h"

#include "ChildProcesses.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <cstring>

SoundAddress::SoundAddress() : socket_(folder_.filePath("native")), cookie_(folder_.filePath("cookie")) { }

QProcessEnvironment SoundAddress::clientEnvironment(QProcessEnvironment env) const
{
    env.insert("PULSE_SERVER", address());
    env.insert("PULSE_COOKIE", cookie_);
    return env;
}

void SoundAddress::pointClientsHere() const
{
    qputenv("PULSE_SERVER", address().toLocal8Bit());
    qputenv("PULSE_COOKIE", cookie_.toLocal8Bit());
}

PulseServer::~PulseServer() { stop(); }

QString PulseServer::start()
{
    QString problem = launch();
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

QString PulseServer::launch()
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
    endWithThisProcess(server_);
    server_.start("pulseaudio",
                  {"-n", "-F", script.fileName(), "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                   "--use-pid-file=no", "--log-target=stderr"});
    return server_.waitForStarted(5000) ? QString() : "pulseaudio did not start";
}

void PulseServer::stop()
{
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.kill();
    server_.waitForFinished();
}

void PulseServer::pause() { ::kill(pid_t(server_.processId()), SIGSTOP); }

void PulseServer::resume() { ::kill(pid_t(server_.processId()), SIGCONT); }

bool PulseServer::pactl(const QStringList& arguments, QString* output) const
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

QString PulseServer::pactl(const QStringList& arguments) const
{
    QString output;
    pactl(arguments, &output);
    return output;
}

bool HangingUpServer::listen()
{
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            socket->disconnectFromServer();
            socket->deleteLater();
        }
    });
    return server_.listen(socket_);
}

bool SilentServer::listen()
{
    server_.setMaxPendingConnections(1000);
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection())
            taken_.push_back(socket); // owned by the server, never read
    });
    return server_.listen(socket_);
}

Recorder::Recorder(const PulseServer& server) { parec_.setProcessEnvironment(server.clientEnvironment()); }

Recorder::~Recorder()
{
    parec_.kill();
    parec_.waitForFinished();
}

bool Recorder::start()
{
    endWithThisProcess(parec_);
    parec_.start("parec",
                 {QStringLiteral("--device=%1.monitor").arg(PulseServer::sinkName), "--raw", "--format=s16le",
                  QStringLiteral("--rate=%1").arg(PulseServer::sampleRate), "--channels=1",
                  "--latency-msec=10"});
    // Samples flowing means the stream is connected.
    return parec_.waitForStarted(5000) && parec_.waitForReadyRead(5000);
}

Samples Recorder::stop(int tailMs)
{
    QTest::qWait(tailMs);
    parec_.terminate();
    parec_.waitForFinished(5000);
    const QByteArray bytes = parec_.readAllStandardOutput();
    Samples samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.constData(), size_t(samples.size()) * 2);
    return samples;
}
