// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/ProcessFacts.h"

#include <QDir>
#include <QFile>

#include <map>

namespace ProcessFacts {

namespace {

// A file that cannot be opened, as when the process has ended, reads as empty; the figures parsed
// from it then come out as 0.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "Name:   1234 kB" lines, as in status and smaps_rollup.
double fieldMiB(const QByteArray& text, const QByteArray& name)
{
    for (const QByteArray& line : text.split('\n')) {
        // The colon is part of the match, so "Pss" does not take a "Pss_Anon:" line. "VmRSS:
        // 2048 kB" gives 2048 / 1024 = 2 MiB.
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

QString tasksOf(qint64 pid) { return QStringLiteral("/proc/%1/task").arg(pid); }

} // namespace

double cpuMs(qint64 pid)
{
    // The first number in a thread's schedstat is its time on the CPU in nanoseconds. Two threads
    // with 3000000 and 1500000 give 4.5 ms. A thread that ends between the listing and the read
    // adds 0.
    double ns = 0;
    const QString tasks = tasksOf(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ns += read(tasks + '/' + task + "/schedstat").split(' ').first().toDouble();
    return ns / 1e6;
}

int threadCount(qint64 pid)
{
    return int(QDir(tasksOf(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

double residentMiB(qint64 pid) { return fieldMiB(read(QStringLiteral("/proc/%1/status").arg(pid)), "VmRSS"); }

double peakResidentMiB(qint64 pid)
{
    return fieldMiB(read(QStringLiteral("/proc/%1/status").arg(pid)), "VmHWM");
}

double proportionalMiB(qint64 pid)
{
    return fieldMiB(read(QStringLiteral("/proc/%1/smaps_rollup").arg(pid)), "Pss");
}

// A mapping starts with "start-end perms offset device inode [name]"; its
// "Rss:" and "Pss:" lines follow.
QList<Mapping> mappings(qint64 pid)
{
    // Keyed by name, so the several mappings of one library add up in one entry. Entries of a
    // std::map stay in place as others are added, which keeps `current` valid.
    std::map<QString, Mapping> byWhat;
    Mapping* current = nullptr;
    for (const QByteArray& line : read(QStringLiteral("/proc/%1/smaps").arg(pid)).split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // The dash in the first field marks a header. "Rss: 12 kB" has too few fields, and a
        // longer line such as "VmFlags: rd ex mr mw me" has no dash there.
        if (fields.size() >= 5 && fields[0].contains('-') && !fields[0].endsWith(':')) {
            // Five fields mean the mapping has no name; all such mappings share one entry.
            const QString what =
                fields.size() >= 6 ? QString::fromLocal8Bit(fields[5]) : QStringLiteral("[anonymous]");
            current = &byWhat[what];
            current->what = what;
        } else if (current && line.startsWith("Rss:")) {
            // Sizes belong to the header last seen, hence the check that there has been one.
            current->residentMiB += fieldMiB(line, "Rss");
        } else if (current && line.startsWith("Pss:")) {
            current->proportionalMiB += fieldMiB(line, "Pss");
        }
    }
    QList<Mapping> all;
    for (const auto& [what, mapping] : byWhat)
        all << mapping;
    return all;
}

} // namespace ProcessFacts
