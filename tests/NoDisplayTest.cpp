// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program started where it can reach no display, on a display it
// cannot draw on, or with too little memory: it says so in one plain line,
// naming what is wrong and what to do, and leaves with status 1, rather than
// aborting with Qt's advice to reinstall it, crashing or waiting for ever.
#include "XSession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

namespace {

// How the game's start ended: with lines on its error output and a status,
// or with its start window on the screen and the board made ready behind it
// (the game is then ended here).
struct Start {
    bool windowShown = false;
    bool boardReady = false;
    bool ended = false;
    bool crashed = false;
    int status = -1;
    rlim_t addressSpace = 0; // the most it had mapped, once the board was ready
    QStringList lines;
};

// The board's window, made unmapped at the end of its preparation, has the
// board's caption: the title and the maker's address.
const QString boardCaption = QStringLiteral("^Tabulix +[^ ]");

rlim_t peakAddressSpace(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmPeak:"))
            return rlim_t(line.mid(7).trimmed().split(' ').value(0).toULongLong()) << 10;
    }
    return 0;
}

// glibc's type of a resource's name, which C++ does not make from an int.
using Resource = decltype(RLIMIT_AS);

// Started with a resource limited, soft and hard limits alike, as a shell's
// ulimit sets them.
Start startOn(const XSession& session, Resource resource = RLIMIT_AS, rlim_t value = RLIM_INFINITY)
{
    QProcess game;
    game.setProcessEnvironment(session.env());
    game.setChildProcessModifier([resource, value] {
        const rlimit limit{value, value};
        setrlimit(resource, &limit);
    });
    game.start(QStringLiteral(TABULIX_EXECUTABLE), {});
    Start start;
    QElapsedTimer waited;
    waited.start();
    // A loaded machine can take its time; a minute without either is a hang.
    while (waited.elapsed() < 60000 && !start.boardReady) {
        if (game.waitForFinished(200)) {
            start.ended = true;
            break;
        }
        start.windowShown = start.windowShown || session.visibleWindowsOf(QStringLiteral("^Tabulix$")) > 0;
        start.boardReady = start.windowShown && !session.windowOf(boardCaption).isEmpty();
    }
    if (!start.ended) {
        start.addressSpace = peakAddressSpace(game.processId());
        game.kill();
        game.waitForFinished();
    } else {
        start.crashed = game.exitStatus() == QProcess::CrashExit;
        start.status = game.exitCode();
    }
    start.lines = QString::fromLocal8Bit(game.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    // What Qt and the sound library say on the way while the game runs.
    start.lines.removeIf([](const QString& line) {
        return line.startsWith(QLatin1String("QStandardPaths:"))
            || line.startsWith(QLatin1String("mmap() failed"));
    });
    return start;
}

} // namespace

class NoDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void withoutADisplay_data()
    {
        QTest::addColumn<QStringList>("settings"); // NAME=value, on top of none at all
        QTest::addColumn<QString>("named");        // what the line names
        QTest::newRow("no display set") << QStringList() << "neither DISPLAY nor WAYLAND_DISPLAY is set";
        QTest::newRow("an X display nobody runs") << QStringList{"DISPLAY=:65000"} << "DISPLAY=:65000";
        QTest::newRow("a Wayland display nobody runs")
            << QStringList{"WAYLAND_DISPLAY=tabulix-nobody-here"} << "WAYLAND_DISPLAY=tabulix-nobody-here";
        QTest::newRow("X11 asked for, not there")
            << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:65000"} << "QT_QPA_PLATFORM=xcb, DISPLAY=:65000";
        QTest::newRow("Wayland asked for, not there")
            << QStringList{"QT_QPA_PLATFORM=wayland"} << "QT_QPA_PLATFORM=wayland";
    }

    void withoutADisplay()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, named);
        QTemporaryDir runtime; // where a Wayland display's socket would be
        QVERIFY(runtime.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            env.remove(QLatin1String(name));
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        for (const QString& setting : settings)
            env.insert(setting.section('=', 0, 0), setting.section('=', 1));

        QProcess game;
        game.setProcessEnvironment(env);
        game.start(QStringLiteral(TABULIX_EXECUTABLE), {});
        QVERIFY(game.waitForFinished(30000));
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.exitCode(), 1);
        QCOMPARE(game.readAllStandardOutput(), QByteArray());
        const QStringList lines =
            QString::fromLocal8Bit(game.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(QLatin1String("Tabulix: no display could be opened (") + named + ')'),
                 qPrintable(lines[0]));
        QVERIFY2(lines[0].contains(QLatin1String("set DISPLAY or WAYLAND_DISPLAY")), qPrintable(lines[0]));
    }

    // Qt paints nothing on fewer than 16 bits a pixel and crashes on the
    // first text box it draws.
    void onADisplayOfDepth_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("plays");
        QTest::newRow("8 bits, a palette") << 8 << false;
        QTest::newRow("16 bits, the shallowest it draws on") << 16 << true;
    }

    void onADisplayOfDepth()
    {
        QFETCH(int, depth);
        QFETCH(bool, plays);
        const XSession session(depth);
        QVERIFY2(session.ready(), qPrintable(session.log()));
        const Start start = startOn(session);
        if (plays) {
            QVERIFY(start.windowShown);
            return;
        }
        QVERIFY(start.ended);
        QVERIFY(!start.crashed);
        QCOMPARE(start.status, 1);
        QCOMPARE(start.lines.size(), 1);
        QCOMPARE(start.lines[0],
                 QStringLiteral("Tabulix: the display (DISPLAY=%1) shows 8 bits a pixel, and the game "
                                "draws only on 16 or more; start it on a display of 16 or 24 bits")
                     .arg(session.display()));
    }

    // Short of file descriptors, Qt and GLib failed deep inside and left a
    // start window that never painted; with enough, the game starts.
    void withTooFewFileDescriptors_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("plays");
        QTest::newRow("8") << 8 << false;
        QTest::newRow("11") << 11 << false;
        QTest::newRow("64") << 64 << true;
    }

    void withTooFewFileDescriptors()
    {
        QFETCH(int, limit);
        QFETCH(bool, plays);
        const XSession session;
        QVERIFY2(session.ready(), qPrintable(session.log()));
        const Start start = startOn(session, RLIMIT_NOFILE, rlim_t(limit));
        if (plays) {
            QVERIFY2(start.windowShown, qPrintable(start.lines.join('\n')));
            return;
        }
        QVERIFY(start.ended);
        QVERIFY(!start.crashed);
        QCOMPARE(start.status, 1);
        QCOMPARE(start.lines.size(), 1);
        const QRegularExpression line(
            QStringLiteral(
                "^Tabulix: too few file descriptors to start the game: it may open %1 files, and it "
                "needs \\d+; raise the limit \\(ulimit -n\\) and start it again$")
                .arg(limit));
        QVERIFY2(line.match(start.lines[0]).hasMatch(), qPrintable(start.lines[0]));
    }

    // The address space limited from far too little up to the first limit
    // at which the start window shows, in steps of a 64th of what the game
    // maps on this machine with no limit, whatever libraries it loads here:
    // every start below it ends in one plain line, the system's loader's
    // while it cannot even load Qt, the game's own from there on (never "no
    // display", never a crash, never a wait for ever on Qt's D-Bus thread or
    // the X library); at that limit the board is made ready behind the start
    // window (no uncaught exception for a thread that could not start).
    void withTooLittleMemory()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("The address sanitizer maps terabytes of shadow memory: no address-space limit lets it start");
#endif
        const XSession session;
        QVERIFY2(session.ready(), qPrintable(session.log()));
        const Start unlimited = startOn(session);
        QVERIFY2(unlimited.boardReady, qPrintable(unlimited.lines.join('\n')));
        const rlim_t needed = unlimited.addressSpace;
        QVERIFY(needed > 0);
        const rlim_t step = needed / 64;
        int ownLines = 0;
        rlim_t limit = step;
        for (;; limit += step) {
            QVERIFY2(limit <= needed + step, "the game did not start within what it maps with no limit");
            const Start start = startOn(session, RLIMIT_AS, limit);
            const QString said = start.lines.join('\n');
            const QByteArray where = QByteArray::number(quint64(limit >> 20)) + " MB: " + said.toLocal8Bit();
            if (start.windowShown) {
                QVERIFY2(start.boardReady, where.constData());
                break;
            }
            QVERIFY2(start.ended, where.constData());
            QVERIFY2(!start.crashed, where.constData());
            QVERIFY2(start.lines.size() == 1, where.constData());
            if (start.status == 127) {
                QVERIFY2(said.contains(QLatin1String("error while loading shared libraries")),
                         where.constData());
                QCOMPARE(ownLines, 0); // the loader comes first
                continue;
            }
            QVERIFY2(start.status == 1, where.constData());
            QVERIFY2(
                said
                    == QStringLiteral("Tabulix: not enough memory or threads to start the game: its address "
                                      "space is limited to %1 MB; close other programs, or raise the limit, "
                                      "and start it again")
                           .arg(limit >> 20),
                where.constData());
            ++ownLines;
        }
        qInfo("Mapped with no limit: %llu MB; the start window first shows with %llu MB",
              quint64(needed >> 20), quint64(limit >> 20));
        QVERIFY2(ownLines > 0, "no limit reached the game's own words");
    }
};

QTEST_GUILESS_MAIN(NoDisplayTest)
#include "NoDisplayTest.moc"
