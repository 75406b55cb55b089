// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game as a real process on a real X display with a window manager:
// the frames the window manager gives its windows and where it puts them, a
// minimised board, and the ways a player ends the game: it must leave with
// status 0 within a second, also in the middle of a walk or at a chance
// moment, and leave no window behind.
#include "assets/BoardLayout.h"

#include "Waiting.h"
#include "WindowGeometry.h"
#include "XSession.h"

#include <QElapsedTimer>
#include <QMargins>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <random>

namespace {

// Where the board window's client area lands: the board asks for (33, 29)
// and the window manager honours it.
constexpr QPoint boardOrigin{33, 29};

QString gameExecutable() { return QStringLiteral(TABULIX_EXECUTABLE); }

// The start window is centred on the 1024 x 768 screen.
const QPoint startOrigin((1024 - 349) / 2, (768 - 249) / 2);

// The start window itself: of the windows so named, the one on the screen.
QString startWindow(const XSession& x)
{
    return x.tool("xdotool", {"search", "--onlyvisible", "--name", "^Tabulix$"}).section('\n', 0, 0);
}

QString propertyOf(const XSession& x, const QString& window, const char* name)
{
    return x.tool("xprop", {"-id", window, QLatin1String(name)});
}

bool startWindowShown(const XSession& x, QProcess& game)
{
    game.setProcessEnvironment(x.env());
    game.start(gameExecutable(), {});
    if (!game.waitForStarted())
        return false;
    // The window manager has taken the window once it has framed it: until
    // then its frame and place are not the ones to look at.
    const bool framed = waitUntil([&] { return !x.windowOf("^Tabulix$").isEmpty(); })
        && waitUntil([&] { return propertyOf(x, startWindow(x), "_NET_FRAME_EXTENTS").contains('='); });
    QThread::msleep(300);
    return framed;
}

// "window id # 0x400006" for the window 4194310, as xprop names the window
// another is transient for.
QString xpropId(const QString& window)
{
    return QStringLiteral("0x") + QString::number(window.toULong(), 16);
}

// The window and its frame.
QRect outerOf(const XSession& x, const QString& window)
{
    return areaOf(x, window).marginsAdded(frameOf(x, window));
}

// Where a frame of that size stands in the middle of the 1024 x 768 screen.
QPoint middleFor(QSize outer) { return {(1024 - outer.width()) / 2, (768 - outer.height()) / 2}; }

// A fixed dialog, as far as the window manager lets the player act on it.
void verifyFixedSize(const XSession& x, const QString& window)
{
    const QString actions = propertyOf(x, window, "_NET_WM_ALLOWED_ACTIONS");
    QVERIFY2(actions.contains("_NET_WM_ACTION_CLOSE"), qPrintable(actions));
    QVERIFY2(!actions.contains("MAXIMIZE") && !actions.contains("RESIZE"), qPrintable(actions));
}

// Types the names into the first boxes, starts, and waits for the board.
bool boardShown(const XSession& x, const QStringList& names)
{
    for (int k = 0; k < names.size(); ++k) {
        x.click(startOrigin + QPoint(173 + 20, 134 + 22 * k + 10));
        x.xdotool({"type", "--delay", "20", names[k]});
    }
    x.click(startOrigin + QPoint(9 + 33, 135 + 15));
    QString board;
    if (!waitUntil([&] { return !(board = x.windowOf("tabulix.example")).isEmpty(); }))
        return false;
    x.xdotool({"windowactivate", "--sync", board});
    QThread::msleep(300);
    return true;
}

// Inside the frame of the message panel, which tells a square's story as
// its box opens and is empty before.
const QRect panelInside = BoardLayout::messagePanel.translated(boardOrigin).adjusted(2, 2, -2, -2);

// Ends the game on the board the way a player does.
void endFromTheBoard(const XSession& x, const QString& how)
{
    if (how == "close box") {
        x.xdotool({"key", "alt+F4"}); // the window manager closes the active window
        return;
    }
    const QString start = startWindow(x);
    x.click(boardOrigin + BoardLayout::exitButton.center());
    // The question is up once the window manager has made a second window
    // of that title, beside the start window, the active one; a loaded
    // machine takes its time to open it.
    QString active;
    if (!waitUntil(
            [&] {
                active = x.tool("xdotool", {"getactivewindow"});
                return active != start && x.tool("xdotool", {"getwindowname", active}) == "Tabulix";
            },
            30000))
        QFAIL(qPrintable(QStringLiteral("30 s after the click on the exit picture the active window is "
                                        "\"%1\", and %2 windows are titled Tabulix")
                             .arg(x.tool("xdotool", {"getwindowname", active}))
                             .arg(x.visibleWindowsOf("^Tabulix$"))));
    x.xdotool({"key", "Return"}); // Yes is the default answer
}

// The game must be gone within a second, with status 0 and no window left.
// A roll that settles while the exit question is up walks on inside it and
// may open its story's box over the question, which then takes the Return
// meant for the question, as it would a player's; the story's box answered,
// the next Return goes to the question, and from that answer the second
// counts.
// A short walk may also end on a square with a story before the ending
// reaches the game at all: the story's box rightly takes the click or the
// key meant for the board, and the game goes on, its panel telling the
// story it did not tell in `emptyPanel`. Then `*overtaken` is set, where
// given, and nothing is failed.
void verifyEnded(const XSession& x, QProcess& game, const QString& how, const QByteArray& emptyPanel = {},
                 bool* overtaken = nullptr)
{
    const auto storyTold = [&] { return !emptyPanel.isEmpty() && x.look(panelInside) != emptyPanel; };
    const auto overtakenBy = [&](bool story) {
        if (overtaken)
            *overtaken = story;
        return overtaken && story;
    };
    QElapsedTimer ending;
    ending.start();
    for (int boxes = 0; how == "exit yes" && boxes < 3 && !game.waitForFinished(1000); ++boxes) {
        if (x.visibleWindowsOf("^Tabulix$") < 2) {
            QVERIFY2(overtakenBy(storyTold()),
                     "the exit question is gone and the game goes on, with no story told");
            return;
        }
        x.xdotool({"key", "Return"});
        ending.restart();
    }
    if (game.state() != QProcess::NotRunning && !game.waitForFinished(1000)) {
        const bool story = storyTold();
        if (!overtakenBy(how == "close box" && story))
            QFAIL(qPrintable(QStringLiteral("%1: the game still runs %2 ms on, with %3 windows titled "
                                            "Tabulix and %4 story told")
                                 .arg(how)
                                 .arg(ending.elapsed())
                                 .arg(x.visibleWindowsOf("^Tabulix$"))
                                 .arg(story ? "a" : "no")));
        return;
    }
    QVERIFY2(ending.elapsed() < 1000, qPrintable(QStringLiteral("gone after %1 ms").arg(ending.elapsed())));
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
    QVERIFY(x.windowOf("Tabulix").isEmpty());
}

// Plays games until one is ended by `how` at the moment `toTheMoment`
// brings it to: a game whose walk ends in a story's box before the ending
// reaches it is given up, and another started. A walk lasts from 200 ms to
// 1.2 s, and only the faces 1, 4 and 6 end the first one in a box, so a
// few games are enough even on a loaded machine.
void endAGame(const XSession& x, const QString& how, const QStringList& names,
              const std::function<void()>& toTheMoment)
{
    constexpr int games = 10;
    for (int played = 1; played <= games; ++played) {
        QProcess game;
        QVERIFY(startWindowShown(x, game));
        QVERIFY(boardShown(x, names));
        const QByteArray emptyPanel = x.look(panelInside);
        QVERIFY(!emptyPanel.isEmpty());
        toTheMoment();
        if (QTest::currentTestFailed())
            return;
        endFromTheBoard(x, how);
        if (QTest::currentTestFailed())
            return;
        bool overtaken = false;
        verifyEnded(x, game, how, emptyPanel, &overtaken);
        if (!overtaken)
            return;
        qInfo("game %d: the walk ended in a story's box before the ending reached the game", played);
        game.kill();
        game.waitForFinished();
        QVERIFY(waitUntil([&] { return x.windowOf("Tabulix").isEmpty(); }));
    }
    QFAIL(qPrintable(QStringLiteral("in each of %1 games the walk ended in a story's box before the "
                                    "ending reached the game")
                         .arg(games)));
}

} // namespace

class RealWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwd", "xwininfo"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                     qPrintable(QStringLiteral("%1 is missing: ./tabulix.sh test installs it").arg(tool)));
    }

    // The start window without a frame of the manager's; the board a
    // dialog of the start window and the about window one of the board,
    // neither of them resizable nor maximisable; the start and about windows
    // in the middle of the screen by their outer size.
    void framesUnderAWindowManager()
    {
        XSession x;
        QVERIFY2(x.ready(), qPrintable(x.log()));
        QProcess game;
        QVERIFY(startWindowShown(x, game));
        const QString start = startWindow(x);
        // The window manager frames it not at all: the game draws its border.
        QVERIFY2(frameOf(x, start).isNull(), qPrintable(propertyOf(x, start, "_NET_FRAME_EXTENTS")));
        // Its place, once the window manager has settled it.
        waitUntil([&] { return outerOf(x, start).topLeft() == middleFor(outerOf(x, start).size()); });
        QCOMPARE(outerOf(x, start).topLeft(), middleFor(outerOf(x, start).size()));

        QVERIFY(boardShown(x, {"Ana"}));
        const QString board = x.windowOf("tabulix.example");
        QVERIFY(propertyOf(x, board, "WM_TRANSIENT_FOR").endsWith(xpropId(start)));
        QVERIFY(propertyOf(x, board, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_DIALOG"));
        verifyFixedSize(x, board);
        QCOMPARE(areaOf(x, board).topLeft(), boardOrigin);

        x.click(boardOrigin + QPoint(10 + 16, 279 + 16));
        QString about;
        QVERIFY(waitUntil(
            [&] { return !(about = x.windowOf("^Sobre")).isEmpty() && !frameOf(x, about).isNull(); }));
        QVERIFY(propertyOf(x, about, "WM_TRANSIENT_FOR").endsWith(xpropId(board)));
        QVERIFY(propertyOf(x, about, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_UTILITY"));
        verifyFixedSize(x, about);
        // It may take a move of the window manager's to get there.
        waitUntil([&] { return outerOf(x, about).topLeft() == middleFor(outerOf(x, about).size()); });
        QCOMPARE(outerOf(x, about).topLeft(), middleFor(outerOf(x, about).size()));
        game.kill();
        game.waitForFinished();
    }

    // A window manager may offer to minimise the board all the same
    // (openbox minimises the start window with it): activating the start
    // window brings the board back in front, and the game goes on.
    void aMinimisedBoardComesBack()
    {
        XSession x;
        QVERIFY2(x.ready(), qPrintable(x.log()));
        QProcess game;
        QVERIFY(startWindowShown(x, game) && boardShown(x, {"Ana"}));
        const QString start = startWindow(x), board = x.windowOf("tabulix.example");

        x.xdotool({"windowminimize", board});
        QVERIFY(waitUntil([&] { return propertyOf(x, board, "WM_STATE").contains("Iconic"); }));
        x.xdotool({"windowactivate", start});
        QVERIFY2(waitUntil([&] { return propertyOf(x, board, "WM_STATE").contains("Normal"); }),
                 qPrintable(propertyOf(x, board, "WM_STATE")));
        QVERIFY(waitUntil([&] { return x.tool("xdotool", {"getactivewindow"}) == board; }));
        endFromTheBoard(x, "close box");
        verifyEnded(x, game, "close box");
    }

    void endingTheGame_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("walking");
        QTest::newRow("the start window's exit picture") << "start exit" << false;
        QTest::newRow("the close box, while waiting for a roll") << "close box" << false;
        QTest::newRow("the close box, in the middle of a walk") << "close box" << true;
        QTest::newRow("the exit question's Yes, in the middle of a walk") << "exit yes" << true;
    }

    void endingTheGame()
    {
        QFETCH(QString, how);
        QFETCH(bool, walking);
        XSession x;
        QVERIFY2(x.ready(), qPrintable(x.log()));

        if (how == "start exit") {
            QProcess game;
            QVERIFY(startWindowShown(x, game));
            x.click(startOrigin + QPoint(26 + 16, 185 + 16));
            verifyEnded(x, game, how);
            return;
        }
        endAGame(x, how, {"Ana"}, [&] {
            if (!walking)
                return;
            // Roll, and wait until the piece leaves the start square: the
            // walk has begun, and its first step alone lasts 200 ms.
            const QRect startSquare(boardOrigin + QPoint(531, 371), QSize(31, 34));
            const QByteArray before = x.look(startSquare);
            QVERIFY(!before.isEmpty());
            x.xdotool({"key", "ctrl"});
            QVERIFY2(waitUntil([&] { return x.look(startSquare) != before; }, 10000, 5),
                     "the piece has not left the start square 10 s after Ctrl");
        });
    }

    void endingAtRandomMoments_data()
    {
        QTest::addColumn<quint64>("seed");
        for (quint64 seed = 1; seed <= 6; ++seed)
            QTest::addRow("seed %llu", seed) << seed;
    }

    // A chance number of players, and a chance moment: waiting for the
    // first roll, or while the die rolls or the piece takes its first steps.
    // A box can open no earlier than 450 ms after Ctrl (the shortest roll
    // and one step), and a box in front would rightly swallow the ending,
    // so the moment stays before that; should a loaded machine deliver the
    // ending later all the same, another game is played.
    void endingAtRandomMoments()
    {
        QFETCH(quint64, seed);
        std::mt19937_64 chance(seed);
        const QString how = seed % 2 ? "close box" : "exit yes";
        const int players = int(chance() % 4) + 1;
        const bool rolled = chance() % 3 != 0;
        // The question must be up and answered within the 450 ms.
        const int delay = int(chance() % (how == "close box" ? 450 : 200));
        qInfo("%s, %d players, %s, after %d ms", qPrintable(how), players, rolled ? "rolled" : "waiting",
              delay);

        XSession x;
        QVERIFY2(x.ready(), qPrintable(x.log()));
        endAGame(x, how, QStringList{"Ana", "Bia", "Caio", "Duda"}.mid(0, players), [&] {
            if (rolled)
                x.xdotool({"key", "ctrl"});
            QThread::msleep(delay);
        });
    }
};

QTEST_GUILESS_MAIN(RealWindowTest)
#include "RealWindowTest.moc"
