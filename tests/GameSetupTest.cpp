// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Setting the game up from the roster the start window wrote.
#include "RecordingBoard.h"

#include "rules/GameSetup.h"

#include <QTest>

namespace {

// Fills a four-slot roster, runs setUpGame on it in the constructor and leaves the game and the
// recording board for the test to inspect. The colour reaches the roster only as a tint, so the
// colour numbers the tests read back from the players are the set-up's own work.
struct Setup {
    RecordingBoard board;
    FixedRandom random;
    // Must stay below `board` and `random`: members are built in the order they are declared, and
    // this one is built from both.
    Game game{board, random};

    // `colours` for slots 1..4; an empty name for a slot marked 0.
    explicit Setup(const std::array<quint8, 4>& colours, double draw = 0.0,
                   const QString& failing = QString())
    {
        // The board gets the address of this object's own member, so a Setup has to stay where it
        // was built.
        board.game = &game;
        // Set before setUpGame runs, or the failure would come too late to touch the set-up.
        board.failing = failing;
        // A single draw is queued: the one that picks the first player.
        random.numbers = {draw};
        const QStringList names = {" Ana ", "Bia", "Caio", "Duda"};
        for (int n = 1; n <= 4; ++n) {
            const quint8 c = colours[n - 1];
            game.roster[n] = c ? RosterSlot{names[n - 1], ColourTable::colour(c).tint}
                               : RosterSlot{QString(), ColourTable::emptySlotGrey};
        }
        setUpGame(game);
    }
};

} // namespace

class GameSetupTest : public QObject {
    Q_OBJECT

private slots:
    // Every combination of empty and filled slots compacts stably.
    void compaction_data()
    {
        QTest::addColumn<int>("filled"); // bit n - 1 set: slot n holds a name
        // Slot 1 is the lowest bit and the first digit of the row's name: 5 fills slots 1 and 3
        // and is called "slots 1010".
        for (int filled = 0; filled < 16; ++filled)
            QTest::addRow("slots %d%d%d%d", filled & 1, (filled >> 1) & 1, (filled >> 2) & 1,
                          (filled >> 3) & 1)
                << filled;
    }

    void compaction()
    {
        QFETCH(int, filled);
        const std::array<quint8, 4> colours = {5, 2, 4, 1}; // one per slot, all distinct
        std::array<quint8, 4> given{};
        QStringList expectedNames;
        QList<quint8> expectedColours;
        const QStringList names = {" Ana ", "Bia", "Caio", "Duda"};
        for (int n = 0; n < 4; ++n) {
            // Expectations are gathered in slot order, which is what makes the check one of
            // stability: 10 fills slots 2 and 4, so Bia with colour 2 must become player 1 and
            // Duda with colour 1 player 2. The spaces in " Ana " must survive too.
            if (filled & (1 << n)) {
                given[n] = colours[n];
                expectedNames << names[n];
                expectedColours << colours[n];
            }
        }
        Setup s(given);
        const int count = int(expectedNames.size());
        for (int n = 1; n <= 4; ++n) {
            // Slots past the last player must end up blank, even those that held a name before the
            // roster closed up.
            const bool player = n <= count;
            QCOMPARE(s.game.roster[n].name, player ? expectedNames[n - 1] : QString());
            QCOMPARE(int(s.game.state.player(n).colour), player ? int(expectedColours[n - 1]) : 0);
            if (!player)
                QCOMPARE(s.game.roster[n].tint, ColourTable::emptySlotGrey);
            QCOMPARE(int(s.game.state.player(n).square), 0);
            QCOMPARE(int(s.game.state.player(n).turnBalance), 0);
        }
        QCOMPARE(s.game.state.occupancy[0], count);
        // One player is drawn as a single piece; only from two on is the holder for the piece sets
        // created.
        QCOMPARE(s.board.pieceHolderCreated, count >= 2);
        QCOMPARE(s.game.state.rollEnabled, count >= 1); // an empty roster is never handed over
        // Stays empty although the players already stand on the start square; only `occupancy`
        // counts them there.
        QCOMPARE(s.game.state.presence, ColourFlags{});
        QCOMPARE(int(s.game.state.firstFinisher), 0);
        for (int square = 1; square < 82; ++square)
            QCOMPARE(s.game.state.occupancy[square], 0);
    }

    void theStartSquare_data()
    {
        QTest::addColumn<QList<int>>("colours");
        QTest::addColumn<QString>("picture");
        QTest::newRow("one player") << QList<int>{0, 0, 3, 0} << "singlePieces(3)";
        // The picture follows from the set of colours, not from their slots: 4 and 1 give pairs(3)
        // here, and again from slots 2 and 4 in theSetupInOrder.
        QTest::newRow("blue and red") << QList<int>{4, 1, 0, 0} << "pairs(3)";
        QTest::newRow("three, slot 2 empty") << QList<int>{2, 0, 5, 1} << "trios(3)";
        QTest::newRow("four without green") << QList<int>{5, 4, 2, 1} << "quads(4)";
        QTest::newRow("four without magenta") << QList<int>{4, 3, 2, 1} << "quads(1)";
    }

    void theStartSquare()
    {
        QFETCH(QList<int>, colours);
        QFETCH(QString, picture);
        Setup s({quint8(colours[0]), quint8(colours[1]), quint8(colours[2]), quint8(colours[3])});
        // Ends the test here if nothing was painted, before the next line dereferences the
        // picture.
        QVERIFY(s.board.squares[0]);
        QCOMPARE(pictureName(*s.board.squares[0]), picture);
    }

    void theFirstPlayer_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<double>("draw");
        QTest::addColumn<int>("first");
        QTest::newRow("1 player, low") << 1 << 0.0 << 1;
        QTest::newRow("1 player, high") << 1 << 0.999999 << 1;
        QTest::newRow("3 players, 0") << 3 << 0.0 << 1;
        // The first player is the whole part of draw times players, plus 1: 0.3333 * 3 = 0.9999
        // gives 1, 0.5 * 3 = 1.5 gives 2.
        QTest::newRow("3 players, just under a third") << 3 << 0.3333 << 1;
        QTest::newRow("3 players, a half") << 3 << 0.5 << 2;
        QTest::newRow("3 players, just under 1") << 3 << 0.999999 << 3;
        QTest::newRow("4 players, 0.75") << 4 << 0.75 << 4;
    }

    void theFirstPlayer()
    {
        QFETCH(int, players);
        QFETCH(double, draw);
        QFETCH(int, first);
        std::array<quint8, 4> colours{};
        // Slots fill from 1 without gaps and slot n gets colour n, so `first` serves below as
        // player, roster slot and colour number alike.
        for (int n = 0; n < players; ++n)
            colours[n] = quint8(n + 1);
        Setup s(colours, draw);
        QCOMPARE(int(s.game.state.currentPlayer), first);
        // The turn indicator shows the first player on its indicator colour.
        QCOMPARE(s.board.indicatorText, s.game.roster[first].name);
        QCOMPARE(s.board.indicatorColour, std::optional<Rgb>(ColourTable::colour(first).indicator));
    }

    // The order of the setup's visible steps.
    void theSetupInOrder()
    {
        // The two names close up to players 1 (Caio's slot is empty, so Bia, blue) and 2 (Duda,
        // red); 0.9 * 2 = 1.8 picks player 2, hence Duda on red.
        Setup s({0, 4, 0, 1}, 0.9);
        QCOMPARE(s.board.log,
                 (QStringList{"indicator #FF0000", "turn Duda", "pieceSetHolder", "paint 0 pairs(3)"}));
    }

    // A failing picture, text or picture holder is skipped: the game is set
    // up all the same.
    void aFailingOperationStillSetsTheGameUp_data()
    {
        // Each value is the word that starts the operation's entry in the board's log, which the
        // last check of the test relies on.
        QTest::addColumn<QString>("failing");
        QTest::newRow("turn indicator colour") << "indicator";
        QTest::newRow("turn indicator") << "turn";
        QTest::newRow("piece-set holder") << "pieceSetHolder";
        QTest::newRow("start square") << "paint";
    }

    void aFailingOperationStillSetsTheGameUp()
    {
        QFETCH(QString, failing);
        Setup s({0, 4, 0, 1}, 0.9, failing);
        QCOMPARE(int(s.game.state.currentPlayer), 2);
        QCOMPARE(int(s.game.state.player(1).colour), int(ColourTable::Blue));
        QCOMPARE(int(s.game.state.player(2).colour), int(ColourTable::Red));
        QCOMPARE(s.game.state.occupancy[0], 2);
        QCOMPARE(s.game.state.presence, ColourFlags{});
        QVERIFY(s.game.state.rollEnabled);
        // Shows that the failure really struck: the operation left no entry, while the state above
        // came out as in an undisturbed set-up.
        QVERIFY(!s.board.log.join('|').contains(failing));
    }
};

// Runs without a GUI application, since the recording board stands in for the window.
QTEST_GUILESS_MAIN(GameSetupTest)
#include "GameSetupTest.moc"
