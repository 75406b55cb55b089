#include "board/BoardWindow.h"
#include "platform/Platform.h"
#include "start/StartWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    // Setting up the board takes a moment: the board's load runs now, while
    // it stays hidden until the players start.
    Platform::setBusyPointer(true);
    Form1 board;
    Platform::setBusyPointer(false);

    INiCiaL start(board);
    start.showCentred();

    // The program ends through Platform::endProgram, which leaves with 0.
    return app.exec();
}
