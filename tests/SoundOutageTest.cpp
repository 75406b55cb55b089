// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game beside a sound server that is missing, refuses, never answers,
// dies in the middle of a roll, restarts in the middle of a roll, or stops
// answering for a while. The game runs in a process of its own with Ctrl
// held down, so the die rolls without end and clicks on every frame; the
// test does to the server what the case asks, then closes the board.
// Throughout, the die must tick every 50 ms, no sound call may wait, the
// window must close at once, and where a server is there again the clicks
// must reach it again by themselves.
#include "SoundServers.h"

#include "board/BoardWindow.h"
#include "platform/sound/ServerPatience.h"
#include "rules/DieRoll.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// ---- the game's side

// The board, timing every rolling frame it shows and every sound call.
class TimedBoard : public BoardWindow {
public:
    TimedBoard() { clock_.start(); }

    // frames=N median=M longest=L slowestSound=S, in milliseconds.
    QString report() const
    {
        QList<double> gaps;
        for (qsizetype i = 1; i < framesMs_.size(); ++i)
            gaps << framesMs_[i] - framesMs_[i - 1];
        std::sort(gaps.begin(), gaps.end());
        return QStringLiteral("frames=%1 median=%2 longest=%3 slowestSound=%4")
            .arg(framesMs_.size())
            .arg(gaps.isEmpty() ? 0 : gaps[gaps.size() / 2])
            .arg(gaps.isEmpty() ? 0 : gaps.last())
            .arg(slowestSoundMs_);
    }

protected:
    void doShowDieCell(int cell) override
    {
        if (cell < dieCellOfFace(1))
            framesMs_ << double(clock_.nsecsElapsed()) / 1e6;
        BoardWindow::doShowDieCell(cell);
    }
    void doPlaySound(const QString& name) override
    {
        QElapsedTimer call;
        call.start();
        BoardWindow::doPlaySound(name);
        slowestSoundMs_ = std::max(slowestSoundMs_, double(call.nsecsElapsed()) / 1e6);
    }

private:
    QElapsedTimer clock_;
    QList<double> framesMs_;
    double slowestSoundMs_ = 0;
};

// Holds Ctrl down on the board, the keyboard repeating it every 40 ms, until
// "close" arrives on standard input; then reports and closes the board,
// which ends the program.
int playUntilClosed()
{
    TimedBoard board;
    board.roster()[1] = RosterSlot{"Ana", ColourTable::colour(1).tint};
    for (int n = 2; n <= 4; ++n)
        board.roster()[n] = RosterSlot{QString(), ColourTable::emptySlotGrey};
    board.showModally();
    if (!QTest::qWaitForWindowActive(&board))
        return 1;

    QTimer ctrl;
    QObject::connect(&ctrl, &QTimer::timeout, &board, [&] { QTest::keyPress(&board, Qt::Key_Control); });
    ctrl.start(40);
    QTimer::singleShot(500, &board, [] {
        std::puts("rolling");
        std::fflush(stdout);
    });
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &board, [&] {
        char line[64] = {};
        if (!std::fgets(line, sizeof line, stdin) || QByteArray(line).trimmed() == "close") {
            input.setEnabled(false);
            ctrl.stop();
            std::puts(qPrintable(board.report()));
            std::fflush(stdout);
            board.close();
        }
    });
    return QApplication::exec();
}

// ---- the test's side

// What the test does to the server once the die rolls, and when.
struct Happening {
    int atMs;
    std::function<void()> act;
};

// The server's side of one case: where the game is pointed, and what
// happens to the server there.
struct Case {
    std::unique_ptr<SoundAddress> address;
    std::unique_ptr<SoundAddress> ownSocket; // in place of PipeWire's own
    QList<Happening> happenings;
    bool soundReturns = false;                                 // a working server is there at the end
    QStringList environment;                                   // NAME=value, for the game
    std::function<QString()> check = [] { return QString(); }; // about the server, at the end
};

double field(const QString& report, const QString& name)
{
    for (const QString& part : report.split(' ')) {
        if (part.startsWith(name + '='))
            return part.section('=', 1).toDouble();
    }
    return -1;
}

} // namespace

class SoundOutageTest : public QObject {
    Q_OBJECT

private slots:
    void theGamePlaysOnAndClosesAtOnce_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<PulseServer::Kind>("kind"); // of a real server
        QTest::newRow("no server") << "none" << PulseServer::Kind::PulseAudio;
        QTest::newRow("a server that hangs up") << "hangs up" << PulseServer::Kind::PulseAudio;
        QTest::newRow("a server that never answers") << "silent" << PulseServer::Kind::PulseAudio;
        for (PulseServer::Kind kind : {PulseServer::Kind::PulseAudio, PulseServer::Kind::PipeWire}) {
            const QByteArray name = PulseServer::nameOf(kind).toUtf8();
            QTest::addRow("%s that dies while the die rolls", name.constData()) << "dies" << kind;
            QTest::addRow("%s that restarts while the die rolls", name.constData()) << "restarts" << kind;
            QTest::addRow("%s that stops answering for two seconds", name.constData()) << "pauses" << kind;
            QTest::addRow("%s, events not dispatched through GLib", name.constData()) << "no GLib" << kind;
        }
        // PipeWire's pulse server answers, its own protocol does not: the
        // game plays through the pulse server instead.
        QTest::newRow("PipeWire without its own socket") << "no own socket" << PulseServer::Kind::PipeWire;
        QTest::newRow("PipeWire whose own socket hangs up")
            << "own socket hangs up" << PulseServer::Kind::PipeWire;
        QTest::newRow("PipeWire whose own socket never answers")
            << "own socket silent" << PulseServer::Kind::PipeWire;
    }

    void theGamePlaysOnAndClosesAtOnce()
    {
        QFETCH(QString, server);
        QFETCH(PulseServer::Kind, kind);
        Case c = caseOf(server, kind);
        QVERIFY(c.address);

        QTemporaryDir home;
        QProcessEnvironment env = c.address->clientEnvironment();
        env.insert("HOME", home.path()); // the player's own sound server stays out of it
        env.insert("XDG_RUNTIME_DIR", home.path());
        for (const QString& variable : c.environment)
            env.insert(variable.section('=', 0, 0), variable.section('=', 1));
        QProcess game;
        game.setProcessEnvironment(env);
        game.start(QCoreApplication::applicationFilePath(), {"--play-until-closed"});
        QVERIFY(QTest::qWaitFor([&] { return game.canReadLine(); }, 20000));
        QCOMPARE(game.readLine().trimmed(), QByteArray("rolling"));

        QElapsedTimer rolling;
        rolling.start();
        for (const Happening& happening : c.happenings) {
            QTest::qWait(int(std::max<qint64>(happening.atMs - rolling.elapsed(), 0)));
            happening.act();
        }
        QTest::qWait(int(std::max<qint64>(3000 - rolling.elapsed(), 0)));
        if (c.soundReturns) {
            auto* pulse = static_cast<PulseServer*>(c.address.get());
            const int clicks = clicksHeard(*pulse, 10000);
            qInfo("%d clicks were heard in a second once the server was back", clicks);
            QVERIFY2(clicks >= 5, qPrintable(QString::number(clicks)));
        }
        const QString aboutTheServer = c.check();

        game.write("close\n");
        QElapsedTimer closing;
        closing.start();
        QVERIFY(QTest::qWaitFor([&] { return game.state() == QProcess::NotRunning; }, 10000));
        const qint64 closeMs = closing.elapsed();
        const QString output = QString::fromLocal8Bit(game.readAllStandardOutput()).trimmed();
        const QString report = output.section('\n', -1);
        qInfo("%s; closed in %lld ms", qPrintable(report), qlonglong(closeMs));
        QVERIFY2(game.exitStatus() == QProcess::NormalExit && game.exitCode() == 0,
                 qPrintable(output + QString::fromLocal8Bit(game.readAllStandardError())));
        QVERIFY2(aboutTheServer.isEmpty(), qPrintable(aboutTheServer));

        // The die rolled on at its beat the whole time, and every sound call
        // returned at once.
        QVERIFY2(field(report, "frames") >= 50, qPrintable(report));
        const double median = field(report, "median");
        QVERIFY2(median >= 45 && median <= 55, qPrintable(report));
        QVERIFY2(field(report, "longest") <= 150, qPrintable(report));
        QVERIFY2(field(report, "slowestSound") <= 20, qPrintable(report));
        QVERIFY2(closeMs <= 1000, qPrintable(QString::number(closeMs)));
    }

private:
    static Case caseOf(const QString& server, PulseServer::Kind kind)
    {
        Case c;
        if (server == "none") {
            c.address = std::make_unique<SoundAddress>();
        } else if (server == "hangs up") {
            auto stand = std::make_unique<HangingUpServer>();
            if (!stand->listen())
                return {};
            c.address = std::move(stand);
        } else if (server == "silent") {
            auto stand = std::make_unique<SilentServer>();
            if (!stand->listen())
                return {};
            // Each attempt is given up after a while and another one made.
            c.happenings << Happening{ServerPatience::connectTimeoutMs + ServerPatience::retryMs + 1000,
                                      [] {}};
            c.check = [silent = stand.get()] {
                return silent->connectionsTaken() >= 2
                    ? QString()
                    : QStringLiteral("%1 connections tried").arg(silent->connectionsTaken());
            };
            c.address = std::move(stand);
        } else {
            auto pulse = std::make_unique<PulseServer>(kind);
            if (!pulse->start().isEmpty())
                return {};
            PulseServer* p = pulse.get();
            if (server == "dies") {
                c.happenings << Happening{500, [p] { p->stop(); }};
            } else if (server == "restarts") {
                c.happenings << Happening{500, [p] { p->stop(); }} << Happening{1500, [p] { p->launch(); }};
                c.soundReturns = true;
            } else if (server == "pauses") {
                c.happenings << Happening{500, [p] { p->pause(); }} << Happening{2500, [p] { p->resume(); }};
                c.soundReturns = true;
            } else if (server.startsWith("own socket") || server == "no own socket") {
                c.ownSocket = standIn(server);
                if (!c.ownSocket)
                    return {};
                c.environment << "PIPEWIRE_REMOTE=" + c.ownSocket->socket();
                c.soundReturns = true;
            } else if (server == "no GLib") {
                // libpulse would never be called back: the game keeps
                // away from the server and stays silent.
                c.environment << "QT_NO_GLIB=1";
                c.check = [p] {
                    const QString clients = p->pactl({"list", "clients"});
                    return clients.contains("application.name = \"Tabulix\"")
                        ? "the game connected:\n" + clients
                        : QString();
                };
            }
            c.address = std::move(pulse);
        }
        return c;
    }

    // What stands where PipeWire's own socket would be: nothing, or one of
    // the servers gone wrong.
    static std::unique_ptr<SoundAddress> standIn(const QString& server)
    {
        if (server == "own socket hangs up") {
            auto stand = std::make_unique<HangingUpServer>();
            return stand->listen() ? std::move(stand) : nullptr;
        }
        if (server == "own socket silent") {
            auto stand = std::make_unique<SilentServer>();
            return stand->listen() ? std::move(stand) : nullptr;
        }
        return std::make_unique<SoundAddress>();
    }

    // How many clicks the server's sink plays in one second, from the first
    // second within `withinMs` in which any is heard.
    static int clicksHeard(const PulseServer& server, int withinMs)
    {
        QElapsedTimer waited;
        waited.start();
        bool heardAny = false;
        while (waited.elapsed() < withinMs) {
            Recorder recorder(server);
            if (!recorder.start()) {
                QTest::qWait(100);
                continue;
            }
            const qsizetype clicks = findBursts(recorder.stop(1000)).size();
            if (heardAny)
                return int(clicks);
            heardAny = clicks > 0;
        }
        return 0;
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--play-until-closed")
        return playUntilClosed();
    SoundOutageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SoundOutageTest.moc"
