// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Many whole games with random rosters and random dice, played through the
// real setup, die and turn engine, with the game's invariants checked at
// every step of every walk.
#include "GameInvariants.h"
#include "RecordingBoard.h"

#include "rules/DieRoll.h"
#include "rules/GameSetup.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <random>

namespace {

class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(quint64 seed) : engine_(seed) { }
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    void reseedFromClock() override { } // a fixed seed keeps a failing game repeatable
private:
    std::mt19937_64 engine_;
};

// What is wrong with the game and the squares the board shows, or nothing.
QString brokenInvariant(const Game& game, const RecordingBoard& board)
{
    return brokenInvariant(game.state, [&](int square, const std::optional<PiecePicture>& expected) {
        return board.squares[square] == expected;
    });
}

} // namespace

class SimulationTest : public QObject {
    Q_OBJECT

private slots:
    void randomGamesKeepTheRulesAndEnd()
    {
        constexpr int games = 3000;
        constexpr int rollLimit = 20000; // far beyond any real game
        QElapsedTimer clock;
        clock.start();
        qint64 rolls = 0;
        std::mt19937_64 rosterChance(20031);

        for (int g = 0; g < games; ++g) {
            RecordingBoard board;
            SeededRandom random(quint64(g) * 7919u + 1u);
            Game game(board, random);
            board.game = &game;
            board.keepLog = false;

            // A random roster as the start window writes it: names in any of
            // the four slots, distinct colours.
            std::array<int, 5> colours = {1, 2, 3, 4, 5};
            std::shuffle(colours.begin(), colours.end(), rosterChance);
            int filled = 0;
            while (filled == 0)
                filled = int(rosterChance() % 16);
            for (int n = 1; n <= 4; ++n) {
                game.roster[n] = (filled & (1 << (n - 1)))
                    ? RosterSlot{QStringLiteral("Jogador %1").arg(n),
                                 ColourTable::colour(colours[n - 1]).tint}
                    : RosterSlot{QString(), ColourTable::emptySlotGrey};
            }
            setUpGame(game);

            QString broken = brokenInvariant(game, board);
            board.onEvents = [&] {
                if (broken.isEmpty() && board.stepTimerOn)
                    broken = brokenInvariant(game, board);
            };
            int gameRolls = 0;
            while (game.state.rollEnabled && gameRolls < rollLimit && broken.isEmpty()) {
                ++gameRolls;
                dieKeyDown(game, KeyCode::Ctrl, 0);
                while (board.dieTimerOn)
                    dieTimerTick(game);
                if (broken.isEmpty())
                    broken = brokenInvariant(game, board);
            }
            QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("game %1: %2").arg(g).arg(broken)));
            QVERIFY2(!game.state.anyoneInGame(), qPrintable(QStringLiteral("game %1 never ended").arg(g)));
            QVERIFY(game.state.firstFinisher >= 1);
            for (int n = 1; n <= 4; ++n) {
                const Player& p = game.state.player(n);
                QVERIFY(p.colour == 0);
                QCOMPARE(int(p.square), game.roster[n].name.isEmpty() ? 0 : 82);
            }
            rolls += gameRolls;
        }
        qInfo("%d games, %lld rolls, %lld ms", games, rolls, clock.elapsed());
    }
};

QTEST_GUILESS_MAIN(SimulationTest)
#include "SimulationTest.moc"
