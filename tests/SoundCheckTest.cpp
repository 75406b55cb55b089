// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's sounds as they really reach a sound server. The test runs a
// PulseAudio server of its own with a null sink, records the sink's monitor
// while the board window rolls the die and walks a piece, also after a
// pause and after the server has restarted, and while the fanfare plays,
// and then finds the clicks and the tones in the recorded samples: what
// counts is what was heard, not that a sound was asked for. It also reads
// what a volume mixer shows of the game.
#include "SoundServers.h"

#include "assets/AssetCatalogue.h"
#include "board/BoardWindow.h"
#include "platform/AppInfo.h"
#include "platform/sound/Sound.h"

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

constexpr int sampleRate = PulseServer::sampleRate;

double msAt(qsizetype sample) { return double(sample) * 1000.0 / sampleRate; }
qsizetype sampleAt(double ms) { return qsizetype(ms * sampleRate / 1000); }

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
        for (int hz = 1000; hz <= 3000; hz += 10) {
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
    double nowMs() const { return double(clock_.nsecsElapsed()) / 1e6; }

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

// The player reaches the server a moment after it is made; until then it
// plays nothing. Plays the sound as soon as it can, within a few seconds.
bool playOnceConnected(SoundPlayer& player, const QString& name)
{
    return QTest::qWaitFor([&] { return player.play(name); }, 5000);
}

// One player on a board shown as the start window shows it; the stories of
// the special squares close themselves.
class OnePlayerGame {
public:
    OnePlayerGame()
    {
        board.roster()[1] = RosterSlot{"Ana", ColourTable::colour(1).tint};
        for (int n = 2; n <= 4; ++n)
            board.roster()[n] = RosterSlot{QString(), ColourTable::emptySlotGrey};
        board.showModally();
        QObject::connect(&boxCloser_, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok)->click();
        });
        boxCloser_.start(20);
    }

    // Rolls once after each pause, and then on, 300 ms apart, until at
    // least `steps` steps were walked; whether every turn ended in time.
    bool playTurns(const QList<int>& pausesMs, int steps = 0)
    {
        int stepsWalked = 0, turn = 0;
        while (turn < pausesMs.size() || stepsWalked < steps) {
            QTest::qWait(turn < pausesMs.size() ? pausesMs[turn] : 300); // apart from the clicks before
            const int before = board.game().state.player(1).square;
            QTest::keyClick(&board, Qt::Key_Control);
            if (!board.dieTimerRunning())
                return false;
            ++turn;
            // The turn is played inside the die's last tick.
            if (!QTest::qWaitFor([&] { return board.game().state.rollEnabled && !board.dieTimerRunning(); },
                                 20000))
                return false;
            stepsWalked += std::abs(board.game().state.player(1).square - before);
        }
        return true;
    }

    Form1 board;

private:
    QTimer boxCloser_;
};

// Every frame and step played was heard, one click each and of its kind,
// and when it was played, give or take the server's jitter: the delay of
// the first click holds for all of them. What is wrong, or nothing.
QString heardAsPlayed(const QList<Played>& played, const QList<Burst>& heard)
{
    QStringList peaks;
    for (const Burst& b : heard)
        peaks << QString::number(b.peak);
    qInfo("played %s; heard %s; peaks %s", qPrintable(kinds(played)), qPrintable(kinds(heard)),
          qPrintable(peaks.join(' ')));
    if (kinds(heard) != kinds(played))
        return QStringLiteral("heard %1, played %2").arg(kinds(heard), kinds(played));
    if (heard.isEmpty())
        return QStringLiteral("nothing played");
    const double delay = heard[0].atMs - played[0].atMs;
    double worst = 0;
    for (qsizetype i = 0; i < heard.size(); ++i)
        worst = std::max(worst, std::abs(heard[i].atMs - played[i].atMs - delay));
    const double dieGap = median(gaps(heard, 'd')), stepGap = median(gaps(heard, 's'));
    qInfo("heard %.0f ms after the recording's start point; worst deviation %.1f ms; median gap: die %.1f "
          "ms, step "
          "%.1f ms",
          delay, worst, dieGap, stepGap);
    if (worst > 25)
        return QStringLiteral("a click %1 ms off its time").arg(worst);
    if (dieGap < 45 || dieGap > 55)
        return QStringLiteral("die clicks %1 ms apart").arg(dieGap);
    if (stepGap < 185 || stepGap > 230)
        return QStringLiteral("step clicks %1 ms apart").arg(stepGap);
    return {};
}

// The part of a pactl listing ("Client #3", "Sample #0", ...) that this
// process made: its blocks are those that name it as their process.
QStringList blocksOfThisProcess(const QString& listing)
{
    const QString us =
        QStringLiteral("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    QStringList ours;
    for (const QString& block : listing.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
        if (block.contains(us))
            ours << block;
    }
    return ours;
}

} // namespace

class SoundCheckTest : public QObject {
    Q_OBJECT

public:
    explicit SoundCheckTest(PulseServer& server) : server_(server) { }

private slots:
    void initTestCase()
    {
        const QString problem = server_.start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // Every rolling frame of the die clicks once, and every step of the
    // walk that follows clicks once, each when it happens, also the first
    // click of a roll after the game has stood still for a while; the rest
    // is silence.
    void rollsAndWalksAreHeard()
    {
        OnePlayerGame game;
        QVERIFY(QTest::qWaitForWindowActive(&game.board));
        QVERIFY(QTest::qWaitFor(
            [&] {
                return !blocksOfThisProcess(server_.pactl({"list", "clients"})).isEmpty();
            },
            5000));

        Recorder recorder(server_);
        QVERIFY(recorder.start());
        PlayLog log(game.board);
        // The third roll follows four idle seconds; turns go on until at
        // least four steps were walked, so that steps have neighbours to be
        // timed against.
        QVERIFY(game.playTurns({300, 300, 4000, 300}, 4));
        const Samples samples = recorder.stop(500);
        qInfo("%lld s recorded", qlonglong(samples.size() / sampleRate));
        const QString problem = heardAsPlayed(log.played(), findBursts(samples));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // The fanfare: three rising beeps, then a trill between two notes that
    // fades out. Afterwards the player is free again: a click is heard.
    void theFanfareIsHeard()
    {
        SoundPlayer player(Assets::sounds());
        Recorder recorder(server_);
        QVERIFY(recorder.start());
        QVERIFY(playOnceConnected(player, "Som0"));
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
        qInfo("fanfare %.0f ms, peak %d, at 1.2 s %d; tones %s; bursts after it %lld", lengthMs, fullPeak,
              fadedPeak, qPrintable(describe(tones)), qlonglong(heard.size() - 1));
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

    // While one of the game's sounds still sounds the next is dropped, as
    // the game has always done; once it has ended the next plays. Names are
    // found whatever the case of their letters.
    void aSoundStillSoundingDropsTheNext_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("waitMs");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("played");
        QTest::newRow("a step click on a step click") << "Som1" << 0 << "Som1" << false;
        QTest::newRow("a click while the fanfare sounds") << "Som0" << 1000 << "Som1" << false;
        QTest::newRow("a click once the fanfare is over") << "Som0" << 1600 << "Som1" << true;
        QTest::newRow("the die's next frame") << "Som2" << 50 << "Som2" << true;
        QTest::newRow("the next step") << "Som1" << 200 << "Som1" << true;
        QTest::newRow("names in any case") << "som1" << 200 << "SOM2" << true;
    }

    void aSoundStillSoundingDropsTheNext()
    {
        QFETCH(QString, first);
        QFETCH(int, waitMs);
        QFETCH(QString, second);
        QFETCH(bool, played);
        SoundPlayer player(Assets::sounds());
        QVERIFY(playOnceConnected(player, first));
        if (waitMs > 0)
            QTest::qWait(waitMs);
        QCOMPARE(player.play(second), played);
    }

    // A volume mixer names the game and shows its icon, for the game's
    // connection, for the sounds it keeps on the server and for a sound
    // while it plays, and files them all as a game's.
    void theMixerNamesTheGame_data()
    {
        QTest::addColumn<QStringList>("listing");
        QTest::addColumn<int>("atLeast"); // the fanfares of earlier rows may still play
        QTest::newRow("the game's connection") << QStringList{"list", "clients"} << 1;
        QTest::newRow("its sounds in the server's cache") << QStringList{"list", "samples"} << 3;
        QTest::newRow("the fanfare as it plays") << QStringList{"list", "sink-inputs"} << 1;
    }

    void theMixerNamesTheGame()
    {
        QFETCH(QStringList, listing);
        QFETCH(int, atLeast);
        SoundPlayer player(Assets::sounds());
        QVERIFY(playOnceConnected(player, "Som0")); // sounds for 1.5 s
        QTest::qWait(200);                          // the request leaves from the event loop
        const QStringList blocks = blocksOfThisProcess(server_.pactl(listing));
        QVERIFY2(blocks.size() >= atLeast, qPrintable(QString::number(blocks.size())));
        const QString id = QString::fromLatin1(AppInfo::desktopId);
        for (const QString& block : blocks) {
            for (const QString& property :
                 {QStringLiteral("application.name = \"Tabulix\""), "application.id = \"" + id + '"',
                  "application.icon_name = \"" + id + '"', QStringLiteral("media.role = \"game\"")})
                QVERIFY2(block.contains(property), qPrintable(property + " missing from\n" + block));
        }
    }

    // The server goes away in the middle of a game and comes back: the
    // game hands it its sounds again by itself within a few seconds, and
    // from then on every click is heard again.
    void soundComesBackAfterTheServerRestarts()
    {
        OnePlayerGame game;
        QVERIFY(QTest::qWaitForWindowActive(&game.board));
        server_.stop();
        QVERIFY(game.playTurns({300}));
        const QString problem = server_.start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QElapsedTimer back;
        back.start();
        // A fresh server's cache is empty: the game's sounds in it were
        // handed over anew.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return server_.pactl({"list", "samples", "short"}).count(AppInfo::desktopId) == 3;
            },
            15000));
        qInfo("the sounds were back on the server %lld ms after it", qlonglong(back.elapsed()));
        QVERIFY(back.elapsed() <= SampleCache::retryMs + 3000);

        Recorder recorder(server_);
        QVERIFY(recorder.start());
        PlayLog log(game.board);
        QVERIFY(game.playTurns({300, 300}, 2));
        const QString heard = heardAsPlayed(log.played(), findBursts(recorder.stop(500)));
        QVERIFY2(heard.isEmpty(), qPrintable(heard));
    }

private:
    PulseServer& server_;
};

// The server's address is in the environment before the application, and so
// the game's sound player, first looks for a sound server.
int main(int argc, char** argv)
{
    PulseServer server;
    server.pointClientsHere();
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    SoundCheckTest test(server);
    return QTest::qExec(&test, argc, argv);
}

#include "SoundCheckTest.moc"
