// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's sounds as they really reach a sound server. The test runs a
// PulseAudio and a PipeWire server of its own, each with a null sink, and
// records the sink's monitor while the board window rolls the die and walks
// a piece, also after a pause and after the server has restarted, and while
// the fanfare plays, and then finds the clicks and the tones in the recorded
// samples: what counts is what was heard, not that a sound was asked for.
// It also reads what a volume mixer shows of the game, and sets its volume
// there.
#include "SoundServers.h"

#include "assets/AssetCatalogue.h"
#include "board/BoardWindow.h"
#include "platform/AppInfo.h"
#include "platform/sound/Sound.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>

namespace {

constexpr int sampleRate = PulseServer::sampleRate;

double msAt(qsizetype sample) { return double(sample) * 1000.0 / sampleRate; }
qsizetype sampleAt(double ms) { return qsizetype(ms * sampleRate / 1000); }

// The step click peaks at about -6.5 dBFS, the die click at half of that.
char clickKind(const Burst& burst)
{
    if (burst.peak >= 11500)
        return 's';
    return burst.peak >= 4500 ? 'd' : '?';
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
        if (peakOf(samples, i, i + window) < 300) {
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

// Watches the game as its board is painted: a rolling frame or a step is
// timed by the paint of the die or of a square that first shows it, on the
// clock the recorder keeps, as a player sees it rather than as it is asked
// for.
class PlayLog : public QObject {
public:
    explicit PlayLog(const BoardWindow& board) : board_(board)
    {
        last_ = board_.game().state;
        for (QWidget* shown : board.findChildren<QWidget*>()) {
            if (shown->objectName() == QLatin1String("die") || shown->objectName().startsWith("squares("))
                shown->installEventFilter(this);
        }
    }
    const QList<Played>& played() const { return played_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            look();
        return QObject::eventFilter(watched, event);
    }

private:
    void look()
    {
        const GameState& now = board_.game().state;
        if (now.rollFrame != last_.rollFrame)
            played_.append({'d', monotonicMs()});
        for (int n = 1; n <= GameState::playerCount; ++n) {
            const int square = now.player(n).square;
            if (square != last_.player(n).square && square != now.lastSquare + 1)
                played_.append({'s', monotonicMs()});
        }
        last_ = now;
    }

    const BoardWindow& board_;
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

// Runs the event loop as the game's own runs, waiting for events, until
// `done` or `timeoutMs`; whether it is done. QTest's waits sleep between
// passes over the events, which holds up the sound server's requests a
// game answers at once.
bool runEventsUntil(const std::function<bool()>& done, int timeoutMs)
{
    QEventLoop loop;
    QElapsedTimer waited;
    waited.start();
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done() || waited.elapsed() >= timeoutMs)
            loop.quit();
    });
    look.start(1);
    loop.exec();
    return done();
}

// The same number every time: every roll tumbles 15 frames and walks 4
// steps, so that every walk has steps to be timed against each other.
class SteadyChance : public RandomSource {
public:
    double next() override { return 0.5; }
    void reseedFromClock() override { }
};

// One player on a board shown as the start window shows it, with a steady
// die; the stories of the special squares close themselves.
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

    // Rolls once after each pause; whether every turn ended in time.
    bool playTurns(const QList<int>& pausesMs)
    {
        for (int pauseMs : pausesMs) {
            runEventsUntil([] { return false; }, pauseMs); // apart from the clicks before
            ctrlAtMs << monotonicMs();
            QTest::keyClick(&board, Qt::Key_Control);
            if (!board.dieTimerRunning())
                return false;
            // The turn is played inside the die's last tick.
            if (!runEventsUntil([&] { return board.game().state.rollEnabled && !board.dieTimerRunning(); },
                                20000))
                return false;
        }
        return true;
    }

    SteadyChance chance;
    BoardWindow board{nullptr, Pacing(), &chance};
    QList<double> ctrlAtMs; // each roll's key press, by monotonicMs()

private:
    QTimer boxCloser_;
};

// The value below which `share` of `values` lie.
double quantile(QList<double> values, double share)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[qsizetype(std::lround(share * double(values.size() - 1)))];
}

// Which way a click is heard with its picture: a frame of the die and a
// step after the first of its walk are known a tick ahead, and sound with
// their picture; a walk's first step, after the die settles, and the first
// frame after Ctrl, a sound server's lead after the call.
enum class Timing { WithItsFrame, WithItsStep, WalksFirstStep };

Timing timingOf(const QList<Played>& played, qsizetype i)
{
    if (played[i].kind == 'd')
        return Timing::WithItsFrame;
    return i > 0 && played[i - 1].kind == 's' ? Timing::WithItsStep : Timing::WalksFirstStep;
}

// Each click was heard at most 20 ms after its picture showed (median),
// 30 ms at the 95th percentile, and no more than 15 ms before it; a walk's
// first step within 70 ms; each Ctrl's first click within 70 ms. The
// delays of each kind lie within 15 ms of each other. What is wrong, or
// nothing.
QString delaysHeard(const QList<Played>& played, const QList<Burst>& heard, const QList<double>& ctrlAtMs)
{
    QMap<Timing, QList<double>> delays;
    for (qsizetype i = 0; i < heard.size(); ++i)
        delays[timingOf(played, i)] << heard[i].atMs - played[i].atMs;
    QList<double> firstClicks;
    for (double ctrl : ctrlAtMs) {
        const auto first =
            std::find_if(heard.cbegin(), heard.cend(), [&](const Burst& b) { return b.atMs > ctrl; });
        if (first != heard.cend())
            firstClicks << first->atMs - ctrl;
    }
    const auto ms = [](const QList<double>& values) {
        QStringList each;
        for (double value : values)
            each << QString::number(value, 'f', 1);
        return each.join(' ');
    };
    const QList<double>& die = delays[Timing::WithItsFrame];
    const QList<double>& steps = delays[Timing::WithItsStep];
    const QList<double>& firstSteps = delays[Timing::WalksFirstStep];
    qInfo("shown -> heard, ms: die median %.1f p95 %.1f (%lld), step median %.1f p95 %.1f (%lld), a walk's "
          "first "
          "step %s; Ctrl -> first click %s",
          quantile(die, 0.5), quantile(die, 0.95), qlonglong(die.size()), quantile(steps, 0.5),
          quantile(steps, 0.95), qlonglong(steps.size()), qPrintable(ms(firstSteps)),
          qPrintable(ms(firstClicks)));
    for (const auto& [name, values] : {std::pair{"die clicks", die}, std::pair{"step clicks", steps}}) {
        if (values.isEmpty())
            continue;
        const auto [least, most] = std::minmax_element(values.cbegin(), values.cend());
        if (quantile(values, 0.5) > 20 || quantile(values, 0.95) > 30 || *least < -15)
            return QStringLiteral("%1 heard late or early after their pictures: %2").arg(name, ms(values));
        if (*most - *least > 15)
            return QStringLiteral("%1 spread over %2 ms: %3").arg(name).arg(*most - *least).arg(ms(values));
    }
    if (std::any_of(firstSteps.cbegin(), firstSteps.cend(), [](double d) { return d < -15 || d > 70; }))
        return QStringLiteral("walks' first steps heard %1 ms after they showed").arg(ms(firstSteps));
    if (firstClicks.size() != ctrlAtMs.size()
        || std::any_of(firstClicks.cbegin(), firstClicks.cend(), [](double d) { return d > 70; }))
        return QStringLiteral("first clicks %1 ms after Ctrl").arg(ms(firstClicks));
    return {};
}

// Every frame and step shown was heard, one click each and of its kind,
// each with its picture as delaysHeard() asks, and at the beat. What is
// wrong, or nothing.
QString heardAsPlayed(const QList<Played>& played, const QList<Burst>& heard, const QList<double>& ctrlAtMs)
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
    if (QString problem = delaysHeard(played, heard, ctrlAtMs); !problem.isEmpty())
        return problem;
    const double dieGap = median(gaps(heard, 'd')), stepGap = median(gaps(heard, 's'));
    qInfo("median gap: die %.1f ms, step %.1f ms", dieGap, stepGap);
    if (dieGap < 45 || dieGap > 55)
        return QStringLiteral("die clicks %1 ms apart").arg(dieGap);
    if (stepGap < 185 || stepGap > 230)
        return QStringLiteral("step clicks %1 ms apart").arg(stepGap);
    return {};
}

// The clicks of a recording, at the moments the sink played them, by
// monotonicMs().
QList<Burst> clicksHeard(const Recorder& recorder, const Samples& samples)
{
    QList<Burst> bursts = findBursts(samples);
    for (Burst& burst : bursts)
        burst.atMs = recorder.startedAtMs() + recorder.msAt(sampleAt(burst.atMs));
    return bursts;
}

// A sink that falls behind its own clock while it plays, as PipeWire's null
// sink now and then does when the machine holds it up, plays the sounds of
// that moment late by what it lost, whatever the game did: a recording in
// which it fell further behind than this, and the clicks were not heard as
// played, says nothing of the game and is made again.
constexpr double sinkMayFallBehindMs = 2;
constexpr int recordings = 3;

// Records the turns `game` plays after the pauses, as heardAsPlayed()
// judges them, until a recording is not spoilt by the sink. `game` starts
// each recording, or fails to.
QString turnsHeard(const PulseServer& server, const std::function<OnePlayerGame*()>& game,
                   const QList<int>& pausesMs)
{
    QString problem;
    for (int made = 1; made <= recordings; ++made) {
        OnePlayerGame* playing = game();
        if (!playing)
            return QStringLiteral("the game was not ready to play");
        Recorder recorder(server);
        if (!recorder.start())
            return QStringLiteral("the recorder did not start");
        PlayLog log(playing->board);
        playing->ctrlAtMs.clear(); // a game played before the recording keeps its rolls
        if (!playing->playTurns(pausesMs))
            return QStringLiteral("a turn did not end in time");
        const Samples samples = recorder.stop(500);
        qInfo("%lld s recorded", qlonglong(samples.size() / sampleRate));
        problem = heardAsPlayed(log.played(), clicksHeard(recorder, samples), playing->ctrlAtMs);
        if (problem.isEmpty())
            return problem;
        const double behind = recorder.sinkFellBehindMs();
        if (behind <= sinkMayFallBehindMs)
            return problem;
        qInfo("the sink fell %.1f ms behind its clock in recording %d: %s", behind, made,
              qPrintable(problem));
    }
    return problem;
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

// Each row names the server it runs against: PulseAudio, or PipeWire with
// its pulse server.
void addServerColumn() { QTest::addColumn<PulseServer::Kind>("server"); }
const PulseServer::Kind servers[] = {PulseServer::Kind::PulseAudio, PulseServer::Kind::PipeWire};

class SoundCheckTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (PulseServer* server : {&pulseAudio_, &pipeWire_}) {
            const QString problem = server->start();
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
    }

    // Every rolling frame of the die clicks once, and every step of the
    // walk that follows clicks once, each when it happens, also the first
    // click of the game and of a roll after the game has stood still for a
    // while; the rest is silence.
    void rollsAndWalksAreHeard_data()
    {
        addServerColumn();
        for (PulseServer::Kind kind : servers)
            QTest::newRow(qPrintable(PulseServer::nameOf(kind))) << kind;
    }

    void rollsAndWalksAreHeard()
    {
        PulseServer& server = serverOfRow();
        // Every recording begins with a game of its own, for its first roll.
        std::optional<OnePlayerGame> game;
        const auto newGame = [&]() -> OnePlayerGame* {
            game.reset();
            game.emplace();
            const bool ready =
                QTest::qWaitForWindowActive(&game->board)
                && QTest::qWaitFor(
                    [&] {
                        return !blocksOfThisProcess(server.pactl({"list", "clients"})).isEmpty();
                    },
                    5000);
            return ready ? &*game : nullptr;
        };
        // The third roll follows ten idle seconds, long after the stream
        // has paused.
        const QString problem = turnsHeard(server, newGame, {300, 300, 10000, 300});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // The fanfare: three rising beeps, then a trill between two notes that
    // fades out. Afterwards the player is free again: a click is heard.
    void theFanfareIsHeard_data() { rollsAndWalksAreHeard_data(); }

    void theFanfareIsHeard()
    {
        PulseServer& server = serverOfRow();
        SoundPlayer player(Assets::sounds());
        Recorder recorder(server);
        QVERIFY(recorder.start());
        QVERIFY(playOnceConnected(player, "fanfare"));
        QTest::qWait(2000);
        QVERIFY(player.play("stepClick"));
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
            if (std::abs(samples[i]) >= 100)
                end = i;
        }
        const double lengthMs = msAt(end - start);
        const int fullPeak = peakOf(samples, start + sampleAt(200), start + sampleAt(700));
        const int fadedPeak = peakOf(samples, start + sampleAt(1200), start + sampleAt(1300));
        const QList<Tone> tones = findTones(samples, start, end);
        qInfo("fanfare %.0f ms, peak %d, at 1.2 s %d; tones %s; bursts after it %lld", lengthMs, fullPeak,
              fadedPeak, qPrintable(describe(tones)), qlonglong(heard.size() - 1));
        QVERIFY2(lengthMs >= 1300 && lengthMs <= 1600, qPrintable(QString::number(lengthMs)));
        QVERIFY2(fullPeak >= 5000 && fullPeak <= 23197 && fadedPeak < fullPeak / 2, // at most -3 dBFS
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
        addServerColumn();
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("waitMs");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("played");
        struct Row {
            const char* name;
            const char* first;
            const char* second;
            int waitMs;
            bool played;
        };
        const Row rows[] = {
            {"a step click on a step click", "stepClick", "stepClick", 0, false},
            {"a click while the fanfare sounds", "fanfare", "stepClick", 1000, false},
            {"a click once the fanfare is over", "fanfare", "stepClick", 1600, true},
            {"the die's next frame", "dieClick", "dieClick", 50, true},
            {"the next step", "stepClick", "stepClick", 200, true},
            {"names in any case", "stepclick", "DIECLICK", 200, true},
        };
        for (PulseServer::Kind kind : servers) {
            for (const Row& row : rows)
                QTest::addRow("%s: %s", qPrintable(PulseServer::nameOf(kind)), row.name)
                    << kind << QString(row.first) << row.waitMs << QString(row.second) << row.played;
        }
    }

    void aSoundStillSoundingDropsTheNext()
    {
        QFETCH(QString, first);
        QFETCH(int, waitMs);
        QFETCH(QString, second);
        QFETCH(bool, played);
        serverOfRow();
        SoundPlayer player(Assets::sounds());
        QVERIFY(playOnceConnected(player, first));
        if (waitMs > 0)
            QTest::qWait(waitMs);
        QCOMPARE(player.play(second), played);
    }

    // A volume mixer names the game and shows its icon, for the game's
    // connection and for its one stream, while a sound plays and long after,
    // and files them as a game's.
    void theMixerNamesTheGame_data()
    {
        addServerColumn();
        QTest::addColumn<QStringList>("listing");
        QTest::addColumn<int>("afterMs");
        for (PulseServer::Kind kind : servers) {
            const QString name = PulseServer::nameOf(kind);
            QTest::addRow("%s: the game's connection", qPrintable(name))
                << kind << QStringList{"list", "clients"} << 200;
            QTest::addRow("%s: its stream as the fanfare plays", qPrintable(name))
                << kind << QStringList{"list", "sink-inputs"} << 200;
            QTest::addRow("%s: its stream long after", qPrintable(name))
                << kind << QStringList{"list", "sink-inputs"} << 1500 + SoundStream::pauseAfterMs + 1000;
        }
    }

    void theMixerNamesTheGame()
    {
        QFETCH(QStringList, listing);
        QFETCH(int, afterMs);
        PulseServer& server = serverOfRow();
        SoundPlayer player(Assets::sounds());
        QVERIFY(playOnceConnected(player, "fanfare")); // sounds for 1.5 s
        QTest::qWait(afterMs);
        const QStringList blocks = blocksOfThisProcess(server.pactl(listing));
        QCOMPARE(blocks.size(), 1);
        const QString id = QString::fromLatin1(AppInfo::desktopId);
        for (const QString& property :
             {QStringLiteral("application.name = \"Tabulix\""), "application.id = \"" + id + '"',
              "application.icon_name = \"" + id + '"', QStringLiteral("media.role = \"game\"")})
            QVERIFY2(blocks[0].contains(property), qPrintable(property + " missing from\n" + blocks[0]));
    }

    // On PipeWire the game speaks PipeWire's own protocol, not its pulse
    // server's, which would cost the game and the server more: the one
    // client of the game is connected to PipeWire by the game's process
    // itself, as the kernel tells PipeWire.
    void pipeWireHearsItsOwnProtocol()
    {
        pipeWire_.pointClientsHere();
        SoundPlayer player(Assets::sounds());
        QVERIFY(playOnceConnected(player, "stepClick"));
        const QStringList clients = blocksOfThisProcess(pipeWire_.pactl({"list", "clients"}));
        QCOMPARE(clients.size(), 1);
        const QString connectedBy =
            QStringLiteral("pipewire.sec.pid = \"%1\"").arg(QCoreApplication::applicationPid());
        QVERIFY2(clients[0].contains(connectedBy), qPrintable(clients[0]));
    }

    // A player who turns the game down or mutes it in a volume mixer hears
    // the next sound that way, and the game's next start too: the server
    // keeps the volume of its role.
    void theMixersVolumeHolds_data()
    {
        addServerColumn();
        QTest::addColumn<bool>("mute");
        for (PulseServer::Kind kind : servers) {
            QTest::addRow("%s: turned down", qPrintable(PulseServer::nameOf(kind))) << kind << false;
            QTest::addRow("%s: muted", qPrintable(PulseServer::nameOf(kind))) << kind << true;
        }
    }

    void theMixersVolumeHolds()
    {
        QFETCH(bool, mute);
        PulseServer& server = serverOfRow();
        auto player = std::make_unique<SoundPlayer>(Assets::sounds());
        const int full = peakHeard(server, *player);
        QVERIFY2(full > 3000, qPrintable(QString::number(full)));
        const QStringList setting =
            mute ? QStringList{"set-sink-input-mute", "1"} : QStringList{"set-sink-input-volume", "50%"};
        QVERIFY(server.pactl({setting[0], ourStream(server), setting[1]}, nullptr));
        QTest::qWait(300);
        const int next = peakHeard(server, *player);
        player.reset();
        player = std::make_unique<SoundPlayer>(Assets::sounds());
        const int nextStart = peakHeard(server, *player);
        // Back to full volume for the rows that follow; the server keeps that.
        server.pactl({"set-sink-input-volume", ourStream(server), "100%"}, nullptr);
        server.pactl({"set-sink-input-mute", ourStream(server), "0"}, nullptr);
        QTest::qWait(300);
        qInfo("peak at full volume %d, next sound %d, next start %d", full, next, nextStart);
        for (int peak : {next, nextStart}) {
            // 50 % on the mixer's scale is an eighth of the amplitude.
            if (mute)
                QVERIFY2(peak < 300, qPrintable(QString::number(peak)));
            else
                QVERIFY2(peak > full / 16 && peak < full / 4, qPrintable(QString::number(peak)));
        }
    }

    // The server goes away in the middle of a game and comes back: the
    // game opens its stream there again by itself within a few seconds, and
    // from then on every click is heard again.
    void soundComesBackAfterTheServerRestarts_data() { rollsAndWalksAreHeard_data(); }

    void soundComesBackAfterTheServerRestarts()
    {
        PulseServer& server = serverOfRow();
        OnePlayerGame game;
        QVERIFY(QTest::qWaitForWindowActive(&game.board));
        server.stop();
        QVERIFY(game.playTurns({300}));
        const QString problem = server.start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QElapsedTimer back;
        back.start();
        // The game's stream is open on the fresh server again.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return blocksOfThisProcess(server.pactl({"list", "sink-inputs"})).size() == 1;
            },
            15000));
        qInfo("the stream was back on the server %lld ms after it", qlonglong(back.elapsed()));
        QVERIFY(back.elapsed() <= SoundStream::retryMs + 3000);

        const QString heard = turnsHeard(server, [&] { return &game; }, {300, 300});
        QVERIFY2(heard.isEmpty(), qPrintable(heard));
    }

private:
    // The row's server, where the game's sound player looks from now on.
    PulseServer& serverOfRow()
    {
        QFETCH(PulseServer::Kind, server);
        PulseServer& chosen = server == PulseServer::Kind::PulseAudio ? pulseAudio_ : pipeWire_;
        chosen.pointClientsHere();
        return chosen;
    }

    // The index of the game's stream on the server.
    static QString ourStream(const PulseServer& server)
    {
        const QStringList blocks = blocksOfThisProcess(server.pactl({"list", "sink-inputs"}));
        return blocks.isEmpty() ? QString() : blocks[0].section('#', 1, 1).section('\n', 0, 0).trimmed();
    }

    // The loudest sample of a step click as the sink played it.
    static int peakHeard(const PulseServer& server, SoundPlayer& player)
    {
        Recorder recorder(server);
        if (!recorder.start() || !playOnceConnected(player, "stepClick"))
            return -1;
        const Samples samples = recorder.stop(500);
        return peakOf(samples, 0, samples.size());
    }

    PulseServer pulseAudio_{PulseServer::Kind::PulseAudio};
    PulseServer pipeWire_{PulseServer::Kind::PipeWire};
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    SoundCheckTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SoundCheckTest.moc"
