// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program started where it can reach no display: it says so in one
// plain line, with the display it tried and how to give one, and leaves
// with status 1, rather than aborting with Qt's advice to reinstall it.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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
};

QTEST_GUILESS_MAIN(NoDisplayTest)
#include "NoDisplayTest.moc"
