// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A board without windows for the rules' tests: it remembers what every
// widget shows, logs every call in order, answers message boxes at once and
// lets time pass only when the rules wait for it.

#include "rules/BoardView.h"
#include "rules/Game.h"
#include "rules/RandomSource.h"

#include <QStringList>

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>

QString pictureName(const PiecePicture& picture);

class RecordingBoard : public BoardView {
public:
    // The step timer's ticks are delivered to this game while the rules wait.
    Game* game = nullptr;

    QStringList log;
    bool keepLog = true; // long simulations skip the log
    std::array<std::optional<PiecePicture>, 82> squares{};
    std::optional<int> finishPiece;
    std::optional<int> dieCell;
    std::optional<Rgb> indicatorColour;
    QString indicatorText;
    QString panelText;
    bool pieceHolderCreated = false;
    bool dieTimerOn = false;
    bool stepTimerOn = false;
    bool isClosing = false;
    int waits = 0;

    // Runs whenever events are delivered (for example a key-down that
    // arrives while the die tumbles).
    std::function<void()> onEvents;
    // Every call of the operation with this log word throws.
    QString failing;

    // The log without the timer switches and the event passes, which most
    // tests do not care about.
    QStringList visible() const;

protected:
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
    bool doDieTimerRunning() const override { return dieTimerOn; }
    void doSetStepTimerRunning(bool running) override;
    void doProcessPendingEvents() override;
    void doWaitForEvents() override;
    bool doClosing() const override { return isClosing; }

private:
    // The detail is only worked out when the log is kept.
    template <typename Detail>
    void record(const QString& word, Detail&& detail)
    {
        if (!failing.isEmpty() && word == failing)
            throw std::runtime_error("failing on purpose");
        if (keepLog)
            log << word + QLatin1Char(' ') + detail();
    }
    void record(const QString& word)
    {
        if (!failing.isEmpty() && word == failing)
            throw std::runtime_error("failing on purpose");
        if (keepLog)
            log << word;
    }
};

// Hands out the numbers it was given, then 0.
class FixedRandom : public RandomSource {
public:
    std::deque<double> numbers;
    int reseeds = 0;
    double next() override;
    void reseedFromClock() override { ++reseeds; }
};
