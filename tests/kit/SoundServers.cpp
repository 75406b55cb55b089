// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SoundServers.h"

#include "ChildProcesses.h"
#include "Waiting.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <limits>

// Runs private sound servers as child processes and records what their null sink plays. The
// socket, the cookie and the server's own files share one temporary folder, and environment
// variables carry those paths to servers and clients alike. Starting a server writes its
// configuration, spawns its processes in order of need and polls with pactl until the test's sink
// is the default. A recorder keeps parec's output unread while noting how much had arrived when;
// its timing methods compare those notes with the sample count, and the free functions reduce the
// samples to peaks and bursts.
SoundAddress::SoundAddress() : socket_(folder_.filePath("native")), cookie_(folder_.filePath("cookie")) { }

QProcessEnvironment SoundAddress::clientEnvironment(QProcessEnvironment env) const
{
    env.insert("PULSE_SERVER", address());
    env.insert("PULSE_COOKIE", cookie_);
    env.insert("PIPEWIRE_REMOTE", pipeWireSocket());
    return env;
}

// The change holds for the whole process and outlasts this object, until the variables are set
// again.
void SoundAddress::pointClientsHere() const
{
    qputenv("PULSE_SERVER", address().toLocal8Bit());
    qputenv("PULSE_COOKIE", cookie_.toLocal8Bit());
    qputenv("PIPEWIRE_REMOTE", pipeWireSocket().toLocal8Bit());
}

// Runs before the base class removes the temporary folder, so the processes are gone while their
// files still exist.
PulseServer::~PulseServer() { stop(); }

// Reverses the start order: for PipeWire that gives the pulse server, WirePlumber, then the
// daemon. The bus is left out, so pause() does not freeze it.
QList<qint64> PulseServer::pids() const
{
    QList<qint64> pids;
    // The one clients talk to starts last.
    for (const auto& process : processes_) {
        // An ended process has the id 0, and kill() on 0 would signal the test's own process
        // group.
        if (process->state() != QProcess::NotRunning && process->program() != "dbus-daemon")
            pids.prepend(process->processId());
    }
    return pids;
}

QString PulseServer::start()
{
    QString problem = launch();
    if (!problem.isEmpty())
        return problem;
    QElapsedTimer waited;
    waited.start();
    // Ends early once any process has died, and the message then carries its output. A pactl call
    // begun just before the limit can add up to 5 s.
    while (running() && waited.elapsed() < 10000) {
        if (answers())
            return {};
        // The wait runs the event loop, through which QProcess learns that a child has ended, so
        // running() stays current.
        QTest::qWait(50);
    }
    return nameOf(kind_) + " did not answer: " + log();
}

// The checks come before stop(), so a missing program leaves a server that already runs untouched.
// pactl and parec are asked for too, since answers() and Recorder depend on them.
QString PulseServer::launch()
{
    if (!folder_.isValid())
        return "no temporary folder";
    const QStringList programs = kind_ == Kind::PulseAudio
        ? QStringList{"pulseaudio", "pactl", "parec"}
        : QStringList{"pipewire", "wireplumber", "dbus-daemon", "pactl", "parec"};
    for (const QString& program : programs) {
        if (QStandardPaths::findExecutable(program).isEmpty())
            return QStringLiteral("%1 is not installed (./tabulix.sh test installs it)").arg(program);
    }
    stop();
    return kind_ == Kind::PulseAudio ? launchPulseAudio() : launchPipeWire();
}

// Leaves the folder and the state saved in it, which is how volumes survive until the next
// launch().
void PulseServer::stop()
{
    for (auto& process : processes_) {
        // SIGKILL also ends a process frozen by pause(), where SIGTERM would stay pending until
        // resume().
        process->kill();
        process->waitForFinished();
    }
    processes_.clear();
    // No socket of the dead server may pass for the next one's.
    QFile::remove(socket_);
    QFile::remove(pipeWireSocket());
}

void PulseServer::pause() const
{
    for (const qint64 pid : pids())
        ::kill(pid_t(pid), SIGSTOP);
}

void PulseServer::resume() const
{
    for (const qint64 pid : pids())
        ::kill(pid_t(pid), SIGCONT);
}

// One dead process makes the whole server count as down. The test for empty is needed because
// all_of is true of an empty range.
bool PulseServer::running() const
{
    return !processes_.empty() && std::all_of(processes_.begin(), processes_.end(), [](const auto& p) {
        return p->state() == QProcess::Running;
    });
}

bool PulseServer::answers() const
{
    QString info;
    // The line break in the pattern keeps a sink whose name merely begins with sinkName from
    // matching.
    return pactl({"info"}, &info) && info.contains(QStringLiteral("Default Sink: %1\n").arg(sinkName));
}

// Reading drains the buffers, so a second call returns only what was printed since the first.
QString PulseServer::log() const
{
    QString text;
    for (const auto& process : processes_)
        text += process->program() + ": " + QString::fromLocal8Bit(process->readAll()) + '\n';
    return text;
}

// The home, configuration and state folders all lie inside folder_, so the user's own settings
// stay out of it. launchPipeWire() writes WirePlumber's files under "config" to match
// XDG_CONFIG_HOME here.
QProcessEnvironment PulseServer::serverEnvironment() const
{
    QProcessEnvironment env = clientEnvironment();
    env.insert("HOME", folder_.path());
    env.insert("XDG_RUNTIME_DIR", folder_.path());
    env.insert("PIPEWIRE_RUNTIME_DIR", folder_.path());
    env.insert("XDG_CONFIG_HOME", folder_.filePath("config"));
    env.insert("XDG_STATE_HOME", folder_.filePath("state"));
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + folder_.filePath("bus"));
    env.remove("DISPLAY"); // or it looks for a session bus through X
    return env;
}

bool PulseServer::write(const QString& name, const QString& text) const
{
    // Names may hold folders, as "config/wireplumber/main.lua.d/90-tabulix.lua" does, and QFile
    // does not create them.
    QDir().mkpath(QFileInfo(folder_.filePath(name)).path());
    QFile file(folder_.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

QString PulseServer::run(const QString& program, const QStringList& arguments)
{
    // Added before it starts, so log() also covers a process that failed. The order of these calls
    // is the order that pids() reverses.
    auto& process = processes_.emplace_back(std::make_unique<QProcess>());
    process->setProcessEnvironment(serverEnvironment());
    process->setProcessChannelMode(QProcess::MergedChannels);
    // A test that crashes or is killed takes its server with it.
    endWithThisProcess(*process);
    process->start(program, arguments);
    return process->waitForStarted(5000) ? QString() : program + " did not start";
}

namespace {

// The null sink's rate and channels: the recording's, unless
// TABULIX_TEST_SINK asks for another shape ("48000", "48000 stereo"), to
// measure the sound as a desktop's sink plays it.
struct SinkShape {
    int rate = PulseServer::sampleRate;
    bool stereo = false;
};

// "48000 stereo" gives 48000 and two channels; "stereo" alone reads as rate 0 and keeps 44100. The
// rate counts only as the first word.
SinkShape sinkShape()
{
    SinkShape shape;
    const QStringList asked = qEnvironmentVariable("TABULIX_TEST_SINK").split(' ', Qt::SkipEmptyParts);
    if (!asked.isEmpty() && asked[0].toInt() > 0)
        shape.rate = asked[0].toInt();
    shape.stereo = asked.contains(QLatin1String("stereo"));
    return shape;
}

} // namespace

QString PulseServer::launchPulseAudio()
{
    const SinkShape sink = sinkShape();
    // Each arg() fills the lowest-numbered marker left, so the calls follow the numbers and not
    // the places in the text: socket_ comes third although %4 stands before %3.
    const QString script =
        QStringLiteral("load-module module-null-sink sink_name=%1 norewinds=1 "
                       "format=s16le rate=%2 channels=%4\n"
                       "load-module module-stream-restore restore_device=false\n"
                       "load-module module-native-protocol-unix auth-anonymous=1 socket=%3\n")
            .arg(sinkName)
            .arg(sink.rate)
            .arg(socket_)
            .arg(sink.stereo ? 2 : 1);
    if (!write("tabulix.pa", script))
        return "cannot write the server's script";
    // Staying in the foreground makes the child itself the server, so its process id is the one to
    // signal. Logging to stderr brings its messages into log().
    return run("pulseaudio",
               {"-n", "-F", folder_.filePath("tabulix.pa"), "--daemonize=no", "--exit-idle-time=-1",
                "--disallow-exit", "--use-pid-file=no", "--log-target=stderr"});
}

QString PulseServer::launchPipeWire()
{
    const SinkShape sink = sinkShape();
    const QString modules = QStringLiteral("context.spa-libs = {\n"
                                           "    audio.convert.* = audioconvert/libspa-audioconvert\n"
                                           "    support.* = support/libspa-support\n"
                                           "}\n");
    // Member calls bind tighter than +, so each arg() chain fills only the literal before it: %1
    // is the rate here, twice, and the sink's name further down. core.name must match the file
    // name in pipeWireSocket().
    const QString daemon = QStringLiteral("context.properties = {\n"
                                          "    core.daemon = true\n"
                                          "    core.name = pipewire-0\n"
                                          "    default.clock.rate = %1\n"
                                          "    default.clock.allowed-rates = [ %1 ]\n"
                                          "}\n")
                               .arg(sink.rate)
        + modules
        + QStringLiteral("context.modules = [\n"
                         "    { name = libpipewire-module-protocol-native }\n"
                         "    { name = libpipewire-module-metadata }\n"
                         "    { name = libpipewire-module-access }\n"
                         "    { name = libpipewire-module-spa-node-factory }\n"
                         "    { name = libpipewire-module-client-node }\n"
                         "    { name = libpipewire-module-adapter }\n"
                         "    { name = libpipewire-module-link-factory }\n"
                         "    { name = libpipewire-module-session-manager }\n"
                         "]\n"
                         "context.objects = [\n"
                         "    { factory = adapter args = {\n"
                         "        factory.name = support.null-audio-sink\n"
                         "        node.name = %1\n"
                         "        media.class = Audio/Sink\n"
                         "        audio.position = [ %3 ]\n"
                         "        audio.rate = %2\n"
                         "        object.linger = true\n"
                         "        monitor.channel-volumes = true\n"
                         "    } }\n"
                         "]\n")
              .arg(sinkName)
              .arg(sink.rate)
              .arg(sink.stereo ? "FL FR" : "MONO");
    // A second pipewire process that owns no sink: it reaches the daemon through PIPEWIRE_REMOTE
    // and offers the pulse protocol on socket_.
    const QString pulse = QStringLiteral("context.properties = { }\n") + modules
        + QStringLiteral("context.modules = [\n"
                         "    { name = libpipewire-module-protocol-native }\n"
                         "    { name = libpipewire-module-client-node }\n"
                         "    { name = libpipewire-module-adapter }\n"
                         "    { name = libpipewire-module-metadata }\n"
                         "    { name = libpipewire-module-protocol-pulse\n"
                         "        args = { server.address = [ \"unix:%1\" ] } }\n"
                         "]\n")
              .arg(socket_);
    // With the monitors on, WirePlumber would add the machine's real devices, and one of them
    // could become the default instead of the sink answers() looks for.
    const QString noDevices = QStringLiteral("alsa_monitor.enabled = false\n"
                                             "v4l2_monitor.enabled = false\n"
                                             "libcamera_monitor.enabled = false\n");
    if (!write("pipewire.conf", daemon) || !write("pipewire-pulse.conf", pulse)
        || !write("config/wireplumber/main.lua.d/90-tabulix.lua", noDevices)
        || !write("config/wireplumber/bluetooth.lua.d/90-tabulix.lua", "bluez_monitor.enabled = false\n"))
        return "cannot write the server's configuration";
    // A killed bus leaves its socket file behind, and stop() removes only the other two.
    QFile::remove(folder_.filePath("bus"));
    QString problem =
        run("dbus-daemon",
            {"--session", "--nofork", "--nopidfile", "--address=unix:path=" + folder_.filePath("bus")});
    // Each step runs only while problem is empty, so the first failure is the one reported.
    // Processes already started stay in processes_ until the next stop().
    if (problem.isEmpty())
        problem = run("pipewire", {"-c", folder_.filePath("pipewire.conf")});
    // The session manager and the pulse server connect to the daemon
    // as they start.
    if (problem.isEmpty() && !waitUntil([&] { return QFile::exists(pipeWireSocket()); }, 5000, 5))
        problem = "pipewire made no socket: " + log();
    if (problem.isEmpty())
        problem = run("wireplumber", {});
    if (problem.isEmpty())
        problem = run("pipewire", {"-c", folder_.filePath("pipewire-pulse.conf")});
    return problem;
}

// The output is filled in on failure too, with whatever was printed. After a timeout the tool
// still runs, and QProcess kills it as it leaves scope.
bool PulseServer::pactl(const QStringList& arguments, QString* output) const
{
    QProcess tool;
    tool.setProcessEnvironment(clientEnvironment());
    tool.start("pactl", arguments);
    // Events run meanwhile: PipeWire's pulse server asks a stream of its own
    // protocol, as the game's, before it answers about it, and the game's
    // stream in this process answers from the event loop.
    const bool done = QTest::qWaitFor([&] { return tool.state() == QProcess::NotRunning; }, 5000)
        && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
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

// The hanging up happens in this process's event loop, so a client stays connected until that loop
// runs.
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

// Entries stay in taken_ after a client leaves, so connectionsTaken() counts connections made, not
// those still open.
bool SilentServer::listen()
{
    // QLocalServer's default limit is 30 connections not yet taken.
    server_.setMaxPendingConnections(1000);
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection())
            taken_.push_back(socket); // owned by the server, never read
    });
    return server_.listen(socket_);
}

double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, 12 s and 345600000 ns give 12345.6 ms.
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

Recorder::Recorder(const PulseServer& server) { parec_.setProcessEnvironment(server.clientEnvironment()); }

// arrivals_ is destroyed before parec_, so the process must end here, while the slot that fills
// arrivals_ can still run.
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
    // Time zero is this moment, before the wait for the first samples. Both clocks are read
    // together, so an arrival at 250 ms lies at startedAtMs_ + 250 on the monotonic clock.
    clock_.start();
    startedAtMs_ = monotonicMs();
    QObject::connect(&parec_, &QProcess::readyReadStandardOutput, &parec_, [this] {
        // Nothing reads the output before stop(), so bytesAvailable() is the total so far: 8820
        // bytes are 4410 samples, which counting puts at 100 ms. Reading earlier would break these
        // totals.
        arrivals_.push_back({parec_.bytesAvailable() / 2, double(clock_.nsecsElapsed()) / 1e6});
    });
    // Samples flowing means the stream is connected. Events run meanwhile,
    // for a stream of PipeWire's own protocol in this process, which the
    // graph asks as the recording joins it.
    return parec_.waitForStarted(5000) && QTest::qWaitFor([this] { return !arrivals_.empty(); }, 5000);
}

namespace {

// Where counting the samples puts `sample`, in ms from the first.
double countedMs(qsizetype sample) { return double(sample) * 1000.0 / PulseServer::sampleRate; }

} // namespace

// Takes the smallest delay among the arrivals in the second after the sample. For sample 0, 4410
// samples at 130 ms and 8820 at 215 ms give delays of 30 and 15, so 15. With no arrival in that
// second it returns 0, and msAt() falls back to the plain count.
double Recorder::playedAfterCountMs(qsizetype sample) const
{
    const qsizetype withinSecond = sample + PulseServer::sampleRate;
    double soonest = std::numeric_limits<double>::max();
    for (const Arrival& arrival : arrivals_) {
        if (arrival.samples > sample && arrival.samples <= withinSecond)
            soonest = std::min(soonest, arrival.atMs - countedMs(arrival.samples));
    }
    return soonest == std::numeric_limits<double>::max() ? 0 : soonest;
}

double Recorder::msAt(qsizetype sample) const { return countedMs(sample) + playedAfterCountMs(sample); }

// Each skipped cycle widens the gap between when a sample was played and
// when counting the samples puts it: how far it widened, over the samples
// that have a second of arrivals after them.
double Recorder::sinkFellBehindMs() const
{
    if (arrivals_.empty())
        return 0;
    // A recording shorter than a second makes this negative; the loop then ends at once and the
    // result is 0.
    const qsizetype last = arrivals_.back().samples - PulseServer::sampleRate;
    double least = std::numeric_limits<double>::max();
    double most = std::numeric_limits<double>::lowest();
    for (const Arrival& arrival : arrivals_) {
        // Totals only grow, so no later arrival can qualify either.
        if (arrival.samples > last)
            break;
        const double gap = playedAfterCountMs(arrival.samples);
        least = std::min(least, gap);
        most = std::max(most, gap);
    }
    return least <= most ? most - least : 0;
}

Samples Recorder::stop(int tailMs)
{
    // Events run during the wait, so arrivals are still noted for the tail.
    QTest::qWait(tailMs);
    parec_.terminate();
    parec_.waitForFinished(5000);
    const QByteArray bytes = parec_.readAllStandardOutput();
    // An odd last byte is dropped. The rest is copied unchanged, which suits a little-endian
    // machine, as parec writes s16le.
    Samples samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.constData(), size_t(samples.size()) * 2);
    return samples;
}

// The range excludes `to`, and an empty one gives 0. A sample of -32768 gives 32768, more than a
// qint16 holds, hence the int.
int peakOf(const Samples& samples, qsizetype from, qsizetype to)
{
    int peak = 0;
    for (qsizetype i = std::max<qsizetype>(from, 0); i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

QList<Burst> findBursts(const Samples& samples)
{
    constexpr int threshold = 3000; // of 32767: a tenth of full scale
    constexpr int quietBefore = 15;
    // 44100 / 1000 is cut to 44 samples, slightly under a millisecond. Samples left over after the
    // last full block are not examined.
    const qsizetype block = PulseServer::sampleRate / 1000;
    QList<Burst> bursts;
    // Starting at the full quiet count lets a sound in the first block open a burst, and ensures
    // that bursts.last() below is never asked of an empty list.
    int quiet = quietBefore;
    for (qsizetype i = 0; i + block <= samples.size(); i += block) {
        const int peak = peakOf(samples, i, i + block);
        if (peak < threshold) {
            ++quiet;
            continue;
        }
        // After 14 quiet blocks a loud one still belongs to the last burst and can only raise its
        // peak; after 15 it opens a new one.
        if (quiet >= quietBefore)
            bursts.append({countedMs(i), peak});
        else
            bursts.last().peak = std::max(bursts.last().peak, peak);
        quiet = 0;
    }
    return bursts;
}
