// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The servers a test starts end with it, however the test ends: a process
// started after this call is sent `signal` by the kernel when the test
// process dies, also when it crashes or is killed. It holds for the
// processes `process` starts from the thread that calls start().

#include <csignal>

class QProcess;

void endWithThisProcess(QProcess& process, int signal = SIGKILL);
