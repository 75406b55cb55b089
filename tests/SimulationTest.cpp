// Many whole games with random rosters and random dice, played through the
// real setup, die and turn engine, with the game's invariants checked at
// every step of every walk.
#include "RecordingBoard.h"

#include "die/DieRoll.h"
#include "rules/GameSetup.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <random>

namespace {

class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(quint64 seed) : engine_(seed) {}
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    void reseedFromClock() override {} // a fixed seed keeps a failing game repeatable
private:
    std::mt19937_64 engine_;
};

// Returns what is wrong with the game and the board, or nothing.
QString brokenInvariant(const Game& game, const RecordingBoard& board)
{
    const GameState& s = game.state;
    std::array<int, 82> standing{};
    std::array<ColourFlags, 82> coloursOn{};
    QList<int> coloursInGame;
    for (int n = 1; n <= 4; ++n) {
        const Player& p = s.player(n);
        if (p.colour == 0) {
            if (p.square != 0 && p.square != s.lastSquare + 1)
                return QStringLiteral("player %1 without colour on square %2").arg(n).arg(p.square);
            continue;
        }
        if (p.colour > 5 || p.square > 81)
            return QStringLiteral("player %1 has colour %2 on square %3").arg(n).arg(p.colour).arg(p.square);
        if (coloursInGame.contains(p.colour))
            return QStringLiteral("colour %1 twice").arg(p.colour);
        coloursInGame << p.colour;
        ++standing[p.square];
        coloursOn[p.square][p.colour - 1] = true;
    }
    if (s.presence != ColourFlags{})
        return QStringLiteral("presence flags left set");
    for (int k = 0; k < 82; ++k) {
        if (s.occupancy[k] != standing[k])
            return QStringLiteral("occupancy of %1 is %2, %3 stand there").arg(k).arg(s.occupancy[k]).arg(standing[k]);
        // The square shows exactly the pieces on it, or nothing.
        const auto expected = standing[k] ? pictureOfColourSet(coloursOn[k]) : std::nullopt;
        if (board.squares[k] != expected)
            return QStringLiteral("square %1 shows the wrong picture").arg(k);
    }
    return {};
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
                                     ? RosterSlot{QStringLiteral("Jogador %1").arg(n), ColourTable::colour(colours[n - 1]).tint}
                                     : RosterSlot{QString(), ColourTable::emptySlotGrey};
            }
            INiCiaRJoGo(game);

            QString broken = brokenInvariant(game, board);
            board.onEvents = [&] {
                if (broken.isEmpty() && board.stepTimerOn)
                    broken = brokenInvariant(game, board);
            };
            int gameRolls = 0;
            while (game.state.rollEnabled && gameRolls < rollLimit && broken.isEmpty()) {
                ++gameRolls;
                dieKeyDown(game, ctrlKeyCode, 0);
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
