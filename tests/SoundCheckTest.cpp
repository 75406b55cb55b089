// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's sounds as they really reach a sound server. The test runs a
// PulseAudio server of its own with a null sink, records the sink's monitor
// while the board window rolls the die and walks a piece and while the
// fanfare plays, and then finds the clicks and the tones in the recorded
// samples: what counts is what was heard, not that a sound was asked for.
#include "assets/AssetCatalogue.h"
#include "board/BoardWindow.h"

#include "platform/Sound.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// The recording: one channel of 16-bit samples at the null sink's own rate,
// so that nothing is resampled on the way in.
constexpr int sampleRate = 44100;
using Samples = QList<qint16>;

double msAt(qsizetype sample) { return sample * 1000.0 / sampleRate; }
qsizetype sampleAt(double ms) { return qsizetype(ms * sampleRate / 1000); }

// A server private to this run: its socket, cookie and runtime files live in
// a temporary folder, and it loads nothing but the null sink and the socket,
// so it needs neither a sound card nor a session bus, and runs as root too.
// Rewinds are off: a rewinding sink rewrites audio its monitor has already
// handed out, which loses the start of a sound in the recording.
class SoundServer {
public:
    SoundServer() : socket_(folder_.filePath("native")), cookie_(folder_.filePath("cookie")) {}
    ~SoundServer()
    {
        server_.kill();
        server_.waitForFinished();
    }

    // What the game's own process needs to reach the server; set before the
    // application object exists.
    void pointClientsHere() const
    {
        qputenv("PULSE_SERVER", address().toLocal8Bit());
        qputenv("PULSE_COOKIE", cookie_.toLocal8Bit());
    }

    QString start()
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
                         .arg(sinkName).arg(sampleRate).toLocal8Bit());
        script.write(QStringLiteral("load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n")
                         .arg(socket_).toLocal8Bit());
        script.close();

        QProcessEnvironment env = clientEnvironment();
        env.insert("HOME", folder_.path());
        env.insert("XDG_RUNTIME_DIR", folder_.path());
        env.remove("DISPLAY"); // or it looks for a session bus through X
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.start("pulseaudio", {"-n", "-F", script.fileName(), "--daemonize=no", "--exit-idle-time=-1",
                                     "--disallow-exit", "--use-pid-file=no", "--log-target=stderr"});
        if (!server_.waitForStarted(5000))
            return "pulseaudio did not start";
        QElapsedTimer waited;
        waited.start();
        while (server_.state() == QProcess::Running && waited.elapsed() < 10000) {
            QProcess info;
            info.setProcessEnvironment(clientEnvironment());
            info.start("pactl", {"info"});
            if (info.waitForFinished(2000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0)
                return {};
            QTest::qWait(50);
        }
        return "pulseaudio did not answer: " + QString::fromLocal8Bit(server_.readAll());
    }

    QProcessEnvironment clientEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PULSE_SERVER", address());
        env.insert("PULSE_COOKIE", cookie_);
        return env;
    }

    static constexpr const char* sinkName = "tabulix";

private:
    QString address() const { return "unix:" + socket_; }

    QTemporaryDir folder_;
    QString socket_, cookie_;
    QProcess server_;
};

// Records the null sink's monitor from the moment start() returns.
class Recorder {
public:
    explicit Recorder(const SoundServer& server) { parec_.setProcessEnvironment(server.clientEnvironment()); }
    ~Recorder()
    {
        parec_.kill();
        parec_.waitForFinished();
    }

    bool start()
    {
        parec_.start("parec", {QStringLiteral("--device=%1.monitor").arg(SoundServer::sinkName), "--raw",
                               "--format=s16le", QStringLiteral("--rate=%1").arg(sampleRate), "--channels=1",
                               "--latency-msec=10"});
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

int peakOf(const Samples& samples, qsizetype from, qsizetype to)
{
    int peak = 0;
    for (qsizetype i = std::max<qsizetype>(from, 0); i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

// ---- clicks: short bursts of energy

struct Burst {
    double atMs;
    int peak;
};

// A burst starts where a millisecond's peak rises above the threshold after
// at least 15 ms below it; both clicks ring down below it well within that.
QList<Burst> findBursts(const Samples& samples)
{
    constexpr int threshold = 3000; // of 32767: a tenth of full scale
    constexpr int quietBefore = 15;
    const qsizetype block = sampleRate / 1000;
    QList<Burst> bursts;
    int quiet = quietBefore;
    for (qsizetype i = 0; i + block <= samples.size(); i += block) {
        const int peak = peakOf(samples, i, i + block);
        if (peak < threshold) {
            ++quiet;
            continue;
        }
        if (quiet >= quietBefore)
            bursts.append({msAt(i), peak});
        else
            bursts.last().peak = std::max(bursts.last().peak, peak);
        quiet = 0;
    }
    return bursts;
}

// The step click peaks at full scale, the die click at about half of it.
char clickKind(const Burst& burst)
{
    if (burst.peak >= 24000)
        return 's';
    return burst.peak >= 9000 ? 'd' : '?';
}

// ---- tones: the strongest frequency, 20 ms at a time

double goertzelPower(const Samples& samples, qsizetype from, qsizetype count, double hz)
{
    const double k = 2 * std::cos(2 * std::numbers::pi * hz / sampleRate);
    double s1 = 0, s2 = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const double s0 = samples[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

struct Tone {
    double startMs;
    double lengthMs;
    double hz;
};

// Windows of 20 ms every 10 ms; each gets its strongest frequency between
// 1 and 3 kHz, in steps of 10 Hz. Neighbouring windows within 60 Hz of each
// other make one tone; quiet windows end a tone.
QList<Tone> findTones(const Samples& samples, qsizetype from, qsizetype to)
{
    const qsizetype window = sampleAt(20), hop = sampleAt(10);
    QList<Tone> tones;
    QList<double> windowsHz;
    auto endTone = [&] {
        if (windowsHz.isEmpty())
            return;
        std::sort(windowsHz.begin(), windowsHz.end());
        tones.last().hz = windowsHz[windowsHz.size() / 2];
        windowsHz.clear();
    };
    double lastHz = 0;
    for (qsizetype i = from; i + window <= to; i += hop) {
        if (peakOf(samples, i, i + window) < 1000) {
            endTone();
            lastHz = 0;
            continue;
        }
        double bestHz = 0, bestPower = -1;
        for (double hz = 1000; hz <= 3000; hz += 10) {
            const double power = goertzelPower(samples, i, window, hz);
            if (power > bestPower) {
                bestPower = power;
                bestHz = hz;
            }
        }
        if (std::abs(bestHz - lastHz) > 60) {
            endTone();
            tones.append({msAt(i), 0, 0});
        }
        tones.last().lengthMs = msAt(i + hop) - tones.last().startMs;
        windowsHz.append(bestHz);
        lastHz = bestHz;
    }
    endTone();
    return tones;
}

bool near(double hz, double expected) { return std::abs(hz - expected) <= 50; }

QString describe(const QList<Tone>& tones)
{
    QStringList parts;
    for (const Tone& tone : tones)
        parts << QStringLiteral("%1 Hz %2 ms").arg(tone.hz).arg(tone.lengthMs);
    return parts.join(", ");
}

// ---- the game's side: every rolling frame and every step, as it happens

struct Played {
    char kind; // 'd' a rolling frame of the die, 's' a step of a piece
    double atMs;
};

// Watches the game every millisecond; a frame comes every 50 ms and a step
// every 200 ms, so none is missed.
class PlayLog : public QObject {
public:
    explicit PlayLog(const Form1& board) : board_(board)
    {
        clock_.start();
        last_ = board_.game().state;
        connect(&poll_, &QTimer::timeout, this, &PlayLog::look);
        poll_.start(1);
    }
    const QList<Played>& played() const { return played_; }
    double nowMs() const { return clock_.nsecsElapsed() / 1e6; }

private:
    void look()
    {
        const GameState& now = board_.game().state;
        if (now.rollFrame != last_.rollFrame)
            played_.append({'d', nowMs()});
        for (int n = 1; n <= GameState::playerCount; ++n) {
            const int square = now.player(n).square;
            if (square != last_.player(n).square && square != now.lastSquare + 1)
                played_.append({'s', nowMs()});
        }
        last_ = now;
    }

    const Form1& board_;
    QElapsedTimer clock_;
    QTimer poll_;
    GameState last_;
    QList<Played> played_;
};

QString kinds(const QList<Played>& played)
{
    QString text;
    for (const Played& p : played)
        text += QLatin1Char(p.kind);
    return text;
}

QString kinds(const QList<Burst>& bursts)
{
    QString text;
    for (const Burst& b : bursts)
        text += QLatin1Char(clickKind(b));
    return text;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Gaps between neighbouring clicks of one kind within one run of that kind.
QList<double> gaps(const QList<Burst>& bursts, char kind)
{
    QList<double> result;
    for (qsizetype i = 1; i < bursts.size(); ++i) {
        if (clickKind(bursts[i]) == kind && clickKind(bursts[i - 1]) == kind)
            result << bursts[i].atMs - bursts[i - 1].atMs;
    }
    return result;
}

} // namespace

class SoundCheckTest : public QObject {
    Q_OBJECT

public:
    explicit SoundCheckTest(SoundServer& server) : server_(server) {}

private slots:
    void initTestCase()
    {
        const QString problem = server_.start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // Every rolling frame of the die clicks once, and every step of the
    // walk that follows clicks once, each when it happens; the rest is
    // silence.
    void aRollAndAWalkAreHeard()
    {
        Form1 board;
        board.roster()[1] = RosterSlot{"Ana", ColourTable::colour(1).tint};
        for (int n = 2; n <= 4; ++n)
            board.roster()[n] = RosterSlot{QString(), ColourTable::emptySlotGrey};
        board.showModally();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        QTimer boxCloser; // the story of a special square
        connect(&boxCloser, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok)->click();
        });
        boxCloser.start(20);

        Recorder recorder(server_);
        QVERIFY(recorder.start());
        PlayLog log(board);
        // Turns until at least four steps were walked, so that steps have
        // neighbours to be timed against.
        int turns = 0;
        auto steps = [&] { return kinds(log.played()).count(QLatin1Char('s')); };
        while (turns < 2 || steps() < 4) {
            QTest::qWait(300); // apart from the clicks before
            QTest::keyClick(&board, Qt::Key_Control);
            QVERIFY(board.dieTimerRunning());
            ++turns;
            // The turn is played inside the die's last tick.
            QTRY_VERIFY_WITH_TIMEOUT(board.game().state.rollEnabled && !board.dieTimerRunning(), 20000);
        }
        const Samples samples = recorder.stop(500);
        const QList<Played> played = log.played();
        const QList<Burst> heard = findBursts(samples);

        QStringList peaks;
        for (const Burst& b : heard)
            peaks << QString::number(b.peak);
        qInfo("%d turns, %lld s recorded; played %s; heard %s; peaks %s", turns, qlonglong(samples.size() / sampleRate),
              qPrintable(kinds(played)), qPrintable(kinds(heard)), qPrintable(peaks.join(' ')));
        QCOMPARE(kinds(heard), kinds(played));

        // Heard when played, give or take the server's jitter: the delay of
        // the first click holds for all of them.
        const double delay = heard[0].atMs - played[0].atMs;
        double worst = 0;
        for (qsizetype i = 0; i < heard.size(); ++i)
            worst = std::max(worst, std::abs(heard[i].atMs - played[i].atMs - delay));
        const double dieGap = median(gaps(heard, 'd')), stepGap = median(gaps(heard, 's'));
        qInfo("heard %.0f ms after the recording's start point; worst deviation %.1f ms; median gap: die %.1f ms, step "
              "%.1f ms", delay, worst, dieGap, stepGap);
        QVERIFY2(worst <= 25, qPrintable(QString::number(worst)));
        QVERIFY2(dieGap >= 45 && dieGap <= 55, qPrintable(QString::number(dieGap)));
        QVERIFY2(stepGap >= 185 && stepGap <= 230, qPrintable(QString::number(stepGap)));
    }

    // The fanfare: three rising beeps, then a trill between two notes that
    // fades out. Afterwards the player is free again: a click is heard.
    void theFanfareIsHeard()
    {
        SoundPlayer player(Assets::sound);
        Recorder recorder(server_);
        QVERIFY(recorder.start());
        QVERIFY(player.play("Som0"));
        QTest::qWait(2000);
        QVERIFY(player.play("Som1"));
        const Samples samples = recorder.stop(500);

        // The fanfare is one long burst; the click, if heard, a second one.
        // The click's first samples rise within the millisecond before its
        // burst is found, so its fade is looked for only up to shortly before.
        const QList<Burst> heard = findBursts(samples);
        QVERIFY(!heard.isEmpty());
        const qsizetype start = sampleAt(heard[0].atMs);
        const qsizetype next = heard.size() > 1 ? sampleAt(heard[1].atMs - 5) : samples.size();
        qsizetype end = start; // where the fade has reached silence
        for (qsizetype i = start; i < next; ++i) {
            if (std::abs(samples[i]) >= 300)
                end = i;
        }
        const double lengthMs = msAt(end - start);
        const int fullPeak = peakOf(samples, start + sampleAt(200), start + sampleAt(700));
        const int fadedPeak = peakOf(samples, start + sampleAt(1200), start + sampleAt(1300));
        const QList<Tone> tones = findTones(samples, start, end);
        qInfo("fanfare %.0f ms, peak %d, at 1.2 s %d; tones %s; bursts after it %lld", lengthMs, fullPeak, fadedPeak,
              qPrintable(describe(tones)), qlonglong(heard.size() - 1));
        QVERIFY2(lengthMs >= 1300 && lengthMs <= 1600, qPrintable(QString::number(lengthMs)));
        QVERIFY2(fullPeak >= 20000 && fadedPeak < fullPeak / 2,
                 qPrintable(QStringLiteral("%1 %2").arg(fullPeak).arg(fadedPeak)));

        // Windows across a change of note may make a short tone of their own.
        QList<Tone> notes;
        for (const Tone& tone : tones) {
            if (tone.lengthMs >= 30)
                notes << tone;
        }
        QVERIFY2(notes.size() >= 3 + 8, qPrintable(describe(tones)));
        const double beeps[] = {1570, 1770, 1980};
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(near(notes[i].hz, beeps[i]) && notes[i].lengthMs >= 40 && notes[i].lengthMs <= 90,
                     qPrintable(describe(tones)));
        }
        for (qsizetype i = 3; i < notes.size(); ++i) {
            const double expected = (i - 3) % 2 == 0 ? 2100 : 2350;
            QVERIFY2(near(notes[i].hz, expected) && notes[i].lengthMs <= 110, qPrintable(describe(tones)));
        }

        QCOMPARE(heard.size(), 2);
        QCOMPARE(clickKind(heard[1]), 's');
    }

private:
    SoundServer& server_;
};

// The server's address is in the environment before the application, and so
// the game's sound player, first looks for a sound server.
int main(int argc, char** argv)
{
    SoundServer server;
    server.pointClientsHere();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    SoundCheckTest test(server);
    return QTest::qExec(&test, argc, argv);
}

#include "SoundCheckTest.moc"
