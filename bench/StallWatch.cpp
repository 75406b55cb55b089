// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/StallWatch.h"

#include <QFile>

#include <poll.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>

StallWatch::StallWatch(qint64 pid) : pid_(pid)
{
    thread_ = std::thread([this] {
        // A stall is told by the samples that found the thread busy, from
        // the first to the last between two waits, each within a
        // millisecond of the one before: when the sampler itself was held up
        // longer, on a busy machine, the thread may have waited unseen in
        // between, and the stretch is not carried across the gap.
        constexpr double longestGapMs = 1;
        bool waitedOnce = false, busy = false;
        Clock::time_point busyFrom, busyTo, sampled = Clock::now();
        const auto stallEnds = [&] {
            if (busy)
                longestMs_ = std::max(longestMs_, msBetween(busyFrom, busyTo));
            busy = false;
        };
        while (!stopping_) {
            const Clock::time_point now = Clock::now();
            if (msBetween(sampled, now) > longestGapMs)
                stallEnds();
            sampled = now;
            if (waitsInEventLoop()) {
                waitedOnce = true;
                stallEnds();
            } else if (waitedOnce) {
                if (!busy)
                    busyFrom = now;
                busy = true;
                busyTo = now;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        stallEnds();
    });
}

StallWatch::~StallWatch()
{
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
}

double StallWatch::longestStallMs()
{
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
    return longestMs_;
}

// "7 0x7ffc... 0x3 0xffffffff ..." while in poll(fds, nfds, timeout);
// "running" or another call otherwise.
bool StallWatch::waitsInEventLoop() const
{
    QFile file(QStringLiteral("/proc/%1/task/%1/syscall").arg(pid_));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> fields = file.readAll().simplified().split(' ');
    if (fields.size() < 3)
        return false;
    const long call = fields[0].toLong();
    if (call != SYS_poll && call != SYS_ppoll)
        return false;
    bool ok = false;
    const quint64 address = fields[1].toULongLong(&ok, 16);
    const quint64 count = fields[2].toULongLong(nullptr, 16);
    std::array<pollfd, 32> fds{};
    if (!ok || count == 0 || count > fds.size())
        return false;
    const iovec local{fds.data(), count * sizeof(pollfd)};
    // An address in the watched process, read through the kernel, never here.
    const iovec remote{reinterpret_cast<void*>(address), // NOLINT(performance-no-int-to-ptr)
                       count * sizeof(pollfd)};
    if (process_vm_readv(pid_t(pid_), &local, 1, &remote, 1, 0) != ssize_t(local.iov_len))
        return false;
    for (quint64 i = 0; i < count; ++i) {
        if (isEventFd(fds[i].fd))
            return true;
    }
    return false;
}

bool StallWatch::isEventFd(int fd) const
{
    return QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/%2").arg(pid_).arg(fd))
        .endsWith(QLatin1String("[eventfd]"));
}
