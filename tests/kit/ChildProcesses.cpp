// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChildProcesses.h"

#include <QProcess>

#include <sys/prctl.h>
#include <unistd.h>

void endWithThisProcess(QProcess& process, int signal)
{
    const pid_t test = getpid();
    process.setChildProcessModifier([test, signal] {
        prctl(PR_SET_PDEATHSIG, signal);
        // The test may have died between the fork and the line above, and
        // then no signal comes: the child was handed to another parent.
        if (getppid() != test)
            _exit(1);
    });
}
