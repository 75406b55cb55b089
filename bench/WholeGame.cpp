// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Four players play one whole game through the game's own windows, from
// outside, as people at the keyboard would: Ctrl on the board, Enter on
// every message box. What the board does is read from what X sees drawn
// into it: the die's frames, the pieces' steps, the message boxes.

#include "bench/CpuSampler.h"
#include "bench/ResidentWatch.h"
#include "bench/Runs.h"

#include <QTextStream>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Areas of the board window, in its own coordinates: the die (a cell is
// 36 x 34), the turn indicator and the message panel. Everything else drawn
// on the board is a square or the finish cell.
constexpr QRect dieArea{494, 48, 36, 34};
constexpr QRect indicatorArea{386, 42, 90, 19};
constexpr QRect panelArea{146, 210, 90, 96};

enum class Part { Die, Label, Square };

Part partOf(const QRect& drawn)
{
    if (drawn.intersects(dieArea))
        return Part::Die;
    if (indicatorArea.contains(drawn) || panelArea.contains(drawn))
        return Part::Label;
    return Part::Square;
}

// The die's frames come 50 ms apart and a walk's steps 200 ms: the die has
// settled once it has not changed for 100 ms, and a walk is over once no
// square has changed for 300 ms.
constexpr auto dieSettled = 100ms;
constexpr auto boardQuiet = 300ms;
constexpr auto noReply = 1s;
constexpr auto longestGame = 20min;
// Draws closer than this are one frame or one step.
constexpr double sameMomentMs = 30;

struct Stretch {
    Clock::time_point from, to;
};

class Players {
public:
    Players(const Desktop& desktop, const Program& program, quint32 start, quint32 board)
        : desktop_(desktop), pid_(program.pid()), start_(start), board_(board)
    {
    }

    // Plays until Ctrl no longer rolls the die; every stretch of rolling and
    // of walking is kept.
    void play(GameRun& run)
    {
        const Clock::time_point end = Clock::now() + longestGame;
        int unanswered = 0;
        while (unanswered < 2 && Clock::now() < end) {
            waitUntilQuiet();
            if (const quint32 box = openBox()) {
                desktop_.xdotool({"windowactivate", "--sync", QString::number(box), "key", "Return"});
                waitFor([&](const Windows& w) { return !w.at(box).shown; }, 5s);
                ++run.boxes;
                continue;
            }
            switch (playTurn(run)) {
            case Turn::Played:
                unanswered = 0;
                if (++run.turns % 25 == 0)
                    QTextStream(stderr)
                        << "  " << run.turns << " turns, " << run.boxes << " message boxes" << Qt::endl;
                break;
            case Turn::NotRolled: ++unanswered; break;
            case Turn::Interrupted: break;
            }
        }
        run.finished = unanswered == 2;
    }

    const std::vector<Stretch>& rolls() const { return rolls_; }
    const std::vector<Stretch>& walks() const { return walks_; }

private:
    enum class Turn { Played, NotRolled, Interrupted };

    Turn playTurn(GameRun& run)
    {
        const size_t before = drawCount();
        const Clock::time_point pressed = Clock::now();
        desktop_.xdotool({"windowactivate", "--sync", QString::number(board_), "key", "ctrl"});
        const bool rolled =
            waitFor([&](const Windows& w) { return hasDraw(w, before, Part::Die) || openBoxIn(w); }, noReply);
        if (openBox())
            return Turn::Interrupted;
        if (!rolled)
            return Turn::NotRolled;
        while (Clock::now() - lastDraw(before, Part::Die) < dieSettled)
            std::this_thread::sleep_for(5ms);
        const Clock::time_point settled = lastDraw(before, Part::Die);
        const size_t walkFrom = drawCount();
        while (!openBox() && Clock::now() - std::max(settled, lastDraw(walkFrom, Part::Square)) < boardQuiet)
            std::this_thread::sleep_for(5ms);
        const Clock::time_point walked = std::max(settled, lastDraw(walkFrom, Part::Square));
        rolls_.push_back({pressed, settled});
        walks_.push_back({settled, walked});
        run.tickMs << intervals(before, Part::Die, pressed, settled);
        run.stepMs << intervals(before, Part::Square, settled, walked);
        return Turn::Played;
    }

    // Until nothing has moved on the board for a while: a walk that a
    // message box held up may go on once the box is answered.
    void waitUntilQuiet() const
    {
        const auto lastChange = [&] { return std::max(lastDraw(0, Part::Square), lastDraw(0, Part::Die)); };
        while (!openBox() && Clock::now() - lastChange() < boardQuiet)
            std::this_thread::sleep_for(5ms);
    }

    bool waitFor(const std::function<bool(const Windows&)>& ready, Clock::duration timeout) const
    {
        return desktop_.watch().waitFor(ready, timeout);
    }

    // A window of the game other than its two own: a message box.
    quint32 openBoxIn(const Windows& windows) const
    {
        for (const WatchedWindow* window : shownWindowsOf(windows, pid_)) {
            if (window->id != start_ && window->id != board_)
                return window->id;
        }
        return 0;
    }
    quint32 openBox() const
    {
        return desktop_.watch().inspect([&](const Windows& w) { return openBoxIn(w); });
    }

    size_t drawCount() const
    {
        return desktop_.watch().inspect([&](const Windows& w) { return w.at(board_).drawn.size(); });
    }
    bool hasDraw(const Windows& windows, size_t from, Part part) const
    {
        const std::vector<Drawn>& drawn = windows.at(board_).drawn;
        return std::any_of(drawn.begin() + qsizetype(from), drawn.end(),
                           [&](const Drawn& d) { return partOf(d.area) == part; });
    }
    // The last draw of that part from the `from`th on; long ago if none.
    Clock::time_point lastDraw(size_t from, Part part) const
    {
        return desktop_.watch().inspect([&](const Windows& w) {
            const std::vector<Drawn>& drawn = w.at(board_).drawn;
            for (size_t i = drawn.size(); i > from; --i) {
                if (partOf(drawn[i - 1].area) == part)
                    return drawn[i - 1].at;
            }
            return Clock::time_point();
        });
    }
    // The time between one frame or step and the next, within a stretch.
    QList<double> intervals(size_t from, Part part, Clock::time_point begin, Clock::time_point end) const
    {
        return desktop_.watch().inspect([&](const Windows& w) {
            const std::vector<Drawn>& drawn = w.at(board_).drawn;
            QList<double> result;
            std::optional<Clock::time_point> previous;
            for (size_t i = from; i < drawn.size(); ++i) {
                const Drawn& d = drawn[i];
                if (partOf(d.area) != part || d.at < begin || d.at > end)
                    continue;
                if (previous && msBetween(*previous, d.at) < sameMomentMs)
                    continue;
                if (previous)
                    result << msBetween(*previous, d.at);
                previous = d.at;
            }
            return result;
        });
    }

    const Desktop& desktop_;
    qint64 pid_;
    quint32 start_, board_;
    std::vector<Stretch> rolls_, walks_;
};

Cpu cpuOver(const CpuSampler& sampler, const std::vector<Stretch>& stretches)
{
    double program = 0, sound = 0, x = 0, wallMs = 0;
    for (const Stretch& s : stretches) {
        program += sampler.cpuMsBetween(0, s.from, s.to);
        x += sampler.cpuMsBetween(1, s.from, s.to);
        sound += sampler.cpuMsOfAllFrom(2, s.from, s.to);
        wallMs += msBetween(s.from, s.to);
    }
    const double seconds = wallMs / 1000;
    return wallMs > 0 ? Cpu{program / seconds, sound / seconds, x / seconds} : Cpu{};
}

} // namespace

GameRun playWholeGame(const Desktop& desktop, const QString& path)
{
    GameRun run;
    Program program(desktop, path);
    const ResidentWatch resident(program.pid());
    const WatchedWindow start = paintedWindow(desktop, program, firstWindowSize);
    std::this_thread::sleep_for(1s);
    run.idleStart = idleCpu(desktop, program.pid());

    const char* names[] = {"Ana", "Bia", "Cid", "Dan"};
    for (int k = 0; k < 4; ++k) {
        desktop.click(start.origin + QPoint(173 + 20, 134 + 22 * k + 10));
        desktop.xdotool({"type", "--delay", "12", names[k]});
    }
    desktop.click(start.origin + iniciarButton);
    const WatchedWindow board = paintedWindow(desktop, program, boardSize);
    std::this_thread::sleep_for(1s); // the first activation sets the game up
    run.idleBoard = idleCpu(desktop, program.pid());

    // As idleCpu: the game, the X server, and every process of the sound server.
    CpuSampler sampler(QList<qint64>{program.pid(), desktop.xServerPid()} + desktop.soundServerPids());
    Players players(desktop, program, start.id, board.id);
    const Clock::time_point began = Clock::now();
    players.play(run);
    const Clock::time_point ended = Clock::now();
    run.minutes = msBetween(began, ended) / 60000;
    run.rolling = cpuOver(sampler, players.rolls());
    run.walking = cpuOver(sampler, players.walks());
    run.wholeGame = cpuOver(sampler, {{began, ended}});
    run.memory = memoryOf(program.pid(), resident);

    desktop.xdotool({"windowactivate", "--sync", QString::number(board.id), "key", "alt+F4"});
    if (!program.ended(5000))
        throw std::runtime_error("the game did not end when its board was closed");
    return run;
}
