#pragma once
// What the rules and the die do to the board window, its message boxes, its
// sounds and its timers. The board window implements it with real widgets;
// the tests with a recorder that answers at once.

#include "rules/Colours.h"
#include "rules/PieceSets.h"

#include <QString>

class BoardView {
public:
    virtual ~BoardView() = default;

    // Image1(square) shows the picture; cleared, the board shows through.
    virtual void showSquarePicture(int square, const PiecePicture& picture) = 0;
    virtual void clearSquarePicture(int square) = 0;
    // Image2 takes the single piece Image4(colour).
    virtual void showFinishPiece(int colour) = 0;
    // Image3 shows cell 0..9 of the die strip.
    virtual void showDieCell(int cell) = 0;
    // Label2, the turn indicator.
    virtual void setTurnIndicatorColour(Rgb colour) = 0;
    virtual void setTurnIndicatorText(const QString& text) = 0;
    // Label3, the message panel.
    virtual void setMessagePanelText(const QString& text) = 0;
    // A modal box with only OK, titled "Tabulix"; returns when it is closed.
    virtual void showMessage(const QString& text) = 0;
    virtual void playSound(const QString& name) = 0;
    virtual void beep() = 0;
    // Creates FigS, the hidden holder of the pair, trio and quad pictures.
    virtual void createPieceSetHolder() = 0;

    // Timer1 (the die, 50 ms) and Timer2 (the steps of a walk, 100 ms).
    virtual void setDieTimerRunning(bool running) = 0;
    virtual bool dieTimerRunning() const = 0;
    virtual void setStepTimerRunning(bool running) = 0;
    // Delivers every waiting event and returns.
    virtual void processPendingEvents() = 0;
    // Sleeps until at least one event has arrived and been delivered.
    virtual void waitForEvents() = 0;
    // The program is ending: whatever the rules are doing stops at once.
    virtual bool closing() const = 0;
};

// A failing picture, sound, text or message box never stops a turn: the
// operation is skipped and the turn goes on.
template <typename... Params, typename... Args>
void guarded(BoardView& view, void (BoardView::*operation)(Params...), Args&&... args) noexcept
{
    try {
        (view.*operation)(std::forward<Args>(args)...);
    } catch (...) {
    }
}
