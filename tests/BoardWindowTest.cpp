// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The board window with its real widgets: layout, the first activation, the
// exit question, the die and a whole game played through the window.
#include "board/BoardWindow.h"

#include "about/AboutWindow.h"

#include "assets/BoardLayout.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Platform.h"
#include "platform/desktop/Translation.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/PictureBox.h"
#include "rules/SquareEffects.h"
#include "start/StartWindow.h"

#include "DesktopFonts.h"
#include "MessageBoxes.h"
#include "Rosters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

QLabel* label(BoardWindow& board, const QString& name) { return board.findChild<QLabel*>(name); }

// The board's widgets by name, in the order they were made, with where
// they stand and whether they are shown: what a board is made of.
QStringList madeOf(BoardWindow& board)
{
    QStringList widgets;
    for (const QWidget* widget : board.findChildren<QWidget*>()) {
        const QRect r = widget->geometry();
        widgets << QStringLiteral("%1 %2,%3 %4x%5 %6 %7")
                       .arg(widget->objectName())
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height())
                       .arg(widget->isVisibleTo(&board))
                       .arg(widget->font().toString());
    }
    return widgets;
}

// Beats on every turn of the event loop and keeps the longest time
// between two beats: the longest stretch in which the window thread
// answered nothing else.
class Heartbeat {
public:
    Heartbeat()
    {
        beat_.setInterval(0);
        QObject::connect(&beat_, &QTimer::timeout, [this] {
            longestNs_ = std::max(longestNs_, clock_.nsecsElapsed());
            clock_.start();
        });
        clock_.start();
        beat_.start();
    }
    double longestMs() const { return double(longestNs_) / 1e6; }

private:
    QTimer beat_;
    QElapsedTimer clock_;
    qint64 longestNs_ = 0;
};

// The black a story must leave between its text and the panel's border.
constexpr int storyMargin = 2;

// How many pixels of text a label shows inside its border.
int inkOf(QLabel& label)
{
    const QImage pixels = label.grab().toImage();
    const QRect inside = label.contentsRect();
    int ink = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += pixels.pixelColor(x, y) != QColor(Qt::black);
    }
    return ink;
}

// The panel cuts what does not fit off at its edges. A twin of it, as wide
// but with room to spare above and below, shows every line: if the panel
// shows as much ink as its twin, no line was cut off.
bool showsEveryLine(QLabel& panel)
{
    QLabel twin;
    twin.setTextFormat(panel.textFormat());
    twin.setFont(panel.font());
    twin.setPalette(panel.palette());
    twin.setAutoFillBackground(true);
    twin.setFrameShape(panel.frameShape());
    twin.setMargin(panel.margin());
    twin.setAlignment(panel.alignment());
    twin.setWordWrap(panel.wordWrap());
    twin.resize(panel.width(), panel.height() + 200);
    twin.setText(panel.text());
    return inkOf(panel) == inkOf(twin);
}

} // namespace

class BoardWindowTest : public QObject {
    Q_OBJECT

private slots:
    // As the game does at start: Qt's own words in Portuguese.
    void initTestCase()
    {
        QVERIFY(Platform::speakPortuguese(*qApp));
        const QString fontProblem = desktopSansProblem();
        QVERIFY2(fontProblem.isEmpty(), qPrintable(fontProblem));
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("shown");
        for (int square = 0; square < 82; ++square) {
            QTest::addRow("squares(%d)", square)
                << QStringLiteral("squares(%1)").arg(square)
                << QRect(squarePositions[square], square == 0 ? QSize(31, 34) : QSize(32, 32)) << true;
        }
        QTest::newRow("finishCell") << "finishCell" << QRect(7, 378, 33, 30) << true;
        QTest::newRow("die") << "die" << QRect(494, 48, 32, 32) << true;
        const int pieceTops[] = {196, 229, 262, 296, 330};
        for (int c = 1; c <= 5; ++c)
            QTest::addRow("singlePieces(%d)", c)
                << QStringLiteral("singlePieces(%1)").arg(c) << QRect(576, pieceTops[c - 1], 32, 32) << false;
        QTest::newRow("aboutButton") << "aboutButton" << QRect(10, 279, 32, 32) << true;
        QTest::newRow("exitButton") << "exitButton" << QRect(9, 194, 32, 32) << true;
        QTest::newRow("hintLine") << "hintLine" << QRect(310, 151, 152, 15) << true;
        QTest::newRow("turnIndicator") << "turnIndicator" << QRect(386, 42, 90, 19) << true;
        QTest::newRow("messagePanel") << "messagePanel" << QRect(146, 210, 90, 96) << true;
        QTest::newRow("rosterFrame") << "rosterFrame" << QRect(576, 73, 131, 122) << false;
        // Inside the frame, never seen.
        QTest::newRow("rosterHeading") << "rosterHeading" << QRect(54, 14, 34, 13) << false;
        for (int n = 1; n <= 4; ++n) {
            QTest::addRow("rosterCaptions(%d)", n) << QStringLiteral("rosterCaptions(%1)").arg(n)
                                                   << QRect(6, 30 + 22 * (n - 1), 46, 18) << false;
            QTest::addRow("rosterSlots(%d)", n)
                << QStringLiteral("rosterSlots(%1)").arg(n) << QRect(54, 28 + 22 * (n - 1), 69, 21) << false;
        }
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(bool, shown);
        BoardWindow board;
        board.show();
        auto* widget = board.findChild<QWidget*>(name);
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(widget->geometry(), geometry);
        QCOMPARE(widget->isVisibleTo(&board), shown);
    }

    // The load gives the game its start values at once; the widgets, which
    // only the shown board needs, come with the first showing, and only
    // once however often the board is prepared.
    void widgetsComeWhenTheBoardIsShown()
    {
        BoardWindow board;
        QCOMPARE(board.game().state.lastSquare, 81);
        QCOMPARE(board.game().state.rollFrame, 0);
        QVERIFY(board.findChildren<QWidget*>().isEmpty());
        writeRoster(board.roster(), {"Ana"}, {1});
        board.showModally();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        const qsizetype widgets = board.findChildren<QWidget*>().size();
        QCOMPARE(board.findChildren<QWidget*>("squares(81)").size(), 1);
        board.prepare();
        QCOMPARE(board.findChildren<QWidget*>().size(), widgets);
        QVERIFY(board.game().state.rollEnabled);
        QCOMPARE(label(board, "turnIndicator")->text(), QStringLiteral("Ana"));
    }

    void longNameShowsFromItsStart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fits");
        QTest::newRow("short") << "Ana" << true;
        QTest::newRow("markup, 25 characters") << "<img src=\"http://10.0.0.1\">" << false;
        QTest::newRow("wide letters") << "WWWWWWWWWWWWWWWWWWWWWWWWW" << false;
    }

    // A name wider than the turn indicator shows from its first letter and
    // ends in "…", within the box; the screen reader hears it whole.
    void longNameShowsFromItsStart()
    {
        QFETCH(QString, name);
        QFETCH(bool, fits);
        BoardWindow board;
        writeRoster(board.roster(), {name}, {1});
        board.showModally();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        QLabel* indicator = label(board, "turnIndicator");
        const QString shown = indicator->text();
        if (fits) {
            QCOMPARE(shown, name);
        } else {
            QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
            QVERIFY2(shown.size() > 1 && name.startsWith(shown.chopped(1)), qPrintable(shown));
        }
        QVERIFY(indicator->fontMetrics().horizontalAdvance(shown) <= indicator->contentsRect().width());
        QVERIFY2(indicator->accessibleName().contains(name), qPrintable(indicator->accessibleName()));
    }

    // The board is made a step at a time while the start window takes the
    // players' keys: what they type arrives before the board is done.
    void typingGoesOnWhileTheBoardIsPrepared()
    {
        BoardWindow board;
        StartWindow start(board.roster(), [] {});
        start.showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&start));
        auto* box = start.findChild<QLineEdit*>(QStringLiteral("nameBoxes(1)"));
        QList<bool> preparedAtKey;
        connect(box, &QLineEdit::textChanged, this, [&] { preparedAtKey << board.prepared(); });

        const Heartbeat heartbeat;
        board.prepareBetweenEvents();
        for (const QChar letter : QStringLiteral("Ana")) {
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                QCoreApplication::postEvent(box,
                                            new QKeyEvent(type, Qt::Key_A, Qt::NoModifier, QString(letter)));
        }
        QTRY_VERIFY(board.prepared());
        QCOMPARE(box->text(), QStringLiteral("Ana"));
        QCOMPARE(preparedAtKey, (QList<bool>{false, false, false}));
        QVERIFY(board.findChild<QWidget*>(QStringLiteral("rosterFrame")));
        // How long a key could have waited; a busy machine stretches it, so
        // it is told, and the benchmark measures it on the real program.
        qInfo("longest stretch between two turns of the event loop: %.2f ms", heartbeat.longestMs());
    }

    // However far the steps have gone when the players start, the board
    // that shows is the one made in one piece.
    void theBoardFinishedAtAnyStep_data()
    {
        QTest::addColumn<int>("turns");
        for (const int turns : {0, 1, 2, 3, 5, 8, 12, 20})
            QTest::addRow("after %d turns of the event loop", turns) << turns;
    }

    void theBoardFinishedAtAnyStep()
    {
        QFETCH(int, turns);
        BoardWindow inOnePiece;
        inOnePiece.prepare();
        BoardWindow board;
        board.prepareBetweenEvents();
        for (int turn = 0; turn < turns; ++turn)
            QCoreApplication::processEvents();
        board.prepare();
        QVERIFY(board.prepared());
        QCOMPARE(madeOf(board), madeOf(inOnePiece));
        QCOMPARE(board.grab().toImage(), inOnePiece.grab().toImage());
    }

    void theWindow()
    {
        BoardWindow board;
        board.prepare();
        QCOMPARE(board.windowTitle(), QStringLiteral("Tabulix             www.tabulix.example"));
        QCOMPARE(board.geometry(), QRect(33, 29, 577, 420));
        QCOMPARE(board.minimumSize(), board.maximumSize());
        QVERIFY(!(board.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(board.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(board.windowFlags() & Qt::WindowCloseButtonHint);

        QLabel* hint = label(board, "hintLine");
        QCOMPARE(hint->text(), QStringLiteral("\"Ctrl\" lança o dado"));
        QCOMPARE(hint->text().size(), 19);
        QCOMPARE(hint->palette().color(QPalette::WindowText), QColor(Qt::white));
        const QFontMetrics metrics(hint->font());
        QCOMPARE(metrics.horizontalAdvance(hint->text()), 152);
        QVERIFY2(metrics.height() >= 13 && metrics.height() <= 16,
                 qPrintable(QString::number(metrics.height())));

        QLabel* indicator = label(board, "turnIndicator");
        QCOMPARE(indicator->text(), QString());
        QCOMPARE(indicator->palette().color(QPalette::Window), QColor(0xFF0000));
        QLabel* panel = label(board, "messagePanel");
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(panel->palette().color(QPalette::WindowText), QColor(0x00FF00));
        QVERIFY(panel->wordWrap());
        QCOMPARE(panel->frameShape(), QFrame::Box);
        QVERIFY(!board.game().state.rollEnabled);
    }

    void everyStoryIsWhole_data()
    {
        QTest::addColumn<QString>("story");
        QStringList stories;
        QList<QStringList> squares;
        for (int square = 0; square < 82; ++square) {
            if (const auto effect = effectOf(square)) {
                if (!stories.contains(effect->story)) {
                    stories << effect->story;
                    squares << QStringList();
                }
                squares[stories.indexOf(effect->story)] << QString::number(square);
            }
        }
        QCOMPARE(stories.size(), 29);
        for (qsizetype i = 0; i < stories.size(); ++i)
            QTest::newRow(qPrintable(QStringLiteral("square ") + squares[i].join(QStringLiteral(", "))))
                << stories[i];
    }

    // Each story, wrapped as the panel wraps it, stands inside the border
    // with black all round it.
    void everyStoryIsWhole()
    {
        QFETCH(QString, story);
        BoardWindow board;
        board.prepare();
        board.setMessagePanelText(story);
        QLabel* panel = label(board, "messagePanel");
        QCOMPARE(panel->text(), story);
        const QRect area = panel->contentsRect().marginsRemoved(
            QMargins(storyMargin, storyMargin, storyMargin, storyMargin));
        const QRect needed =
            panel->fontMetrics().boundingRect(area, int(panel->alignment()) | Qt::TextWordWrap, story);
        QVERIFY2(area.contains(needed),
                 qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(area.width())
                                .arg(area.height())));
        QVERIFY(showsEveryLine(*panel));
    }

    // However few fonts the machine has, the panel's font has a size Qt
    // can draw: on a machine without a single font file (run so below), Qt
    // knows no size for any font, and the panel takes the smallest readable
    // one, as the stories will never fit otherwise.
    void thePanelsFontHasASize()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Pixel size")));
        BoardWindow board;
        board.prepare();
        const QFont font = label(board, "messagePanel")->font();
        if (QFontInfo(board.font()).pixelSize() < 1)
            QCOMPARE(font.pixelSize(), smallestReadablePixelSize);
        else
            QVERIFY(font.pixelSize() >= smallestReadablePixelSize);
    }

    // In the window's own font, as the panel had it, the longest story
    // lost its last lines: the twin sees that.
    void theTwinSeesACutStory()
    {
        BoardWindow board;
        board.prepare();
        QLabel* panel = label(board, "messagePanel");
        panel->setFont(board.font());
        board.setMessagePanelText(effectOf(76)->story);
        QVERIFY(!showsEveryLine(*panel));
    }

    // The first activation sets the game up; later ones change nothing.
    void setUpOnTheFirstActivationOnly()
    {
        BoardWindow board;
        writeRoster(board.roster(), {QString(), "<b>Ana</b> & Zé", QString(), "Bia"}, {0, 5, 0, 2});
        QTest::keyClick(&board, Qt::Key_Control); // not set up yet: nothing happens
        QVERIFY(!board.dieTimerRunning());
        board.showModally();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        QVERIFY(board.game().state.rollEnabled);
        QCOMPARE(board.roster()[1].name, QStringLiteral("<b>Ana</b> & Zé"));
        const int first = board.game().state.currentPlayer;
        QLabel* indicator = label(board, "turnIndicator");
        const QString name = board.roster()[first].name;
        // Too wide for the indicator, the name shows from its start (longNameShowsFromItsStart).
        QVERIFY2(indicator->text() == name
                     || (indicator->text().endsWith(QChar(0x2026))
                         && name.startsWith(indicator->text().chopped(1))),
                 qPrintable(indicator->text()));
        QCOMPARE(indicator->textFormat(), Qt::PlainText);
        QVERIFY(!board.findChild<PictureBox*>("squares(0)")->picture().isNull());

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        board.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        QCOMPARE(int(board.game().state.currentPlayer), first);
        QCOMPARE(board.game().state.occupancy[0], 2);
    }

    void theExitQuestion_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("No") << "No";
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("Escape") << "Escape";
    }

    // Anything but Yes leaves the game as it was. The buttons speak the
    // game's language whatever the desktop's is (CTest runs this again
    // under other languages).
    void theExitQuestion()
    {
        QFETCH(QString, answer);
        BoardWindow board;
        writeRoster(board.roster(), {"Ana", "Bia"}, {1, 4});
        board.showModally();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        const GameState before = board.game().state;

        MessageBoxAnswerer answerer([answer](QMessageBox* b) {
            if (answer == QLatin1String("Escape"))
                QTest::keyClick(b, Qt::Key_Escape);
            else
                b->button(answer == QLatin1String("No") ? QMessageBox::No : QMessageBox::Cancel)->click();
        });
        QTest::mouseClick(board.findChild<QWidget*>("exitButton"), Qt::LeftButton);
        QCOMPARE(answerer.seen.size(), 1);
        const SeenBox& box = answerer.seen.first();

        QCOMPARE(box.text,
                 QStringLiteral("O jogo ainda está correndo.\nTem certeza que deseja encerrá-lo ?"));
        QCOMPARE(box.icon, QMessageBox::Question);
        QCOMPARE(box.title, QStringLiteral("Tabulix"));
        QCOMPARE(box.buttonTexts, (QStringList{"&Sim", "&Não", "Cancelar"}));
        QCOMPARE(box.defaultButton, QStringLiteral("&Sim"));
        QVERIFY(!Platform::programEnding());
        QVERIFY(board.isVisible());
        QCOMPARE(board.game().state.currentPlayer, before.currentPlayer);
        QCOMPARE(board.game().state.rollEnabled, before.rollEnabled);
        QCOMPARE(board.game().state.occupancy, before.occupancy);
    }

    void keysOfThePictureButtons_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("asks");
        QTest::newRow("Esc asks whether to end the game") << int(Qt::Key_Escape) << true;
        QTest::newRow("F1 shows who made it") << int(Qt::Key_F1) << false;
    }

    // For players who play by keys alone, the picture buttons' keys do what
    // a click on them does.
    void keysOfThePictureButtons()
    {
        QFETCH(int, key);
        QFETCH(bool, asks);
        BoardWindow board;
        writeRoster(board.roster(), {"Ana", "Bia"}, {1, 4});
        board.showModally();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        MessageBoxAnswerer answerer([](QMessageBox* b) { b->button(QMessageBox::No)->click(); });
        int aboutWindows = 0;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (AboutWindow* about = AboutWindow::current(); about && about->isVisible()) {
                ++aboutWindows;
                about->reject();
            }
        });
        closer.start(5);
        QTest::keyClick(&board, Qt::Key(key));
        QCOMPARE(answerer.seen.size(), asks ? 1 : 0);
        if (asks)
            QCOMPARE(answerer.seen.first().text,
                     QStringLiteral("O jogo ainda está correndo.\nTem certeza que deseja encerrá-lo ?"));
        QCOMPARE(aboutWindows, asks ? 0 : 1);
        QVERIFY(!Platform::programEnding());
    }

    // Opening and closing the about window, also while a piece walks, never
    // sets the game up again and leaves the game as it stands.
    void theAboutWindowChangesNothing()
    {
        BoardWindow board;
        writeRoster(board.roster(), {"Ana", "Bia", "Caio"}, {1, 2, 3});
        board.showModally();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        auto* aboutButton = board.findChild<QWidget*>("aboutButton");

        // Closes every about window and message box that opens; counts the
        // about windows, and whether each was a new one.
        int openings = 0;
        bool allFresh = true;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (AboutWindow* about = AboutWindow::current()) {
                ++openings;
                allFresh = allFresh && !about->property("seen").toBool();
                about->setProperty("seen", true);
                QTest::keyClick(about, Qt::Key_Escape);
            } else if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->button(QMessageBox::Ok)->click();
            }
        });
        closer.start(5);

        for (int opening = 0; opening < 2; ++opening) {
            const GameState before = board.game().state;
            QTest::mouseClick(aboutButton, Qt::LeftButton);
            board.activateWindow(); // a window manager does this when the about window closes
            QVERIFY(QTest::qWaitForWindowActive(&board));
            QCOMPARE(board.game().state.players, before.players);
            QCOMPARE(board.game().state.occupancy, before.occupancy);
            QCOMPARE(board.game().state.currentPlayer, before.currentPlayer);
            QVERIFY(board.game().state.rollEnabled);
        }

        // The walk waits for the about window to close, then goes on.
        bool openedDuringWalk = false;
        bool walkHeld = false;
        QTimer walkWatcher;
        connect(&walkWatcher, &QTimer::timeout, [&] {
            if (openedDuringWalk || board.game().state.rollEnabled)
                return;
            openedDuringWalk = true;
            const Player walker = board.game().state.player(board.game().state.currentPlayer);
            QTest::mouseClick(aboutButton, Qt::LeftButton);
            walkHeld = board.game().state.player(board.game().state.currentPlayer) == walker;
        });
        walkWatcher.start(5);
        QTest::keyClick(&board, Qt::Key_Control);
        QTRY_VERIFY_WITH_TIMEOUT(openedDuringWalk && board.game().state.rollEnabled, 20000);
        QVERIFY(walkHeld);
        QCOMPARE(openings, 3);
        QVERIFY(allFresh);
        int pieces = 0;
        for (int count : board.game().state.occupancy)
            pieces += count;
        QCOMPARE(pieces, 3);
        QVERIFY(board.game().state.occupancy[0] >= 2);
    }

    void wholeGames_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("colours");
        QTest::newRow("one player") << QStringList{"Ana"} << QList<int>{3};
        QTest::newRow("four players") << QStringList{"Ana", "Bia", "Caio", "Duda"} << QList<int>{4, 2, 1, 3};
    }

    // Ctrl, and OK on every box, until every player has finished.
    void wholeGames()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, colours);
        BoardWindow board(nullptr, Pacing{1, 1});
        writeRoster(board.roster(), names, colours);
        board.showModally();
        QVERIFY(QTest::qWaitForWindowActive(&board));

        QString winnerMessage;
        QTimer boxCloser;
        connect(&boxCloser, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                if (box->text().startsWith(QLatin1String("O vencedor")))
                    winnerMessage = box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        boxCloser.start(2);

        int rolls = 0;
        while (board.game().state.anyoneInGame() && rolls < 20000) {
            if (board.game().state.rollEnabled && !board.dieTimerRunning()) {
                QTest::keyClick(&board, Qt::Key_Control, Qt::ShiftModifier);
                ++rolls;
            }
            QTest::qWait(1);
        }
        QVERIFY(!board.game().state.anyoneInGame());
        QVERIFY(!board.game().state.rollEnabled);
        const int winner = board.game().state.firstFinisher;
        QVERIFY(winner >= 1 && winner <= names.size());
        QCOMPARE(winnerMessage,
                 QStringLiteral("O vencedor é: ") + names[winner - 1]
                     + QStringLiteral("\nParabéns, espero que você tenha gostado do jogo."));
        // Rolling is over for good.
        QTest::keyClick(&board, Qt::Key_Control);
        QVERIFY(!board.dieTimerRunning());
    }

    // Runs last: ending the program cannot be undone in this process.
    void withEveryoneFinishedTheExitAsksNothing()
    {
        BoardWindow board(nullptr, Pacing{1, 1});
        writeRoster(board.roster(), {"Ana"}, {1});
        board.showModally();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        QTimer boxCloser;
        connect(&boxCloser, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok)->click();
        });
        boxCloser.start(2);
        while (board.game().state.anyoneInGame()) {
            if (board.game().state.rollEnabled && !board.dieTimerRunning())
                QTest::keyClick(&board, Qt::Key_Control);
            QTest::qWait(1);
        }
        boxCloser.stop();
        QTest::mouseClick(board.findChild<QWidget*>("exitButton"), Qt::LeftButton);
        QVERIFY(Platform::programEnding());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!board.isVisible());
    }
};

QTEST_MAIN(BoardWindowTest)
#include "BoardWindowTest.moc"
