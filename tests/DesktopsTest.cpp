// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game as a real process on the desktops players use: on each, the start
// window in the middle of the screen with its thin border and no title bar,
// the board at its place in the screen's corner, the exit question over the
// board, the about window in the middle of the screen, frame and all, a
// minimised board back when the start window is activated, and the window
// manager's close (Alt+F4) ending the game with status 0. On a scaled
// desktop each of the game's logical pixels is `scale` screen pixels.
#include "platform/desktop/WindowFrame.h"

#include "Waiting.h"
#include "WindowGeometry.h"
#include "WindowManagers.h"

#include <QMargins>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr QSize startSize{349, 249};
// The board's client area asks for this corner of the screen.
constexpr QPoint boardCorner{33, 29};

// The game's own shown windows of that title. Only the game's: mutter 48
// draws the frames of X11 windows in a client of its own
// (mutter-x11-frames), whose frame windows carry the titles they frame.
QStringList visibleWindows(const Desktop& desktop, const QProcess& game, const QString& title)
{
    return desktop
        .tool(
            "xdotool",
            {"search", "--all", "--onlyvisible", "--pid", QString::number(game.processId()), "--name", title})
        .split('\n', Qt::SkipEmptyParts);
}

QString visibleWindow(const Desktop& desktop, const QProcess& game, const QString& title)
{
    return visibleWindows(desktop, game, title).value(0);
}

// The screen's pixels on the outline of `area`, each as the four bytes of
// the X server's pixel; nothing where the screen cannot be read.
QList<QByteArray> outlinePixels(const Desktop& desktop, const QRect& area)
{
    QList<QByteArray> outline;
    for (const QRect& edge :
         {QRect(area.topLeft(), QSize(area.width(), 1)), QRect(area.bottomLeft(), QSize(area.width(), 1)),
          QRect(area.topLeft(), QSize(1, area.height())), QRect(area.topRight(), QSize(1, area.height()))}) {
        const QByteArray pixels = desktop.look(edge);
        for (qsizetype at = 0; at + 4 <= pixels.size(); at += 4)
            outline << pixels.mid(at, 4);
    }
    return outline;
}

// The border's colour as the 24-bit screen stores it, blue first.
bool isBorderPixel(const QByteArray& pixel)
{
    return uchar(pixel[0]) == thinBorderColour.blue() && uchar(pixel[1]) == thinBorderColour.green()
        && uchar(pixel[2]) == thinBorderColour.red();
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
        const qreal scale = d.scale();
        const auto onScreen = [scale](QPoint logical) { return (QPointF(logical) * scale).toPoint(); };
        // At a scale such as 1.5 a logical position falls between screen
        // pixels, and the game's rounding and this test's may differ by one.
        const int slack = scale == std::floor(scale) ? 0 : 1;
        const auto near = [slack](QPoint a, QPoint b) { return (a - b).manhattanLength() <= 2 * slack; };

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
        QVERIFY(waitUntil([&] { return !(start = visibleWindow(d, game, "^Tabulix$")).isEmpty(); }));

        // In the middle of the screen, its outer size its own: no frame from
        // the window manager, and the game's own thin border round it.
        const QSize startOnScreen = (QSizeF(startSize) * scale).toSize();
        const QPoint middle((screen.width() - startOnScreen.width()) / 2,
                            (screen.height() - startOnScreen.height()) / 2);
        QVERIFY2(waitUntil([&] {
                     const QRect area = areaOf(d, start);
                     return area.size() == startOnScreen && near(area.topLeft(), middle);
                 }),
                 qPrintable(QStringLiteral("at %1, %2").arg(areaOf(d, start).x()).arg(areaOf(d, start).y())));
        const QRect startArea = areaOf(d, start);
        QCOMPARE(frameOf(d, start), QMargins());
        if (!outlinePixels(d, startArea).isEmpty()) {
            QVERIFY(waitUntil([&] {
                const QList<QByteArray> pixels = outlinePixels(d, startArea);
                return std::all_of(pixels.begin(), pixels.end(), isBorderPixel);
            }));
        }

        // The board, with its frame, at its place; a title bar taller than
        // the 29 pixels above the board's area stays on the screen.
        click(d, startArea.topLeft() + onScreen(QPoint(173 + 20, 134 + 10)));
        d.tool("xdotool", {"type", "--delay", "20", "Ana"});
        click(d, startArea.topLeft() + onScreen(QPoint(9 + 33, 135 + 15)));
        QString board;
        QVERIFY(waitUntil([&] { return !(board = visibleWindow(d, game, "tabulix.example")).isEmpty(); }));
        QVERIFY(waitUntil([&] { return !frameOf(d, board).isNull(); }));
        const QPoint boardAt(onScreen(boardCorner).x(),
                             std::max(onScreen(boardCorner).y(), frameOf(d, board).top()));
        QVERIFY2(waitUntil([&] { return near(areaOf(d, board).topLeft(), boardAt); }),
                 qPrintable(QStringLiteral("at %1, %2").arg(areaOf(d, board).x()).arg(areaOf(d, board).y())));
        d.tool("xdotool", {"windowactivate", "--sync", board});

        // The exit question over the board; Escape answers Cancel.
        click(d, areaOf(d, board).topLeft() + onScreen(QPoint(9 + 16, 194 + 16)));
        QVERIFY(waitUntil([&] { return visibleWindows(d, game, "^Tabulix$").size() == 2; }));
        QString question;
        for (const QString& window : visibleWindows(d, game, "^Tabulix$"))
            if (window != start)
                question = window;
        QVERIFY(areaOf(d, board).contains(areaOf(d, question).center()));
        d.tool("xdotool", {"key", "Escape"});
        QVERIFY(waitUntil([&] { return visibleWindows(d, game, "^Tabulix$").size() == 1; }));

        // The about window (F1) in the middle of the screen, frame and all.
        // Its offset from the middle is measured doubled, in whole pixels: a
        // pixel either way is the game's or the manager's rounding, and at a
        // scale such as 1.5 another the scaling's.
        d.tool("xdotool", {"key", "F1"});
        QString about;
        QVERIFY(waitUntil([&] { return !(about = visibleWindow(d, game, "^Sobre ")).isEmpty(); }));
        const auto offMiddle = [&] {
            const QRect outer = areaOf(d, about).marginsAdded(frameOf(d, about));
            return QPoint(2 * outer.left() + outer.width() - screen.width(),
                          2 * outer.top() + outer.height() - screen.height());
        };
        QVERIFY2(waitUntil([&] {
                     return std::abs(offMiddle().x()) <= 2 + 2 * slack
                         && std::abs(offMiddle().y()) <= 2 + 2 * slack;
                 }),
                 qPrintable(QStringLiteral("%1, %2 pixels off the middle")
                                .arg(offMiddle().x() / 2.0)
                                .arg(offMiddle().y() / 2.0)));
        d.tool("xdotool", {"key", "Escape"});
        QVERIFY(waitUntil([&] { return visibleWindow(d, game, "^Sobre ").isEmpty(); }));

        // Minimised where the manager lets a dialog be minimised alone, and
        // back in front of the start window when that is activated.
        d.tool("xdotool", {"windowminimize", board});
        waitUntil([&] { return propertyOf(d, board, "WM_STATE").contains("Iconic"); }, 3000);
        d.tool("xdotool", {"windowactivate", start});
        QVERIFY2(waitUntil([&] { return propertyOf(d, board, "WM_STATE").contains("Normal"); }),
                 qPrintable(propertyOf(d, board, "WM_STATE")));
        QVERIFY2(waitUntil([&] { return stackedAbove(d, board, start); }),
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
