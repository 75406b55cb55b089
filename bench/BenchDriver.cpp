// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game beside two plain Qt programs, measured from outside on an X
// display, a window manager and a sound server private to this run:
//
//   start-up   fork to the first window mapped, to its first full paint and
//              to its first name box ready for typing, seen through X DAMAGE,
//              and the longest stall of the window thread in the first 2 s,
//              in rounds of every program in a shuffled order after a round
//              to warm up; for the game also the click on "Iniciar" to the
//              board's first full paint
//   memory     peak resident memory (VmHWM), the highest resident memory seen
//              every 5 ms, and Pss, of the plain programs
//              once they idle and of the game after a whole four-player game
//              with its sounds, and where the game's lies, by mapping
//   CPU        per wall second, of the program, the sound server and the X
//              server, idle on each window, while the die rolls and while a
//              piece walks
//
// tabulix-bench [--rounds N] [--games N] [--sound-server NAME] [GAME...]:
// the games to compare (the build's own by default), so that two builds are
// measured in one run; silent:GAME runs one with its sound off.

#include "bench/Desktop.h"
#include "bench/Runs.h"
#include "bench/Spread.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <map>
#include <random>
#include <thread>

namespace {

// The report goes to standard output and the progress lines to standard error, so the Markdown can
// be redirected to a file on its own. Nothing is written here until the last program has been
// measured, so a run that fails while measuring leaves no half report.
QTextStream out(stdout);
QTextStream err(stderr);

// One program to measure. Its position in the list is its identity in Results: 0 is the empty
// window, 1 the look-alike, and the games follow from 2, an order the printing functions rely on.
// For a game, `path` may still carry the silent prefix in front of the file name.
struct Contender {
    QString name, path;
    bool isGame = false;
    bool hasNameBoxes = false;
};

// The runs of each contender, keyed by its index in the list. `baselines` has entries for the
// plain programs alone and `games` for the games alone, and with --games 0 `games` stays empty. A
// reader must therefore check count() before at(), which throws for a missing key.
struct Results {
    std::map<int, QList<StartUp>> startUps; // by contender
    std::map<int, QList<BaselineRun>> baselines;
    std::map<int, QList<GameRun>> games;
};

// Gathers one figure from every run and summarises it. `field` returns an optional, and a run
// without the figure is left out rather than counted as zero, so a spread may rest on fewer runs
// than the heading of its table names.
template <typename Run, typename Field>
Spread spreadOver(const QList<Run>& runs, Field field)
{
    QList<double> values;
    for (const Run& run : runs) {
        if (const std::optional<double> value = field(run))
            values << *value;
    }
    return spreadOf(values);
}

// Starts a Markdown table. The leading line break closes the paragraph above, and the rule gets
// one "---|" per column: two columns give "|---|---|".
void tableHead(const QStringList& columns)
{
    out << "\n| " << columns.join(" | ") << " |\n|" << QString("---|").repeated(columns.size()) << '\n';
}

// The caller must pass as many cells as its table's head has columns, with empty strings for those
// that don't apply.
void tableRow(const QStringList& cells) { out << "| " << cells.join(" | ") << " |\n"; }

// Prints the start-up figures of each program, then ratios between programs. It needs at least one
// counted round for every contender, because it reads the map with at(); main() sees to that by
// raising --rounds to 1 or more.
void printStartUp(const QList<Contender>& contenders, const Results& results)
{
    out << "\n### Start-up, ms: median (quartiles) of " << results.startUps.at(0).size() << " rounds\n";
    tableHead({"program", "fork → first map", "fork → first full paint", "fork → ready for typing",
               "CPU time to the first full paint", "longest stall of the window thread, to 2 s",
               "click on Iniciar → board's first full paint", "threads at 2 s"});
    for (int c = 0; c < contenders.size(); ++c) {
        const QList<StartUp>& runs = results.startUps.at(c);
        // `readyMs` and `boardPaintMs` are handed on as the optionals they are, since not every
        // run has them; the other figures are wrapped so that one helper serves both kinds.
        tableRow(
            {contenders[c].name,
             shown(spreadOver(runs, [](const StartUp& s) { return std::optional(s.mapMs); }), 1),
             shown(spreadOver(runs, [](const StartUp& s) { return std::optional(s.paintMs); }), 1),
             shown(spreadOver(runs, [](const StartUp& s) { return s.readyMs; }), 1),
             shown(spreadOver(runs, [](const StartUp& s) { return std::optional(s.paintCpuMs); }), 1),
             shown(spreadOver(runs, [](const StartUp& s) { return std::optional(s.stallMs); }), 1),
             shown(spreadOver(runs, [](const StartUp& s) { return s.boardPaintMs; }), 1),
             shown(spreadOver(runs, [](const StartUp& s) { return std::optional<double>(s.threads); }), 0)});
    }

    // Each round ran every program once: the ratios pair the runs of a round.
    const auto paired = [&](int a, int b, auto field) {
        // The ratio is taken within each round and the median over the ratios, not the ratio of
        // two medians. Rounds of 100 against 50 ms, 300 against 100 ms and 120 against 60 ms give
        // 2, 3 and 2, so the median is 2: a round in which the machine was slow for both programs
        // does not distort it.
        QList<double> ratios;
        const QList<StartUp>& as = results.startUps.at(a);
        const QList<StartUp>& bs = results.startUps.at(b);
        for (qsizetype round = 0; round < std::min(as.size(), bs.size()); ++round) {
            // If either side lacks the figure the whole round is dropped, which keeps the
            // remaining values matched round by round.
            const std::optional<double> fromA = field(as[round]), fromB = field(bs[round]);
            if (fromA && fromB)
                ratios << *fromA / *fromB;
        }
        return shown(spreadOf(ratios), 2);
    };
    const auto map = [](const StartUp& s) { return std::optional(s.mapMs); };
    const auto paint = [](const StartUp& s) { return std::optional(s.paintMs); };
    const auto ready = [](const StartUp& s) { return s.readyMs; };
    const auto paintCpu = [](const StartUp& s) { return std::optional(s.paintCpuMs); };
    out << "\n### Start-up, paired ratios of the same round: median (quartiles)\n";
    tableHead({"ratio", "first map", "first full paint", "ready for typing", "CPU time to the full paint"});
    // First the look-alike over the empty window, then each game over both plain programs, and
    // last each further game over the first. With two games, at 2 and 3, the rows are 1/0, 2/1,
    // 2/0, 3/1, 3/0 and 3/2.
    QList<std::pair<int, int>> pairs{{1, 0}};
    for (int c = 2; c < contenders.size(); ++c)
        pairs << std::pair{c, 1} << std::pair{c, 0};
    for (int c = 3; c < contenders.size(); ++c)
        pairs << std::pair{c, 2};
    for (const auto& [a, b] : pairs)
        tableRow({contenders[a].name + " / " + contenders[b].name, paired(a, b, map), paired(a, b, paint),
                  paired(a, b, ready), paired(a, b, paintCpu)});
}

// Prints memory per program, with both peaks also as multiples of the empty window's. The runs of
// contender 0 must be present, as they supply the divisors.
void printMemory(const QList<Contender>& contenders, const Results& results)
{
    // These two medians divide every row below, so the empty window's own row reads 1.00 in both
    // ratio columns.
    const double emptyPeak = spreadOver(results.baselines.at(0), [](const BaselineRun& r) {
                                 return std::optional(r.memory.peakMiB);
                             }).median;
    const double emptySeen = spreadOver(results.baselines.at(0), [](const BaselineRun& r) {
                                 return std::optional(r.memory.sampledPeakMiB);
                             }).median;
    out << "\n### Memory, MiB: the plain programs idle, the game after a whole four-player game with sound\n";
    tableHead({"program", "peak resident (VmHWM)", "highest resident seen", "Pss", "VmHWM / empty window's",
               "highest seen / empty window's"});
    for (int c = 0; c < contenders.size(); ++c) {
        // A game that was not played has no memory figures, so it gets no row.
        if (contenders[c].isGame && !results.games.count(c))
            continue;
        // Both kinds of run hold a Memory, so one accessor on Memory serves either; this picks the
        // list of runs that belongs to the contender.
        const auto memory = [&](auto field) {
            return contenders[c].isGame
                ? spreadOver(results.games.at(c),
                             [&](const GameRun& r) { return std::optional(field(r.memory)); })
                : spreadOver(results.baselines.at(c),
                             [&](const BaselineRun& r) { return std::optional(field(r.memory)); });
        };
        const Spread peak = memory([](const Memory& m) { return m.peakMiB; });
        const Spread seen = memory([](const Memory& m) { return m.sampledPeakMiB; });
        tableRow({contenders[c].name, shown(peak, 1), shown(seen, 1),
                  shown(memory([](const Memory& m) { return m.proportionalMiB; }), 1),
                  QString::number(peak.median / emptyPeak, 'f', 2),
                  QString::number(seen.median / emptySeen, 'f', 2)});
    }
}

// Where the last game's memory lies beside the empty window's: the
// mappings that differ by a tenth of a MiB or more, largest first.
void printMappings(const Contender& game, const Memory& gameMemory, const Memory& emptyMemory)
{
    // Pairs the game's mapping with the empty window's under the bare file name, so a library
    // matches even if the two programs load it from different folders. A name without a file part
    // is kept whole. What only one program maps leaves a value-initialised partner on the other
    // side.
    std::map<QString, std::pair<ProcessFacts::Mapping, ProcessFacts::Mapping>> byWhat;
    for (const ProcessFacts::Mapping& m : gameMemory.mappings)
        byWhat[QFileInfo(m.what).fileName().isEmpty() ? m.what : QFileInfo(m.what).fileName()].first = m;
    for (const ProcessFacts::Mapping& m : emptyMemory.mappings)
        byWhat[QFileInfo(m.what).fileName().isEmpty() ? m.what : QFileInfo(m.what).fileName()].second = m;
    // A map keeps the order of its keys, so the rows are copied into a list that can be sorted by
    // difference.
    QList<std::pair<QString, std::pair<ProcessFacts::Mapping, ProcessFacts::Mapping>>> rows(byWhat.begin(),
                                                                                            byWhat.end());
    // Positive where the game holds more than the empty window. The sign is kept in sorting, so
    // mappings in which the game holds less come at the end of the table.
    const auto difference = [](const auto& row) {
        return row.second.first.residentMiB - row.second.second.residentMiB;
    };
    std::sort(rows.begin(), rows.end(),
              [&](const auto& a, const auto& b) { return difference(a) > difference(b); });
    out << "\n### Resident memory by mapping, MiB: " << game.name
        << " after its game beside the empty window\n";
    tableHead({"mapping", "game Rss", "empty Rss", "difference", "game Pss", "empty Pss"});
    double rest = 0;
    for (const auto& row : rows) {
        // Small differences are summed with their signs: 0.06 and -0.04 add 0.02 to the last row.
        // The column of differences thus still adds up to the whole difference between the two
        // programs, apart from rounding.
        if (std::abs(difference(row)) < 0.1) {
            rest += difference(row);
            continue;
        }
        const auto& [inGame, inEmpty] = row.second;
        tableRow({row.first, QString::number(inGame.residentMiB, 'f', 2),
                  QString::number(inEmpty.residentMiB, 'f', 2), QString::number(difference(row), 'f', 2),
                  QString::number(inGame.proportionalMiB, 'f', 2),
                  QString::number(inEmpty.proportionalMiB, 'f', 2)});
    }
    tableRow({"everything else", "", "", QString::number(rest, 'f', 2), "", ""});
}

// Each cell holds three spreads, for the program, the sound server and the X server, because work
// a program hands to a server would not show in its own CPU time.
void printCpu(const QList<Contender>& contenders, const Results& results)
{
    out << "\n### CPU, ms per wall second: program / sound server / X server\n";
    tableHead({"program", "idle, first window", "idle, board", "die rolling", "piece walking", "whole game"});
    const auto cpu = [](const Spread& program, const Spread& sound, const Spread& x) {
        return shown(program, 2) + " / " + shown(sound, 2) + " / " + shown(x, 2);
    };
    for (int c = 0; c < contenders.size(); ++c) {
        // A plain program is measured idle on its one window only, so the other four cells stay
        // empty.
        if (!contenders[c].isGame) {
            const QList<BaselineRun>& runs = results.baselines.at(c);
            tableRow(
                {contenders[c].name,
                 cpu(spreadOver(runs, [](const BaselineRun& r) { return std::optional(r.idle.program); }),
                     spreadOver(runs, [](const BaselineRun& r) { return std::optional(r.idle.sound); }),
                     spreadOver(runs, [](const BaselineRun& r) { return std::optional(r.idle.x); })),
                 "", "", "", ""});
            continue;
        }
        if (!results.games.count(c))
            continue;
        const QList<GameRun>& runs = results.games.at(c);
        QStringList cells{contenders[c].name};
        // The members must stand in the order of the column headings above, as nothing else ties a
        // phase to its column.
        for (Cpu GameRun::*phase : {&GameRun::idleStart, &GameRun::idleBoard, &GameRun::rolling,
                                    &GameRun::walking, &GameRun::wholeGame}) {
            cells << cpu(
                spreadOver(runs, [&](const GameRun& r) { return std::optional((r.*phase).program); }),
                spreadOver(runs, [&](const GameRun& r) { return std::optional((r.*phase).sound); }),
                spreadOver(runs, [&](const GameRun& r) { return std::optional((r.*phase).x); }));
        }
        tableRow(cells);
    }
}

// Prints how the games went, so that a reader can tell whether the memory and CPU figures come
// from games played to the end and at the expected pace.
void printGames(const QList<Contender>& contenders, const Results& results)
{
    if (results.games.empty())
        return;
    out << "\n### The games played: beat of the die (50 ms) and of the steps (200 ms), ms: median "
           "(quartiles)\n";
    tableHead({"program", "games finished", "turns", "message boxes", "minutes", "die frame to frame",
               "step to step"});
    for (int c = 0; c < contenders.size(); ++c) {
        if (!results.games.count(c))
            continue;
        const QList<GameRun>& runs = results.games.at(c);
        // The beats of all of a program's games are collected before one spread is taken over
        // them.
        QList<double> ticks, steps;
        int finished = 0;
        for (const GameRun& r : runs) {
            ticks << r.tickMs;
            steps << r.stepMs;
            finished += r.finished;
        }
        tableRow({contenders[c].name, QStringLiteral("%1 of %2").arg(finished).arg(runs.size()),
                  shown(spreadOver(runs, [](const GameRun& r) { return std::optional<double>(r.turns); }), 0),
                  shown(spreadOver(runs, [](const GameRun& r) { return std::optional<double>(r.boxes); }), 0),
                  shown(spreadOver(runs, [](const GameRun& r) { return std::optional(r.minutes); }), 1),
                  shown(spreadOf(ticks), 1), shown(spreadOf(steps), 1)});
    }
}

// Runs all measurements and then prints the report: first the start-up rounds, then one idle run
// of each plain program and the whole games. Failures are not caught here but pass to main().
void measure(const QList<Contender>& contenders, int rounds, int games, PulseServer::Kind sound)
{
    // One desktop serves every run and lives until this function ends, by return or by exception.
    Desktop desktop(sound);
    Results results;
    // Every round runs the programs in an order of its own, drawn at random,
    // so that no program always runs after the same one; a first round that
    // is not counted brings the programs and their libraries into the
    // machine's caches for all alike.
    const unsigned seed = std::random_device()();
    // The seed is printed at the head of the report, to identify the draw behind the order of the
    // rounds.
    std::mt19937 chance(seed);
    QList<int> order;
    for (int c = 0; c < contenders.size(); ++c)
        order << c;
    // Round 0 is the warm-up, so the loop makes one pass more than asked: 15 rounds mean 16
    // passes, of which 15 are kept.
    for (int round = 0; round <= rounds; ++round) {
        err << (round == 0 ? QStringLiteral("warm-up round")
                           : QStringLiteral("start-up round %1 of %2").arg(round).arg(rounds))
            << Qt::endl;
        std::shuffle(order.begin(), order.end(), chance);
        for (const int c : order) {
            const StartUp run =
                measureStartUp(desktop, contenders[c].path, contenders[c].isGame, contenders[c].hasNameBoxes);
            // Runs are appended round by round, so the same position in two programs' lists is the
            // same round; the paired ratios depend on this.
            if (round > 0)
                results.startUps[c] << run;
            // The pause follows every start, the warm-up's included. Three programs over 16 passes
            // spend 14.4 s in it.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    }
    for (int c = 0; c < contenders.size(); ++c) {
        // --games applies to the games alone; a plain program gets its single idle run whatever
        // the number. With 0 no entry is made in `games`, which the printing functions allow for.
        for (int game = 0; game < (contenders[c].isGame ? games : 1); ++game) {
            err << contenders[c].name << ": " << (contenders[c].isGame ? "a whole game" : "idle") << Qt::endl;
            if (contenders[c].isGame) {
                // Each game starts with a restarted sound server, so that what an earlier game
                // left in it does not enter this game's figures.
                desktop.restartSoundServer();
                results.games[c] << playWholeGame(desktop, contenders[c].path);
            } else
                results.baselines[c] << measureBaseline(desktop, contenders[c].path);
        }
    }

    out << "## Tabulix beside plain Qt programs\n\nXvfb 1024x768 with openbox, a "
        << PulseServer::nameOf(sound) << " null sink; " << std::thread::hardware_concurrency()
        << " cores; rounds in an order drawn from seed " << seed << ".\n\n";
    for (const Contender& c : contenders)
        out << "- " << c.name << ": `" << c.path << "`\n";
    printStartUp(contenders, results);
    printMemory(contenders, results);
    printCpu(contenders, results);
    printGames(contenders, results);
    // An entry in `games` exists only once a run was appended, so back() has an element to return:
    // the last game played.
    for (const auto& [c, runs] : results.games)
        printMappings(contenders[c], runs.back().memory, results.baselines.at(0).back().memory);
    // The report is written out before the desktop is torn down at the end of the function.
    out.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Measures the game beside an empty Qt window and a plain-Qt look-alike "
                                     "of its start window.");
    parser.addHelpOption();
    parser.addOption({"rounds", "Start-up rounds (15).", "N", "15"});
    parser.addOption({"games", "Whole games played by each game, some minutes each (1).", "N", "1"});
    parser.addOption(
        {"sound-server", "The sound server: pulseaudio or pipewire (pulseaudio).", "NAME", "pulseaudio"});
    parser.addPositionalArgument(
        "game", "The game executables to compare (the build's own); silent:GAME has no sound server.",
        "[GAME...]");
    // Ends the program by itself on --help or on an unknown option, so below this line the options
    // are known to be well formed, though their values are not checked.
    parser.process(app);

    // The two plain programs must stay first and in this order: the ratios and the memory tables
    // address them as 1 and 0.
    QList<Contender> contenders{{"empty window", BENCH_EMPTY_EXECUTABLE},
                                {"look-alike", BENCH_LOOK_ALIKE_EXECUTABLE, false, true}};
    QStringList games = parser.positionalArguments();
    if (games.isEmpty())
        games << TABULIX_EXECUTABLE;
    for (qsizetype g = 0; g < games.size(); ++g) {
        // The prefix is not part of the file name, so it is taken off while the path is made
        // absolute and put back afterwards. Started in /work, silent:build/game becomes
        // silent:/work/build/game.
        const bool silent = games[g].startsWith(silentPrefix);
        const QString path =
            QFileInfo(silent ? games[g].mid(silentPrefix.size()) : games[g]).absoluteFilePath();
        // Games are numbered from 1 in the order given, so "game 1" is the contender with index 2.
        contenders << Contender{QStringLiteral("game %1").arg(g + 1), silent ? silentPrefix + path : path,
                                true, true};
    }
    // toInt() gives 0 for text that is not a number, so such a value means one round here and no
    // whole games on the next line. Negative numbers end the same way.
    const int rounds = std::max(1, parser.value("rounds").toInt());
    const int wholeGames = std::max(0, parser.value("games").toInt());
    try {
        // Any name other than "pipewire" selects PulseAudio.
        const auto sound = parser.value("sound-server") == "pipewire" ? PulseServer::Kind::PipeWire
                                                                      : PulseServer::Kind::PulseAudio;
        measure(contenders, rounds, wholeGames, sound);
    } catch (const std::exception& failure) {
        err << "bench: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
