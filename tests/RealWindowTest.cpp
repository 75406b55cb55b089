// The game as a real process on a real X display with a window manager,
// ended the ways a player ends it: it must leave with status 0 within a
// second, also in the middle of a walk or at a chance moment, and leave no
// window behind.
#include "XSession.h"

#include <QElapsedTimer>
#include <QProcess>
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

bool startWindowShown(const XSession& x, QProcess& game)
{
    game.setProcessEnvironment(x.env());
    game.start(gameExecutable(), {});
    if (!game.waitForStarted())
        return false;
    QElapsedTimer waited;
    waited.start();
    while (x.windowOf("^Tabulix$").isEmpty() && waited.elapsed() < 10000)
        QThread::msleep(50);
    QThread::msleep(300);
    return waited.elapsed() < 10000;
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
    QElapsedTimer waited;
    waited.start();
    while ((board = x.windowOf("tabulix.example")).isEmpty() && waited.elapsed() < 10000)
        QThread::msleep(50);
    if (board.isEmpty())
        return false;
    x.xdotool({"windowactivate", "--sync", board});
    QThread::msleep(300);
    return true;
}

// Ends the game on the board the way a player does.
void endFromTheBoard(const XSession& x, const QString& how)
{
    if (how == "close box") {
        x.xdotool({"key", "alt+F4"}); // the window manager closes the active window
    } else {
        x.click(boardOrigin + QPoint(9 + 16, 194 + 16));
        // The question is up once a second window of that title shows,
        // beside the start window; a slow build takes its time to open it.
        QElapsedTimer asking;
        asking.start();
        while (x.visibleWindowsOf("^Tabulix$") < 2 && asking.elapsed() < 3000)
            QThread::msleep(20);
        x.xdotool({"key", "Return"}); // Yes is the default answer
    }
}

// The game must be gone within a second, with status 0 and no window left.
void verifyEnded(const XSession& x, QProcess& game, const QString& how)
{
    QElapsedTimer ending;
    ending.start();
    QVERIFY2(game.waitForFinished(1000), qPrintable(how));
    QVERIFY(ending.elapsed() < 1000);
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
    QVERIFY(x.windowOf("Tabulix").isEmpty());
}

} // namespace

class RealWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwd"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                     qPrintable(QStringLiteral("%1 is missing: ./tabulix.sh test installs it").arg(tool)));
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
        QProcess game;
        QVERIFY(startWindowShown(x, game));

        if (how == "start exit") {
            x.click(startOrigin + QPoint(26 + 16, 185 + 16));
        } else {
            QVERIFY(boardShown(x, {"Ana"}));
            if (walking) {
                // Roll, and wait until the piece leaves the start square: the
                // walk has begun, and its first step alone lasts 200 ms.
                const QRect startSquare(boardOrigin + QPoint(531, 371), QSize(31, 34));
                const QByteArray before = x.look(startSquare);
                QVERIFY(!before.isEmpty());
                x.xdotool({"key", "ctrl"});
                QElapsedTimer rolling;
                rolling.start();
                while (x.look(startSquare) == before && rolling.elapsed() < 3000)
                    QThread::msleep(10);
                QVERIFY(rolling.elapsed() < 3000);
            }
            endFromTheBoard(x, how);
        }
        verifyEnded(x, game, how);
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
    // so the moment stays before that.
    void endingAtRandomMoments()
    {
        QFETCH(quint64, seed);
        std::mt19937_64 chance(seed);
        const QString how = seed % 2 ? "close box" : "exit yes";
        const int players = int(chance() % 4) + 1;
        const bool rolled = chance() % 3 != 0;
        // The question must be up and answered within the 450 ms.
        const int delay = int(chance() % (how == "close box" ? 450 : 200));
        qInfo("%s, %d players, %s, after %d ms", qPrintable(how), players, rolled ? "rolled" : "waiting", delay);

        XSession x;
        QVERIFY2(x.ready(), qPrintable(x.log()));
        QProcess game;
        QVERIFY(startWindowShown(x, game));
        QVERIFY(boardShown(x, QStringList{"Ana", "Bia", "Caio", "Duda"}.mid(0, players)));
        if (rolled)
            x.xdotool({"key", "ctrl"});
        QThread::msleep(delay);
        endFromTheBoard(x, how);
        verifyEnded(x, game, how);
    }
};

QTEST_GUILESS_MAIN(RealWindowTest)
#include "RealWindowTest.moc"
