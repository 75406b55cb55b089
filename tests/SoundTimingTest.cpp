// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound's timing without a server, on a clock run by hand: where the
// stream's clock puts a frame, the patience with a server (deadline, one
// retry, late and lost, pause), the player's rule that a sound still
// sounding drops the next, the data thread's placing of sounds and that it
// allocates nothing, and the sounds made anew for each rate of the graph.
#include "platform/sound/CycleMix.h"
#include "platform/sound/ServerPatience.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundStream.h"
#include "platform/sound/StreamClock.h"

#include <QTest>
#include <QtEndian>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

// Every allocation of this program is counted, for the data thread's work
// to be shown to make none.
namespace {
std::atomic<long> allocations{0};
}

// Never inlined: GCC 14 would otherwise see the free() of a replaced
// delete meet a pointer from what it takes for the built-in new, and warn
// of a mismatch that is not there.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }

namespace {

// A clock that moves only when told, and rings its alarms as it passes
// them, in the order they are due.
class HandClock : public SoundClock {
public:
    qint64 nowNs() const override { return nowNs_; }
    std::unique_ptr<SoundAlarm> alarm(std::function<void()> rings) override
    {
        return std::make_unique<Alarm>(*this, std::move(rings));
    }

    void advanceMs(qint64 ms)
    {
        const qint64 until = nowNs_ + ms * nsPerMs;
        while (Alarm* next = nextDueBy(until)) {
            nowNs_ = next->dueNs;
            next->started = false;
            next->rings();
        }
        nowNs_ = until;
    }

private:
    struct Alarm : SoundAlarm {
        Alarm(HandClock& clock, std::function<void()> rings) : clock(clock), rings(std::move(rings))
        {
            clock.alarms_.push_back(this);
        }
        ~Alarm() override { std::erase(clock.alarms_, this); }
        void start(int ms) override
        {
            started = true;
            dueNs = clock.nowNs_ + ms * nsPerMs;
        }
        void stop() override { started = false; }
        bool active() const override { return started; }

        HandClock& clock;
        std::function<void()> rings;
        bool started = false;
        qint64 dueNs = 0;
    };

    Alarm* nextDueBy(qint64 until) const
    {
        Alarm* next = nullptr;
        for (Alarm* alarm : alarms_) {
            if (alarm->started && alarm->dueNs <= until && (!next || alarm->dueNs < next->dueNs))
                next = alarm;
        }
        return next;
    }

    qint64 nowNs_ = 1000 * nsPerSecond;
    std::vector<Alarm*> alarms_;
};

// A server spoken to by hand: the test opens the stream, loses it, and
// makes the server answer or fall silent.
class HandBackend : public SoundBackend {
public:
    explicit HandBackend(HandClock& clock) : clock_(clock) { }

    bool connectToServer() override
    {
        ++connects;
        return true;
    }
    void disconnectFromServer() override { open_ = active_ = false; }
    bool open() const override { return open_; }
    void setActive(bool active) override
    {
        if (active && !active_)
            askedNs_ = clock_.nowNs();
        active_ = open_ && active;
    }
    bool active() const override { return active_; }
    bool play(const Frames& /*sound*/, qint64 heardAtNs) override
    {
        if (!open_)
            return false;
        setActive(true);
        heardAtMs.push_back((heardAtNs - clock_.nowNs()) / nsPerMs);
        return true;
    }
    qint64 lastAskedNs() const override { return askedNs_; }
    int leadMs() const override { return 40; }
    int openTimeoutMs() const override { return 3000; }

    void opens()
    {
        open_ = true;
        events_.opened();
    }
    void loses()
    {
        const bool wasOpen = open_;
        open_ = active_ = false;
        events_.lost(wasOpen);
    }
    void asks() { askedNs_ = clock_.nowNs(); }

    int connects = 0;
    std::vector<qint64> heardAtMs; // after each call, as placed

private:
    HandClock& clock_;
    bool open_ = false;
    bool active_ = false;
    qint64 askedNs_ = 0;
};

// A RIFF WAVE file of one channel of 16-bit samples at the sounds' rate,
// loud enough to be a sound.
QByteArray waveOfMs(int ms)
{
    const qsizetype frames = qsizetype(SoundPlayer::soundRate) * ms / 1000;
    QByteArray samples(frames * 2, '\0');
    for (qsizetype i = 0; i < frames; ++i)
        qToLittleEndian<qint16>(qint16(i % 2 ? 8000 : -8000), samples.data() + 2 * i);
    QByteArray format(16, '\0');
    qToLittleEndian<quint16>(1, format.data());     // PCM
    qToLittleEndian<quint16>(1, format.data() + 2); // one channel
    qToLittleEndian<quint32>(SoundPlayer::soundRate, format.data() + 4);
    qToLittleEndian<quint32>(SoundPlayer::soundRate * 2, format.data() + 8);
    qToLittleEndian<quint16>(2, format.data() + 12); // bytes a frame
    qToLittleEndian<quint16>(16, format.data() + 14);
    const auto chunk = [](const char* name, const QByteArray& body) {
        QByteArray size(4, '\0');
        qToLittleEndian<quint32>(quint32(body.size()), size.data());
        return QByteArray(name) + size + body;
    };
    return chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("data", samples));
}

// The player on a hand clock, through one hand-run backend.
struct HandPlayer {
    HandPlayer()
        : player({{"click", waveOfMs(30)}, {"fanfare", waveOfMs(1500)}}, clock, [this](SoundClock& on) {
              auto made = std::make_unique<HandBackend>(clock);
              backend = made.get();
              return std::make_unique<SoundStream>(on, SoundPlayer::soundRate, std::move(made));
          })
    {
    }

    HandClock clock;
    HandBackend* backend = nullptr;
    SoundPlayer player;
};

} // namespace

class SoundTimingTest : public QObject {
    Q_OBJECT

private slots:
    // The frame heard at a moment, from the server's answers at 48 kHz: the
    // first answer sets the clock, a later one moves it only when it is
    // further off than the slack of 20 ms.
    void theStreamClockFollowsOnlyRealSkips_data()
    {
        QTest::addColumn<qint64>("secondReadFrame"); // at 1 s, with nothing held; 0 for no second answer
        QTest::addColumn<qint64>("heardAt1500ms");
        // The first answer, at 0 s: read up to frame 4800, 2400 of them held.
        QTest::newRow("one answer") << qint64(0) << qint64(2400 + 72000);
        QTest::newRow("a second within the slack") << qint64(2400 + 48000 + 900) << qint64(2400 + 72000);
        QTest::newRow("a second past the slack")
            << qint64(2400 + 48000 + 1000) << qint64(2400 + 1000 + 72000);
        QTest::newRow("a second behind past the slack")
            << qint64(2400 + 48000 - 1000) << qint64(2400 - 1000 + 72000);
    }

    void theStreamClockFollowsOnlyRealSkips()
    {
        QFETCH(qint64, secondReadFrame);
        QFETCH(qint64, heardAt1500ms);
        StreamClock clock(48000, 20, 5);
        QVERIFY(!clock.running());
        clock.take({4800, 2400, 0});
        QVERIFY(clock.running());
        if (secondReadFrame > 0)
            clock.take({secondReadFrame, 0, 1'000'000});
        QCOMPARE(clock.frameHeardAt(1'500'000), heardAt1500ms);
        clock.forget();
        QVERIFY(!clock.running());
    }

    // A sound may not start on a frame the server may have taken already:
    // what it had read, run on, or the most its sink held ahead of the
    // frame heard, whichever lies later, and a guard beyond.
    void aSoundStartsPastWhatTheServerTook_data()
    {
        QTest::addColumn<qint64>("readFrame");
        QTest::addColumn<qint64>("heldFrames");
        QTest::addColumn<qint64>("firstNotTaken"); // at 100 ms, guard 5 ms = 240 frames
        QTest::newRow("read ahead of the sink")
            << qint64(10000) << qint64(2000) << qint64(10000 + 4800 + 240);
        QTest::newRow("sink holds little") << qint64(10000) << qint64(0) << qint64(10000 + 4800 + 240);
        QTest::newRow("a held sink beyond the read")
            << qint64(10000) << qint64(12000) << qint64(10000 - 12000 + 4800 + 12000 + 240);
    }

    void aSoundStartsPastWhatTheServerTook()
    {
        QFETCH(qint64, readFrame);
        QFETCH(qint64, heldFrames);
        QFETCH(qint64, firstNotTaken);
        StreamClock clock(48000, 20, 5);
        clock.take({readFrame, heldFrames, 0});
        QCOMPARE(clock.firstFrameNotTaken(100'000), firstNotTaken);
    }

    // A running stream's server, by how long since it last asked.
    void theServerIsJudgedByItsSilence_data()
    {
        QTest::addColumn<int>("silentMs");
        QTest::addColumn<ServerPatience::Verdict>("verdict");
        QTest::newRow("just asked") << 0 << ServerPatience::Verdict::Answers;
        QTest::newRow("a cycle ago") << 46 << ServerPatience::Verdict::Answers;
        QTest::newRow("just before late")
            << ServerPatience::lateAnswerMs - 1 << ServerPatience::Verdict::Answers;
        QTest::newRow("late") << ServerPatience::lateAnswerMs << ServerPatience::Verdict::Late;
        QTest::newRow("just before lost")
            << ServerPatience::connectTimeoutMs - 1 << ServerPatience::Verdict::Late;
        QTest::newRow("lost") << ServerPatience::connectTimeoutMs << ServerPatience::Verdict::Lost;
    }

    void theServerIsJudgedByItsSilence()
    {
        QFETCH(int, silentMs);
        QFETCH(ServerPatience::Verdict, verdict);
        HandClock clock;
        ServerPatience patience(clock, {[] {}, [] {}, [] {}});
        const qint64 asked = clock.nowNs();
        clock.advanceMs(silentMs);
        QCOMPARE(patience.judge(asked), verdict);
    }

    // Through the player: a sound still sounding drops the next one, by its
    // length in milliseconds; once it has ended the next one plays, placed
    // a lead after its call.
    void aSoundStillSoundingDropsTheNext_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("afterMs");
        QTest::addColumn<bool>("played");
        QTest::newRow("click at once") << "click" << 0 << false;
        QTest::newRow("click a millisecond before its end") << "click" << 29 << false;
        QTest::newRow("click at its end") << "click" << 30 << true;
        QTest::newRow("fanfare after a second") << "fanfare" << 1000 << false;
        QTest::newRow("fanfare at its end") << "fanfare" << 1500 << true;
    }

    void aSoundStillSoundingDropsTheNext()
    {
        QFETCH(QString, first);
        QFETCH(int, afterMs);
        QFETCH(bool, played);
        HandPlayer hand;
        hand.backend->opens();
        QVERIFY(hand.player.play(first));
        hand.clock.advanceMs(afterMs);
        hand.backend->asks();
        QCOMPARE(hand.player.play("CLICK"), played);
        QCOMPARE(hand.backend->heardAtMs, std::vector<qint64>(played ? 2 : 1, hand.backend->leadMs()));
    }

    // After an outage the connection is made again once, retryMs later,
    // and then left alone while it holds; a stream given up on its deadline
    // is tried again the same way.
    void anOutageBringsOneRetry_data()
    {
        QTest::addColumn<bool>("openedBefore");
        QTest::newRow("lost while open") << true;
        QTest::newRow("never opened by the deadline") << false;
    }

    void anOutageBringsOneRetry()
    {
        QFETCH(bool, openedBefore);
        HandPlayer hand;
        QCOMPARE(hand.backend->connects, 1);
        if (openedBefore) {
            hand.backend->opens();
            hand.backend->loses();
        } else {
            hand.clock.advanceMs(hand.backend->openTimeoutMs());
        }
        QVERIFY(!hand.player.connected());
        QVERIFY(!hand.player.play("click"));
        hand.clock.advanceMs(SoundStream::retryMs - 1);
        QCOMPARE(hand.backend->connects, 1);
        hand.clock.advanceMs(1);
        QCOMPARE(hand.backend->connects, 2);
        hand.backend->opens();
        hand.clock.advanceMs(60'000);
        QCOMPARE(hand.backend->connects, 2);
        QVERIFY(hand.player.play("click"));
    }

    // A running stream whose server has stopped asking refuses sounds
    // until it asks again, or until the stream has paused: resumed, the
    // server has its time again.
    void aLateServerRefusesSounds()
    {
        HandPlayer hand;
        hand.backend->opens();
        QVERIFY(hand.player.play("click"));
        hand.clock.advanceMs(ServerPatience::lateAnswerMs - 1);
        QVERIFY(hand.player.play("click"));
        hand.clock.advanceMs(1);
        QVERIFY(!hand.player.play("click"));
        hand.clock.advanceMs(30); // past the click that was heard
        hand.backend->asks();
        QVERIFY(hand.player.play("click"));
        hand.clock.advanceMs(SoundStream::pauseAfterMs + 1000);
        QVERIFY(!hand.backend->active());
        QVERIFY(hand.player.play("click"));
        QCOMPARE(hand.backend->connects, 1);
    }

    // The stream pauses pauseAfterMs after the last sound ends, and not
    // before.
    void theStreamPausesAfterTheLastSound()
    {
        HandPlayer hand;
        hand.backend->opens();
        QVERIFY(hand.player.play("click"));
        for (int ms = 0; ms < SoundStream::pauseAfterMs; ms += 100) {
            hand.clock.advanceMs(100);
            hand.backend->asks();
        }
        hand.clock.advanceMs(hand.backend->leadMs() + 30 - 1); // the click ends a lead and 30 ms on
        QVERIFY(hand.backend->active());
        hand.clock.advanceMs(1);
        QVERIFY(!hand.backend->active());
    }

    // The data thread places each sound on the frame heard at its moment:
    // at 48 kHz, cycles of 1024 frames, the first frame of the cycle heard
    // at 1 s.
    void theDataThreadPlacesEachSoundOnItsFrame_data()
    {
        QTest::addColumn<qint64>("atNs");
        QTest::addColumn<int>("firstLoudFrame"); // in the first two cycles; -1 for none
        QTest::newRow("at the cycle's start") << 1000 * nsPerMs << 0;
        QTest::newRow("10 ms into it") << 1010 * nsPerMs << 480;
        QTest::newRow("in the next cycle") << 1030 * nsPerMs << 1440;
        QTest::newRow("just past, starts at once") << 990 * nsPerMs << 0;
        QTest::newRow("stale, dropped") << 400 * nsPerMs << -1;
    }

    void theDataThreadPlacesEachSoundOnItsFrame()
    {
        QFETCH(qint64, atNs);
        QFETCH(int, firstLoudFrame);
        const Frames click(100, 0.5f);
        CycleMix mix;
        QVERIFY(mix.put(click, atNs));
        std::vector<qint16> out(2048);
        mix.make(out.data(), 1024, 1000 * nsPerMs, 48000, 500 * nsPerMs, false);
        mix.make(out.data() + 1024, 1024, 1000 * nsPerMs + 1024 * nsPerSecond / 48000, 48000, 500 * nsPerMs,
                 false);
        const auto loud = std::find_if(out.begin(), out.end(), [](qint16 s) { return s != 0; });
        QCOMPARE(loud == out.end() ? -1 : int(loud - out.begin()), firstLoudFrame);
    }

    // A cycle allocates nothing, however many sounds come at once, however
    // many frames the server asks for: the data thread may not wait on the
    // allocator's lock, which the window thread may hold.
    void aCycleAllocatesNothing_data()
    {
        QTest::addColumn<int>("sounds");
        QTest::addColumn<int>("frames");
        QTest::newRow("a click, a desktop's cycle") << 1 << 1024;
        QTest::newRow("a full queue, a long cycle") << int(CycleMix::queueSize) << 8192;
    }

    void aCycleAllocatesNothing()
    {
        QFETCH(int, sounds);
        QFETCH(int, frames);
        const Frames click(2000, 0.25f);
        CycleMix mix;
        std::vector<qint16> out(static_cast<size_t>(frames));
        qint64 heardNs = 0;
        long made = 0;
        for (int cycle = 0; cycle < 4; ++cycle) {
            for (int n = 0; n < sounds; ++n)
                QVERIFY(mix.put(click, heardNs + n * nsPerMs));
            const long before = allocations.load();
            mix.make(out.data(), frames, heardNs, 48000, 500 * nsPerMs, cycle == 2);
            made += allocations.load() - before;
            heardNs += qint64(frames) * nsPerSecond / 48000;
        }
        QCOMPARE(made, 0L);
        QVERIFY(std::any_of(out.begin(), out.end(), [](qint16 s) { return s != 0; }));
    }

    // A sound made for the graph's rate is made again when the rate
    // changes within a connection, and the one made before stays as it was,
    // for the data thread may still be playing it.
    void aSoundIsMadeForEachRate()
    {
        const Frames sound(441, 0.5f); // 10 ms at the sounds' rate
        ResampledSounds made(SoundPlayer::soundRate);
        const Frames& at48 = made.at(sound, 48000);
        QCOMPARE(at48.size(), size_t(480));
        const Frames& at96 = made.at(sound, 96000);
        QCOMPARE(at96.size(), size_t(960));
        QCOMPARE(&made.at(sound, 48000), &at48);
        QCOMPARE(at48.size(), size_t(480));
        QCOMPARE(&made.at(sound, SoundPlayer::soundRate), &sound);
    }
};

QTEST_GUILESS_MAIN(SoundTimingTest)
#include "SoundTimingTest.moc"
