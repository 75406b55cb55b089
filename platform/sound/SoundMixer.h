// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game's own mix of its short sounds into one stream of mono frames.
// A sound is placed at the frame where it is to start; any run of frames can
// then be made, and made again once another sound has been placed across
// it, as long as the sounds it holds are kept. Sounds that overlap are
// summed, and a soft knee above every single sound's peak bends the sum
// below full scale instead of clipping it.

#include <QtGlobal>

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

    // Plays `sound` from frame `start` on; the sound must outlive its play.
    void place(const Frames& sound, qint64 start);
    // The frames from `from` on, as 16-bit samples.
    void mix(qint64 from, qint16* out, qsizetype count);
    // Sounds that have ended by `frame` are not needed again.
    void forgetEndedBy(qint64 frame);
    void clear() { placed_.clear(); }
    bool idle() const { return placed_.empty(); }

    // One summed sample, bent below full scale.
    static float limited(float sum);

private:
    struct Placed {
        const Frames* sound;
        qint64 start;
    };
    std::vector<Placed> placed_;
    std::vector<float> sum_; // kept from one mix to the next, so mixing allocates nothing
};
