/*
 * Stands in for a board in tests: each call from the game becomes a line of text in the log, and
 * what it would show is kept in fields a test can read back. Every logged call goes through
 * record() before it touches a field, so the log keeps the order of the calls. No real time
 * passes: waiting drives the game's step timer by hand, and FixedRandom hands out numbers chosen
 * beforehand.
 */
#include "RecordingBoard.h"

#include "rules/TurnEngine.h"

QString pictureName(const PiecePicture& picture)
{
    switch (picture.group) {
    case PieceGroup::Single: return QStringLiteral("Image4(%1)").arg(picture.number);
    case PieceGroup::Pair: return QStringLiteral("D(%1)").arg(picture.number);
    case PieceGroup::Trio: return QStringLiteral("T(%1)").arg(picture.number);
    case PieceGroup::Quad: return QStringLiteral("Q(%1)").arg(picture.number);
    }
    return {};
}

void RecordingBoard::record(const QString& word, const QString& detail)
{
    // Thrown before the entry is logged and before the caller sets its field, so a failing call
    // leaves no trace in either.
    if (word == failing)
        throw std::runtime_error("failing on purpose");
    // Only a null detail leaves the word bare; an empty but non-null text still adds the blank.
    log << (detail.isNull() ? word : word + QLatin1Char(' ') + detail);
}

void RecordingBoard::showSquarePicture(int square, const PiecePicture& picture)
{
    record(QStringLiteral("paint"), QStringLiteral("%1 %2").arg(square).arg(pictureName(picture)));
    squares.at(square) = picture;
}

void RecordingBoard::clearSquarePicture(int square)
{
    record(QStringLiteral("clear"), QString::number(square));
    squares.at(square).reset();
}

void RecordingBoard::showFinishPiece(int colour)
{
    record(QStringLiteral("finish"), QString::number(colour));
    finishPiece = colour;
}

void RecordingBoard::showDieCell(int cell)
{
    record(QStringLiteral("die"), QString::number(cell));
    dieCell = cell;
}

void RecordingBoard::setTurnIndicatorColour(Rgb colour)
{
    // Padded to six digits: 0xff00 is logged as "indicator #00FF00".
    record(QStringLiteral("indicator"), QStringLiteral("#%1").arg(colour, 6, 16, QLatin1Char('0')).toUpper());
    indicatorColour = colour;
}

void RecordingBoard::setTurnIndicatorText(const QString& text)
{
    record(QStringLiteral("turn"), text);
    indicatorText = text;
}

void RecordingBoard::setMessagePanelText(const QString& text)
{
    record(QStringLiteral("panel"), text);
    panelText = text;
}

void RecordingBoard::showMessage(const QString& text)
{
    record(QStringLiteral("box"), text);
}

void RecordingBoard::playSound(const QString& name)
{
    record(QStringLiteral("sound"), name);
}

void RecordingBoard::beep()
{
    record(QStringLiteral("beep"));
}

void RecordingBoard::createPieceSetHolder()
{
    record(QStringLiteral("FigS"));
    pieceHolderCreated = true;
}

void RecordingBoard::setDieTimerRunning(bool running)
{
    record(QStringLiteral("Timer1"), running ? QStringLiteral("on") : QStringLiteral("off"));
    dieTimerOn = running;
}

void RecordingBoard::setStepTimerRunning(bool running)
{
    record(QStringLiteral("Timer2"), running ? QStringLiteral("on") : QStringLiteral("off"));
    stepTimerOn = running;
}

void RecordingBoard::processPendingEvents()
{
    record(QStringLiteral("events"));
    if (onEvents)
        onEvents();
}

void RecordingBoard::waitForEvents()
{
    // Counted but not logged. One wait gives at most one step, and onEvents then sees the board
    // after that step.
    ++waits;
    if (stepTimerOn && game)
        stepTimerTick(*game);
    if (onEvents)
        onEvents();
}

QStringList RecordingBoard::visible() const
{
    QStringList shown;
    for (const QString& entry : log) {
        // The prefix drops both Timer1 and Timer2 entries, on or off.
        if (!entry.startsWith(QLatin1String("Timer")) && entry != QLatin1String("events"))
            shown << entry;
    }
    return shown;
}

double FixedRandom::next()
{
    // Once the numbers are used up, every further draw is 0.0.
    if (numbers.empty())
        return 0.0;
    const double n = numbers.front();
    numbers.pop_front();
    return n;
}
