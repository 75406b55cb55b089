// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One run of one program on the desktop, watched from outside, by what it
// measures.

#include "bench/Desktop.h"
#include "bench/ProcessFacts.h"
#include "bench/ResidentWatch.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// The start window, the look-alike and the empty window share one size.
inline constexpr QSize firstWindowSize{349, 249};
inline constexpr QSize boardSize{577, 420};

// From the fork to the first window mapped, to its first full paint, and,
// for the programs with name boxes, to the first name box ready for typing
// (its first paint once the window has the focus, with the caret); the CPU
// time the program had spent by the full paint; the longest stall of its
// window thread from its first wait in the event loop to 2 s after the
// fork. For the game also from the click on "Iniciar", after those 2 s, to
// the board's first full paint. Threads are counted at 2 s.
struct StartUp {
    double mapMs = 0, paintMs = 0, paintCpuMs = 0, stallMs = 0;
    std::optional<double> readyMs, boardPaintMs;
    int threads = 0;
};
StartUp measureStartUp(const Desktop& desktop, const QString& path, bool isGame, bool hasNameBoxes);

// CPU ms per wall second, of the program and of the sound server; and of
// the X server, which draws what the program asks it to.
struct Cpu {
    double program = 0, sound = 0;
    double x = 0;
};

struct Memory {
    // VmHWM, and the highest resident memory seen while the program ran
    double peakMiB = 0, sampledPeakMiB = 0, proportionalMiB = 0;
    QList<ProcessFacts::Mapping> mappings;
};
Memory memoryOf(qint64 pid, const ResidentWatch& watch);

// An empty window or the look-alike: idle for three seconds, then its memory.
struct BaselineRun {
    Cpu idle;
    Memory memory;
};
BaselineRun measureBaseline(const Desktop& desktop, const QString& path);

// The game from its start to the end of a whole four-player game, played
// through its windows as players would, with every message box answered.
struct GameRun {
    Cpu idleStart, idleBoard, rolling, walking, wholeGame;
    Memory memory; // once every player has finished
    int turns = 0, boxes = 0;
    bool finished = false;
    double minutes = 0;
    QList<double> tickMs, stepMs; // intervals of the die's frames and of the steps
};
GameRun playWholeGame(const Desktop& desktop, const QString& path);

// Shared by the runs.
inline constexpr QPoint iniciarButton{9 + 33, 135 + 15}; // from the start window's corner
inline constexpr QRect firstNameBox{173, 134, 172, 21};  // of the start window and the look-alike
// The first window of that size once painted whole; throws after 20 s.
WatchedWindow paintedWindow(const Desktop& desktop, const Program& program, QSize size);
// The program's, the sound server's and the X server's CPU over three
// seconds from now.
Cpu idleCpu(const Desktop& desktop, qint64 pid);
