// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Samples the CPU time of a few processes every 10 ms on a thread of its
// own, so that the CPU spent in any stretch of time can be told afterwards,
// once the events that bound the stretch are known.

#include "bench/Clock.h"

#include <QList>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class CpuSampler {
public:
    explicit CpuSampler(QList<qint64> pids);
    ~CpuSampler();
    CpuSampler(const CpuSampler&) = delete;
    CpuSampler& operator=(const CpuSampler&) = delete;

    // CPU ms of process `index` (in the order given) between the two
    // moments, from the samples around them.
    double cpuMsBetween(int index, Clock::time_point from, Clock::time_point to) const;
    // The same of the processes from `index` on, together: a sound server
    // that is several processes.
    double cpuMsOfAllFrom(int index, Clock::time_point from, Clock::time_point to) const;

private:
    struct Sample {
        Clock::time_point at;
        QList<double> cpuMs;
    };
    double cpuMsAt(int index, Clock::time_point at) const;

    QList<qint64> pids_;
    mutable std::mutex mutex_;
    std::vector<Sample> samples_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
