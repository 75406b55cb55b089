// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The five colours, the colour of a tint, and the turn indicator.
#include "RecordingBoard.h"

#include "rules/Colours.h"

#include <QTest>

// Checks the mapping from a player's tint to a colour number, the board calls that announce a
// turn, and the values of a fresh game state. Qt Test runs each _data slot before the slot it is
// named after, then repeats that slot once per row. The turn test builds its own board, random
// source and game for each row, so no log carries over.
class ColoursTest : public QObject {
    Q_OBJECT

private slots:
    void colourOfTint_data()
    {
        // The u suffix on the literals matters: a streamed value's type must match its column's,
        // here quint32.
        QTest::addColumn<quint32>("tint");
        QTest::addColumn<int>("colour");
        QTest::newRow("red") << 0xFFC0C0u << 1;
        QTest::newRow("yellow") << 0xFFFF80u << 2;
        QTest::newRow("green") << 0xC0FFC0u << 3;
        QTest::newRow("blue is light cyan") << 0x80FFFFu << 4;
        QTest::newRow("magenta") << 0xFFC0FFu << 5;
        QTest::newRow("grey of an empty slot") << 0xE0E0E0u << 0;
        QTest::newRow("a swatch is not a tint") << 0xFF0000u << 0;
        QTest::newRow("light blue is not the blue tint") << 0xC0C0FFu << 0;
    }

    void colourOfTint()
    {
        QFETCH(quint32, tint);
        QFETCH(int, colour);
        QCOMPARE(int(ColourTable::colourOfTint(tint)), colour);
    }

    void showTurn_data()
    {
        QTest::addColumn<quint32>("tint");
        QTest::addColumn<QStringList>("log");
        // The indicator takes a different shade from the tint: 0x80FFFF gives #0000FF.
        QTest::newRow("blue player") << 0x80FFFFu
                                     << QStringList{"indicator #0000FF", "turn  Ana & <b>Bia</b>"};
        QTest::newRow("magenta player")
            << 0xFFC0FFu << QStringList{"indicator #FF00FF", "turn  Ana & <b>Bia</b>"};
        // Grey maps to colour 0, so no indicator line is expected.
        QTest::newRow("unmatched tint: only the caption")
            << 0xE0E0E0u << QStringList{"turn  Ana & <b>Bia</b>"};
    }

    // This slot hides the free function of the same name, hence the :: on the call.
    void showTurn()
    {
        QFETCH(quint32, tint);
        QFETCH(QStringList, log);
        RecordingBoard board;
        FixedRandom random;
        Game game(board, random);
        // The leading space and the markup must reach the caption unchanged.
        game.roster[3] = RosterSlot{QStringLiteral(" Ana & <b>Bia</b>"), tint};
        game.state.currentPlayer = 3;
        ::showTurn(game);
        // Comparing whole lists also fixes the order, indicator before caption, and rules out
        // extra entries.
        QCOMPARE(board.log, log);
    }

    void initialState()
    {
        const GameState state;
        QCOMPARE(int(state.rollFrame), 0);
        QCOMPARE(state.lastSquare, 81);
        QCOMPARE(int(state.firstFinisher), 0);
        QVERIFY(!state.rollEnabled);
        QCOMPARE(state.rollCountdown, 0);
        QCOMPARE(state.presence, ColourFlags{});
        // Players are numbered from 1, not 0.
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(int(state.player(n).colour), 0);
        for (int count : state.occupancy)
            QCOMPARE(count, 0);
    }
};

QTEST_GUILESS_MAIN(ColoursTest)
#include "ColoursTest.moc"
