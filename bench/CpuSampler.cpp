// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/CpuSampler.h"

#include "bench/ProcessFacts.h"

#include <algorithm>

// A background thread, started here, timestamps a sample about every 10 ms and reads the CPU total
// of each pid into it, in the order of the list. The queries run on the caller's thread: each
// reads the running total at both ends of a stretch and subtracts. Both sides share samples_ under
// mutex_, while pids_ stays unchanged once the thread runs and needs no lock. The destructor stops
// and joins the thread before the members go.
CpuSampler::CpuSampler(QList<qint64> pids) : pids_(std::move(pids))
{
    thread_ = std::thread([this] {
        while (!stopping_) {
            Sample sample{Clock::now(), {}};
            for (qint64 pid : pids_)
                sample.cpuMs << ProcessFacts::cpuMs(pid);
            {
                // The slow reads of /proc are done by now, so a query waits only for the append.
                std::lock_guard lock(mutex_);
                samples_.push_back(std::move(sample));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
}

CpuSampler::~CpuSampler()
{
    stopping_ = true;
    thread_.join();
}

double CpuSampler::cpuMsBetween(int index, Clock::time_point from, Clock::time_point to) const
{
    return cpuMsAt(index, to) - cpuMsAt(index, from);
}

double CpuSampler::cpuMsOfAllFrom(int index, Clock::time_point from, Clock::time_point to) const
{
    double sum = 0;
    for (int i = index; i < pids_.size(); ++i)
        sum += cpuMsBetween(i, from, to);
    return sum;
}

// Linear between the samples on either side.
double CpuSampler::cpuMsAt(int index, Clock::time_point at) const
{
    std::lock_guard lock(mutex_);
    if (samples_.empty())
        return 0;
    // One thread appends times from a steady clock, so samples_ is sorted as the binary search
    // requires.
    const auto after = std::lower_bound(samples_.begin(), samples_.end(), at,
                                        [](const Sample& s, Clock::time_point t) { return s.at < t; });
    // Outside the sampled range the nearest total holds: the first one here, the last one below.
    if (after == samples_.begin())
        return after->cpuMs[index];
    if (after == samples_.end())
        return samples_.back().cpuMs[index];
    const Sample& before = *std::prev(after);
    const double span = msBetween(before.at, after->at);
    // With totals of 4 ms at time 10 and 6 ms at time 20, time 15 gives part 0.5 and a total of 5
    // ms.
    const double part = span > 0 ? msBetween(before.at, at) / span : 0;
    return before.cpuMs[index] + part * (after->cpuMs[index] - before.cpuMs[index]);
}
