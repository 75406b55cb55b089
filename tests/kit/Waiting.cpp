// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Waiting.h"

#include <QElapsedTimer>
#include <QThread>

// Asks before the first sleep, so even a zero `ms` gives the condition one chance; no Qt events
// run meanwhile.
bool waitUntil(const std::function<bool()>& condition, int ms, int everyMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > ms)
            return false;
        QThread::msleep(everyMs);
    }
    return true;
}
