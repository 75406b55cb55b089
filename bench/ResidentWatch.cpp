// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/ResidentWatch.h"

#include "bench/ProcessFacts.h"

#include <algorithm>
#include <chrono>

// A background thread reads the process's resident memory about every 5 ms and keeps the maximum
// in an atomic, readable meanwhile without a lock, until the destructor joins it.
ResidentWatch::ResidentWatch(qint64 pid)
{
    thread_ = std::thread([this, pid] {
        while (!stopping_) {
            // Only this thread writes the maximum, so the separate load and store lose no update.
            highestMiB_ = std::max(highestMiB_.load(), ProcessFacts::residentMiB(pid));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
}

ResidentWatch::~ResidentWatch()
{
    stopping_ = true;
    thread_.join();
}
