// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game as a real process on the desktops players use: on each, the start
// window in the middle of the screen with its thin border and no title bar,
// the board at its place in the screen's corner, the exit question over the
// board, a minimised board back when the start window is activated, and the
// window manager's close (Alt+F4) ending the game with status 0.
#include "platform/desktop/WindowFrame.h"

#include "WindowManagers.h"

#include <QElapsedTimer>
#include <QMargins>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <functional>

namespace {

constexpr QSize startSize{349, 249};
// The board's client area asks for this corner of the screen.
constexpr QPoint boardCorner{33, 29};

bool waitFor(const std::function<bool()>& condition, int ms = 10000)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > ms)
            return false;
        QThread::msleep(50);
    }
    return true;
}

QString visibleWindow(const Desktop& desktop, const QString& title)
{
    return desktop.tool("xdotool", {"search", "--onlyvisible", "--name", title}).section('\n', 0, 0);
}

int visibleWindows(const Desktop& desktop, const QString& title)
{
    return int(desktop.tool("xdotool", {"search", "--onlyvisible", "--name", title})
                   .split('\n', Qt::SkipEmptyParts)
                   .size());
}

QString propertyOf(const Desktop& desktop, const QString& window, const char* name)
{
    return desktop.tool("xprop", {"-id", window, QLatin1String(name)});
}

// The window's own area on the screen.
QRect areaOf(const Desktop& desktop, const QString& window)
{
    const QString info = desktop.tool("xwininfo", {"-id", window});
    const auto field = [&](const char* label) {
        const QRegularExpression line(QLatin1String(label) + QStringLiteral(":\\s*(-?\\d+)"));
        return line.match(info).captured(1).toInt();
    };
    return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")};
}

// The frame the window manager put round the window; none when it says none.
QMargins frameOf(const Desktop& desktop, const QString& window)
{
    const QStringList sides = propertyOf(desktop, window, "_NET_FRAME_EXTENTS").section('=', 1).split(',');
    if (sides.size() != 4)
        return {};
    return {sides[0].toInt(), sides[2].toInt(), sides[1].toInt(), sides[3].toInt()};
}

// The screen's pixels on the outline of `area`, as red, green, blue, from
// an X window dump; empty where the X server shows no screen of its own
// (Xwayland shows its windows through the compositor).
QList<QRgb> outlinePixels(const Desktop& desktop, const QRect& area)
{
    QProcess grab;
    grab.setProcessEnvironment(desktop.env());
    grab.start("xwd", {"-root", "-silent"});
    grab.waitForFinished(10000);
    const QByteArray dump = grab.readAllStandardOutput();
    if (dump.size() < 100)
        return {};
    auto field = [&](int offset) { return qFromBigEndian<quint32>(dump.constData() + offset); };
    const quint32 headerSize = field(0), bitsPerPixel = field(44), bytesPerLine = field(48),
                  colours = field(76);
    if (bitsPerPixel != 32)
        return {};
    const qsizetype pixels = qsizetype(headerSize) + qsizetype(colours) * 12;
    const auto pixel = [&](int x, int y) {
        const auto* bytes =
            reinterpret_cast<const uchar*>(dump.constData() + pixels + y * bytesPerLine + x * 4);
        return qRgb(bytes[2], bytes[1], bytes[0]);
    };
    QList<QRgb> outline;
    for (int x = area.left(); x <= area.right(); ++x)
        outline << pixel(x, area.top()) << pixel(x, area.bottom());
    for (int y = area.top(); y <= area.bottom(); ++y)
        outline << pixel(area.left(), y) << pixel(area.right(), y);
    return outline;
}

// Whether the window manager stacks `upper` over `lower`, bottom to top.
bool stackedAbove(const Desktop& desktop, const QString& upper, const QString& lower)
{
    QList<qulonglong> stacking;
    const QString list = desktop.tool("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}).section('#', 1);
    for (const QString& id : list.split(',', Qt::SkipEmptyParts))
        stacking << id.trimmed().toULongLong(nullptr, 16);
    const qsizetype up = stacking.indexOf(upper.toULongLong()), low = stacking.indexOf(lower.toULongLong());
    return up >= 0 && low >= 0 && up > low;
}

void click(const Desktop& desktop, QPoint at)
{
    desktop.tool("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

} // namespace

class DesktopsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char* tool : {"xdotool", "xprop", "xwd", "xwininfo", "wmctrl"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                     qPrintable(QStringLiteral("%1 is missing: ./tabulix.sh test installs it").arg(tool)));
    }

    void theWindowsOnEveryDesktop_data()
    {
        QTest::addColumn<QString>("desktop");
        for (const QString& name : desktopNames())
            QTest::newRow(qPrintable(name)) << name;
    }

    void theWindowsOnEveryDesktop()
    {
        QFETCH(QString, desktop);
        for (const QString& program : programsOf(desktop))
            QVERIFY2(!QStandardPaths::findExecutable(program).isEmpty(),
                     qPrintable(QStringLiteral("%1 is missing: ./tabulix.sh test installs it").arg(program)));
        const std::unique_ptr<Desktop> session = startDesktop(desktop);
        if (!session->ready())
            QSKIP(qPrintable(desktop + QStringLiteral(" cannot start here: ") + session->log().right(600)));
        const Desktop& d = *session;
        const QSize screen = d.screenSize();

        QProcess game;
        game.setProcessEnvironment(d.env());
        game.setProcessChannelMode(QProcess::ForwardedChannels);
        game.start(QStringLiteral(TABULIX_EXECUTABLE), {});
        QVERIFY(game.waitForStarted());
        const auto endGame = qScopeGuard([&] {
            game.kill();
            game.waitForFinished();
        });
        QString start;
        QVERIFY(waitFor([&] { return !(start = visibleWindow(d, "^Tabulix$")).isEmpty(); }));

        // In the middle of the screen, its outer size its own: no frame from
        // the window manager, and the game's own thin border round it.
        const QPoint middle((screen.width() - startSize.width()) / 2,
                            (screen.height() - startSize.height()) / 2);
        const QRect startArea(middle, startSize);
        QVERIFY2(waitFor([&] { return areaOf(d, start) == startArea; }),
                 qPrintable(QStringLiteral("at %1, %2").arg(areaOf(d, start).x()).arg(areaOf(d, start).y())));
        QCOMPARE(frameOf(d, start), QMargins());
        const QList<QRgb> outline = outlinePixels(d, startArea);
        if (!outline.isEmpty()) {
            QVERIFY(waitFor(
                [&] { return outlinePixels(d, startArea).count(thinBorderColour.rgb()) == outline.size(); }));
        }

        // The board, with its frame, at its place; a title bar taller than
        // the 29 pixels above the board's area stays on the screen.
        click(d, middle + QPoint(173 + 20, 134 + 10));
        d.tool("xdotool", {"type", "--delay", "20", "Ana"});
        click(d, middle + QPoint(9 + 33, 135 + 15));
        QString board;
        QVERIFY(waitFor([&] { return !(board = visibleWindow(d, "tabulix.example")).isEmpty(); }));
        QVERIFY(waitFor([&] { return !frameOf(d, board).isNull(); }));
        const QPoint boardAt(boardCorner.x(), std::max(boardCorner.y(), frameOf(d, board).top()));
        QVERIFY2(waitFor([&] { return areaOf(d, board).topLeft() == boardAt; }),
                 qPrintable(QStringLiteral("at %1, %2").arg(areaOf(d, board).x()).arg(areaOf(d, board).y())));
        d.tool("xdotool", {"windowactivate", "--sync", board});

        // The exit question over the board; Escape answers Cancel.
        click(d, boardAt + QPoint(9 + 16, 194 + 16));
        QVERIFY(waitFor([&] { return visibleWindows(d, "^Tabulix$") == 2; }));
        QString question;
        for (const QString& window : d.tool("xdotool", {"search", "--onlyvisible", "--name", "^Tabulix$"})
                                         .split('\n', Qt::SkipEmptyParts))
            if (window != start)
                question = window;
        QVERIFY(QRect(boardAt, QSize(577, 420)).contains(areaOf(d, question).center()));
        d.tool("xdotool", {"key", "Escape"});
        QVERIFY(waitFor([&] { return visibleWindows(d, "^Tabulix$") == 1; }));

        // Minimised where the manager lets a dialog be minimised alone, and
        // back in front of the start window when that is activated.
        d.tool("xdotool", {"windowminimize", board});
        waitFor([&] { return propertyOf(d, board, "WM_STATE").contains("Iconic"); }, 3000);
        d.tool("xdotool", {"windowactivate", start});
        QVERIFY2(waitFor([&] { return propertyOf(d, board, "WM_STATE").contains("Normal"); }),
                 qPrintable(propertyOf(d, board, "WM_STATE")));
        QVERIFY2(waitFor([&] { return stackedAbove(d, board, start); }),
                 qPrintable(d.tool("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"})));

        // Alt+F4: the X11 managers take the keys the X server is sent; under
        // Wayland the compositor's keys never come from an X client, so the
        // close it asks for is asked the same way the shortcut does.
        if (desktop.contains("Wayland"))
            d.tool("wmctrl", {"-i", "-c", board});
        else
            d.tool("xdotool", {"key", "alt+F4"});
        QVERIFY(game.waitForFinished(5000));
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(DesktopsTest)
#include "DesktopsTest.moc"
