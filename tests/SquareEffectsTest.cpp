// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The effect of every square of the track: what it does to the current
// player, what the message panel says and what the message box says.
#include "RecordingBoard.h"

#include "rules/SquareEffects.h"

#include <QTest>

// Runs each square from 0 to 82 through applySquareEffect on a freshly built game and compares the
// resulting state, panel text and board log with a hand-written table. Further tests query
// effectOf directly, for the number of special squares, the ends of the range and the landing
// squares of the moves, or check that balances add up and stay with the current player. The tests
// share no state: whatever a test changes lives in its own local Fixture, so they can run in any
// order.
class SquareEffectsTest : public QObject {
    Q_OBJECT

    // Player 1 is playing, owes nothing, and has just walked a 4.
    struct Fixture {
        // Members are initialised in declaration order, and game is constructed from board and
        // random, so both have to be declared before it.
        RecordingBoard board;
        FixedRandom random;
        // Game and board refer to each other, so a Fixture should be used where it was built. In a
        // copy, board.game would still point at the game of the original.
        Game game{board, random};
        // The balance is the number of turns already gained (positive) or lost (negative) before
        // the square takes effect. It defaults to 0, so the final balance then equals the change
        // made by the square.
        Fixture(qint16 balance = 0)
        {
            // The board is constructed before the game exists, so its pointer back can only be set
            // here, once both are alive.
            board.game = &game;
            game.state.currentPlayer = 1;
            game.state.player(1) = Player{ColourTable::Red, 0, balance};
            // The 4 doubles as a marker: a square that orders no move must leave it untouched,
            // which is why rows with moveAgain false expect 4.
            game.state.moveAmount = 4;
            game.state.moveAgain = true; // every square must clear it first
            // A non-empty text makes an untouched panel visible. If a plain square cleared or
            // rewrote the panel, the comparison with this text would fail. The set-up must add
            // nothing to the board's log, since plain squares expect it to be empty.
            board.panelText = QStringLiteral("the previous story");
        }
    };

private slots:
    // Qt Test calls this before everySquare and then runs everySquare once for each row. The link
    // is the name plus the _data suffix, so the two have to be renamed together. The expected
    // values are spelled out rather than read from effectOf, so that a changed rule shows up as a
    // failing row.
    void everySquare_data()
    {
        // Values are streamed into a row in the order of these columns, and their types must match
        // both the column type and the QFETCH in everySquare.
        QTest::addColumn<int>("square");
        QTest::addColumn<int>("balanceChange");
        QTest::addColumn<bool>("moveAgain");
        // The amount left in the game state after the effect: negative walks back, and 4 on a row
        // without a further move means the fixture's value was kept.
        QTest::addColumn<int>("moveAmount");
        QTest::addColumn<QString>("story");   // null: the panel keeps its text
        QTest::addColumn<QString>("verdict"); // null: no box
        // The pattern of a plain square: no change of balance, moveAgain cleared, the walked 4
        // kept and neither text shown. The number in the row name lets a failure name its square.
        QTest::addRow("square %d", 0) << 0 << 0 << false << 4 << QString() << QString();
        // Squares 37 and 53 expect exactly the same effect and texts, so a change of wording has
        // to be made in all three rows.
        QTest::addRow("square %d", 1)
            << 1 << 1 << false << 4 << QStringLiteral("Um upgrade em seu hardware ! Ótimo, ganhe 1 jogada.")
            << QStringLiteral("Parabéns, ganhaste uma jogada.");
        QTest::addRow("square %d", 2) << 2 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 3) << 3 << 0 << false << 4 << QString() << QString();
        // Texts are compared character for character, so the line break and the space before the
        // exclamation mark are part of the expectation.
        QTest::addRow("square %d", 4)
            << 4 << 5 << false << 4 << QStringLiteral("EXTRA BÔNUS\nGanhou 5 jogadas !")
            << QStringLiteral("Parabéns, ganhaste cinco jogada.");
        QTest::addRow("square %d", 5) << 5 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 6)
            << 6 << -1 << false << 4
            << QStringLiteral("Perca uma jogada para fazer a tranferência de arquivos.")
            << QStringLiteral("Pêsames, perdeste uma jogada.");
        QTest::addRow("square %d", 7) << 7 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 8) << 8 << 0 << false << 4 << QString() << QString();
        // A move square is checked by the order it leaves in the state, moveAgain set and the new
        // amount, not by a changed position. Here 9 replaces the walked 4, which leads on to
        // square 18.
        QTest::addRow("square %d", 9)
            << 9 << 0 << true << 9 << QStringLiteral("Oba, você adquiriu um modem, por isso ande 9 casas.")
            << QStringLiteral("És um felizardo, avance nove casas");
        // A move back has a negative amount: 10 - 5 leads to square 5.
        QTest::addRow("square %d", 10)
            << 10 << 0 << true << -5 << QStringLiteral("Ainda usando o DOS?\nVolte 5 casas.")
            << QStringLiteral("Assim não dá, volte cinco casas.");
        QTest::addRow("square %d", 11) << 11 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 12) << 12 << 0 << false << 4 << QString() << QString();
        // The loss is the same as on square 6, but the box is worded differently, so its text
        // can't be derived from the amount alone.
        QTest::addRow("square %d", 13)
            << 13 << -1 << false << 4
            << QStringLiteral("Os disquetes de 1.44 sempre dão problema. Perca 1 jogada.")
            << QStringLiteral("Pêsames, perdeu uma jogada.");
        QTest::addRow("square %d", 14)
            << 14 << 3 << false << 4
            << QStringLiteral("Oba, compraste um LapTop ! Ganhe 3 jogadas para comemorar.")
            << QStringLiteral("Parabéns, ganhaste três jogadas.");
        // The move back equals the square's own number, so it ends exactly on 0. One step more
        // would leave the track.
        QTest::addRow("square %d", 15)
            << 15 << 0 << true << -15 << QStringLiteral("Você entrou na saída ? Então volte ao início.")
            << QStringLiteral("Retorne ao início do jogo.");
        QTest::addRow("square %d", 16) << 16 << 0 << false << 4 << QString() << QString();
        // Walks the die again, so the amount stays at the 4 already walked while moveAgain is set.
        // There is no box text, and everySquare expects a beep in its place. Square 67 works the
        // same way.
        QTest::addRow("square %d", 17)
            << 17 << 0 << true << 4
            << QStringLiteral("Ei, se você tem sorte ande novamente o número do dado.") << QString();
        QTest::addRow("square %d", 18) << 18 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 19) << 19 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 20) << 20 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 21) << 21 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 22) << 22 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 23)
            << 23 << -5 << false << 4
            << QStringLiteral("Seu computador travou. Perca 5 jogadas para reinicializá-lo.")
            << QStringLiteral("Pêsames, perdeste cinco jogadas.");
        QTest::addRow("square %d", 24) << 24 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 25)
            << 25 << 0 << true << -3 << QStringLiteral("Aqui não é permitido parar, volte três casas !")
            << QStringLiteral("Retorne três casas.");
        QTest::addRow("square %d", 26)
            << 26 << 0 << true << 6
            << QStringLiteral("Isso é que é linguagem de programação. Avance 6 casas.")
            << QStringLiteral("Avance seis casas");
        QTest::addRow("square %d", 27)
            << 27 << 2 << false << 4
            << QStringLiteral("Bom, você tem discos de recuperação e backup e ganhou 2 jogadas.")
            << QStringLiteral("Parabéns, ganhaste duas jogadas.");
        QTest::addRow("square %d", 28)
            << 28 << 1 << false << 4
            << QStringLiteral("Você organizou bem seu computador, isso lhe dá uma jogada !")
            << QStringLiteral("Parabéns, ganhaste uma jogada.");
        QTest::addRow("square %d", 29)
            << 29 << 0 << true << -10
            << QStringLiteral("Seu disquete está cheio de problemas, volte 10 casas para pegar outro.")
            << QStringLiteral("Assim não dá, volte dez casas.");
        QTest::addRow("square %d", 30)
            << 30 << -1 << false << 4 << QStringLiteral("Você errou ao cair aqui, perca uma jogada.")
            << QStringLiteral("Pêsames, perdeste uma jogada.");
        QTest::addRow("square %d", 31) << 31 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 32) << 32 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 33) << 33 << 0 << false << 4 << QString() << QString();
        // Leads to 34 - 12 = 22. Squares 43 and 81 use the same amount and texts, leading to 31
        // and 69.
        QTest::addRow("square %d", 34)
            << 34 << 0 << true << -12
            << QStringLiteral("Você está pirateando softwares ? Volte doze casas e registre-os já !")
            << QStringLiteral("Pirataria é crime ! Volte doze casas.");
        QTest::addRow("square %d", 35) << 35 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 36) << 36 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 37)
            << 37 << 1 << false << 4 << QStringLiteral("Um upgrade em seu hardware ! Ótimo, ganhe 1 jogada.")
            << QStringLiteral("Parabéns, ganhaste uma jogada.");
        QTest::addRow("square %d", 38) << 38 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 39)
            << 39 << -4 << false << 4
            << QStringLiteral("Oh não, bugs em seu computador. Perca 4 jogadas para arrumá-lo.")
            << QStringLiteral("Pêsames, perdeste quatro jogadas.");
        QTest::addRow("square %d", 40) << 40 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 41)
            << 41 << 3 << false << 4
            << QStringLiteral("Seu computador está funcionando muito bem. Isso lhe dá mais 3 jogadas.")
            << QStringLiteral("Parabéns, ganhaste três jogadas.");
        QTest::addRow("square %d", 42)
            << 42 << -3 << false << 4
            << QStringLiteral("Seu computador tem vírus. Perca três jogadas para desinfectá-lo.")
            << QStringLiteral("Pêsames, perdeste três jogadas.");
        QTest::addRow("square %d", 43)
            << 43 << 0 << true << -12
            << QStringLiteral("Você está pirateando softwares ? Volte doze casas e registre-os já !")
            << QStringLiteral("Pirataria é crime ! Volte doze casas.");
        QTest::addRow("square %d", 44)
            << 44 << -2 << false << 4
            << QStringLiteral("É melhor fazer um backup de seus arquivos. Perca duas jogadas para isso.")
            << QStringLiteral("Pêsames, perdeste duas jogadas.");
        // The compiler joins the two adjacent literals into one string, so the space that ends the
        // first piece is needed between the words.
        QTest::addRow("square %d", 45)
            << 45 << -2 << false << 4
            << QStringLiteral("Seu sistema operacional não está funcionando corretamente. Perca duas jogadas "
                              "para normalizá-lo.")
            << QStringLiteral("Pêsames, perdeste duas jogadas.");
        // This 4 is the square's own amount and only happens to equal the walked 4. The box text
        // is what sets the row apart from squares 17 and 67, which repeat the die.
        QTest::addRow("square %d", 46)
            << 46 << 0 << true << 4
            << QStringLiteral("Usando compressão de arquivos você economiza muito, por isso avance 4 casas.")
            << QStringLiteral("Avance quatro casas.");
        QTest::addRow("square %d", 47) << 47 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 48) << 48 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 49)
            << 49 << -1 << false << 4
            << QStringLiteral("Perca uma jogada para fazer a tranferência de arquivos.")
            << QStringLiteral("Pêsames, perdeste uma jogada.");
        QTest::addRow("square %d", 50) << 50 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 51)
            << 51 << 0 << true << 3 << QStringLiteral("Seu CDROM é bem rápido e permiti-lhe avançar 3 casas.")
            << QStringLiteral("Avance três casas.");
        QTest::addRow("square %d", 52)
            << 52 << -4 << false << 4
            << QStringLiteral("Oh não, bugs em seu computador. Perca 4 jogadas para arrumá-lo.")
            << QStringLiteral("Pêsames, perdeste quatro jogadas.");
        QTest::addRow("square %d", 53)
            << 53 << 1 << false << 4 << QStringLiteral("Um upgrade em seu hardware ! Ótimo, ganhe 1 jogada.")
            << QStringLiteral("Parabéns, ganhaste uma jogada.");
        QTest::addRow("square %d", 54) << 54 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 55) << 55 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 56)
            << 56 << 3 << false << 4
            << QStringLiteral("Seu computador está funcionando muito bem. Isso lhe dá mais 3 jogadas.")
            << QStringLiteral("Parabéns, ganhaste três jogadas.");
        QTest::addRow("square %d", 57)
            << 57 << 0 << true << 6
            << QStringLiteral("Isso é que é linguagem de programação. Avance 6 casas.")
            << QStringLiteral("Avance seis casas");
        QTest::addRow("square %d", 58)
            << 58 << 1 << false << 4 << QStringLiteral("Você acertou ao cair aqui ! Ganhe uma jogada.")
            << QStringLiteral("Parabéns, ganhaste uma jogada.");
        QTest::addRow("square %d", 59) << 59 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 60)
            << 60 << 0 << true << -5 << QStringLiteral("Ainda usando o DOS?\nVolte 5 casas.")
            << QStringLiteral("Assim não dá, volte cinco casas.");
        QTest::addRow("square %d", 61) << 61 << 0 << false << 4 << QString() << QString();
        // Leads to 62 - 15 = 47. Square 78 has the same effect and texts and leads to 63.
        QTest::addRow("square %d", 62)
            << 62 << 0 << true << -15
            << QStringLiteral("Atenção, seu sistema está instável. Volte 15 casas para reestabilizá-lo.")
            << QStringLiteral("Sistema instável, volte quinze casas.");
        QTest::addRow("square %d", 63) << 63 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 64)
            << 64 << 0 << true << -9 << QStringLiteral("Está com dúvidas ?\nVolte 9 casas e se esclareça !")
            << QStringLiteral("Volte nove casas.");
        QTest::addRow("square %d", 65)
            << 65 << 0 << true << -6
            << QStringLiteral("Este é um belo trabalho de CAD. Volte 6 casas para pegar a documentação dele.")
            << QStringLiteral("Volte seis casas.");
        QTest::addRow("square %d", 66) << 66 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 67)
            << 67 << 0 << true << 4
            << QStringLiteral("Ei, se você tem sorte ande novamente o número do dado.") << QString();
        QTest::addRow("square %d", 68)
            << 68 << 3 << false << 4
            << QStringLiteral("Seu computador está funcionando muito bem. Isso lhe dá mais 3 jogadas.")
            << QStringLiteral("Parabéns, ganhaste três jogadas.");
        QTest::addRow("square %d", 69) << 69 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 70) << 70 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 71) << 71 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 72)
            << 72 << -5 << false << 4
            << QStringLiteral("Seu computador travou. Perca 5 jogadas para reinicializá-lo.")
            << QStringLiteral("Pêsames, perdeste cinco jogadas.");
        QTest::addRow("square %d", 73) << 73 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 74)
            << 74 << -2 << false << 4
            << QStringLiteral("Seu sistema operacional não está funcionando corretamente. Perca duas jogadas "
                              "para normalizá-lo.")
            << QStringLiteral("Pêsames, perdeste duas jogadas.");
        QTest::addRow("square %d", 75) << 75 << 0 << false << 4 << QString() << QString();
        // The largest loss in the table. balancesAddUp uses this square again, with a balance that
        // isn't zero at the start.
        QTest::addRow("square %d", 76)
            << 76 << -7 << false << 4
            << QStringLiteral("Credo, você acionou um BADCOM que detonou seu computador. Perca sete vezes "
                              "para reinstalar tudo !")
            << QStringLiteral("Pêsames, perdeste sete jogadas.");
        QTest::addRow("square %d", 77) << 77 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 78)
            << 78 << 0 << true << -15
            << QStringLiteral("Atenção, seu sistema está instável. Volte 15 casas para reestabilizá-lo.")
            << QStringLiteral("Sistema instável, volte quinze casas.");
        QTest::addRow("square %d", 79) << 79 << 0 << false << 4 << QString() << QString();
        QTest::addRow("square %d", 80)
            << 80 << 0 << true << -10
            << QStringLiteral("Seu disquete está cheio de problemas, volte 10 casas para pegar outro.")
            << QStringLiteral("Assim não dá, volte dez casas.");
        QTest::addRow("square %d", 81)
            << 81 << 0 << true << -12
            << QStringLiteral("Você está pirateando softwares ? Volte doze casas e registre-os já !")
            << QStringLiteral("Pirataria é crime ! Volte doze casas.");
        // The last square is a plain one. specialSquareCount checks that 83, just beyond it, has
        // no effect either.
        QTest::addRow("square %d", 82) << 82 << 0 << false << 4 << QString() << QString();
    }

    // Applies one square to a new game and checks the state first, then the calls the board
    // recorded.
    void everySquare()
    {
        QFETCH(int, square);
        QFETCH(int, balanceChange);
        QFETCH(bool, moveAgain);
        QFETCH(int, moveAmount);
        QFETCH(QString, story);
        QFETCH(QString, verdict);

        // Built anew for each row, so neither the balance nor the log carries over from the square
        // before.
        Fixture f;
        applySquareEffect(f.game, quint8(square));

        QCOMPARE(f.game.state.player(1).turnBalance, balanceChange);
        QCOMPARE(f.game.state.moveAgain, moveAgain);
        QCOMPARE(f.game.state.moveAmount, moveAmount);
        // A null story stands for a panel left alone, so the fixture's text must still be there.
        QCOMPARE(f.board.panelText, story.isNull() ? QStringLiteral("the previous story") : story);

        // Builds the whole expected log, so an extra, missing or reordered call fails too. Square
        // 6 expects a panel entry and then a box entry, while a plain square expects an empty
        // list.
        QStringList expected;
        if (!story.isNull())
            expected << QStringLiteral("panel ") + story;
        // The box has to come after the panel, so that the story is already showing when the box
        // appears. A story without a box is followed by events and then the beep, in that order.
        if (!verdict.isNull())
            expected << QStringLiteral("box ") + verdict;
        else if (!story.isNull()) // walk the die again: a beep instead of a box
            expected << QStringLiteral("events") << QStringLiteral("beep");
        QCOMPARE(f.board.log, expected);
    }

    // Counts the effects straight from effectOf. The total agrees with the rows of
    // everySquare_data that have a story, so adding or removing a special square means changing
    // both.
    void specialSquareCount()
    {
        int special = 0;
        // has_value gives a bool, which adds 1 for a special square and 0 for a plain one.
        for (int square = 0; square <= 82; ++square)
            special += effectOf(square).has_value();
        QCOMPARE(special, 44);
        // Numbers just outside the track must yield no effect instead of failing, at both ends.
        QVERIFY(!effectOf(-1));
        QVERIFY(!effectOf(83));
    }

    // The cases start from a balance other than zero, which everySquare never does, so they tell
    // adding to the balance from overwriting it.
    void balancesAddUp_data()
    {
        QTest::addColumn<int>("owed");
        QTest::addColumn<int>("square");
        QTest::addColumn<int>("balance");
        // 2 - 5 = -3: the balance passes through zero and isn't held there.
        QTest::newRow("owed 2, lose 5") << 2 << 23 << -3;
        // 2 + 5 = 7: a gain adds to turns still open, where overwriting would give 5.
        QTest::newRow("owed 2, gain 5") << 2 << 4 << 7;
        QTest::newRow("owed 1, lose 7") << 1 << 76 << -6;
    }

    void balancesAddUp()
    {
        QFETCH(int, owed);
        QFETCH(int, square);
        QFETCH(int, balance);
        // Braces forbid narrowing an int to qint16 implicitly, so the cast is required.
        Fixture f{qint16(owed)};
        applySquareEffect(f.game, quint8(square));
        QCOMPARE(int(f.game.state.player(1).turnBalance), balance);
    }

    // No move effect ends on another special square: only walking the die
    // again can chain into a second effect.
    void movesNeverChain()
    {
        // Squares 0 and 82 are left out, as neither has an effect.
        for (int square = 1; square <= 81; ++square) {
            const auto effect = effectOf(square);
            // Plain squares and gains or losses of turns have no landing square. Repeating the die
            // has no fixed one and may chain: from 17 a 6 would reach 23, from 67 a 1 would reach
            // 68.
            if (!effect || effect->kind != SquareEffect::Move)
                continue;
            // For example, 26 + 6 = 32 and 80 - 10 = 70, both plain squares.
            const int target = square + effect->amount;
            // The lower bound is tested separately because effectOf is empty for a negative number
            // as well, so a move off the start would otherwise pass as a plain target.
            QVERIFY2(target >= 0 && !effectOf(target),
                     qPrintable(QStringLiteral("%1 leads to %2").arg(square).arg(target)));
        }
    }

    // Makes player 2 the current one, so an effect tied to player 1, whom the other tests use,
    // would be noticed.
    void effectsOnlyTouchTheCurrentPlayer()
    {
        Fixture f;
        // Both players start with a balance of 0, so the -3 of square 42 shows plainly whose
        // balance was changed.
        f.game.state.player(2) = Player{ColourTable::Blue, 5, 0};
        f.game.state.currentPlayer = 2;
        applySquareEffect(f.game, 42);
        QCOMPARE(int(f.game.state.player(2).turnBalance), -3);
        QCOMPARE(int(f.game.state.player(1).turnBalance), 0);
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc file is
// included after the class because Q_OBJECT is used in a source file, and the generated code needs
// the full class definition.
QTEST_GUILESS_MAIN(SquareEffectsTest)
#include "SquareEffectsTest.moc"
