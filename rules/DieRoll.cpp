// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/DieRoll.h"

#include "rules/Game.h"
#include "rules/TurnFault.h"

namespace {

const QString dieClick = QStringLiteral("dieClick");

// The next tick shows a tumbling frame, with its click, while the countdown
// leaves one after it: a Ctrl key-down meanwhile only ever draws more.
void clickWithNextTick(Game& game)
{
    if (game.state.rollCountdown >= 2)
        game.view.soundComesWith(dieClick, BoardView::Moment::NextDieTick);
}

} // namespace

void dieKeyDown(Game& game, int keyCode, int /*shift: Ctrl rolls whatever else is held*/)
{
    GameState& state = game.state;
    if (!state.rollEnabled || keyCode != KeyCode::Ctrl)
        return;
    state.rollCountdown = int(20 * game.random.next()) + 5;
    // A roll already running keeps its tick rhythm.
    if (!game.view.dieTimerRunning()) {
        game.view.setDieTimerRunning(true);
        clickWithNextTick(game);
    }
}

void dieTimerTick(Game& game)
{
    GameState& state = game.state;
    BoardView& view = game.view;
    --state.rollCountdown;
    game.random.reseedFromClock();

    if (state.rollCountdown > 0) {
        state.rollFrame = quint8((state.rollFrame + 1) % tumblingCellCount);
        view.showDieCell(int(state.rollFrame));
        view.processPendingEvents(); // draws the frame, takes waiting keys
        view.playSound(dieClick);
        clickWithNextTick(game);
        return;
    }

    // The settling tick: from the draw of the face to the end of rolling no
    // event is delivered, so no key-down can renew a roll that has ended.
    state.rollCountdown = int(6 * game.random.next()) + 1;
    const int face = state.rollCountdown <= 5 ? state.rollCountdown : 6;
    view.showDieCell(dieCellOfFace(face));
    state.moveAmount = face;
    view.setDieTimerRunning(false);
    view.setMessagePanelText(QString());
    state.rollCountdown = 0;
    state.rollEnabled = false;
    view.processPendingEvents();
    if (view.closing())
        return;
    playTurnGuarded(game);
}
