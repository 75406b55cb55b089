// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Rolling the die: which keys roll, the tumbling frames and clicks, the
// settled face, and the turn played from the settling tick.
#include "RecordingBoard.h"

#include "rules/DieRoll.h"

#include <QTest>

namespace {

// Two players on the start square; player 1 to roll.
struct Roll {
    RecordingBoard board;
    FixedRandom random;
    // Declared after board and random because members are built in declaration order and this
    // initialiser passes both.
    Game game{board, random};
    // runDie raises this before it calls the tick, so a callback that runs inside a tick sees that
    // tick's own number, counted from 1.
    int ticks = 0;

    // Writes the state of a game in progress straight into the fields, so these tests do not
    // depend on the setup code.
    Roll()
    {
        // Ties the board to this very object: the board of a copied Roll would still point at the
        // first one's game.
        board.game = &game;
        for (int n = 1; n <= 2; ++n) {
            // Each player's colour equals the player's number, so the picture left behind when
            // player 1 walks off is "Image4(2)".
            game.state.player(n) = Player{quint8(n), 0, 0};
            game.roster[n] = RosterSlot{QStringLiteral("P%1").arg(n), ColourTable::colour(n).tint};
        }
        // Has to agree with the two players placed on square 0 above.
        game.state.occupancy[0] = 2;
        game.state.currentPlayer = 1;
        game.state.rollEnabled = true;
    }

    // Ticks the die timer for as long as it runs.
    void runDie()
    {
        // Calls the tick directly, with no real time passing. The loop ends only when a tick
        // switches the timer off; without a key-down before it, it does nothing.
        while (board.dieTimerOn) {
            ++ticks;
            dieTimerTick(game);
        }
    }

    QStringList dieCells() const
    {
        // Keeps what follows "die " in the log, in order: "die 5" becomes "5".
        QStringList cells;
        for (const QString& entry : board.log) {
            if (entry.startsWith(QLatin1String("die ")))
                cells << entry.mid(4);
        }
        return cells;
    }
};

// The draw that gives countdown n from a Ctrl key-down.
double countdownDraw(int n) { return (n - 5 + 0.5) / 20.0; }
// The draw that gives face f on the settling tick.
double faceDraw(int f) { return (f - 1 + 0.5) / 6.0; }

} // namespace

class DieRollTest : public QObject {
    Q_OBJECT

private slots:
    // The shift column is the mask of modifiers held: 1 in the row with Shift, 2 in the row with
    // Ctrl. Only the key itself decides, so a letter does not roll although Ctrl is down.
    void whichKeysRoll_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("shift");
        QTest::addColumn<bool>("rolls");
        QTest::newRow("Ctrl") << true << 17 << 0 << true;
        QTest::newRow("Ctrl with Shift held") << true << 17 << 1 << true;
        QTest::newRow("Shift") << true << 16 << 0 << false;
        QTest::newRow("a letter pressed with Ctrl held") << true << int('A') << 2 << false;
        QTest::newRow("Enter") << true << 13 << 0 << false;
        QTest::newRow("Ctrl while rolling is forbidden") << false << 17 << 0 << false;
    }

    void whichKeysRoll()
    {
        QFETCH(bool, enabled);
        QFETCH(int, key);
        QFETCH(int, shift);
        QFETCH(bool, rolls);
        Roll r;
        r.game.state.rollEnabled = enabled;
        // The highest countdown: 0.999 * 20 is 19.98, cut to 19, plus 5 gives 24. A refused key
        // leaves the countdown at 0, so the two results cannot be confused.
        r.random.numbers = {0.999};
        dieKeyDown(r.game, key, shift);
        QCOMPARE(r.board.dieTimerOn, rolls);
        QCOMPARE(r.game.state.rollCountdown, rolls ? 24 : 0);
    }

    void countdownsCoverFiveToTwentyFour_data()
    {
        // The rows sit on both sides of a step of 5 + int(draw * 20): 0.0499 gives 0.998 and stays
        // at 5, 0.05 gives 1 and moves on to 6.
        QTest::addColumn<double>("draw");
        QTest::addColumn<int>("countdown");
        QTest::newRow("0") << 0.0 << 5;
        QTest::newRow("just under 0.05") << 0.0499 << 5;
        QTest::newRow("0.05") << 0.05 << 6;
        QTest::newRow("just under 1") << 0.99999 << 24;
    }

    void countdownsCoverFiveToTwentyFour()
    {
        QFETCH(double, draw);
        QFETCH(int, countdown);
        Roll r;
        r.random.numbers = {draw};
        dieKeyDown(r.game, KeyCode::Ctrl, 0);
        QCOMPARE(r.game.state.rollCountdown, countdown);
    }

    void faces_data()
    {
        // The face is 1 + int(draw * 6): 0.1666 gives 0.9996 and so face 1, 0.5 gives 3 and so
        // face 4.
        QTest::addColumn<double>("draw");
        QTest::addColumn<int>("face");
        QTest::newRow("0 gives 1") << 0.0 << 1;
        QTest::newRow("just under a sixth gives 1") << 0.1666 << 1;
        QTest::newRow("a half gives 4") << 0.5 << 4;
        QTest::newRow("just under 1 gives 6") << 0.99999 << 6;
    }

    // The settling tick in its order; when the turn starts, the countdown is
    // 0, the timer off, rolling forbidden and the die shows face + 3.
    void faces()
    {
        QFETCH(double, draw);
        QFETCH(int, face);
        Roll r;
        r.random.numbers = {countdownDraw(5), draw};
        dieKeyDown(r.game, KeyCode::Ctrl, 0);
        bool checked = false;
        r.board.onEvents = [&] {
            if (r.game.state.moveAmount == 0 || checked)
                return;
            checked = true;
            QCOMPARE(r.game.state.rollCountdown, 0);
            QVERIFY(!r.board.dieTimerOn);
            QVERIFY(!r.game.state.rollEnabled);
            QCOMPARE(r.board.dieCell, std::optional<int>(face + 3));
            QCOMPARE(r.board.panelText, QString());
        };
        r.runDie();
        QVERIFY(checked);
        QCOMPARE(r.game.state.moveAmount, face);
        const int settle = int(r.board.log.indexOf(QStringLiteral("die %1").arg(face + 3)));
        QCOMPARE(r.board.log.mid(settle, 4),
                 (QStringList{QStringLiteral("die %1").arg(face + 3), "dieTimer off", "panel ", "events"}));
        // ...and then the turn: the piece leaves the start square.
        QCOMPARE(r.board.log.at(settle + 4), QStringLiteral("paint 0 singlePieces(2)"));
    }

    // Each click is told a tick ahead, for the board to place it with its
    // frame; the last frame's tick has no click after it to tell.
    void aCountdownOfFiveGivesFourFramesAndFourClicks()
    {
        const QString soon = QStringLiteral("soon dieClick tick");
        Roll r;
        r.random.numbers = {countdownDraw(5), faceDraw(2)};
        dieKeyDown(r.game, KeyCode::Ctrl, 0);
        r.runDie();
        QCOMPARE(r.ticks, 5);
        const QStringList beforeSettling = r.board.log.mid(0, int(r.board.log.indexOf("die 5")));
        QCOMPARE(beforeSettling,
                 (QStringList{"dieTimer on", soon, "die 1", "events", "sound dieClick", soon, "die 2",
                              "events", "sound dieClick", soon, "die 3", "events", "sound dieClick", soon,
                              "die 0", "events", "sound dieClick"}));
        QCOMPARE(r.random.reseeds, 5); // every tick reseeds before anything is drawn
    }

    // The frame is carried over between rolls: the first ends on frame 1, so the second begins
    // with 2, although the settled cell 4 was shown in between.
    void framesGoOnFromRollToRoll()
    {
        Roll r;
        r.random.numbers = {countdownDraw(6), faceDraw(1)}; // frames 1 2 3 0 1
        dieKeyDown(r.game, KeyCode::Ctrl, 0);
        r.runDie();
        QCOMPARE(r.dieCells(), (QStringList{"1", "2", "3", "0", "1", "4"}));
        // Leaves only the second roll for dieCells to read.
        r.board.log.clear();
        r.random.numbers = {countdownDraw(7), faceDraw(1)};
        // The first turn must have been played to its end, or the next key-down would be refused
        // and runDie would have nothing to tick.
        QVERIFY(r.game.state.rollEnabled);
        dieKeyDown(r.game, KeyCode::Ctrl, 0);
        r.runDie();
        QCOMPARE(r.dieCells(), (QStringList{"2", "3", "0", "1", "2", "3", "4"}));
    }

    // Ctrl held down: each repeat while the die tumbles draws a fresh
    // countdown and leaves the timer's rhythm alone.
    void aRenewedRollTumblesOn()
    {
        Roll r;
        r.random.numbers = {countdownDraw(5), countdownDraw(8), faceDraw(3)};
        dieKeyDown(r.game, KeyCode::Ctrl, 0);
        int renewals = 0;
        r.board.onEvents = [&] {
            if (r.ticks == 3 && renewals++ == 0)
                dieKeyDown(r.game, KeyCode::Ctrl, 0); // arrives while frame 3 is drawn
        };
        r.runDie();
        QCOMPARE(r.ticks, 3 + 8);
        QCOMPARE(r.board.log.count("dieTimer on"), 1);
        QCOMPARE(r.game.state.moveAmount, 3);
    }

    // Ctrl while the piece walks does nothing and is not remembered.
    void ctrlDuringAWalkIsIgnored()
    {
        Roll r;
        r.random.numbers = {countdownDraw(5), faceDraw(3), 0.0, 0.0};
        dieKeyDown(r.game, KeyCode::Ctrl, 0);
        r.board.onEvents = [&] {
            if (!r.game.state.rollEnabled)
                dieKeyDown(r.game, KeyCode::Ctrl, 0);
        };
        r.runDie();
        QCOMPARE(r.game.state.rollCountdown, 0);
        QVERIFY(!r.board.dieTimerOn);
        QCOMPARE(r.board.log.count("dieTimer on"), 1);
        QCOMPARE(r.random.numbers.size(), size_t(2)); // nothing drawn meanwhile
        QVERIFY(r.game.state.rollEnabled);
        QCOMPARE(int(r.game.state.currentPlayer), 2);
    }

    // Each value is the first word of the log entries of the operation that fails.
    void aFailingPictureOrSoundStillSettlesTheDie_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::newRow("die picture") << "die";
        QTest::newRow("click") << "sound";
        QTest::newRow("event processing") << "events";
        QTest::newRow("message panel") << "panel";
    }

    void aFailingPictureOrSoundStillSettlesTheDie()
    {
        QFETCH(QString, failing);
        Roll r;
        r.board.failing = failing;
        r.random.numbers = {countdownDraw(6), faceDraw(5)};
        dieKeyDown(r.game, KeyCode::Ctrl, 0);
        r.runDie();
        // The same tick count as an undisturbed countdown of 6: a failure neither shortens nor
        // prolongs the roll.
        QCOMPARE(r.ticks, 6);
        QCOMPARE(r.game.state.moveAmount, 5);
        // The walk is complete too: from square 0 by a throw of 5.
        QCOMPARE(int(r.game.state.player(1).square), 5);
        QVERIFY(r.game.state.rollEnabled);
    }
};

QTEST_GUILESS_MAIN(DieRollTest)
#include "DieRollTest.moc"
