// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game under Wayland, on weston's headless backend. Wayland lets no
// window place itself and weston without a screen has no keyboard or mouse,
// so it never activates a window either: the windows must still open where
// the compositor puts them, and the game must still be set up and played.
//
// Two routes: the real program as its own Wayland client (it starts, the
// compositor shows its start window, and it ends when the compositor goes
// away), and this process's own windows on a weston of its own, played
// through a whole game with events sent straight to the widgets, as no
// input reaches a headless compositor.
#include "board/BoardWindow.h"

#include "about/AboutWindow.h"
#include "platform/desktop/Platform.h"
#include "start/StartWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

#include <sys/prctl.h>

namespace {

// A headless weston of its own, listening in a runtime folder of its own, so
// parallel runs never meet. Weston wants that folder private to its user.
class Weston {
public:
    Weston()
    {
        if (!runtime_.isValid()
            || !QFile::setPermissions(runtime_.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime_.path());
        env.remove("WAYLAND_DISPLAY");
        env.remove("DISPLAY");
        compositor_.setProcessEnvironment(env);
        compositor_.setProcessChannelMode(QProcess::MergedChannels);
        compositor_.setStandardOutputFile(runtime_.filePath("weston.log"));
        // Should this test crash, the compositor goes with it.
        compositor_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        compositor_.start("weston",
                          {"--backend=headless-backend.so", "--socket=" + socketName, "--idle-time=0"});
        if (!compositor_.waitForStarted(5000))
            return;
        // Clients may connect once the socket is there; a loaded machine
        // takes its time, and waiting on the process notices its end.
        QElapsedTimer waited;
        waited.start();
        while (!ready() && waited.elapsed() < 30000 && !compositor_.waitForFinished(25)) { }
    }
    ~Weston() { stop(); }

    bool ready() const
    {
        return compositor_.state() == QProcess::Running && QFile::exists(runtime_.filePath(socketName));
    }
    void stop()
    {
        if (compositor_.state() == QProcess::NotRunning)
            return;
        compositor_.terminate();
        if (!compositor_.waitForFinished(5000)) {
            compositor_.kill();
            compositor_.waitForFinished();
        }
    }
    // What a Qt program needs to open its windows here.
    void addClientEnvironment(QProcessEnvironment& env) const
    {
        env.insert("XDG_RUNTIME_DIR", runtime_.path());
        env.insert("WAYLAND_DISPLAY", socketName);
        env.insert("QT_QPA_PLATFORM", "wayland");
        env.remove("DISPLAY");
    }
    QString log() const
    {
        QFile file(runtime_.filePath("weston.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }

private:
    static inline const QString socketName = QStringLiteral("tabulix-wayland");
    QTemporaryDir runtime_;
    QProcess compositor_;
};

// This process's own windows live on this one; main() starts it before the
// application connects.
Weston* ownCompositor = nullptr;

// What libwayland's protocol trace (WAYLAND_DEBUG=1) says about the
// program's top-level windows, by title. libwayland 1.21 (Debian 12) names
// an object "wl_surface@13"; 1.23 (Debian 13) names it "wl_surface#13" and
// puts the event queue's name, "{Default Queue}", before each message.
struct Toplevel {
    QString title;
    QString minSize, maxSize, windowGeometry;
    bool shownOnOutput = false;
};

QMap<QString, Toplevel> toplevelsIn(const QString& trace)
{
    static const QRegularExpression getXdgSurface(
        R"(-> xdg_wm_base[@#]\d+\.get_xdg_surface\(new id (xdg_surface[@#]\d+), (wl_surface[@#]\d+)\))");
    static const QRegularExpression getToplevel(
        R"(-> (xdg_surface[@#]\d+)\.get_toplevel\(new id (xdg_toplevel[@#]\d+)\))");
    static const QRegularExpression toplevelRequest(
        R"(-> (xdg_toplevel[@#]\d+)\.(set_title|set_min_size|set_max_size)\((.*)\))");
    static const QRegularExpression windowGeometry(R"(-> (xdg_surface[@#]\d+)\.set_window_geometry\((.*)\))");
    static const QRegularExpression enter(
        R"(\] (?:\{[^}]*\} )?(wl_surface[@#]\d+)\.enter\(wl_output[@#]\d+\))");

    // Object ids are reused once destroyed, so the trace is read in order
    // and a new xdg_surface starts a new window.
    QList<Toplevel> windows;
    QMap<QString, qsizetype> windowOfXdg, windowOfToplevel;
    QMap<QString, QString> surfaceOfXdg;
    for (const QString& line : trace.split('\n')) {
        if (auto m = getXdgSurface.match(line); m.hasMatch()) {
            windowOfXdg[m.captured(1)] = windows.size();
            surfaceOfXdg[m.captured(1)] = m.captured(2);
            windows.append(Toplevel());
        } else if (auto m = getToplevel.match(line); m.hasMatch()) {
            windowOfToplevel[m.captured(2)] = windowOfXdg.value(m.captured(1), -1);
        } else if (auto m = toplevelRequest.match(line); m.hasMatch()) {
            if (const qsizetype at = windowOfToplevel.value(m.captured(1), -1); at >= 0) {
                Toplevel& window = windows[at];
                const QString request = m.captured(2), value = m.captured(3);
                if (request == "set_title")
                    window.title = value.mid(1).chopped(1); // without its quotes
                else if (request == "set_min_size")
                    window.minSize = value;
                else
                    window.maxSize = value;
            }
        } else if (auto m = windowGeometry.match(line); m.hasMatch()) {
            if (const qsizetype at = windowOfXdg.value(m.captured(1), -1); at >= 0)
                windows[at].windowGeometry = m.captured(2);
        } else if (auto m = enter.match(line); m.hasMatch()) {
            for (auto xdg = surfaceOfXdg.cbegin(); xdg != surfaceOfXdg.cend(); ++xdg)
                if (xdg.value() == m.captured(1))
                    windows[windowOfXdg.value(xdg.key())].shownOnOutput = true;
        }
    }
    QMap<QString, Toplevel> byTitle;
    for (const Toplevel& window : windows)
        if (!window.title.isEmpty())
            byTitle[window.title] = window;
    return byTitle;
}

// The lines of the program's error output that are messages from Qt, and
// not protocol trace.
QStringList qtMessagesIn(const QString& output)
{
    QStringList messages;
    for (const QString& line : output.split('\n'))
        if (line.startsWith(QLatin1String("qt message: ")))
            messages << line;
    return messages;
}

QString gameExecutable() { return QStringLiteral(TABULIX_EXECUTABLE); }

} // namespace

class WaylandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable("weston").isEmpty(),
                 "weston is missing: ./tabulix.sh test installs it");
        QVERIFY2(ownCompositor && ownCompositor->ready(),
                 qPrintable(ownCompositor ? ownCompositor->log() : QString()));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    }

    // The real program: the compositor shows its start window, frameless and
    // of fixed size, the program complains of nothing, and it ends within a
    // second when the compositor goes away, as it does when an X server dies.
    void theProgramOnWeston()
    {
        Weston weston;
        QVERIFY2(weston.ready(), qPrintable(weston.log()));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        weston.addClientEnvironment(env);
        env.insert("WAYLAND_DEBUG", "1");
        env.insert("QT_MESSAGE_PATTERN", "qt message: %{type} %{category} %{message}");
        QProcess game;
        game.setProcessEnvironment(env);
        QString output;
        connect(&game, &QProcess::readyReadStandardError,
                [&] { output += QString::fromLocal8Bit(game.readAllStandardError()); });
        game.start(gameExecutable(), {});
        QVERIFY(game.waitForStarted());
        const auto endGame = qScopeGuard([&] {
            game.kill();
            game.waitForFinished();
        });

        QTRY_VERIFY_WITH_TIMEOUT(toplevelsIn(output).value("Tabulix").shownOnOutput, 10000);
        const Toplevel start = toplevelsIn(output).value("Tabulix");
        QCOMPARE(start.minSize, QStringLiteral("349, 249"));
        QCOMPARE(start.maxSize, QStringLiteral("349, 249"));
        // No title bar drawn around it: the window is its picture alone.
        QCOMPARE(start.windowGeometry, QStringLiteral("0, 0, 349, 249"));
        // The board is loaded, hidden, and never shown without a player.
        QVERIFY(!toplevelsIn(output).contains(BoardWindow::caption()));
        QTest::qWait(500);
        QVERIFY2(qtMessagesIn(output).isEmpty(), qPrintable(qtMessagesIn(output).join('\n')));
        QCOMPARE(game.state(), QProcess::Running);

        weston.stop();
        QElapsedTimer ending;
        ending.start();
        QVERIFY(game.waitForFinished(1000));
        QVERIFY(ending.elapsed() < 1000);
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        // Qt's own status for a lost display: 1 from Qt 6.4, as under X11;
        // Qt 6.8 leaves with _exit(-1).
        QCOMPARE(game.exitCode(), QT_VERSION < QT_VERSION_CHECK(6, 8, 0) ? 1 : 255);
        output += QString::fromLocal8Bit(game.readAllStandardError());
        QStringList messages = qtMessagesIn(output);
        messages.removeDuplicates(); // Qt's reading thread may say it too
        QCOMPARE(
            messages,
            QStringList{
                "qt message: warning default The Wayland connection broke. Did the Wayland compositor die?"});
    }

    // A whole game through the real windows on this process's weston: the
    // start window's warning, names, "Iniciar", the board set up without an
    // activation, Ctrl, the message boxes, the about window, the exit
    // question, and the exit. Ends the program, so it runs last.
    void aWholeGameThroughTheWindows()
    {
        BoardWindow board(nullptr, Pacing{1, 1});
        StartWindow start(board.roster(), [&board, &start] { board.showModally(&start); });
        start.showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&start));
        auto* startButton = start.findChild<QPushButton*>("startButton");

        // Answers whatever opens modally and remembers what it was.
        QStringList boxes;
        int aboutOpenings = 0;
        QTimer answerer;
        connect(&answerer, &QTimer::timeout, [&] {
            if (AboutWindow* about = AboutWindow::current()) {
                if (!about->property("counted").toBool()) {
                    about->setProperty("counted", true);
                    ++aboutOpenings;
                    QTest::keyClick(about, Qt::Key_Escape);
                }
            } else if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes << box->text();
                box->button(box->button(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok)->click();
            }
        });
        answerer.start(2);

        QTest::mouseClick(startButton, Qt::LeftButton);
        QCOMPARE(boxes, QStringList{"The game need a player to run"});
        QVERIFY(!board.isVisible());

        QTest::keyClicks(start.findChild<QLineEdit*>("nameBoxes(1)"), "Ana");
        QTest::mouseClick(startButton, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(&board));
        QVERIFY(start.isVisible());
        QVERIFY(board.game().state.rollEnabled);
        QCOMPARE(board.findChild<QLabel*>("turnIndicator")->text(), QStringLiteral("Ana"));

        boxes.clear();
        int rolls = 0;
        while (board.game().state.anyoneInGame() && rolls < 20000) {
            if (board.game().state.rollEnabled && !board.dieTimerRunning()) {
                if (rolls == 3) {
                    const GameState before = board.game().state;
                    QTest::mouseClick(board.findChild<QWidget*>("aboutButton"), Qt::LeftButton);
                    QTest::mouseClick(board.findChild<QWidget*>("exitButton"), Qt::LeftButton);
                    QCOMPARE(aboutOpenings, 1);
                    QVERIFY(!Platform::programEnding());
                    QCOMPARE(board.game().state.occupancy, before.occupancy);
                    QCOMPARE(board.game().state.rollEnabled, before.rollEnabled);
                }
                QTest::keyClick(&board, Qt::Key_Control);
                ++rolls;
            }
            QTest::qWait(1);
        }
        QVERIFY(!board.game().state.anyoneInGame());
        QVERIFY(boxes.contains("O jogo ainda está correndo.\nTem certeza que deseja encerrá-lo ?"));
        QCOMPARE(boxes.last(),
                 QStringLiteral("O vencedor é: Ana\nParabéns, espero que você tenha gostado do jogo."));

        answerer.stop();
        QTest::mouseClick(board.findChild<QWidget*>("exitButton"), Qt::LeftButton);
        QVERIFY(Platform::programEnding());
        QVERIFY(!board.isVisible());
        QVERIFY(!start.isVisible());
    }
};

// This process's windows go to a weston started before the application
// connects to a display; the tests' own environment asks for offscreen.
int main(int argc, char** argv)
{
    Weston weston;
    ownCompositor = &weston;
    if (weston.ready()) {
        QProcessEnvironment env;
        weston.addClientEnvironment(env);
        for (const QString& name : env.keys())
            qputenv(name.toLocal8Bit().constData(), env.value(name).toLocal8Bit());
        qunsetenv("DISPLAY");
        // Qt 6.4 follows weston's text-input protocol to the seat's input
        // device, and a headless weston has no seat: a key sent to a name box
        // would crash in Qt. No input method is needed to type a name.
        qputenv("QT_IM_MODULE", "none");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen"); // initTestCase reports the missing compositor
    }
    QApplication app(argc, argv);
    WaylandTest test;
    const int status = QTest::qExec(&test, argc, argv);
    ownCompositor = nullptr;
    return status;
}

#include "WaylandTest.moc"
