// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Watches a program's window thread from outside, on a thread of its own,
// for the longest stretch in which it could answer no event: the time
// between two moments at which it waited in its event loop. The thread waits
// there in poll() on a set of descriptors that holds the loop's wake-up
// eventfd; a wait for an X reply or for a file polls other descriptors, and
// counts as busy, since no event can be handled meanwhile either. What the
// thread does is read from /proc/PID/task/PID/syscall about every 0.1 ms;
// a stall is measured from the first sample that finds the thread busy to
// the last before it waits again, and is cut where the sampler itself was
// held up for more than a millisecond: on a busy machine it tells the
// stalls it saw through, never more.

#include "bench/Clock.h"

#include <QtGlobal>

#include <atomic>
#include <thread>

class StallWatch {
public:
    explicit StallWatch(qint64 pid);
    ~StallWatch();
    StallWatch(const StallWatch&) = delete;
    StallWatch& operator=(const StallWatch&) = delete;

    // Stops watching, and gives the longest stretch between the thread's
    // first wait in its event loop and now, in ms.
    double longestStallMs();

private:
    bool waitsInEventLoop() const;
    bool isEventFd(int fd) const;

    qint64 pid_;
    std::atomic<bool> stopping_{false};
    double longestMs_ = 0;
    std::thread thread_;
};
