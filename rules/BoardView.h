// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the rules and the die do to the board window, its message boxes, its
// sounds and its timers. The board window implements it with real widgets;
// the tests with a recorder that answers at once.
//
// The rules call the public operations. Each one hands over to the protected
// operation of the same name with a "do" in front, which the board
// implements, and skips it when it fails: a failing picture, sound, text,
// message box, timer or event pass never stops a turn, the turn goes on. An
// operation that answers a question answers false when it fails: the die
// timer counts as stopped and the program as running on.

#include "rules/Colours.h"
#include "rules/PieceSets.h"

#include <QString>

class BoardView {
public:
    virtual ~BoardView() = default;

    // The square shows the picture; cleared, the board shows through.
    void showSquarePicture(int square, const PiecePicture& picture) noexcept
    {
        skipFailure([&] { doShowSquarePicture(square, picture); });
    }
    void clearSquarePicture(int square) noexcept
    {
        skipFailure([&] { doClearSquarePicture(square); });
    }
    // The finish cell takes the single piece of `colour`.
    void showFinishPiece(int colour) noexcept
    {
        skipFailure([&] { doShowFinishPiece(colour); });
    }
    // The die shows cell 0..9 of the die strip.
    void showDieCell(int cell) noexcept
    {
        skipFailure([&] { doShowDieCell(cell); });
    }
    // The turn indicator.
    void setTurnIndicatorColour(Rgb colour) noexcept
    {
        skipFailure([&] { doSetTurnIndicatorColour(colour); });
    }
    void setTurnIndicatorText(const QString& text) noexcept
    {
        skipFailure([&] { doSetTurnIndicatorText(text); });
    }
    // The message panel.
    void setMessagePanelText(const QString& text) noexcept
    {
        skipFailure([&] { doSetMessagePanelText(text); });
    }
    // A modal box with only OK, titled "Tabulix"; returns when it is closed.
    void showMessage(const QString& text) noexcept
    {
        skipFailure([&] { doShowMessage(text); });
    }
    void playSound(const QString& name) noexcept
    {
        skipFailure([&] { doPlaySound(name); });
    }
    // The rules will play `name` at that moment: with the die's next tick,
    // or as the walk's next step lands. A board may place the sound for that
    // moment already, so that it is heard with the picture the moment shows
    // rather than a sound server's lead later, and then not play it again
    // when it is asked for.
    enum class Moment { NextDieTick, NextStep };
    void soundComesWith(const QString& name, Moment moment) noexcept
    {
        skipFailure([&] { doSoundComesWith(name, moment); });
    }
    void beep() noexcept
    {
        skipFailure([&] { doBeep(); });
    }
    // Creates PieceSetHolder, the hidden holder of the pair, trio and quad pictures.
    void createPieceSetHolder() noexcept
    {
        skipFailure([&] { doCreatePieceSetHolder(); });
    }

    // The die timer (50 ms) and the step timer (the steps of a walk, 100 ms).
    void setDieTimerRunning(bool running) noexcept
    {
        skipFailure([&] { doSetDieTimerRunning(running); });
    }
    bool dieTimerRunning() const noexcept
    {
        return skipFailure([&] { return doDieTimerRunning(); });
    }
    void setStepTimerRunning(bool running) noexcept
    {
        skipFailure([&] { doSetStepTimerRunning(running); });
    }
    // Delivers every waiting event and returns.
    void processPendingEvents() noexcept
    {
        skipFailure([&] { doProcessPendingEvents(); });
    }
    // Sleeps until at least one event has arrived and been delivered.
    void waitForEvents() noexcept
    {
        skipFailure([&] { doWaitForEvents(); });
    }
    // The program is ending: whatever the rules are doing stops at once.
    bool closing() const noexcept
    {
        return skipFailure([&] { return doClosing(); });
    }

protected:
    virtual void doShowSquarePicture(int square, const PiecePicture& picture) = 0;
    virtual void doClearSquarePicture(int square) = 0;
    virtual void doShowFinishPiece(int colour) = 0;
    virtual void doShowDieCell(int cell) = 0;
    virtual void doSetTurnIndicatorColour(Rgb colour) = 0;
    virtual void doSetTurnIndicatorText(const QString& text) = 0;
    virtual void doSetMessagePanelText(const QString& text) = 0;
    virtual void doShowMessage(const QString& text) = 0;
    virtual void doPlaySound(const QString& name) = 0;
    // A board that places nothing ahead plays each sound when it is asked for.
    virtual void doSoundComesWith(const QString& /*name*/, Moment /*moment*/) { }
    virtual void doBeep() = 0;
    virtual void doCreatePieceSetHolder() = 0;
    virtual void doSetDieTimerRunning(bool running) = 0;
    virtual bool doDieTimerRunning() const = 0;
    virtual void doSetStepTimerRunning(bool running) = 0;
    virtual void doProcessPendingEvents() = 0;
    virtual void doWaitForEvents() = 0;
    virtual bool doClosing() const = 0;

private:
    // Runs the operation; when it fails, gives what it would give by
    // default: nothing, or false.
    template <typename Operation>
    static auto skipFailure(Operation operation) noexcept -> decltype(operation())
    {
        try {
            return operation();
        } catch (...) {
            return decltype(operation())();
        }
    }
};
