// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/StepsBetweenEvents.h"

StepsBetweenEvents::StepsBetweenEvents(QList<Step> steps) : steps_(std::move(steps))
{
    // The timer fires once the events that are waiting have been handled:
    // each step lets the window's own events go first. A millisecond apart
    // rather than at once, the window thread sleeps between the steps, so
    // that the X server and the window manager get the machine to show the
    // window meanwhile, and the thread is seen waiting from outside.
    turn_.setSingleShot(true);
    turn_.setTimerType(Qt::PreciseTimer);
    turn_.setInterval(1);
    connect(&turn_, &QTimer::timeout, this, [this] {
        runOne();
        if (!done())
            turn_.start();
    });
}

void StepsBetweenEvents::start()
{
    if (!done())
        turn_.start();
}

void StepsBetweenEvents::finish()
{
    turn_.stop();
    finishing_ = true;
    while (!done())
        runOne();
}

void StepsBetweenEvents::runOne()
{
    if (steps_[next_]())
        ++next_;
}
