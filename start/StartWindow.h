// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// StartWindow, the first window of the program: up to four players type their
// names and pick their colours, then "Iniciar" hands the game over to the
// board window.
//
// main() creates the board hidden and this window over it, then calls
// showCentred(). On a start with at least one usable name, the window writes
// all four roster slots and then asks the board to show itself modally; it
// stays open beneath the board, blocked, for the rest of the run.

#include "rules/GameState.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>

class ColourRows;
class QLineEdit;
namespace Spoken {
class Announcer;
}

class StartWindow : public QWidget {
    Q_OBJECT

public:
    // Hands over by writing `roster` and then calling `showBoard`: main()
    // gives it the board's roster and the board's modal show.
    StartWindow(Roster& roster, std::function<void()> showBoard);
    ~StartWindow() override;

    // Centres the window on the screen and shows it, with the focus in the first name box.
    void showCentred();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildWidgets();
    void updateTint(int row);
    void stepColour(int row, int step);
    void start();

    Roster& roster_;
    std::function<void()> showBoard_;
    QImage background_;

    std::array<QLineEdit*, 4> nameBoxes_{}; // name box k sits beside colour row k
    ColourRows* colourRows_ = nullptr;
    Spoken::Announcer* announcer_ = nullptr;
};
