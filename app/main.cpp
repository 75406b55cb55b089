#include "board/BoardWindow.h"
#include "platform/AppInfo.h"
#include "platform/Platform.h"
#include "start/StartWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Lets the desktop match the windows to the menu entry and its icon
    // (under Wayland the only way the dock and the task switcher find it).
    QGuiApplication::setDesktopFileName(QString::fromLatin1(AppInfo::desktopId));

    // Setting up the board takes a moment: the board's load runs now, while
    // it stays hidden until the players start.
    Platform::setBusyPointer(true);
    Form1 board;
    Platform::setBusyPointer(false);

    INiCiaL start(board);
    start.showCentred();
    // What only the board's own window needs is made while the players type
    // their names.
    Platform::afterFirstPaint(start, [&board] { board.prepare(); });

    // The program ends through Platform::endProgram, which leaves with 0.
    return app.exec();
}
