// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game's own mix of its short sounds into one stream of mono frames,
// and its sounds made at the rates streams run at.
// A sound is placed at the frame where it is to start; any run of frames can
// then be made, and made again once another sound has been placed across
// it, as long as the sounds it holds are kept. Sounds that overlap are
// summed, and a soft knee above every single sound's peak bends the sum
// below full scale instead of clipping it.

#include <QtGlobal>

#include <map>
#include <utility>
#include <vector>

// Mono samples at full scale +-1.
using Frames = std::vector<float>;

// `frames` at `fromRate` made at `toRate`, by straight lines between them.
Frames resampled(const Frames& frames, double fromRate, double toRate);

class SoundMixer {
public:
    // Samples below this pass unchanged; above it the knee bends them.
    static constexpr float kneeLevel = 0.75f;
    // However loud the sum, it stays below this.
    static constexpr float ceiling = 0.98f;

    // Sounds placed at once, at most: more than a second of die clicks.
    static constexpr size_t maxPlaced = 64;
    // Frames summed in one pass; longer runs are mixed a part at a time.
    static constexpr size_t sumFrames = 2048;

    // Room for everything is made here, so that placing and mixing
    // allocate nothing: PipeWire's data thread does both, and an allocation
    // there may wait on a lock the window thread holds.
    SoundMixer();

    // Plays `sound` from frame `start` on; the sound must outlive its play.
    // False, and nothing placed, once maxPlaced sounds are.
    bool place(const Frames& sound, qint64 start);
    // The frames from `from` on, as 16-bit samples.
    void mix(qint64 from, qint16* out, qsizetype count);
    // Sounds that have ended by `frame` are not needed again.
    void forgetEndedBy(qint64 frame);
    void clear() { placed_.clear(); }
    bool idle() const { return placed_.empty(); }

    // One summed sample, bent below full scale.
    static float limited(float sum);

private:
    void mixPart(qint64 from, qint16* out, qsizetype count);

    struct Placed {
        const Frames* sound;
        qint64 start;
    };
    std::vector<Placed> placed_;
    std::vector<float> sum_;
};

// The game's sounds made at the rate a stream runs at, each the first time
// it plays at that rate, and kept: the data thread may still be playing
// one made for the rate before, after the graph has changed its rate.
class ResampledSounds {
public:
    explicit ResampledSounds(int soundRate) : soundRate_(soundRate) { }

    // `sound`, made at the sounds' rate, at `rate`; the sound itself there.
    const Frames& at(const Frames& sound, int rate);
    // Only once nothing plays any of them.
    void clear() { made_.clear(); }

private:
    int soundRate_;
    std::map<std::pair<const Frames*, int>, Frames> made_;
};
