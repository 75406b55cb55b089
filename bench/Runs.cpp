// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/Runs.h"

#include "bench/CpuSampler.h"
#include "bench/StallWatch.h"

#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

WatchedWindow paintedWindow(const Desktop& desktop, const Program& program, QSize size)
{
    // The result is empty when the time runs out; throwing then lets callers use the window
    // without a check.
    const auto window = desktop.watch().waitForPaint(program.pid(), size, 20s);
    if (!window)
        throw std::runtime_error(QStringLiteral("no window of %1 x %2 painted within 20 s")
                                     .arg(size.width())
                                     .arg(size.height())
                                     .toStdString());
    return *window;
}

StartUp measureStartUp(const Desktop& desktop, const QString& path, bool isGame, bool hasNameBoxes)
{
    Program program(desktop, path);
    // Begun before the wait for the window, so that stalls during start-up are seen too.
    StallWatch stalls(program.pid());
    const WatchedWindow first = paintedWindow(desktop, program, firstWindowSize);
    StartUp result;
    result.mapMs = msBetween(program.startedAt(), *first.mapped);
    result.paintMs = msBetween(program.startedAt(), *first.paintedWhole);
    result.paintCpuMs = first.cpuMsAtPaint;
    if (hasNameBoxes) {
        // The focused paint may come before the whole window is painted, so the later moment
        // counts: 180 ms and 200 ms give 200. Without a focused paint within 2 s, readyMs stays
        // empty.
        if (const auto ready = desktop.watch().waitForFocusedPaint(first.id, firstNameBox, 2s))
            result.readyMs = msBetween(program.startedAt(), std::max(*ready, *first.paintedWhole));
    }
    // Counted from the program's start, not from its paint, so fast and slow starters are compared
    // at the same age. The stall and thread figures are taken before the typing and the click can
    // affect them.
    std::this_thread::sleep_until(program.startedAt() + 2s);
    result.stallMs = stalls.longestStallMs();
    result.threads = ProcessFacts::threadCount(program.pid());
    if (isGame) {
        // The focus is in the first name box.
        desktop.xdotool({"type", "--delay", "12", "Ana"});
        // Read before the click is sent, so the time to deliver it is included.
        const Clock::time_point click = Clock::now();
        desktop.click(first.origin + iniciarButton);
        // The board is told from the start window by its size.
        result.boardPaintMs = msBetween(click, *paintedWindow(desktop, program, boardSize).paintedWhole);
    }
    return result;
}

Memory memoryOf(qint64 pid, const ResidentWatch& watch)
{
    return {ProcessFacts::peakResidentMiB(pid), watch.highestMiB(), ProcessFacts::proportionalMiB(pid),
            ProcessFacts::mappings(pid)};
}

Cpu idleCpu(const Desktop& desktop, qint64 pid)
{
    // The program, the X server, and from there every process of the sound server.
    CpuSampler sampler(QList<qint64>{pid, desktop.xServerPid()} + desktop.soundServerPids());
    // The sampler is already running, so its samples cover the stretch.
    const Clock::time_point from = Clock::now();
    std::this_thread::sleep_for(3s);
    const Clock::time_point to = Clock::now();
    const double seconds = msBetween(from, to) / 1000;
    // Index 0 is the program, 1 the X server and 2 onwards the sound server, while Cpu takes
    // program, sound, X. Dividing by the measured seconds gives a rate: 45 ms over 3 s is 15.
    return {sampler.cpuMsBetween(0, from, to) / seconds, sampler.cpuMsOfAllFrom(2, from, to) / seconds,
            sampler.cpuMsBetween(1, from, to) / seconds};
}

BaselineRun measureBaseline(const Desktop& desktop, const QString& path)
{
    Program program(desktop, path);
    // Watches from before the first paint, so a short peak during start-up is caught.
    const ResidentWatch resident(program.pid());
    paintedWindow(desktop, program, firstWindowSize);
    // Lets the work that follows the first paint settle, to keep it out of the idle figure.
    std::this_thread::sleep_for(1s);
    BaselineRun result;
    result.idle = idleCpu(desktop, program.pid());
    // Read while the program still runs; it is killed on return, after the watch on it has
    // stopped.
    result.memory = memoryOf(program.pid(), resident);
    return result;
}
