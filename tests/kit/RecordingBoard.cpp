// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordingBoard.h"

#include "rules/TurnEngine.h"

// Stands in for the game's widgets. An operation that changes a widget or a timer switch first
// goes through record(), which logs it or throws when `failing` names its word, and only then
// stores the new value, so a call made to fail leaves the field as it was. Waiting delivers step
// timer ticks to `game`, and both event operations end in `onEvents`. FixedRandom is separate and
// feeds numbers from a queue.
QString pictureName(const PiecePicture& picture)
{
    switch (picture.group) {
    case PieceGroup::Single: return QStringLiteral("singlePieces(%1)").arg(picture.number);
    case PieceGroup::Pair: return QStringLiteral("pairs(%1)").arg(picture.number);
    case PieceGroup::Trio: return QStringLiteral("trios(%1)").arg(picture.number);
    case PieceGroup::Quad: return QStringLiteral("quads(%1)").arg(picture.number);
    }
    return {};
}

void RecordingBoard::doShowSquarePicture(int square, const PiecePicture& picture)
{
    record(QStringLiteral("paint"),
           [&] { return QStringLiteral("%1 %2").arg(square).arg(pictureName(picture)); });
    // at() throws std::out_of_range for a square outside 0..81, after the call has been logged.
    squares.at(square) = picture;
}

void RecordingBoard::doClearSquarePicture(int square)
{
    record(QStringLiteral("clear"), [&] { return QString::number(square); });
    squares.at(square).reset();
}

void RecordingBoard::doShowFinishPiece(int colour)
{
    record(QStringLiteral("finish"), [&] { return QString::number(colour); });
    finishPiece = colour;
}

void RecordingBoard::doShowDieCell(int cell)
{
    record(QStringLiteral("die"), [&] { return QString::number(cell); });
    dieCell = cell;
}

void RecordingBoard::doSetTurnIndicatorColour(Rgb colour)
{
    // Padded to six hexadecimal digits, so that 255 is logged as "#0000FF".
    record(QStringLiteral("indicator"),
           [&] { return QStringLiteral("#%1").arg(colour, 6, 16, QLatin1Char('0')).toUpper(); });
    indicatorColour = colour;
}

void RecordingBoard::doSetTurnIndicatorText(const QString& text)
{
    record(QStringLiteral("turn"), [&] { return text; });
    indicatorText = text;
}

void RecordingBoard::doSetMessagePanelText(const QString& text)
{
    record(QStringLiteral("panel"), [&] { return text; });
    panelText = text;
}

void RecordingBoard::doShowMessage(const QString& text)
{
    // Returns at once and keeps no field: the text is found only in the log.
    record(QStringLiteral("box"), [&] { return text; });
}

void RecordingBoard::doPlaySound(const QString& name)
{
    record(QStringLiteral("sound"), [&] { return name; });
}

void RecordingBoard::doSoundComesWith(const QString& name, Moment moment)
{
    record(QStringLiteral("soon"), [&] {
        return name + (moment == Moment::NextDieTick ? QLatin1String(" tick") : QLatin1String(" step"));
    });
}

void RecordingBoard::doBeep() { record(QStringLiteral("beep")); }

void RecordingBoard::doCreatePieceSetHolder()
{
    record(QStringLiteral("pieceSetHolder"));
    pieceHolderCreated = true;
}

void RecordingBoard::doSetDieTimerRunning(bool running)
{
    record(QStringLiteral("dieTimer"),
           [&] { return running ? QStringLiteral("on") : QStringLiteral("off"); });
    dieTimerOn = running;
}

void RecordingBoard::doSetStepTimerRunning(bool running)
{
    record(QStringLiteral("stepTimer"),
           [&] { return running ? QStringLiteral("on") : QStringLiteral("off"); });
    stepTimerOn = running;
}

void RecordingBoard::doProcessPendingEvents()
{
    record(QStringLiteral("events"));
    if (onEvents)
        onEvents();
}

void RecordingBoard::doWaitForEvents()
{
    // Waits are counted, not logged, so `failing` cannot make one throw.
    ++waits;
    // One wait gives at most one tick, and none while the step timer is off or no game is set. The
    // tick comes before `onEvents`, which therefore sees the board after the step.
    if (stepTimerOn && game)
        stepTimerTick(*game);
    if (onEvents)
        onEvents();
}

QStringList RecordingBoard::visible() const
{
    QStringList shown;
    for (const QString& entry : log) {
        // Timer entries carry a detail, as in "dieTimer on", and so are matched by their
        // beginning; "events" has none and is compared whole. A die cell, logged as "die 3",
        // stays.
        if (!entry.startsWith(QLatin1String("dieTimer")) && !entry.startsWith(QLatin1String("stepTimer"))
            && !entry.startsWith(QLatin1String("soon ")) && entry != QLatin1String("events"))
            shown << entry;
    }
    return shown;
}

double FixedRandom::next()
{
    // front() on an empty deque is undefined, so the check has to come first.
    if (numbers.empty())
        return 0.0;
    const double n = numbers.front();
    numbers.pop_front();
    return n;
}
