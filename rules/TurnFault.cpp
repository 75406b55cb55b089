// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/TurnFault.h"

#include "rules/Game.h"
#include "rules/SquarePictures.h"
#include "rules/TurnEngine.h"

#include <exception>

namespace {

// Rethrowing is the only standard way to see what an exception_ptr holds. The text of what() is
// copied into the QByteArray, so it outlives the exception.
QByteArray describe(const std::exception_ptr& fault)
{
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& known) {
        return known.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

// Every square painted from where the pieces stand, and each square's count
// made again, so that no count or picture is left half-way through a step.
void repaintBoard(Game& game)
{
    GameState& state = game.state;
    // Counted from zero, not corrected: two pieces on square 5 give a count of 2 whatever stood
    // there before.
    state.occupancy.fill(0);
    for (const Player& player : state.players) {
        if (player.colour != 0 && player.square < GameState::squareCount)
            ++state.occupancy[player.square];
    }
    for (int square = 0; square < GameState::squareCount; ++square) {
        // One set of flags serves every square in turn, so it is cleared here and filled again
        // before paintSquare is called.
        state.presence.fill(false);
        if (state.occupancy[square] == 0) {
            game.view.clearSquarePicture(square);
            continue;
        }
        for (const Player& player : state.players) {
            if (player.colour != 0 && player.square == square)
                state.presenceOf(player.colour) = true;
        }
        paintSquare(game, quint8(square));
    }
}

} // namespace

void playTurnGuarded(Game& game)
{
    const GameState beforeRoll = game.state;
    std::exception_ptr fault;
    try {
        playTurn(game);
        return;
    } catch (...) {
        // Keeps the exception past its handler, so the repair below runs as ordinary code.
        fault = std::current_exception();
    }
    const QByteArray what = describe(fault);
    // qFatal does not return: under Stop nothing below runs.
    if (game.onFault == FaultPolicy::Stop)
        qFatal("Tabulix: a fault in the rules during a turn: %s", what.constData());
    qCritical("Tabulix: a fault in the rules during a turn (%s): the roll is undone and the game plays on",
              what.constData());

    game.view.setStepTimerRunning(false);
    game.state = beforeRoll;
    // The snapshot brings back its own values of these flags, so they are cleared after it, not
    // before.
    game.state.moveAgain = false;
    game.state.stepArmed = false;
    game.state.stepDone = false;
    repaintBoard(game);
    handTurnOn(game);
}
