// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A fault inside a turn, planted: a finish check that lets the piece walk
// past the last square, so the turn reads beyond the track. A player's
// build undoes the roll and plays on; a developer's build stops with the
// fault's message (tried in a child process, which it ends).
#include "RecordingBoard.h"

#include "rules/DieRoll.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <sys/resource.h>

namespace {

const char* const stopArgument = "--stop-on-a-planted-fault";

// Ana on square 80 and Beto on the start square; Ana rolls a 3, and the
// finish check has been planted wrong, so her walk reads square 82.
struct PlantedFault {
    RecordingBoard board;
    FixedRandom random;
    Game game{board, random};

    explicit PlantedFault(qint16 anasTurnBalance = 0)
    {
        board.game = &game;
        GameState& state = game.state;
        state.player(1) = Player{1, 80, anasTurnBalance};
        state.player(2) = Player{3, 0, 0};
        game.roster[1] = RosterSlot{QStringLiteral("Ana"), ColourTable::colour(1).tint};
        game.roster[2] = RosterSlot{QStringLiteral("Beto"), ColourTable::colour(3).tint};
        state.occupancy[80] = 1;
        state.occupancy[0] = 1;
        state.currentPlayer = 1;
        state.lastSquare = 90; // the planted fault
        settleNext(3);
    }

    // The die's next tick settles `face`.
    void settleNext(int face)
    {
        game.state.rollCountdown = 1;
        random.numbers = {(face - 1 + 0.5) / 6.0};
        board.dieTimerOn = true;
    }

    void settleTheDie(FaultPolicy policy)
    {
        game.onFault = policy;
        dieTimerTick(game);
    }
};

// The child's whole life: the planted fault under a developer's build.
int stopOnAPlantedFault()
{
    PlantedFault fault;
    fault.settleTheDie(FaultPolicy::Stop);
    return 0; // never reached while the fault stops the program
}

} // namespace

class TurnFaultTest : public QObject {
    Q_OBJECT

private slots:
    // The roll is undone: Ana back on 80, the squares painted from there,
    // and the turn handed on as after any roll.
    void aPlayersBuildUndoesTheRollAndPlaysOn_data()
    {
        QTest::addColumn<int>("anasTurnBalance");
        QTest::addColumn<int>("nextPlayer");
        QTest::addColumn<int>("anasBalanceAfter");
        QTest::newRow("the turn passes to Beto") << 0 << 2 << 0;
        QTest::newRow("Ana's extra turn is used") << 2 << 1 << 1;
    }

    void aPlayersBuildUndoesTheRollAndPlaysOn()
    {
        QFETCH(int, anasTurnBalance);
        QFETCH(int, nextPlayer);
        QFETCH(int, anasBalanceAfter);
        PlantedFault fault{qint16(anasTurnBalance)};
        QTest::ignoreMessage(
            QtCriticalMsg,
            QRegularExpression(QStringLiteral("^Tabulix: a fault in the rules during a turn "
                                              "\\(.+\\): the roll is undone and the game plays on$")));
        fault.settleTheDie(FaultPolicy::PlayOn);

        const GameState& state = fault.game.state;
        QCOMPARE(int(state.player(1).square), 80);
        QCOMPARE(int(state.player(1).turnBalance), anasBalanceAfter);
        QCOMPARE(int(state.currentPlayer), nextPlayer);
        QVERIFY(state.rollEnabled);
        QVERIFY(!fault.board.stepTimerOn);
        QCOMPARE(state.occupancy[80], 1);
        QCOMPARE(state.occupancy[81], 0);
        QCOMPARE(state.occupancy[0], 1);
        QVERIFY(std::none_of(state.presence.begin(), state.presence.end(), [](bool flag) { return flag; }));
        QCOMPARE(pictureName(*fault.board.squares[80]), QStringLiteral("singlePieces(1)"));
        QCOMPARE(pictureName(*fault.board.squares[0]), QStringLiteral("singlePieces(3)"));
        QVERIFY(!fault.board.squares[81]);
        QCOMPARE(fault.board.indicatorText, fault.game.roster[nextPlayer].name);
    }

    // The next roll after the fault is an ordinary one.
    void theGameGoesOnAfterTheFault()
    {
        PlantedFault fault;
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("fault in the rules")));
        fault.settleTheDie(FaultPolicy::PlayOn);
        fault.game.state.lastSquare = 81; // mended
        fault.settleNext(5);
        dieTimerTick(fault.game);
        QCOMPARE(int(fault.game.state.player(2).square), 5);
        QCOMPARE(int(fault.game.state.currentPlayer), 1);
        QVERIFY(fault.game.state.rollEnabled);
    }

    void aDevelopersBuildStopsWithTheFaultsMessage()
    {
        QProcess child;
        // The abort is expected: no core file for it.
        child.setChildProcessModifier([] {
            const rlimit none{0, 0};
            setrlimit(RLIMIT_CORE, &none);
        });
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(stopArgument)});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QString said = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("Tabulix: a fault in the rules during a turn: ")),
                 qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("array::at")), qPrintable(said));
    }
};

int main(int argc, char** argv)
{
    if (argc == 2 && qstrcmp(argv[1], stopArgument) == 0)
        return stopOnAPlantedFault();
    QCoreApplication app(argc, argv);
    TurnFaultTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TurnFaultTest.moc"
