// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Players' names of every awkward kind, typed or pasted into the start
// window: each is refused, or reaches the turn indicator and the winner's
// message exactly as it stands in the name box: never read as markup, as a
// mnemonic or as a format, and never cut inside a character. What a name
// cannot show on one line is changed as it enters the box: line breaks and
// tabs become spaces, other control characters go. Blanks of every kind
// around a name, visible or not, leave no player.
#include "board/BoardWindow.h"
#include "start/StartWindow.h"

#include "MessageBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const QString winnerTitle = QStringLiteral("O vencedor é: ");
const QString winnerWish = QStringLiteral("\nParabéns, espero que você tenha gostado do jogo.");
const QString noPlayer = QStringLiteral("The game need a player to run");

// Types as a keyboard or an input method delivers text: one key-down per
// character, a character beyond the basic plane arriving whole.
void type(QLineEdit* box, const QString& text)
{
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text.mid(at, length), Qt::NoModifier);
        at += length;
    }
}

void paste(QLineEdit* box, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

QString repeated(const QString& piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

class NamesTest : public QObject {
    Q_OBJECT

private slots:
    void awkwardNames_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("shown"); // what the box holds and the game shows

        const QString letters24 = QStringLiteral("abcdefghijklmnopqrstuvwx");
        const QString die = QStringLiteral("\U0001F3B2");
        auto row = [](const char* tag, const QString& entered, bool pasted) {
            QTest::newRow(tag) << entered << pasted << true << entered;
        };
        row("markup", "<b>Ana</b><br>", false);
        row("a picture tag, pasted", "<img src=\"x\">Bia", true);
        row("entities", "Zé &amp; &lt;Lu&gt;", false);
        row("ampersands, as mnemonics", "&Ana && &Bia &", false);
        row("percent signs, as arguments", "%1 %2 100% %L1 %%", false);
        row("emoji", "Ana \U0001F3B2\U0001F389\U0001F469\u200D\U0001F4BB", false);
        row("emoji, pasted", "\U0001F1E7\U0001F1F7 Caio \U0001F44D\U0001F3FD", true);
        row("combining accents, as typed", "Jose\u0301 Noe\u0308l A\u030A", false);
        row("right to left", "\u0633\u0627\u0631\u0627 \u05D3\u05E0\u05D4", false);
        row("right-to-left override, pasted", "\u202Eana\u202C Bia", true);
        // Pasted: refused or not, and what the box then holds.
        const auto pasted = [](const char* tag, bool accepted, const QString& entered, const QString& shown) {
            QTest::newRow(tag) << entered << true << accepted << shown;
        };
        pasted("a line break", true, "Ana\nBia", "Ana Bia");
        pasted("CR LF", true, "Ana\r\nBia", "Ana Bia");
        pasted("Unicode line and paragraph separators", true, "Ana\u2028Bia\u2029Caio", "Ana Bia Caio");
        pasted("a tab inside", true, "Ana\tBia", "Ana Bia");
        pasted("escape, delete and bell dropped", true, "\x1b[1mAna\x7f\x07", "[1mAna");
        pasted("C1 controls: a line break and a dropped one", true, "Zoé\u0085\u009b", "Zoé ");
        row("zero-width spaces inside", "A\u200Bn\u200Ba", true);
        row("three letters among no-break and zero-width spaces", "\u00A0\u200BBia\u200B\u00A0", true);
        row("a space between two letters counts", "A B", false);
        QTest::newRow("blanks only") << "      " << false << false << "      ";
        pasted("tabs only, now spaces", false, "\t\t\t\t", "    ");
        pasted("tabs between blanks", false, " \t \t ", "     ");
        pasted("no-break spaces only", false, "\u00A0\u00A0\u00A0\u00A0", "\u00A0\u00A0\u00A0\u00A0");
        pasted("zero-width spaces only", false, "\u200B\u200B\u200B\u200B", "\u200B\u200B\u200B\u200B");
        pasted("ideographic and em spaces, a joiner, a mark", false, "\u3000\u2003\u200D\u200E\u3000",
               "\u3000\u2003\u200D\u200E\u3000");
        pasted("Hangul fillers", false, "\u3164\u3164\u3164", "\u3164\u3164\u3164");
        pasted("line breaks only, now spaces", false, "\n\r\n\n", "   ");
        pasted("two letters in blanks of every kind", false, "\u00A0\u200B Jo\t\u3000",
               "\u00A0\u200B Jo \u3000");
        pasted("two letters with a zero-width space between", false, "J\u200Bo\u200B", "J\u200Bo\u200B");
        pasted("two letters with their accents", false, "Jo\u0301\u0302", "Jo\u0301\u0302");
        pasted("two emoji of many code points", false, "\U0001F44D\U0001F3FD\U0001F469\u200D\U0001F4BB",
               "\U0001F44D\U0001F3FD\U0001F469\u200D\U0001F4BB");
        // A hundred accents stacked on one letter: the first four stay on it,
        // the rest never reach the box, and the game plays on with the name.
        const QString acutes100 = repeated(QStringLiteral("\u0301"), 100);
        const QString acutes4 = repeated(QStringLiteral("\u0301"), 4);
        QTest::newRow("a hundred accents on one letter, typed")
            << "Zoe" + acutes100 << false << true << "Zoe" + acutes4;
        QTest::newRow("a hundred accents on one letter, pasted")
            << "Zoe" + acutes100 << true << true << "Zoe" + acutes4;
        QTest::newRow("accents of every kind, four to a letter, pasted")
            << QStringLiteral("A\u0301\u0323\u0302\u0303\u0304\u0305 Bo\u0308") << true << true
            << QStringLiteral("A\u0301\u0323\u0302\u0303 Bo\u0308");
        QTest::newRow("pasted beyond 25, cut to 25")
            << "Maria Eduarda de Souza Albuquerque" << true << true << "Maria Eduarda de Souza Al";
        QTest::newRow("pasted emoji on the 25th place") << letters24 + die + "z" << true << true << letters24;
        QTest::newRow("typed emoji on the 25th place") << letters24 + die << false << true << letters24;
        QTest::newRow("emoji up to 24, pasted") << repeated(die, 13) << true << true << repeated(die, 12);
        QTest::newRow("pasted accent beyond the 25th place")
            << letters24 + "e\u0301" << true << true << letters24;
    }

    void awkwardNames()
    {
        QFETCH(QString, entered);
        QFETCH(bool, pasted);
        QFETCH(bool, accepted);
        QFETCH(QString, shown);

        BoardWindow board(nullptr, Pacing{1, 1});
        StartWindow start(board.roster(), [&board, &start] { board.showModally(&start); });
        start.showCentred();
        start.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&start));
        auto* box = start.findChild<QLineEdit*>(QStringLiteral("nameBoxes(1)"));
        pasted ? paste(box, entered) : type(box, entered);
        QCOMPARE(box->text(), shown);

        MessageBoxAnswerer answerer;
        QTest::mouseClick(start.findChild<QPushButton*>(QStringLiteral("startButton")), Qt::LeftButton);
        if (!accepted) {
            QCOMPARE(answerer.texts(), QStringList{noPlayer});
            QVERIFY(!board.isVisible());
            QCOMPARE(box->text(), shown);
            return;
        }

        // A dialog counts as active while its owner is: the game is set up
        // once the board itself has become the active window.
        QTRY_COMPARE(QApplication::activeWindow(), &board);
        // Whole where it fits the indicator, else from its first letter to
        // "…"; a screen reader hears it whole.
        auto* indicator = board.findChild<QLabel*>(QStringLiteral("turnIndicator"));
        const auto showsTheName = [&] {
            const QString onBoard = indicator->text();
            return (onBoard == shown
                    || (onBoard.endsWith(QChar(0x2026)) && shown.startsWith(onBoard.chopped(1))))
                && indicator->accessibleName().contains(shown);
        };
        QVERIFY2(showsTheName(), qPrintable(indicator->text() + " / " + indicator->accessibleName()));
        QCOMPARE(indicator->textFormat(), Qt::PlainText);

        for (int rolls = 0; board.game().state.anyoneInGame() && rolls < 5000; QTest::qWait(1)) {
            if (board.game().state.rollEnabled && !board.dieTimerRunning()) {
                QTest::keyClick(&board, Qt::Key_Control);
                ++rolls;
            }
        }
        QVERIFY(!board.game().state.anyoneInGame());
        for (const SeenBox& box : answerer.seen)
            QCOMPARE(box.format, Qt::PlainText);
        const QStringList winner = answerer.texts().filter(winnerTitle);
        QCOMPARE(winner, QStringList{winnerTitle + shown + winnerWish});
        QVERIFY2(showsTheName(), qPrintable(indicator->text() + " / " + indicator->accessibleName()));
        board.hide();
    }
};

QTEST_MAIN(NamesTest)
#include "NamesTest.moc"
