// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/BoardWindow.h"
#include "platform/AppInfo.h"
#include "platform/desktop/DisplayCheck.h"
#include "platform/desktop/DisplayChoice.h"
#include "platform/desktop/Platform.h"
#include "platform/desktop/Translation.h"
#include "spoken/ReaderSwitch.h"
#include "start/StartWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    preferX11OnWayland(argc, argv);
    // No display to be had: one plain line and status 1, not Qt's abort.
    DisplayCheck displayCheck;
    QApplication app(argc, argv);
    displayCheck.displayOpened();
    Platform::speakPortuguese(app);
    // Lets the desktop match the windows to the menu entry and its icon
    // (under Wayland the only way the dock and the task switcher find it).
    QGuiApplication::setDesktopFileName(QString::fromLatin1(AppInfo::desktopId));

    // The board is created first, hidden until the players start, with its
    // game state and fresh chance from the clock.
    Platform::setBusyPointer(true);
    BoardWindow board;
    Platform::setBusyPointer(false);

    // The start window knows of the board only the roster it fills in and
    // the modal show that hands the game over.
    StartWindow start(board.roster(), [&board, &start] { board.showModally(&start); });
    start.showCentred();
    // What only the board's own window needs is made while the players type
    // their names, a small step at a time between their keys; from then on a
    // screen reader switched on finds the game.
    Platform::afterFirstPaint(start, [&board, &app] {
        board.prepareBetweenEvents();
        Spoken::followReaderSwitch(&app);
    });

    // The program ends through Platform::endProgram, which leaves with 0.
    return QApplication::exec();
}
