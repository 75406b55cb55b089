// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real board window with four players, rolled and walked a few rounds
// on its real timers. Every call of the rules into the window is timed on
// its way to the real one; that gives the beat of the die and of the steps,
// and the CPU time each phase of a turn costs the whole process.
//
// Prints one line per figure, for the benchmark driver to read:
//   tick <ms>                    between two frames of one roll
//   step <ms>                    between two arrivals of one walk
//   cpu <phase> <cpu ms> <wall ms>   phase: roll, walk or idle

#include "board/BoardWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QList>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>

namespace {

// A round is a roll, its walk, and the idle after them; round 0 is only the
// idle after the game is set up. Rounds 0 and 1 warm up (the window is new,
// the first roll loads the sounds): their beat counts, their CPU time not.
constexpr int warmUpRounds = 2, countedRounds = 4;
// After a turn the turn indicator repaints; the board is idle after that,
// for as long as a player might take to press Ctrl again.
constexpr int settleMs = 200;
constexpr int idleMs = 3000;

double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage); // every thread: Qt's and the sound's too
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// CPU and wall time of one phase of a turn, summed over its occurrences.
struct PhaseCost {
    const char* name;
    double cpuMs = 0, wallMs = 0;
};

class PacedBoard : public Form1 {
public:
    PacedBoard()
    {
        clock_.start();
        rest_.setSingleShot(true);
        connect(&rest_, &QTimer::timeout, this, &PacedBoard::rest);
    }

protected:
    void doShowDieCell(int cell) override
    {
        if (phase_ == &roll_)
            ticks_ << now() - lastTick_;
        lastTick_ = now();
        lastArrival_ = -1;
        Form1::doShowDieCell(cell);
    }

    void doSetDieTimerRunning(bool running) override
    {
        // Ctrl starts the timer once per roll; the settling tick stops it.
        if (running && phase_ != &roll_) {
            begin(&roll_);
            lastTick_ = now();
        } else if (!running && phase_ == &roll_) {
            begin(&walk_);
        }
        Form1::doSetDieTimerRunning(running);
    }

    void doPlaySound(const QString& name) override
    {
        if (name == QLatin1String("Som1")) { // every arrival of a step clicks
            if (lastArrival_ >= 0)
                steps_ << now() - lastArrival_;
            lastArrival_ = now();
        }
        Form1::doPlaySound(name);
    }

    // Nobody is there to answer a box: it is answered at once, and the walk
    // it interrupts is not counted as one.
    void doShowMessage(const QString&) override { lastArrival_ = -1; }

    void doSetMessagePanelText(const QString& text) override
    {
        lastArrival_ = -1;
        Form1::doSetMessagePanelText(text);
    }

    // The turn is over (or, the first time, the game is set up).
    void doSetTurnIndicatorText(const QString& text) override
    {
        lastArrival_ = -1;
        Form1::doSetTurnIndicatorText(text);
        begin(nullptr);
        rest_.start(settleMs);
    }

private:
    double now() const { return double(clock_.nsecsElapsed()) / 1e6; }

    // Ends the running phase, if any, and starts `next`.
    void begin(PhaseCost* next)
    {
        const double cpu = processCpuMs(), wall = now();
        if (phase_ && round_ >= warmUpRounds) {
            phase_->cpuMs += cpu - cpuAtStart_;
            phase_->wallMs += wall - wallAtStart_;
        }
        phase_ = next;
        cpuAtStart_ = cpu;
        wallAtStart_ = wall;
    }

    void rest()
    {
        if (phase_ != &idle_) {
            begin(&idle_);
            rest_.start(idleMs);
            return;
        }
        begin(nullptr);
        if (++round_ == warmUpRounds + countedRounds || !game().state.rollEnabled) {
            report();
            QCoreApplication::quit();
            return;
        }
        QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        QCoreApplication::sendEvent(this, &ctrl);
    }

    void report() const
    {
        QTextStream out(stdout);
        for (double tick : ticks_)
            out << "tick " << tick << '\n';
        for (double step : steps_)
            out << "step " << step << '\n';
        for (const PhaseCost* phase : {&roll_, &walk_, &idle_})
            out << "cpu " << phase->name << ' ' << phase->cpuMs << ' ' << phase->wallMs << '\n';
    }

    QElapsedTimer clock_;
    QTimer rest_;
    int round_ = 0;
    PhaseCost roll_{"roll"}, walk_{"walk"}, idle_{"idle"};
    PhaseCost* phase_ = nullptr;
    double cpuAtStart_ = 0, wallAtStart_ = 0;
    double lastTick_ = 0, lastArrival_ = -1;
    QList<double> ticks_, steps_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PacedBoard board;
    const char* names[] = {"Ana", "Bia", "Cid", "Dan"};
    for (int n = 1; n <= 4; ++n)
        board.roster()[n] = {QString::fromLatin1(names[n - 1]), ColourTable::colour(n).tint};
    board.showModally();
    return app.exec();
}
