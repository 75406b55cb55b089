// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// BoardWindow, the window in which the game is played. It owns the game, shows
// the board with a picture widget over every square, the die, the turn
// indicator and the message panel, and carries the about and exit buttons.
//
// main() creates it hidden (its load runs then); the start window writes the
// four roster slots and shows it modally. What only the shown board needs
// (its widgets, pictures, fonts and sounds) is made in small steps between
// the start window's events, from prepareBetweenEvents() on, which the
// program calls once the start window is on the screen, so that the players
// can type their names meanwhile; showing the board makes whatever is still
// missing at once (prepare()). The first activation (under Wayland, the showing) sets the game
// up; from then on Ctrl rolls the die and the rules drive the widgets through
// BoardView. Closing the window ends the program.

#include "board/TurnNarration.h"
#include "platform/desktop/ClockRandom.h"
#include "platform/desktop/StepsBetweenEvents.h"
#include "platform/sound/Sound.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/PictureClip.h"
#include "rules/BoardView.h"
#include "rules/Game.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <future>
#include <memory>
#include <optional>

class QLabel;
class PieceSetHolder;
class PictureBox;
namespace Spoken {
class Announcer;
}

// The beat of the game: the die ticks every 50 ms and a step of a walk
// lasts two ticks of 100 ms. Tests that play whole games run faster.
struct Pacing {
    int dieTick = 50;
    int stepTick = 100;
};

class BoardWindow : public QWidget, public BoardView {
    Q_OBJECT

public:
    // The game draws its chance from `chance` where one is given, so that a
    // test can fix the die; from the clock otherwise.
    explicit BoardWindow(QWidget* parent = nullptr, Pacing pacing = Pacing(), RandomSource* chance = nullptr);
    ~BoardWindow() override;

    // The roster the start window writes before showing the board.
    Roster& roster() { return game_.roster; }
    const Game& game() const { return game_; }

    // Starts making the widgets, pictures and sounds a step at a time, each
    // step between two events of the program's windows.
    void prepareBetweenEvents();
    // Makes whatever is not made yet, at once.
    void prepare();
    bool prepared() const;
    // Shows the window over every other window of the program, as a dialog
    // of `owner`, the window that hands the game over.
    void showModally(QWidget* owner = nullptr);
    // Showing the window prepares it first.
    void setVisible(bool visible) override;

    // The window's own caption: the title, 13 blanks, the maker's address.
    static QString caption();

protected:
    // BoardView
    void doShowSquarePicture(int square, const PiecePicture& picture) override;
    void doClearSquarePicture(int square) override;
    void doShowFinishPiece(int colour) override;
    void doShowDieCell(int cell) override;
    void doSetTurnIndicatorColour(Rgb colour) override;
    void doSetTurnIndicatorText(const QString& text) override;
    void doSetMessagePanelText(const QString& text) override;
    void doShowMessage(const QString& text) override;
    void doPlaySound(const QString& name) override;
    void doSoundComesWith(const QString& name, Moment moment) override;
    void doBeep() override;
    void doCreatePieceSetHolder() override;
    void doSetDieTimerRunning(bool running) override;
    bool doDieTimerRunning() const override;
    void doSetStepTimerRunning(bool running) override;
    void doProcessPendingEvents() override;
    void doWaitForEvents() override;
    bool doClosing() const override;

    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QList<std::function<bool()>> preparationSteps();
    void buildSquares(int from, int to);
    void buildPieces();
    void buildButtons();
    void buildHintLine();
    void buildTurnIndicator();
    void buildMessagePanel();
    bool fitMessagePanelFont();
    bool takeBoardPicture();
    void buildRosterFrame();
    void showRosterInFrame();
    void beginGame();
    enum class ExitQuestion { WhilePlaying, Always };
    void askToExit(ExitQuestion when);
    void tellStandings();
    void openAbout();

    // The load's fresh chance and first state: the source seeds itself from
    // the clock as the window is created, and the game starts from its own
    // initial values.
    ClockRandom random_;
    Game game_;
    // Once prepared: the server is asked for once the board is on its way.
    std::optional<SoundPlayer> sounds_;
    // A sound already placed for the moment the rules will ask for it, and
    // not played again then.
    QString soundAhead_;
    QImage board_;
    std::future<QImage> decodingBoard_; // the board picture, decoded off the window thread
    PictureClip dieStrip_;
    std::unique_ptr<StepsBetweenEvents> preparation_;
    std::unique_ptr<FontFit> panelFontFit_;
    bool setUp_ = false;

    TurnNarration narration_;
    Spoken::Announcer* announcer_ = nullptr;

    std::array<PictureBox*, GameState::squareCount> squares_{};
    PictureBox* finishCell_ = nullptr;
    PictureBox* die_ = nullptr;
    std::array<PictureBox*, ColourTable::count> singlePieces_{};
    QLabel* turnIndicator_ = nullptr;
    QLabel* messagePanel_ = nullptr;
    std::array<QLabel*, GameState::playerCount> rosterSlots_{};
    PieceSetHolder* pieceSetHolder_ = nullptr;
    QTimer dieTimer_;
    QTimer stepTimer_;
};
