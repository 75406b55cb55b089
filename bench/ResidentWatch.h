// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The highest resident memory of a process, sampled every 5 ms from outside
// for as long as the watch lives. Linux's own peak (VmHWM) is only brought
// up to date when memory is unmapped: memory a program hands back with
// madvise, as malloc_trim does, takes its peak along unseen.

#include <QtGlobal>

#include <atomic>
#include <thread>

class ResidentWatch {
public:
    explicit ResidentWatch(qint64 pid);
    ~ResidentWatch();
    ResidentWatch(const ResidentWatch&) = delete;
    ResidentWatch& operator=(const ResidentWatch&) = delete;

    // The highest VmRSS seen so far, in MiB.
    double highestMiB() const { return highestMiB_; }

private:
    std::atomic<double> highestMiB_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
