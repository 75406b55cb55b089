/*
 * Runs a private sound daemon as a child process: start() writes a short module script into the
 * temporary folder, launches the daemon on it and asks it with pactl until it answers. An empty
 * string means success, any other the reason for failure. The script and reachFrom() must name the
 * same socket file, or clients would look for the server elsewhere.
 */
#include "bench/SoundServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

SoundServer::SoundServer() = default;

SoundServer::~SoundServer()
{
    // The wait matters: folder_ is destroyed after this body and removes the directory that holds
    // the daemon's socket.
    server_.kill();
    server_.waitForFinished();
}

QString SoundServer::start()
{
    if (!folder_.isValid())
        return "no temporary folder";
    if (QStandardPaths::findExecutable("pulseaudio").isEmpty())
        return "pulseaudio is not installed (./tabulix.sh bench installs it)";
    QFile script(folder_.filePath("bench.pa"));
    if (!script.open(QIODevice::WriteOnly))
        return "cannot write " + script.fileName();
    script.write("load-module module-null-sink sink_name=bench\n");
    script.write(QStringLiteral("load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n")
                     .arg(folder_.filePath("native"))
                     .toLocal8Bit());
    script.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", folder_.path());
    env.insert("XDG_RUNTIME_DIR", folder_.path());
    env.remove("DISPLAY"); // or it looks for a session bus through X
    server_.setProcessEnvironment(env);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    // With -n the default script is left out, so only the modules in bench.pa are asked for.
    server_.start("pulseaudio", {"-n", "-F", script.fileName(), "--daemonize=no", "--exit-idle-time=-1",
                                 "--disallow-exit", "--use-pid-file=no", "--log-target=stderr"});
    if (!server_.waitForStarted(5000))
        return "pulseaudio did not start";
    QProcessEnvironment client = QProcessEnvironment::systemEnvironment();
    reachFrom(client);
    QElapsedTimer waited;
    waited.start();
    // A started process may not have its socket yet, so pactl is retried, and given up early if
    // the daemon exits.
    while (server_.state() == QProcess::Running && waited.elapsed() < 10000) {
        QProcess info;
        info.setProcessEnvironment(client);
        info.start("pactl", {"info"});
        if (info.waitForFinished(2000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0)
            return {};
        QThread::msleep(50);
    }
    return "pulseaudio did not answer: " + QString::fromLocal8Bit(server_.readAll());
}

void SoundServer::reachFrom(QProcessEnvironment& env) const
{
    env.insert("PULSE_SERVER", "unix:" + folder_.filePath("native"));
}
