// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game's patience with a sound server, the same whichever backend
// speaks to it:
//  - a server that has not opened the stream by the connect deadline is
//    given up;
//  - a connection lost or given up is tried again once, retryMs later (an
//    outage in the meantime asks for no second attempt);
//  - a running stream that the server has not asked for frames for
//    lateAnswerMs is late: sounds are refused, so that a server that wakes
//    up plays nothing stale; for connectTimeoutMs, it is lost;
//  - once nothing has sounded for pauseAfterMs the stream is paused, so an
//    idle board costs the server nothing.

#include "platform/sound/SoundClock.h"

#include <functional>
#include <memory>

class ServerPatience {
public:
    static constexpr int connectTimeoutMs = 5000;
    static constexpr int retryMs = 2000;
    static constexpr int lateAnswerMs = 500;
    static constexpr int pauseAfterMs = 1000;

    enum class Verdict { Answers, Late, Lost };

    struct Actions {
        std::function<void()> giveUp; // the deadline passed
        std::function<void()> retry;  // time to connect again
        std::function<void()> pause;  // nothing sounds any more
    };

    ServerPatience(SoundClock& clock, Actions actions);

    void connecting(int deadlineMs);
    void opened();
    // Asks for one more attempt, retryMs from now, unless one is due.
    void lost();
    // Nothing is pending any more.
    void stop();
    // A sound of `ms` starts now, or the stream has just opened (0 ms): the
    // stream pauses pauseAfterMs after it ends.
    void sounding(int ms);

    // How a running stream's server is doing, by when it last asked.
    Verdict judge(qint64 lastAskedNs) const;

private:
    SoundClock& clock_;
    std::unique_ptr<SoundAlarm> deadline_;
    std::unique_ptr<SoundAlarm> retry_;
    std::unique_ptr<SoundAlarm> pause_;
};
