// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game beside a bare Qt Widgets program, on an X display, a window
// manager and a sound server of its own, several runs of each in turn; prints
// the medians.
//
// Start-up, memory and idle CPU come from the real executables, watched from
// outside: a window counts as shown when an X client watching the root window
// sees it mapped (polling with xdotool would lag by tens of ms), memory is
// VmHWM of /proc/PID/status, CPU time the run time of every thread from
// /proc/PID/task/*/schedstat. The roll, the walk and the beat of both come
// from tabulix-bench-pacing, the real board window timed from inside.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>

namespace {

constexpr int defaultRuns = 5;
constexpr int idleMs = 3000;
constexpr int screenWidth = 1024, screenHeight = 768;
// The start window is centred on the screen; its name boxes and Iniciar.
constexpr int startLeft = (screenWidth - 349) / 2, startTop = (screenHeight - 249) / 2;

QTextStream out(stdout);

// Unwinds, so that every process started so far is ended on the way out.
[[noreturn]] void fail(const QString& why) { throw std::runtime_error(why.toStdString()); }

struct Outcome {
    int exitCode;
    QString output;
};

Outcome run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        return {-1, {}};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed()};
}

void pause(int ms) { QThread::msleep(ulong(ms)); }

// Xvfb with openbox on it, and a PulseAudio server with a null sink when
// PulseAudio is installed: a player's desktop, private to this run.
class Desktop {
public:
    Desktop()
    {
        env_ = QProcessEnvironment::systemEnvironment();
        env_.remove("QT_QPA_PLATFORM");
        startDisplay();
        startSoundServer();
        watcher_.setProcessEnvironment(env_);
        // Line-buffered: each event is read the moment it happens.
        watcher_.start("stdbuf", {"-oL", "xev", "-root", "-event", "substructure"});
        if (!watcher_.waitForStarted())
            fail("xev did not start");
        pause(300);
    }
    ~Desktop()
    {
        for (QProcess* process : {&watcher_, &sound_, &manager_, &server_}) {
            process->kill();
            process->waitForFinished();
        }
    }
    const QProcessEnvironment& env() const { return env_; }
    QString soundServer() const { return sound_.state() == QProcess::Running ? "PulseAudio null sink" : "none"; }

    QString tool(const QStringList& arguments) const { return run("xdotool", arguments, env_).output; }
    void click(int x, int y) const { tool({"mousemove", QString::number(x), QString::number(y), "click", "1"}); }
    QString visibleWindow(const QString& titlePattern) const
    {
        return tool({"search", "--onlyvisible", "--name", titlePattern}).section('\n', 0, 0);
    }
    // Drops what the watcher saw so far.
    void forgetMaps()
    {
        while (watcher_.waitForReadyRead(50))
            watcher_.readAll();
        watcher_.readAll();
    }
    // Waits until a window is mapped on the screen, if none was since forgetMaps().
    void waitForMap()
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000) {
            while (watcher_.canReadLine()) {
                if (watcher_.readLine().startsWith("MapNotify"))
                    return;
            }
            watcher_.waitForReadyRead(100);
        }
        fail("no window mapped within 10 s");
    }
    // Polls (one xdotool run at a time) for up to 10 s.
    QString waitForWindow(const QString& titlePattern) const
    {
        QElapsedTimer waited;
        waited.start();
        QString window;
        while ((window = visibleWindow(titlePattern)).isEmpty() && waited.elapsed() < 10000)
            ;
        if (window.isEmpty())
            fail(QStringLiteral("no window \"%1\" within 10 s").arg(titlePattern));
        return window;
    }

private:
    void startDisplay()
    {
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0",
                               QStringLiteral("%1x%2x24").arg(screenWidth).arg(screenHeight), "-nolisten", "tcp"});
        if (!server_.waitForStarted(5000) || !server_.waitForReadyRead(10000))
            fail("Xvfb did not start");
        env_.insert("DISPLAY", QStringLiteral(":") + QString::fromLatin1(server_.readLine()).trimmed());
        manager_.setProcessEnvironment(env_);
        manager_.start("openbox", {});
        for (int i = 0; i < 100; ++i) {
            if (run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, env_).output.contains("window id"))
                return;
            pause(50);
        }
        fail("openbox did not take the screen");
    }

    void startSoundServer()
    {
        if (QStandardPaths::findExecutable("pulseaudio").isEmpty() || !runtime_.isValid())
            return;
        const QString socket = runtime_.filePath("native");
        QFile script(runtime_.filePath("bench.pa"));
        if (!script.open(QIODevice::WriteOnly))
            return;
        script.write("load-module module-null-sink sink_name=bench\n");
        script.write(QStringLiteral("load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n")
                         .arg(socket).toLocal8Bit());
        script.close();
        QProcessEnvironment soundEnv = env_;
        soundEnv.insert("HOME", runtime_.path());
        soundEnv.insert("XDG_RUNTIME_DIR", runtime_.path());
        soundEnv.remove("DISPLAY"); // or it looks for a session bus through X
        sound_.setProcessEnvironment(soundEnv);
        sound_.setStandardErrorFile(QProcess::nullDevice());
        sound_.start("pulseaudio", {"-n", "-F", script.fileName(), "--daemonize=no", "--exit-idle-time=-1",
                                    "--use-pid-file=no"});
        sound_.waitForStarted();
        QProcessEnvironment clientEnv = env_;
        clientEnv.insert("PULSE_SERVER", QStringLiteral("unix:") + socket);
        for (int i = 0; i < 100 && sound_.state() == QProcess::Running; ++i) {
            if (run("pactl", {"info"}, clientEnv).exitCode == 0) {
                env_ = clientEnv;
                env_.insert("XDG_RUNTIME_DIR", runtime_.path());
                return;
            }
            pause(50);
        }
        sound_.kill();
        sound_.waitForFinished();
    }

    QTemporaryDir runtime_;
    QProcess server_, manager_, sound_, watcher_;
    QProcessEnvironment env_;
};

// ---- what /proc tells about a running process

double peakResidentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        fail("cannot read " + status.fileName());
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    fail("no VmHWM in " + status.fileName());
}

// Nanosecond run times, unlike the clock ticks of /proc/PID/stat.
double threadsCpuMs(qint64 pid)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    double ns = 0;
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks + '/' + task + "/schedstat");
        if (stat.open(QIODevice::ReadOnly))
            ns += stat.readAll().split(' ').first().toDouble();
    }
    return ns / 1e6;
}

double idleCpuPerSecond(qint64 pid)
{
    QElapsedTimer wall;
    const double before = threadsCpuMs(pid);
    wall.start();
    pause(idleMs);
    return (threadsCpuMs(pid) - before) / (double(wall.nsecsElapsed()) / 1e9);
}

// ---- one run of each program

struct ProcessRun {
    double startMs = 0, peakMiB = 0, idleCpu = 0;
};

class Watched {
public:
    explicit Watched(const Desktop& desktop, const QString& program)
    {
        process_.setProcessEnvironment(desktop.env());
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        started_.start();
        process_.start(program, {});
        if (!process_.waitForStarted())
            fail("cannot start " + program);
    }
    ~Watched()
    {
        if (!process_.waitForFinished(2000)) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    qint64 pid() const { return process_.processId(); }
    double sinceStartMs() const { return double(started_.nsecsElapsed()) / 1e6; }
    void end() { process_.terminate(); }

private:
    QElapsedTimer started_;
    QProcess process_;
};

ProcessRun runBare(Desktop& desktop)
{
    ProcessRun result;
    desktop.forgetMaps();
    Watched bare(desktop, BARE_EXECUTABLE);
    desktop.waitForMap();
    result.startMs = bare.sinceStartMs();
    desktop.waitForWindow("^Bare Qt window$"); // the window mapped was this one
    pause(1000);
    result.peakMiB = peakResidentMiB(bare.pid());
    result.idleCpu = idleCpuPerSecond(bare.pid());
    bare.end();
    return result;
}

ProcessRun runGame(Desktop& desktop)
{
    ProcessRun result;
    desktop.forgetMaps();
    Watched game(desktop, TABULIX_EXECUTABLE);
    desktop.waitForMap();
    result.startMs = game.sinceStartMs();
    desktop.waitForWindow("^Tabulix$"); // the window mapped was the start window
    pause(300);
    const char* names[] = {"Ana", "Bia", "Cid", "Dan"};
    for (int k = 0; k < 4; ++k) {
        desktop.click(startLeft + 173 + 20, startTop + 134 + 22 * k + 10);
        desktop.tool({"type", "--delay", "20", names[k]});
    }
    desktop.click(startLeft + 9 + 33, startTop + 135 + 15); // Iniciar
    const QString board = desktop.waitForWindow("tabulix.example");
    desktop.tool({"windowactivate", "--sync", board});
    pause(1000); // the first activation sets the game up
    result.peakMiB = peakResidentMiB(game.pid());
    result.idleCpu = idleCpuPerSecond(game.pid());
    desktop.tool({"key", "alt+F4"}); // the close box, as a player ends it
    return result;
}

// Intervals in ms, and CPU time per phase as {cpu ms, wall ms}.
struct PacingRun {
    QList<double> ticks, steps;
    std::map<QString, std::pair<double, double>> cpu;
};

PacingRun runPacing(const Desktop& desktop)
{
    QProcess probe;
    probe.setProcessEnvironment(desktop.env());
    probe.setStandardErrorFile(QProcess::nullDevice());
    probe.start(PACING_EXECUTABLE, {});
    // The game is set up on the board's first activation, which the window
    // manager may hold back from a window that nobody clicked.
    desktop.tool({"windowactivate", "--sync", desktop.waitForWindow("tabulix.example")});
    if (!probe.waitForFinished(90000) || probe.exitCode() != 0)
        fail("the pacing probe did not finish");
    PacingRun result;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 2 && fields[0] == "tick")
            result.ticks << fields[1].toDouble();
        else if (fields.size() == 2 && fields[0] == "step")
            result.steps << fields[1].toDouble();
        else if (fields.size() == 4 && fields[0] == "cpu")
            result.cpu[QString::fromLatin1(fields[1])] = {fields[2].toDouble(), fields[3].toDouble()};
    }
    if (result.ticks.isEmpty() || result.steps.isEmpty() || result.cpu.size() != 3)
        fail("the pacing probe told too little");
    return result;
}

// ---- figures

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The value farthest from the target, as a signed difference.
double worstDeviation(const QList<double>& values, double target)
{
    double worst = 0;
    for (double value : values) {
        if (std::abs(value - target) > std::abs(worst))
            worst = value - target;
    }
    return worst;
}

template <typename Run, typename Field>
double medianOf(const QList<Run>& results, Field field)
{
    QList<double> values;
    for (const Run& result : results)
        values << field(result);
    return median(values);
}

QString number(double value, int decimals) { return QString::number(value, 'f', decimals); }

QString ratio(double game, double bare)
{
    return bare > 0 ? number(game / bare, 2) : QStringLiteral("-");
}

void row(const QString& what, const QString& game, const QString& bare, const QString& last)
{
    out << what.leftJustified(38) << game.rightJustified(12) << bare.rightJustified(12)
        << last.rightJustified(11) << '\n';
}

void printTable(int runs, const Desktop& desktop, const QList<ProcessRun>& games, const QList<ProcessRun>& bares,
                const QList<PacingRun>& pacings)
{
    auto startMs = [](const ProcessRun& r) { return r.startMs; };
    auto peakMiB = [](const ProcessRun& r) { return r.peakMiB; };
    auto idleCpu = [](const ProcessRun& r) { return r.idleCpu; };
    auto phaseCpu = [](const char* phase) {
        return [phase](const PacingRun& r) {
            const auto& [cpu, wall] = r.cpu.at(QString::fromLatin1(phase));
            return wall > 0 ? cpu / (wall / 1e3) : 0.0;
        };
    };

    out << "Tabulix beside a bare Qt Widgets program: medians of " << runs << " runs each\n"
        << "(Xvfb " << screenWidth << 'x' << screenHeight << " + openbox, sound server: " << desktop.soundServer()
        << "; CPU is user + system time of all threads per second of wall time)\n\n";
    row("", "game", "bare", "game/bare");
    const double gameStart = medianOf(games, startMs), bareStart = medianOf(bares, startMs);
    row("start-up to the first window shown", number(gameStart, 0) + " ms", number(bareStart, 0) + " ms",
        ratio(gameStart, bareStart));
    const double gamePeak = medianOf(games, peakMiB), barePeak = medianOf(bares, peakMiB);
    row("peak resident memory (VmHWM)", number(gamePeak, 1) + " MiB", number(barePeak, 1) + " MiB",
        ratio(gamePeak, barePeak));
    const double gameIdle = medianOf(games, idleCpu), bareIdle = medianOf(bares, idleCpu);
    row("CPU while idle, before the first roll", number(gameIdle, 3) + " ms/s", number(bareIdle, 3) + " ms/s",
        ratio(gameIdle, bareIdle));
    const double rolling = medianOf(pacings, phaseCpu("roll")), walking = medianOf(pacings, phaseCpu("walk"));
    row("CPU while the die rolls (bare: idle)", number(rolling, 3) + " ms/s", number(bareIdle, 3) + " ms/s",
        ratio(rolling, bareIdle));
    row("CPU while a piece walks (bare: idle)", number(walking, 3) + " ms/s", number(bareIdle, 3) + " ms/s",
        ratio(walking, bareIdle));
    const double between = medianOf(pacings, phaseCpu("idle"));
    row("CPU while idle, 3 s after each turn", number(between, 3) + " ms/s", number(bareIdle, 3) + " ms/s",
        ratio(between, bareIdle));

    out << '\n';
    row("", "median", "worst", "target");
    auto pacingRow = [&](const QString& what, auto intervals, double target) {
        QList<double> all;
        for (const PacingRun& r : pacings)
            all << intervals(r);
        const double worst = worstDeviation(all, target);
        row(QStringLiteral("%1 (%2 intervals)").arg(what).arg(all.size()),
            number(medianOf(pacings, [&](const PacingRun& r) { return median(intervals(r)); }), 1) + " ms",
            (worst >= 0 ? "+" : "") + number(worst, 1) + " ms", number(target, 0) + " ms");
    };
    pacingRow("step period", [](const PacingRun& r) { return r.steps; }, 200);
    pacingRow("die tick", [](const PacingRun& r) { return r.ticks; }, 50);
    out.flush();
}

void measure(int runs)
{
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xev", "stdbuf"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            fail(QStringLiteral("%1 is missing: ./tabulix.sh bench installs it").arg(tool));
    }
    Desktop desktop;
    QList<ProcessRun> games, bares;
    QList<PacingRun> pacings;
    for (int i = 1; i <= runs; ++i) {
        QTextStream(stderr) << "run " << i << " of " << runs << '\n';
        bares << runBare(desktop);
        games << runGame(desktop);
        pacings << runPacing(desktop);
    }
    printTable(runs, desktop, games, bares, pacings);
}

} // namespace

// tabulix-bench [runs]
int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : defaultRuns;
    try {
        measure(runs);
    } catch (const std::exception& failure) {
        QTextStream(stderr) << "bench: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
