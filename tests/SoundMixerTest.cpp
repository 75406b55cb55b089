// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's own mix: each sound starts on the frame it was placed at,
// however the frames are asked for, frames made again take in a sound
// placed since, a single sound passes unchanged, and sounds that overlap
// never reach full scale.
#include "platform/sound/SoundMixer.h"

#include <QTest>

#include <algorithm>
#include <cmath>

class SoundMixerTest : public QObject {
    Q_OBJECT

private slots:
    // A click placed at frame 10 is silent before it and sounds its own
    // samples from there, whether the frames come in one chunk or in many.
    void aSoundStartsOnItsFrame_data()
    {
        QTest::addColumn<int>("chunk");
        QTest::newRow("one chunk") << 64;
        QTest::newRow("a frame at a time") << 1;
        QTest::newRow("chunks across the start") << 7;
    }

    void aSoundStartsOnItsFrame()
    {
        QFETCH(int, chunk);
        const Frames click{0.5f, -0.25f, 0.125f};
        SoundMixer mixer;
        mixer.place(click, 10);
        std::vector<qint16> out(64);
        for (int from = 0; from < 64; from += chunk)
            mixer.mix(from, out.data() + from, std::min(chunk, 64 - from));
        for (int i = 0; i < 64; ++i) {
            const auto expected = qint16(i >= 10 && i < 13 ? std::lround(click[size_t(i - 10)] * 32767) : 0L);
            QCOMPARE(out[size_t(i)], expected);
        }
        mixer.forgetEndedBy(13);
        QVERIFY(mixer.idle()); // the click is over and forgotten
    }

    // Frames made again after a second sound has been placed across them
    // hold both: the first sound's rest is still there, summed with the
    // second from its own start on, and frames before that are as before.
    void framesMadeAgainHoldEverySound()
    {
        const Frames first(8, 0.25f), second(4, 0.125f);
        SoundMixer mixer;
        mixer.place(first, 0);
        std::vector<qint16> out(12);
        mixer.mix(0, out.data(), 12);
        mixer.place(second, 6);
        mixer.mix(6, out.data() + 6, 6);
        const auto level = [](float sum) { return qint16(std::lround(sum * 32767)); };
        for (int i = 0; i < 12; ++i) {
            const float expected = (i < 8 ? 0.25f : 0.0f) + (i >= 6 && i < 10 ? 0.125f : 0.0f);
            QCOMPARE(out[size_t(i)], level(expected));
        }
        mixer.forgetEndedBy(9); // the first has ended, the second not
        QVERIFY(!mixer.idle());
        mixer.forgetEndedBy(10);
        QVERIFY(mixer.idle());
    }

    // Sums up to the knee pass as they are; above it the sum bends, grows
    // still, and stays below full scale however many sounds land together.
    void overlapsNeverClip_data()
    {
        QTest::addColumn<int>("sounds");
        QTest::addColumn<float>("level");
        QTest::newRow("one sound at -3 dBFS") << 1 << 0.708f;
        QTest::newRow("two at -6 dBFS") << 2 << 0.5f;
        QTest::newRow("two at -3 dBFS") << 2 << 0.708f;
        QTest::newRow("eight at full scale") << 8 << 1.0f;
    }

    void overlapsNeverClip()
    {
        QFETCH(int, sounds);
        QFETCH(float, level);
        const Frames tone{level, -level};
        SoundMixer mixer;
        for (int n = 0; n < sounds; ++n)
            mixer.place(tone, 0);
        qint16 out[2];
        mixer.mix(0, out, 2);
        const float sum = float(sounds) * level;
        QCOMPARE(out[0], qint16(-out[1]));
        QVERIFY2(out[0] <= std::lround(SoundMixer::ceiling * 32767), qPrintable(QString::number(out[0])));
        if (sum <= SoundMixer::kneeLevel)
            QCOMPARE(out[0], qint16(std::lround(sum * 32767)));
        else
            QVERIFY(out[0] > std::lround(SoundMixer::kneeLevel * 32767) && out[0] < std::lround(sum * 32767));
    }
};

QTEST_GUILESS_MAIN(SoundMixerTest)
#include "SoundMixerTest.moc"
