// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/StreamClock.h"

#include <algorithm>
#include <cstdlib>

// Turns moments into frames from two anchors: read_ follows each answer, heard_ moves only when
// one strays beyond the slack. take() must come before the queries, which dereference heard_.
StreamClock::StreamClock(int sampleRate, int slackMs, int guardMs)
    : sampleRate_(sampleRate), slackFrames_(framesIn(qint64(slackMs) * 1000)),
      guardFrames_(framesIn(qint64(guardMs) * 1000))
{
}

qint64 StreamClock::framesIn(qint64 us) const { return us * sampleRate_ / 1'000'000; }

qint64 StreamClock::frameAt(const FrameAt& known, qint64 us) const
{
    return known.frame + framesIn(us - known.atUs);
}

void StreamClock::take(const Answer& answer)
{
    read_ = {answer.readFrame, answer.atUs};
    heldAhead_ = std::max(heldAhead_, answer.heldFrames);
    const FrameAt heard{answer.readFrame - answer.heldFrames, answer.atUs};
    // At 48000 a slack of 20 ms is 960 frames: an answer 500 off is ignored, one 1000 off replaces
    // heard_.
    if (!heard_ || std::abs(heard.frame - frameHeardAt(heard.atUs)) > slackFrames_)
        heard_ = heard;
}

void StreamClock::forget()
{
    heard_.reset();
    read_ = {};
}

qint64 StreamClock::frameHeardAt(qint64 us) const { return frameAt(*heard_, us); }

qint64 StreamClock::firstFrameNotTaken(qint64 nowUs) const
{
    // The later of the two estimates counts, since either may be ahead.
    return std::max(frameAt(read_, nowUs), frameHeardAt(nowUs) + heldAhead_) + guardFrames_;
}
