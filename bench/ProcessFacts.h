// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What Linux's /proc tells about a running process.

#include <QList>
#include <QString>

namespace ProcessFacts {

// Run time of every thread it has now, in ms (nanosecond counts, unlike the
// clock ticks of /proc/PID/stat).
double cpuMs(qint64 pid);
int threadCount(qint64 pid);
// Resident memory now (VmRSS), its peak (VmHWM) and the proportional set
// size (Pss), in MiB.
double residentMiB(qint64 pid);
double peakResidentMiB(qint64 pid);
double proportionalMiB(qint64 pid);

// Where the memory lies: resident and proportional size by what is mapped,
// a file's name or "[heap]", "[stack]", "[anonymous]"...
struct Mapping {
    QString what;
    double residentMiB = 0, proportionalMiB = 0;
};
QList<Mapping> mappings(qint64 pid);

} // namespace ProcessFacts
