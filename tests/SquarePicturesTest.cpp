// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Painting a square with the pieces on it, on arrival and on departure.
#include "RecordingBoard.h"

#include "rules/SquarePictures.h"

#include <QTest>

namespace {

// Tests call the painting functions on this game and then read back the board and the state. The
// board and the random source come before the game because members are initialised in the order
// they are declared, and the game is built from both.
struct Board {
    RecordingBoard board;
    FixedRandom random;
    Game game{board, random};
    // Fills the player slots from 1 upwards. Slots with no entry in the list keep what the game
    // gave them.
    Board(std::initializer_list<Player> players, int current)
    {
        int n = 1;
        for (const Player& p : players) {
            game.state.player(n++) = p;
            // Colour 0 marks an empty slot, which is left out of the count. Four entries on square
            // 0, two of them without colour, give an occupancy of 2.
            if (p.colour)
                ++game.state.occupancy[p.square];
        }
        game.state.currentPlayer = quint8(current);
    }
};

} // namespace

class SquarePicturesTest : public QObject {
    Q_OBJECT

private slots:
    void pictureOfTheFlags_data()
    {
        QTest::addColumn<QList<int>>("colours");
        QTest::addColumn<QString>("picture"); // empty: the square keeps its picture
        // Colours count from 1: red, yellow, green, blue, magenta. Pairs run in order of their
        // members: 1-2, 1-3, then 1-4, so red and blue is number 3.
        QTest::newRow("red and blue") << QList<int>{1, 4} << "pairs(3)";
        // The quads do not follow the ordering of the pairs: 2-3-4-5 is number 2 here, while
        // 1-3-4-5 below is number 5.
        QTest::newRow("yellow to magenta") << QList<int>{2, 3, 4, 5} << "quads(2)";
        QTest::newRow("no blue") << QList<int>{1, 2, 3, 5} << "quads(3)";
        QTest::newRow("no yellow") << QList<int>{1, 3, 4, 5} << "quads(5)";
        QTest::newRow("green blue magenta") << QList<int>{3, 4, 5} << "trios(10)";
        QTest::newRow("magenta alone") << QList<int>{5} << "singlePieces(5)";
        QTest::newRow("nothing flagged") << QList<int>{} << "";
        QTest::newRow("all five") << QList<int>{1, 2, 3, 4, 5} << "";
    }

    void pictureOfTheFlags()
    {
        QFETCH(QList<int>, colours);
        QFETCH(QString, picture);
        Board b({}, 1);
        // A known picture to start from, so that a call which paints nothing can be told from one
        // which paints.
        b.board.squares[9] = PiecePicture{PieceGroup::Single, 2};
        for (int c : colours)
            b.game.state.presenceOf(c) = true;
        paintSquare(b.game, 9);
        QCOMPARE(pictureName(*b.board.squares[9]),
                 picture.isEmpty() ? QStringLiteral("singlePieces(2)") : picture);
        // The flags must be down again even when no picture was painted, or they would leak into
        // the next square.
        QCOMPARE(b.game.state.presence, ColourFlags{});
    }

    // Every set of one to four colours has its own picture, and no two sets
    // share one.
    void everySetHasItsPicture()
    {
        QSet<QString> seen;
        // Bit c raises flag c, so mask 9 raises flags 0 and 3. Masks 0 and 31, no colour and all
        // five, are left out because they have no picture.
        for (int mask = 1; mask < 31; ++mask) {
            ColourFlags flags{};
            for (int c = 0; c < 5; ++c)
                flags[c] = mask & (1 << c);
            const auto picture = pictureOfColourSet(flags);
            QVERIFY(picture);
            seen.insert(pictureName(*picture));
        }
        // The set drops duplicates, so two colour sets sharing a picture would leave fewer than 30
        // names.
        QCOMPARE(seen.size(), 30);
    }

    void departure_data()
    {
        QTest::addColumn<int>("others"); // how many others stand with the mover
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("occupancy");
        QTest::newRow("red leaves green and blue") << 2 << "pairs(8)" << 2;
        QTest::newRow("red leaves green") << 1 << "singlePieces(3)" << 1;
    }

    void departure()
    {
        QFETCH(int, others);
        QFETCH(QString, picture);
        QFETCH(int, occupancy);
        // With one other player expected, blue stands on square 3 and must not show up in the
        // picture of square 20.
        Board b({{ColourTable::Blue, quint8(others == 2 ? 20 : 3), 0},
                 {ColourTable::Red, 20, 0},
                 {ColourTable::Green, 20, 0}},
                2);
        // Red, player 2, still has 20 as its square here, yet must be missing from both the
        // picture and the count: three pieces become two.
        paintDeparture(b.game);
        QCOMPARE(b.game.state.occupancy[20], occupancy);
        QCOMPARE(pictureName(*b.board.squares[20]), picture);
        QCOMPARE(b.game.state.presence, ColourFlags{});
    }

    void arrivalShowsEveryoneWhateverTheirNumbers_data()
    {
        QTest::addColumn<int>("moverNumber");
        QTest::newRow("yellow is player 1") << 1;
        QTest::newRow("yellow is player 4") << 4;
    }

    void arrivalShowsEveryoneWhateverTheirNumbers()
    {
        QFETCH(int, moverNumber);
        // The other player sits in slot 4 or slot 1, so it comes once after and once before the
        // mover in slot order.
        const int other = moverNumber == 1 ? 4 : 1;
        Board b({}, moverNumber);
        b.game.state.player(moverNumber) = {ColourTable::Yellow, 33, 0};
        b.game.state.player(other) = {ColourTable::Red, 33, 0};
        // Set by hand because the constructor was given no players. Arrival paints without
        // counting, so the 2 must still be there afterwards.
        b.game.state.occupancy[33] = 2;
        paintArrival(b.game);
        QCOMPARE(pictureName(*b.board.squares[33]), QStringLiteral("pairs(1)"));
        QCOMPARE(b.game.state.occupancy[33], 2);
    }

    // Empty slots stand on square 0 with no colour and add nothing.
    void emptySlotsOnTheStartSquareAddNothing()
    {
        Board b({{ColourTable::Magenta, 0, 0}, {ColourTable::Green, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 1);
        // Magenta leaves and green stays, so the count on square 0 goes from 2 to 1.
        paintDeparture(b.game);
        QCOMPARE(pictureName(*b.board.squares[0]), QStringLiteral("singlePieces(3)"));
        QCOMPARE(b.game.state.occupancy[0], 1);
    }
};

QTEST_GUILESS_MAIN(SquarePicturesTest)
#include "SquarePicturesTest.moc"
