// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One run of one program on the desktop, watched from outside, by what it
// measures.

#include "bench/Desktop.h"
#include "bench/ProcessFacts.h"

#include <QList>
#include <QPoint>
#include <QSize>

#include <optional>

// The start window, the look-alike and the empty window share one size.
inline constexpr QSize firstWindowSize{349, 249};
inline constexpr QSize boardSize{577, 420};

// From the fork to the first window mapped and to its first full paint,
// and the CPU time the program had spent by then; for the game also from
// the click on "Iniciar" to the board's first full paint. Threads are
// counted half a second after the first paint.
struct StartUp {
    double mapMs = 0, paintMs = 0, paintCpuMs = 0;
    std::optional<double> boardPaintMs;
    int threads = 0;
};
StartUp measureStartUp(const Desktop& desktop, const QString& path, bool isGame);

// CPU ms per wall second, of the program and of the sound server.
struct Cpu {
    double program = 0, sound = 0;
};

struct Memory {
    double peakMiB = 0, proportionalMiB = 0;
    QList<ProcessFacts::Mapping> mappings;
};
Memory memoryOf(qint64 pid);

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
// The first window of that size once painted whole; throws after 20 s.
WatchedWindow paintedWindow(const Desktop& desktop, const Program& program, QSize size);
// The program's and the sound server's CPU over three seconds from now.
Cpu idleCpu(const Desktop& desktop, qint64 pid);
