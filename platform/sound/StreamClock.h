// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Which frame of a stream is heard when, from the server's timing answers:
// where the server had read at a moment, less what its sink still held, was
// heard then, and the stream runs on at its rate from there. Frames and
// microseconds only, so that it is checked without a server.
//
// The answers scatter: PipeWire's pulse server tells its place in whole
// cycles of its graph, and a busy machine delays them. Following every
// answer moved a roll's clicks by up to a cycle at each check, so once the
// clock runs it follows only an answer further off than the slack, as a
// card's clock drifts over minutes or a server skips.

#include <QtGlobal>

#include <optional>

class StreamClock {
public:
    // What the server tells of the stream at a moment.
    struct Answer {
        qint64 readFrame;  // the first frame it has not read yet
        qint64 heldFrames; // of those read, the ones its sink has not played
        qint64 atUs;
    };

    StreamClock(int sampleRate, int slackMs, int guardMs);

    void take(const Answer& answer);
    void forget();
    bool running() const { return heard_.has_value(); }

    // The frame heard at `us`; only while running.
    qint64 frameHeardAt(qint64 us) const;
    // The first frame the server cannot have taken for playing by `nowUs`:
    // beyond what it had read at its last answer and read since, and beyond
    // the most its sink held ahead of the frame heard, by the guard for a
    // write on its way. Only while running.
    qint64 firstFrameNotTaken(qint64 nowUs) const;
    qint64 framesIn(qint64 us) const;

private:
    struct FrameAt {
        qint64 frame;
        qint64 atUs;
    };
    qint64 frameAt(const FrameAt& known, qint64 us) const;

    int sampleRate_;
    qint64 slackFrames_;
    qint64 guardFrames_;
    std::optional<FrameAt> heard_;
    FrameAt read_{};
    qint64 heldAhead_ = 0; // the most frames the sink held for playing
};
