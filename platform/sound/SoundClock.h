// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The time the sound keeps: a steady clock, shared with the servers'
// timings (CLOCK_MONOTONIC), and single-shot alarms on the window thread.
// Everything about patience and about when a sound may sound goes through
// it, so that a test can run it by hand, in milliseconds, with no server.

#include <QtGlobal>

#include <functional>
#include <memory>

// Rings once, on the window thread, some time after it was started; a
// started alarm that is started again counts from then.
class SoundAlarm {
public:
    virtual ~SoundAlarm() = default;
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool active() const = 0;
};

class SoundClock {
public:
    virtual ~SoundClock() = default;
    virtual qint64 nowNs() const = 0;
    // An alarm that calls `rings` each time it goes off.
    virtual std::unique_ptr<SoundAlarm> alarm(std::function<void()> rings) = 0;

    // CLOCK_MONOTONIC, and Qt's timers.
    static SoundClock& system();
};

constexpr qint64 nsPerMs = 1'000'000;
constexpr qint64 nsPerSecond = 1'000'000'000;
