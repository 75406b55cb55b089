// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/TurnEngine.h"

#include "rules/Game.h"
#include "rules/SquareEffects.h"
#include "rules/SquarePictures.h"

#include <cstdlib>
#include <utility>

namespace {

const QString winnerTitle = QStringLiteral("O vencedor é: ");
const QString winnerWish = QStringLiteral("Parabéns, espero que você tenha gostado do jogo.");

void waitForStep(Game& game)
{
    game.state.stepDone = false;
    game.view.setStepTimerRunning(true);
    while (!game.state.stepDone && !game.view.closing())
        game.view.waitForEvents();
}

void leaveSquare(Game& game)
{
    GameState& state = game.state;
    const quint8 square = state.current().square;
    if (state.occupancy.at(square) > 1) {
        paintDeparture(game);
    } else {
        state.occupancy.at(square) = 0;
        game.view.clearSquarePicture(int(square));
    }
}

const QString stepClick = QStringLiteral("stepClick");

void arriveOnSquare(Game& game)
{
    GameState& state = game.state;
    Player& mover = state.current();
    game.view.playSound(stepClick);
    if (++state.occupancy.at(mover.square) > 1) {
        paintArrival(game);
    } else {
        state.presenceOf(mover.colour) = true;
        paintSquare(game, mover.square);
    }
}

// The piece has moved beyond the last square: it leaves the game, and the
// first to do so is the winner.
void finish(Game& game)
{
    GameState& state = game.state;
    Player& mover = state.current();
    game.view.showFinishPiece(int(mover.colour));
    if (state.firstFinisher == 0) {
        game.view.playSound(QStringLiteral("fanfare"));
        game.view.processPendingEvents();
        game.view.showMessage(winnerTitle + game.roster[state.currentPlayer].name + QLatin1Char('\n')
                              + winnerWish);
        state.firstFinisher = state.currentPlayer;
    }
    mover.colour = 0;
}

// Walks |moveAmount| squares, forwards or backwards, one step at a time.
void walk(Game& game)
{
    GameState& state = game.state;
    Player& mover = state.current();
    const int steps = std::abs(state.moveAmount);
    for (int step = 0; step < steps && !game.view.closing(); ++step) {
        leaveSquare(game);
        if (state.moveAmount >= 0) {
            if (++mover.square > state.lastSquare) {
                finish(game);
                return;
            }
        } else {
            --mover.square;
        }
        arriveOnSquare(game);
        // The next step lands with a click unless it leaves the board.
        if (step + 1 < steps && (state.moveAmount < 0 || mover.square < state.lastSquare))
            game.view.soundComesWith(stepClick, BoardView::Moment::NextStep);
        waitForStep(game);
    }
}

// Hands the turn to the next player who may play, counting down the missed
// turns of those passed over. Returns false when nobody is left in the game.
bool passTurn(GameState& state)
{
    for (;;) {
        state.currentPlayer = quint8(state.currentPlayer % GameState::playerCount + 1);
        Player& next = state.current();
        if (next.colour != 0) {
            if (next.turnBalance < 0)
                ++next.turnBalance;
            else
                return true;
        } else if (!state.anyoneInGame()) {
            return false;
        }
    }
}

} // namespace

void playTurn(Game& game)
{
    GameState& state = game.state;
    do {
        walk(game);
        if (game.view.closing())
            return;
        applySquareEffect(game, state.current().square);
        if (game.view.closing())
            return;
    } while (std::exchange(state.moveAgain, false));
    handTurnOn(game);
}

void handTurnOn(Game& game)
{
    GameState& state = game.state;
    Player& player = state.current();
    if (player.colour != 0 && player.turnBalance > 0) {
        --player.turnBalance;
    } else if (!passTurn(state)) {
        return; // the game is over: rolling stays forbidden
    }
    showTurn(game);
    state.rollEnabled = true;
}

void stepTimerTick(Game& game)
{
    GameState& state = game.state;
    if (!state.stepArmed) {
        state.stepArmed = true;
        return;
    }
    state.stepDone = true;
    state.stepArmed = false;
    game.view.setStepTimerRunning(false);
}
