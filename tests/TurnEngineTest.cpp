// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Playing a turn: the walk step by step, finishing, square effects, extra
// and missed turns, passing the turn, and the end of the game.
#include "RecordingBoard.h"

#include "rules/TurnEngine.h"

#include <QTest>

namespace {

const QString winnerWish = QStringLiteral("Parabéns, espero que você tenha gostado do jogo.");

// A game in progress: players given as (colour, square, balance), with the
// occupancy and the square pictures that follow from them.
struct Table {
    RecordingBoard board;
    FixedRandom random;
    Game game{board, random};

    Table(std::initializer_list<Player> players, int current = 1)
    {
        // The board points back at the game inside this table, so a table has to stay where it was
        // built: a copy's board would still point at the first one's game.
        board.game = &game;
        const QStringList names = {"Ana", "Bia", "Caio", "Duda"};
        int n = 1;
        for (const Player& p : players) {
            game.state.player(n) = p;
            // An empty slot, colour 0, gets no roster entry and is not counted on its square.
            if (p.colour != 0) {
                game.roster[n] = RosterSlot{names[n - 1], ColourTable::colour(p.colour).tint};
                ++game.state.occupancy[p.square];
            }
            ++n;
        }
        game.state.currentPlayer = quint8(current);
    }

    // The die settled on `face`: play the turn as the die would.
    void play(int face)
    {
        // Each call starts with an empty log, so a test that plays several turns sees the entries
        // of the latest one only.
        board.log.clear();
        game.state.moveAmount = face;
        // Rolling is off while a turn is played. A test that finds it on afterwards knows that the
        // turn put it back.
        game.state.rollEnabled = false;
        playTurn(game);
    }

    const Player& player(int n) const { return game.state.player(n); }
};

// Builds an entry as the recording board writes it, so expected logs read like the walk itself.
QString paint(int square, const char* picture)
{
    return QStringLiteral("paint %1 %2").arg(square).arg(QLatin1String(picture));
}

QString clear(int square) { return QStringLiteral("clear %1").arg(square); }
const QString click = QStringLiteral("sound stepClick");

} // namespace

// Tests that compare visible() with a whole list check the order as well as the contents, so an
// extra, missing or misplaced call fails. Others look at the first few entries or search for one,
// where the rest of the turn does not matter.
class TurnEngineTest : public QObject {
    Q_OBJECT

private slots:
    // Every step: leave (clear or repaint), click, paint the new square,
    // wait two ticks of the step timer.
    void aPlainWalk()
    {
        Table t({{ColourTable::Red, 11, 0}, {ColourTable::Blue, 0, 0}});
        t.play(3);
        // Red passes 12 and 13 and stops on 14. Only the square it stops on has an effect, and the
        // turn is announced after that effect, for Ana again because she has turns to spare.
        QCOMPARE(t.board.visible(),
                 (QStringList{clear(11), click, paint(12, "singlePieces(1)"), clear(12), click,
                              paint(13, "singlePieces(1)"), clear(13), click, paint(14, "singlePieces(1)"),
                              "panel Oba, compraste um LapTop ! Ganhe 3 jogadas para comemorar.",
                              "box Parabéns, ganhaste três jogadas.", "indicator #FF0000", "turn Ana"}));
        QCOMPARE(int(t.player(1).square), 14);
        QCOMPARE(int(t.player(1).turnBalance), 2); // three gained, one used at once
        QCOMPARE(int(t.game.state.currentPlayer), 1);
        QVERIFY(t.game.state.rollEnabled);
        // Three steps of two ticks each; nothing after the walk may wait on the step timer.
        QCOMPARE(t.board.waits, 3 * 2);
        QVERIFY(!t.board.stepTimerOn);
        QCOMPARE(t.game.state.occupancy[11], 0);
        QCOMPARE(t.game.state.occupancy[14], 1);
    }

    // Each step's click but a walk's first is told as the step before it
    // lands, for the board to place it with the step; a step that leaves the
    // board has no click to tell.
    void theNextStepsClickIsToldAhead_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("face");
        QTest::addColumn<QString>("clicksAndTold"); // c a click, t the next one told
        QTest::newRow("11 + 3") << 11 << 3 << "ctctc";
        // Three steps stay on the board, at 79, 80 and 81, and the fourth leaves it. That makes
        // three clicks, and the second and third of them are told ahead.
        QTest::newRow("78 + 5 finishes on the fourth step") << 78 << 5 << "ctctc";
        QTest::newRow("79 + 3 finishes on the third step") << 79 << 3 << "ctc";
        // The step to 81 clicks. The next one leaves the board, so nothing is told ahead.
        QTest::newRow("80 + 2 finishes on the second step") << 80 << 2 << "c";
    }

    void theNextStepsClickIsToldAhead()
    {
        QFETCH(int, from);
        QFETCH(int, face);
        QFETCH(QString, clicksAndTold);
        Table t({{ColourTable::Yellow, quint8(from), 0}, {ColourTable::Blue, 0, 0}});
        t.play(face);
        QString seen;
        // Reads the full log, because visible() leaves out the entries that tell a sound ahead.
        for (const QString& entry : t.board.log) {
            if (entry == click)
                seen += 'c';
            else if (entry == QLatin1String("soon stepClick step"))
                seen += 't';
        }
        QCOMPARE(seen, clicksAndTold);
    }

    void finishing_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("face");
        QTest::addColumn<QStringList>("log");
        // Passing 81 does not apply its effect; the finishing step neither
        // clicks nor paints.
        QTest::newRow("78 + 5 finishes on the fourth step")
            << 78 << 5
            << QStringList{clear(78),
                           click,
                           paint(79, "singlePieces(3)"),
                           clear(79),
                           click,
                           paint(80, "singlePieces(3)"),
                           clear(80),
                           click,
                           paint(81, "singlePieces(3)"),
                           clear(81),
                           "finish 3",
                           "sound fanfare",
                           "box O vencedor é: Ana\n" + winnerWish,
                           "indicator #0000FF",
                           "turn Bia"};
        QTest::newRow("79 + 3 finishes on the third step")
            << 79 << 3
            << QStringList{clear(79),
                           click,
                           paint(80, "singlePieces(3)"),
                           clear(80),
                           click,
                           paint(81, "singlePieces(3)"),
                           clear(81),
                           "finish 3",
                           "sound fanfare",
                           "box O vencedor é: Ana\n" + winnerWish,
                           "indicator #0000FF",
                           "turn Bia"};
    }

    void finishing()
    {
        QFETCH(int, from);
        QFETCH(int, face);
        QFETCH(QStringList, log);
        // Green is owed two turns on purpose: finishing must pass the turn to Bia all the same.
        Table t({{ColourTable::Green, quint8(from), 2}, {ColourTable::Blue, 0, 0}});
        t.play(face);
        QCOMPARE(t.board.visible(), log);
        // Square 82 together with colour 0 is how a finished player is kept, and colour 0 is what
        // takes it out of the game.
        QCOMPARE(int(t.player(1).square), 82);
        QCOMPARE(int(t.player(1).colour), 0);
        QCOMPARE(int(t.game.state.firstFinisher), 1);
        QCOMPARE(t.game.state.occupancy[81], 0);
        QCOMPARE(int(t.game.state.currentPlayer), 2); // extra turns owed are lost
    }

    void landingOn81GoesBackTo69()
    {
        Table t({{ColourTable::Red, 78, 0}, {ColourTable::Blue, 0, 0}});
        // Reaches 81 exactly, which counts as a stop there and not as finishing.
        t.play(3);
        QCOMPARE(int(t.player(1).square), 69);
        QCOMPARE(int(t.player(1).colour), 1);
        QVERIFY(t.board.visible().contains("box Pirataria é crime ! Volte doze casas."));
        // The way back is walked like any other: three clicks forward and twelve from 81 down to
        // 69.
        QCOMPARE(t.board.visible().count(click), 3 + 12);
        QCOMPARE(t.game.state.occupancy[69], 1);
        QCOMPARE(t.game.state.occupancy[81], 0);
        QVERIFY(!t.board.squares[81]);
        QCOMPARE(int(t.game.state.currentPlayer), 2);
    }

    void backToTheStartJoinsThoseStillThere()
    {
        Table t({{ColourTable::Red, 12, 0}, {ColourTable::Blue, 0, 0}, {ColourTable::Yellow, 0, 0}});
        // Square 15 sends red back to 0, where blue and yellow never left, so the count there ends
        // at 3.
        t.play(3);
        QCOMPARE(int(t.player(1).square), 0);
        QCOMPARE(t.game.state.occupancy[0], 3);
        QVERIFY(t.board.visible().contains("box Retorne ao início do jogo."));
        QVERIFY(t.board.visible().contains(paint(0, "trios(2)"))); // red, yellow, blue
        QCOMPARE(t.board.squares[0], (PiecePicture{PieceGroup::Trio, 2}));
        QCOMPARE(t.game.state.presence, ColourFlags{});
    }

    void sharingAndPartingASquare()
    {
        Table t({{ColourTable::Red, 6, 0}, {ColourTable::Magenta, 7, 0}}, 1);
        t.play(1); // red joins magenta on 7: 6 is a "lose one" square, 7 is plain
        // Only the leaving, the click and the painting matter here. What follows belongs to
        // passing the turn.
        QCOMPARE(t.board.visible().mid(0, 3), (QStringList{clear(6), click, paint(7, "pairs(4)")}));
        QCOMPARE(t.game.state.occupancy[7], 2);
        // Set by hand, so that the second half does not depend on whom the first one passed the
        // turn to.
        t.game.state.currentPlayer = 2;
        t.play(1); // magenta leaves: 7 shows red alone
        QCOMPARE(t.board.visible().mid(0, 3),
                 (QStringList{paint(7, "singlePieces(1)"), click, paint(8, "singlePieces(5)")}));
        QCOMPARE(t.game.state.occupancy[7], 1);
        QCOMPARE(t.board.squares[7], (PiecePicture{PieceGroup::Single, 1}));
    }

    void theSecondFinisherIsSilent()
    {
        Table t({{ColourTable::Red, 82, 0}, {ColourTable::Blue, 80, 0}, {ColourTable::Green, 5, 0}}, 2);
        // The table needs a colour to fill in the player's roster entry, so the colour is taken
        // away only now.
        t.game.state.player(1).colour = 0; // player 1 has finished already
        t.game.state.occupancy[82 - 1] = 0;
        t.game.state.firstFinisher = 1;
        t.play(4);
        // Blue steps to 81 and then off the board. The fanfare and the winner's box stay away
        // because there is a first finisher already, and the turn goes on to player 3.
        QCOMPARE(t.board.visible(),
                 (QStringList{clear(80), click, paint(81, "singlePieces(4)"), clear(81), "finish 4",
                              "indicator #00FF00", "turn Caio"}));
        QCOMPARE(int(t.game.state.firstFinisher), 1);
    }

    void aPlayerOwingFiveTurnsIsSkippedFiveTimes()
    {
        Table t({{ColourTable::Red, 2, 0}, {ColourTable::Blue, 2, -5}});
        for (int turn = 0; turn < 5; ++turn) {
            QCOMPARE(int(t.game.state.currentPlayer), 1);
            // Puts player 1 back on 2 before each turn, so that every turn is the same step to 3
            // and nothing but the passing changes the balance.
            t.game.state.player(1).square = 2; // 3 is plain
            t.game.state.occupancy = {};
            t.game.state.occupancy[2] = 2;
            t.play(1);
            // Each pass works off one owed turn: -5 becomes -4 after the first and 0 after the
            // fifth. Reaching 0 still counts as a skip, so player 2 plays only on the pass after
            // that.
            QCOMPARE(int(t.player(2).turnBalance), -4 + turn);
        }
        QCOMPARE(int(t.game.state.currentPlayer), 1);
        t.game.state.player(1).square = 2;
        t.play(1);
        QCOMPARE(int(t.game.state.currentPlayer), 2); // the sixth pass
    }

    void squareFourGivesFiveRollsInARow()
    {
        Table t({{ColourTable::Red, 0, 0}, {ColourTable::Blue, 0, 0}});
        t.play(4);
        // Five turns gained, one of them used at once for the roll that comes next.
        QCOMPARE(int(t.player(1).turnBalance), 4);
        const int plainFaces[] = {1, 2, 1, 3, 1}; // 5, 7, 8, 11, 12: no effects
        for (int face : plainFaces) {
            // The balance of 4 keeps player 1 on for the first four of these rolls to be followed
            // by another. After the fifth it is used up and the turn passes.
            QCOMPARE(int(t.game.state.currentPlayer), 1);
            t.play(face);
        }
        QCOMPARE(int(t.player(1).square), 12);
        QCOMPARE(int(t.game.state.currentPlayer), 2);
    }

    void aLonePlayerAlwaysPlaysAgain()
    {
        Table t({{ColourTable::Red, 40, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
        t.play(2); // 42: a virus, three turns lost
        QCOMPARE(int(t.game.state.currentPlayer), 1);
        QCOMPARE(int(t.player(1).turnBalance), 0); // worked off while cycling through the empty slots
        QVERIFY(t.game.state.rollEnabled);
    }

    void theLastFinisherEndsTheGame()
    {
        Table t({{ColourTable::Red, 82, 0}, {ColourTable::Blue, 81, 0}}, 2);
        t.game.state.player(1).colour = 0;
        t.game.state.firstFinisher = 1;
        // A text set beforehand shows whether the end of the game touches the indicator, which it
        // must not.
        t.board.indicatorText = QStringLiteral("Bia");
        t.play(6);
        // From 81 the very first step leaves the board, so there is no click. With nobody left
        // there is no next turn to announce, and rolling stays off.
        QCOMPARE(t.board.visible(), (QStringList{clear(81), "finish 4"}));
        QVERIFY(!t.game.state.rollEnabled);
        QVERIFY(!t.game.state.anyoneInGame());
        QCOMPARE(t.board.indicatorText, QStringLiteral("Bia"));
    }

    // A failing picture, sound, text or box is skipped; the turn goes on.
    void failingOperationsAreSkipped_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::newRow("pictures") << "paint";
        QTest::newRow("clearing") << "clear";
        QTest::newRow("sounds") << "sound";
        QTest::newRow("message panel") << "panel";
        QTest::newRow("message box") << "box";
        QTest::newRow("turn indicator") << "turn";
        QTest::newRow("finish cell") << "finish";
        QTest::newRow("event processing") << "events";
    }

    void failingOperationsAreSkipped()
    {
        QFETCH(QString, failing);
        Table t({{ColourTable::Red, 77, 0}, {ColourTable::Blue, 10, 0}});
        t.board.failing = failing;
        t.play(1); // 78 sends it back to 63; then to the blue player
        QCOMPARE(int(t.player(1).square), 63);
        t.play(6); // blue: 16, plain
        // Moves red close to the end by hand and rebuilds the occupancy to match: one piece on 80
        // and blue on 16, where its roll of 6 from 10 took it.
        t.game.state.player(1).square = 80;
        t.game.state.occupancy = {};
        t.game.state.occupancy[80] = 1;
        t.game.state.occupancy[16] = 1;
        // The finish has to go through as well while the same operation keeps failing: red leaves
        // the game, is noted as first, and blue is next.
        t.play(2);
        QCOMPARE(int(t.player(1).colour), 0);
        QCOMPARE(int(t.game.state.firstFinisher), 1);
        QCOMPARE(int(t.game.state.currentPlayer), 2);
        QVERIFY(t.game.state.rollEnabled);
        // Makes sure that the chosen operation really did fail throughout; if it had worked even
        // once, its name would be in the log.
        QVERIFY(!t.board.log.join('|').contains(failing + ' '));
    }

    void endingTheProgramStopsTheWalk()
    {
        Table t({{ColourTable::Red, 30, 0}, {ColourTable::Blue, 0, 0}});
        // The program starts closing after two waits, which is the length of one step. Of the five
        // steps rolled, only the one to 31 is therefore taken.
        t.board.onEvents = [&] { t.board.isClosing = t.board.waits >= 2; };
        t.play(5);
        QCOMPARE(int(t.player(1).square), 31);
        // A walk cut short does not finish its turn: rolling stays off, the turn stays with player
        // 1, and no effect of a square is shown.
        QVERIFY(!t.game.state.rollEnabled);
        QCOMPARE(int(t.game.state.currentPlayer), 1);
        QVERIFY(!t.board.log.join('|').contains("box"));
    }

    void theStepTimerEndsAStepOnItsSecondTick()
    {
        Table t({{ColourTable::Red, 0, 0}});
        // The first tick only arms the step and leaves no trace in the log. The second one marks
        // it done, disarms it for the next step and switches the timer off.
        stepTimerTick(t.game);
        QVERIFY(t.game.state.stepArmed);
        QVERIFY(!t.game.state.stepDone);
        QVERIFY(t.board.log.isEmpty());
        stepTimerTick(t.game);
        QVERIFY(!t.game.state.stepArmed);
        QVERIFY(t.game.state.stepDone);
        QCOMPARE(t.board.log, QStringList{"stepTimer off"});
    }
};

QTEST_GUILESS_MAIN(TurnEngineTest)
#include "TurnEngineTest.moc"
