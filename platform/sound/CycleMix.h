// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The mix made a cycle at a time on a data thread, from sounds handed over
// by the window thread: the window thread puts a sound and the moment it is
// to be heard into a queue without locks; the data thread, once a cycle,
// takes them, places each on the frame that will be heard at its moment,
// and makes the cycle's frames. Neither thread waits for the other, and a
// cycle allocates nothing.

#include "platform/sound/SoundMixer.h"

#include <array>
#include <atomic>

class CycleMix {
public:
    static constexpr size_t queueSize = 32;

    // Window thread: `sound` to be heard at `heardAtNs`; false while the
    // queue is full. The sound must outlive its play.
    bool put(const Frames& sound, qint64 heardAtNs);

    // Data thread: the next `count` frames at `rate`, the first of which is
    // heard at `firstHeardNs`. A sound whose moment has passed starts on the
    // first of them, one whose moment passed longer than `staleNs` ago is
    // dropped; after a silence of the server (`afterSilence`) nothing placed
    // before sounds on.
    void make(qint16* out, qint64 count, qint64 firstHeardNs, int rate, qint64 staleNs, bool afterSilence);

    // Only while the data thread does not run: forgets every sound.
    void reset();

private:
    struct Waiting {
        const Frames* sound;
        qint64 atNs;
    };
    void takeWaiting(qint64 firstHeardNs, int rate, qint64 staleNs);

    std::array<Waiting, queueSize> queue_{};
    std::atomic<unsigned> queued_{0}; // sounds put in, ever
    std::atomic<unsigned> taken_{0};  // sounds taken out, ever

    // The data thread's own.
    SoundMixer mixer_;
    qint64 made_ = 0; // frames made so far
};
