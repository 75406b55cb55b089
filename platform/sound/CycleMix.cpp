// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/CycleMix.h"

#include "platform/sound/SoundClock.h"

#include <algorithm>

// Sounds cross from put() to make() through a ring: two counters count up, their difference is the
// number waiting, and a full ring refuses the sound. make() turns each moment into a frame number
// counted from made_, then mixes.
bool CycleMix::put(const Frames& sound, qint64 heardAtNs)
{
    const unsigned queued = queued_.load(std::memory_order_relaxed);
    if (queued - taken_.load(std::memory_order_acquire) >= queue_.size())
        return false;
    queue_[queued % queue_.size()] = {&sound, heardAtNs};
    queued_.store(queued + 1, std::memory_order_release);
    return true;
}

void CycleMix::takeWaiting(qint64 firstHeardNs, int rate, qint64 staleNs)
{
    const unsigned queued = queued_.load(std::memory_order_acquire);
    for (unsigned taken = taken_.load(std::memory_order_relaxed); taken != queued; ++taken) {
        const Waiting& waiting = queue_[taken % queue_.size()];
        const qint64 aheadNs = waiting.atNs - firstHeardNs;
        // At 48000 frames a second, a sound due 10 ms after the first frame starts at made_ + 480.
        if (aheadNs > -staleNs)
            mixer_.place(*waiting.sound, made_ + std::max<qint64>(aheadNs, 0) * rate / nsPerSecond);
        // Only now may put() reuse the slot, as its sound has been read.
        taken_.store(taken + 1, std::memory_order_release);
    }
}

void CycleMix::make(qint16* out, qint64 count, qint64 firstHeardNs, int rate, qint64 staleNs,
                    bool afterSilence)
{
    // Cleared before the queue is taken, so that sounds just handed over still play.
    if (afterSilence)
        mixer_.clear();
    takeWaiting(firstHeardNs, rate, staleNs);
    mixer_.forgetEndedBy(made_);
    mixer_.mix(made_, out, count);
    made_ += count;
}

void CycleMix::reset()
{
    mixer_.clear();
    taken_.store(queued_.load());
    made_ = 0;
}
