// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The about window opened and closed five hundred times over one window:
// the resident memory stays within a megabyte of what it was after the
// first opening. Qt's X11 platform is where an opening once left something
// behind (the window icon made of a fresh copy of the picture, some 5 to
// 24 KB each time), so the openings run in a child of the test on an X
// server of its own, and once more on the offscreen platform.
#include "about/AboutWindow.h"

#include "RunTool.h"
#include "XSession.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

const char* const openingsVariable = "TABULIX_ABOUT_OPENINGS";

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The child: opens and closes the about window as the board's button does,
// each time once it is on the screen, and prints the resident memory after
// the first opening and after the last.
int openAndClose(int argc, char** argv, int openings)
{
    QApplication app(argc, argv);
    QWidget owner;
    owner.resize(577, 420);
    owner.show();
    // A loaded machine can take more than Qt Test's five seconds to show it.
    constexpr int showing = 60000;
    if (!QTest::qWaitForWindowExposed(&owner, showing)) {
        // What the X server tells of it: unmapped, waiting for the window
        // manager, or off the screen.
        const ToolOutcome info = runTool(QStringLiteral("xwininfo"), {"-id", QString::number(owner.winId())});
        std::fprintf(stderr, "the owner window was not exposed within %d s: %s\n", showing / 1000,
                     qPrintable(info.output));
        return 2;
    }
    long afterFirst = 0;
    for (int opening = 1; opening <= openings; ++opening) {
        QTimer::singleShot(0, [] {
            AboutWindow* window = AboutWindow::current();
            if (window && QTest::qWaitForWindowExposed(window, showing))
                window->accept();
            else if (window)
                window->reject();
        });
        showAboutWindow(&owner);
        QCoreApplication::processEvents();
        if (opening == 1)
            afterFirst = residentKilobytes();
    }
    std::printf("%ld %ld\n", afterFirst, residentKilobytes());
    return 0;
}

// Whether the window manager is still there.
QString windowManagerOf(const XSession& x)
{
    const QString check = x.tool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).section(' ', -1);
    const QString manager = x.tool("xprop", {"-id", check, "_NET_WM_NAME"});
    return QStringLiteral("\nthe window manager: ") + (manager.isEmpty() ? QStringLiteral("gone") : manager);
}

} // namespace

class AboutMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void fiveHundredOpenings_data()
    {
        QTest::addColumn<bool>("onX11");
        QTest::newRow("X11, with openbox") << true;
        QTest::newRow("offscreen") << false;
    }

    void fiveHundredOpenings()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("The address sanitizer keeps freed memory in quarantine on purpose");
#endif
        QFETCH(bool, onX11);
        std::optional<XSession> session;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (onX11) {
            session.emplace();
            QVERIFY2(session->ready(), qPrintable(session->log()));
            env = session->env();
        }
        env.insert(QLatin1String(openingsVariable), QStringLiteral("500"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        const bool finished = child.waitForFinished(240000);
        if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            QString seen = finished ? QStringLiteral("the child ended with status %1: ").arg(child.exitCode())
                                    : QStringLiteral("the child was not done within 4 minutes: ");
            seen += QString::fromLocal8Bit(child.readAllStandardError());
            if (session)
                seen += windowManagerOf(*session);
            QFAIL(qPrintable(seen));
        }
        const QList<QByteArray> kilobytes = child.readAllStandardOutput().trimmed().split(' ');
        QCOMPARE(kilobytes.size(), 2);
        const long afterFirst = kilobytes[0].toLong(), afterLast = kilobytes[1].toLong();
        QVERIFY(afterFirst > 0);
        qInfo("resident after the first opening %ld KB, after the 500th %ld KB", afterFirst, afterLast);
        QVERIFY2(afterLast - afterFirst <= 1024,
                 qPrintable(QStringLiteral("%1 KB more").arg(afterLast - afterFirst)));
    }
};

int main(int argc, char** argv)
{
    if (const int openings = qEnvironmentVariableIntValue(openingsVariable); openings > 0)
        return openAndClose(argc, argv, openings);
    QApplication app(argc, argv);
    AboutMemoryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AboutMemoryTest.moc"
