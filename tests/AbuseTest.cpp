// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The board window under a player who will not leave it alone: storms of
// key-downs and clicks while the die rolls, while a piece walks and while a
// message box is open. After every step the game must still be whole, no
// turn may start inside another, the setup never runs twice, and the game
// must go on to its end. The same game, played without a sound server and
// with one that refuses or hangs, must end just the same and show no other
// box.
#include "SoundServers.h"

#include "board/BoardWindow.h"

#include "GameInvariants.h"
#include "Rosters.h"

#include "about/AboutWindow.h"
#include "assets/AssetCatalogue.h"
#include "platform/desktop/Platform.h"
#include "platform/widgets/PictureBox.h"
#include "rules/DieRoll.h"
#include "rules/SquareEffects.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

#include <random>

namespace {

const QString winnerTitle = QStringLiteral("O vencedor é: ");

// The board window, watched from the inside through the view the rules
// drive it by.
class WatchedBoard : public BoardWindow {
public:
    explicit WatchedBoard(Pacing pacing) : BoardWindow(nullptr, pacing)
    {
        prepare();
        for (int square = 0; square < GameState::squareCount; ++square)
            squares_[square] = findChild<PictureBox*>(QStringLiteral("squares(%1)").arg(square));
    }

    QString broken;           // the first broken rule seen, and when
    int turnsInsideTurns = 0; // a roll or a walk that began while a turn was under way
    int setups = 0;
    QStringList messages; // every box the rules opened

    // Notes the first rule of the game that does not hold.
    void check(const char* when)
    {
        if (broken.isEmpty()) {
            const QString fault = brokenInvariant();
            if (!fault.isEmpty())
                broken = QLatin1String(when) + QStringLiteral(": ") + fault;
        }
    }

protected:
    // Called only while a piece waits for its step to end.
    void doWaitForEvents() override
    {
        check("after a step");
        if (++waiting_ > 1)
            ++turnsInsideTurns;
        BoardWindow::doWaitForEvents();
        --waiting_;
    }
    void doShowDieCell(int cell) override
    {
        if (cell >= dieCellOfFace(1)) { // the die settles: a turn begins
            if (turnUnderway_)
                ++turnsInsideTurns;
            turnUnderway_ = true;
        }
        BoardWindow::doShowDieCell(cell);
    }
    void doSetDieTimerRunning(bool running) override
    {
        if (running && turnUnderway_)
            ++turnsInsideTurns;
        BoardWindow::doSetDieTimerRunning(running);
    }
    void doShowFinishPiece(int colour) override
    {
        finishing_ = true;
        BoardWindow::doShowFinishPiece(colour);
    }
    void doSetTurnIndicatorText(const QString& text) override
    {
        turnUnderway_ = false; // every turn ends by showing whose turn it is
        finishing_ = false;
        BoardWindow::doSetTurnIndicatorText(text);
    }
    void doCreatePieceSetHolder() override
    {
        ++setups;
        BoardWindow::doCreatePieceSetHolder();
    }
    void doShowMessage(const QString& text) override
    {
        messages << text;
        check("as a box opens");
        BoardWindow::doShowMessage(text);
    }

private:
    // What the game's state and the squares show wrongly, or nothing. A
    // finishing piece leaves the game once the winner's message, if it is
    // the winner, has been shown.
    QString brokenInvariant() const
    {
        const GameState& s = game().state;
        return ::brokenInvariant(
            s,
            [this](int square, const std::optional<PiecePicture>& expected) {
                const QImage wanted = !expected             ? QImage()
                    : expected->group == PieceGroup::Single ? Assets::singlePiece(expected->number).toImage()
                                                            : Assets::piecePicture(*expected).toImage();
                return squares_[square]->picture().toImage() == wanted;
            },
            finishing_ ? s.currentPlayer : 0);
    }

    std::array<PictureBox*, GameState::squareCount> squares_{};
    int waiting_ = 0;
    bool turnUnderway_ = false;
    bool finishing_ = false;
};

enum Storm {
    CtrlHeld = 1,     // Ctrl held down: auto-repeated key-downs
    CtrlMashed = 2,   // Ctrl pressed and let go again and again
    OtherKeys = 4,    // letters, digits, Enter, Tab, arrows, modifiers
    ExitDeclined = 8, // the exit picture or Escape, answered No, Cancel, Escape or the close box
    AboutOpened = 16, // the about window opened and closed
    Everything = 31,
};

// A player who will not leave the board alone. On every tick of its own
// timer it looks at the game and acts: starts a roll when one may start,
// and otherwise sends a storm of the kinds it was given, by a seeded
// chance, to whatever window the keyboard and the mouse would reach.
class Pest : public QObject {
public:
    Pest(WatchedBoard& board, int storms, quint64 seed) : board_(board), storms_(storms), chance_(seed)
    {
        connect(&timer_, &QTimer::timeout, this, &Pest::act);
        timer_.start(1);
    }
    void stop() { timer_.stop(); }

    // What the storms met, to show they were not aimed at nothing.
    int whileRolling = 0, whileWalking = 0, atBoxes = 0;
    int exitsDeclined = 0, aboutsClosed = 0;
    QString fault; // something that changed behind the exit question

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(chance_) < p; }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(chance_); }

    void act()
    {
        board_.check("between storms");
        // Only the window in front takes keys: a box of the turn played
        // behind the about window opens over it.
        QWidget* front = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(front)) {
            atBox(box);
            return;
        }
        if (auto* about = qobject_cast<AboutWindow*>(front)) {
            storm(about->windowHandle(), false);
            if (chance(0.2)) {
                ++aboutsClosed;
                key(about->windowHandle(), Qt::Key_Escape);
            }
            return;
        }
        if (!board_.isActiveWindow()) {
            board_.activateWindow(); // what a window manager does when a box closes
            return;
        }
        const GameState& state = board_.game().state;
        QWindow* window = board_.windowHandle();
        if (state.rollEnabled && !board_.dieTimerRunning()) {
            key(window, Qt::Key_Control);
        } else if (board_.dieTimerRunning()) {
            // Rarely, or the die would never settle under a held Ctrl.
            if (chance(0.05)) {
                ++whileRolling;
                storm(window, true);
            }
        } else if (!state.rollEnabled && state.anyoneInGame() && chance(0.2)) {
            ++whileWalking;
            storm(window, true);
        }
    }

    void atBox(QMessageBox* box)
    {
        ++atBoxes;
        QWindow* window = box->windowHandle();
        storm(window, false);
        if (!box->button(QMessageBox::Yes)) { // a box of the game, with only OK
            if (chance(0.25))
                chance(0.5) ? key(window, Qt::Key_Return) : box->button(QMessageBox::Ok)->click();
            return;
        }
        // The exit question.
        if (!chance(0.25))
            return;
        switch (between(0, 3)) {
        case 0: box->button(QMessageBox::No)->click(); break;
        case 1: box->button(QMessageBox::Cancel)->click(); break;
        case 2: key(window, Qt::Key_Escape); break;
        default: box->close(); break; // the box's own close box
        }
        ++exitsDeclined;
        const GameState& now = board_.game().state;
        if (heldState_ && (now.players != heldState_->players || now.occupancy != heldState_->occupancy))
            fault = QStringLiteral("the walk went on behind the exit question");
        if (Platform::programEnding())
            fault = QStringLiteral("declining the exit question ended the program");
        heldState_.reset();
    }

    // One storm of the kinds given. At a box only keys that do not answer
    // it are sent; clicks go to the board, where a box in front swallows
    // them.
    void storm(QWindow* window, bool onBoard)
    {
        QList<int> kinds;
        for (int kind : {CtrlHeld, CtrlMashed, OtherKeys, ExitDeclined, AboutOpened}) {
            if (storms_ & kind)
                kinds << kind;
        }
        switch (kinds.at(between(0, int(kinds.size()) - 1))) {
        case CtrlHeld: {
            qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
            for (int n = between(5, 30); n > 0; --n)
                qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, QString(),
                                  true);
            qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
            break;
        }
        case CtrlMashed:
            for (int n = between(3, 10); n > 0; --n)
                key(window, Qt::Key_Control, chance(0.3) ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        case OtherKeys: {
            // Keys that answer no box: the boxes' buttons are &Yes, &No,
            // &Cancel and &OK, and Enter, Space and Escape press them.
            static const QList<Qt::Key> harmless = {
                Qt::Key_A, Qt::Key_B,     Qt::Key_D,   Qt::Key_X,  Qt::Key_Z,      Qt::Key_1,
                Qt::Key_6, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_F4, Qt::Key_Delete, Qt::Key_Backspace};
            // Escape on the board asks the exit question, which the exit
            // storms ask.
            static const QList<Qt::Key> onBoardToo = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space,
                                                      Qt::Key_Tab,    Qt::Key_Left,  Qt::Key_Y,
                                                      Qt::Key_N,      Qt::Key_O};
            for (int n = between(3, 12); n > 0; --n) {
                const bool anyKey = onBoard && chance(0.5);
                const QList<Qt::Key>& keys = anyKey ? onBoardToo : harmless;
                key(window, keys.at(between(0, int(keys.size()) - 1)),
                    anyKey && chance(0.3) ? Qt::ControlModifier : Qt::NoModifier);
            }
            break;
        }
        // Less often than keys, or a window would stand over the board all
        // the time and the game would hardly move.
        case ExitDeclined:
            if (chance(0.2))
                post(QStringLiteral("exitButton"));
            break;
        case AboutOpened:
            if (chance(0.2))
                post(QStringLiteral("aboutButton"));
            break;
        }
    }

    static void key(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QString text = key >= Qt::Key_Space && key <= Qt::Key_Z && !(modifiers & Qt::ControlModifier)
            ? QString(QChar(key)).toLower()
            : QString();
        qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text);
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text);
    }

    // A click on one of the board's buttons, as the mouse would deliver it;
    // posted, because it may open a modal window, and the storms go on
    // inside it.
    void post(const QString& button)
    {
        QTimer::singleShot(0, this, [this, button] {
            const GameState& state = board_.game().state;
            // Once every player has finished, the exit picture ends the
            // program without asking, which is no storm a test survives.
            if (!state.anyoneInGame())
                return;
            // A question asked in the middle of a walk holds it; one asked
            // while the die rolls lets the turn be played behind it.
            const bool reachesTheBoard = QApplication::activeModalWidget() == &board_;
            if (button == QLatin1String("exitButton") && reachesTheBoard) {
                heldState_.reset();
                if (!state.rollEnabled && !board_.dieTimerRunning())
                    heldState_ = state;
            }
            QWindow* window = board_.windowHandle();
            // The exit question has a key too: Escape on the board.
            if (button == QLatin1String("exitButton") && reachesTheBoard && chance(0.5)) {
                key(window, Qt::Key_Escape);
                return;
            }
            auto* target = board_.findChild<QWidget*>(button);
            const QPointF at = target->mapTo(&board_, target->rect().center());
            const QPointF global = board_.mapToGlobal(at);
            qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                                Qt::NoModifier, 0);
            qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                                Qt::NoModifier, 0);
        });
    }

    WatchedBoard& board_;
    int storms_;
    std::mt19937_64 chance_;
    QTimer timer_;
    std::optional<GameState> heldState_; // as the exit question was asked in a walk
};

// Lets the game run until `done`, for two minutes at most. QTest::qWait
// would sleep between its passes and starve the game's timers.
void playUntil(QObject& context, const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &context, [&] {
        if (done())
            loop.quit();
    });
    watch.start(5);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
}

// Every text a box of the rules may show: the verdicts of the squares and
// the winner's message.
bool isGameMessage(const QString& text)
{
    if (text.startsWith(winnerTitle))
        return true;
    for (int square = 0; square < GameState::squareCount; ++square) {
        if (const auto effect = effectOf(square); effect && effect->verdict == text)
            return true;
    }
    return false;
}

} // namespace

class AbuseTest : public QObject {
    Q_OBJECT

private slots:
    void stormsLeaveTheGameWhole_data()
    {
        QTest::addColumn<int>("storms");
        QTest::addColumn<int>("players");
        QTest::addColumn<quint64>("seed");
        QTest::newRow("Ctrl held") << int(CtrlHeld) << 2 << quint64(11);
        QTest::newRow("Ctrl mashed") << int(CtrlMashed) << 3 << quint64(12);
        QTest::newRow("other keys") << int(OtherKeys) << 2 << quint64(13);
        QTest::newRow("exit answered No or Cancel") << int(ExitDeclined) << 2 << quint64(14);
        QTest::newRow("about opened and closed") << int(AboutOpened) << 2 << quint64(15);
        QTest::newRow("everything at once") << int(Everything) << 4 << quint64(16);
    }

    void stormsLeaveTheGameWhole()
    {
        QFETCH(int, storms);
        QFETCH(int, players);
        QFETCH(quint64, seed);
        WatchedBoard board(Pacing{1, 1});
        writeRoster(board.roster(), players);
        board.showModally();
        QVERIFY(QTest::qWaitForWindowActive(&board));

        Pest pest(board, storms, seed);
        playUntil(board, [&] { return !board.game().state.anyoneInGame() || !board.broken.isEmpty(); });
        pest.stop();
        QVERIFY(!board.game().state.anyoneInGame() || !board.broken.isEmpty());
        QVERIFY2(board.broken.isEmpty(), qPrintable(board.broken));
        QVERIFY2(pest.fault.isEmpty(), qPrintable(pest.fault));
        QCOMPARE(board.turnsInsideTurns, 0);
        QCOMPARE(board.setups, 1);
        QVERIFY(!Platform::programEnding());
        QVERIFY(board.game().state.firstFinisher >= 1);
        QCOMPARE(board.messages.filter(winnerTitle).size(), 1);
        for (const QString& text : board.messages)
            QVERIFY2(isGameMessage(text), qPrintable(text));

        // The storms reached every moment they were meant for.
        QVERIFY(pest.whileRolling > 0);
        QVERIFY(pest.whileWalking > 0);
        QVERIFY(pest.atBoxes > 0);
        if (storms & ExitDeclined)
            QVERIFY(pest.exitsDeclined > 0);
        if (storms & AboutOpened)
            QVERIFY(pest.aboutsClosed > 0);
        qInfo("%d storms while rolling, %d while walking, %d at boxes; %d exits declined, %d about windows "
              "closed",
              pest.whileRolling, pest.whileWalking, pest.atBoxes, pest.exitsDeclined, pest.aboutsClosed);
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->close();
        board.hide();
    }

    // The sound server is missing, refuses, hangs or has its sink
    // suspended: the game, storms and all, plays to its end in a process of
    // its own, shows no box of its own about it and leaves with 0.
    void playsOnWithoutSound_data()
    {
        QTest::addColumn<QString>("server");
        QTest::newRow("no sound server") << "none";
        QTest::newRow("a server that hangs up") << "hangs up";
        QTest::newRow("a server that never answers") << "silent";
        QTest::newRow("a suspended sink") << "suspended";
    }

    void playsOnWithoutSound()
    {
        QFETCH(QString, server);
        SoundAddress none;
        HangingUpServer hangingUp;
        SilentServer silent;
        PulseServer pulse;
        const SoundAddress* address = &none;
        if (server == "hangs up") {
            QVERIFY(hangingUp.listen());
            address = &hangingUp;
        } else if (server == "silent") {
            QVERIFY(silent.listen());
            address = &silent;
        } else if (server == "suspended") {
            const QString problem = pulse.start();
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            QVERIFY(pulse.pactl({"suspend-sink", PulseServer::sinkName, "1"}, nullptr));
            address = &pulse;
        }

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcessEnvironment env = address->clientEnvironment();
        // A run-time folder of its own, so that no server of the desktop is
        // found or started in its place.
        env.insert("XDG_RUNTIME_DIR", dir.path());
        env.insert("HOME", dir.path());
        QProcess game;
        game.setProcessEnvironment(env);
        game.setProcessChannelMode(QProcess::MergedChannels);
        // Waits in an event loop: the stand-in servers answer from it.
        QEventLoop waiting;
        connect(&game, &QProcess::finished, &waiting, &QEventLoop::quit);
        QTimer::singleShot(120000, &waiting, &QEventLoop::quit);
        game.start(QCoreApplication::applicationFilePath(), {"stormsLeaveTheGameWhole:everything at once"});
        waiting.exec();
        const bool ended = game.state() == QProcess::NotRunning;
        const QString output = QString::fromLocal8Bit(game.readAll());
        QVERIFY2(ended, qPrintable(output));
        QVERIFY2(game.exitStatus() == QProcess::NormalExit && game.exitCode() == 0, qPrintable(output));
        QVERIFY2(output.contains("PASS   : AbuseTest::stormsLeaveTheGameWhole(everything at once)"),
                 qPrintable(output));
    }
};

QTEST_MAIN(AbuseTest)
#include "AbuseTest.moc"
