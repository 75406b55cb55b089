// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game's own mix of its short sounds into one stream of mono frames.
// A sound is placed at the frame where it is to start; the frames are then
// made in order, chunk by chunk, as the sound server asks for them. Sounds
// that overlap are summed, and a soft knee above every single sound's peak
// bends the sum below full scale instead of clipping it.

#include <QtGlobal>

#include <vector>

// Mono samples at full scale +-1.
using Frames = std::vector<float>;

class SoundMixer {
public:
    // Samples below this pass unchanged; above it the knee bends them.
    static constexpr float kneeLevel = 0.75f;
    // However loud the sum, it stays below this.
    static constexpr float ceiling = 0.98f;

    // Plays `sound` from frame `start` on; the sound must outlive its play.
    void place(const Frames& sound, qint64 start);
    // The frames from `from` on, as 16-bit samples; sounds that have ended
    // by then are forgotten.
    void mix(qint64 from, qint16* out, qsizetype count);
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
};
