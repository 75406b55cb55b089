// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/SoundClock.h"

#include <QTimer>

#include <ctime>

namespace {

// Reads CLOCK_MONOTONIC for the time and wraps a single-shot QTimer as each alarm, so a callback
// runs from the event loop and never from within start(). An alarm owns its timer, and destroying
// it cancels a pending ring.
class TimerAlarm : public SoundAlarm {
public:
    explicit TimerAlarm(std::function<void()> rings)
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, std::move(rings));
    }
    void start(int ms) override { timer_.start(ms); }
    void stop() override { timer_.stop(); }
    bool active() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

class SystemClock : public SoundClock {
public:
    qint64 nowNs() const override
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return qint64(now.tv_sec) * nsPerSecond + now.tv_nsec;
    }
    std::unique_ptr<SoundAlarm> alarm(std::function<void()> rings) override
    {
        return std::make_unique<TimerAlarm>(std::move(rings));
    }
};

} // namespace

SoundClock& SoundClock::system()
{
    // Built at the first call and shared by every caller after that.
    static SystemClock clock;
    return clock;
}
