// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Work cut into small steps that run one at a time between the window's
// events, so that a window on the screen keeps answering while the work
// goes on behind it: a key typed or a click meanwhile waits for one step at
// most, never for the whole of the work.
//
// A step returns true once it has done its part; one that returns false is
// asked again on a later turn of the event loop (it waits for something, or
// it does a long job a piece at a time). finish() runs whatever is left at
// once, asking each step again until it is done: a step that waits should
// then wait in earnest (finishing() tells it so) rather than be asked again
// and again.

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

class StepsBetweenEvents : public QObject {
public:
    using Step = std::function<bool()>;

    explicit StepsBetweenEvents(QList<Step> steps);

    // Runs the steps from now on, one a turn of the event loop.
    void start();
    // Runs every step still to run, before returning.
    void finish();
    bool done() const { return next_ >= steps_.size(); }
    bool finishing() const { return finishing_; }

private:
    void runOne();

    QList<Step> steps_;
    qsizetype next_ = 0;
    bool finishing_ = false;
    QTimer turn_;
};
