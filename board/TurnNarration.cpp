// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/TurnNarration.h"

#include "spoken/SpokenNames.h"

// Turns what the board shows into spoken sentences by comparing the game's state with what was
// last said. A settled face fixes the roller and the starting square; later events report the move
// through sayMove, which updates saidSquare_ so that a second event on the same square stays
// silent. The game is held by reference and must outlive this object.
TurnNarration::TurnNarration(const Game& game, Say say) : game_(game), say_(std::move(say)) { }

const QString& TurnNarration::nameOf(int player) const { return game_.roster[player].name; }

void TurnNarration::faceSettled(int face)
{
    roller_ = game_.state.currentPlayer;
    saidSquare_ = game_.state.player(roller_).square;
    say_(Spoken::rolled(nameOf(roller_), face));
}

void TurnNarration::sayMove(const QString& story)
{
    if (roller_ == 0)
        return;
    const int square = game_.state.player(roller_).square;
    // A piece beyond lastSquare is finishing, which finishShown tells instead.
    if (square == saidSquare_ || square > game_.state.lastSquare)
        return;
    say_(Spoken::moved(nameOf(roller_), square, square > saidSquare_, story));
    saidSquare_ = square;
}

void TurnNarration::storyShown(const QString& story)
{
    if (!story.isEmpty())
        sayMove(story);
}

void TurnNarration::messageShown() { sayMove(); }

// Called as the piece goes beyond the last square, before it leaves the game.
void TurnNarration::finishShown()
{
    if (roller_ == 0)
        return;
    saidSquare_ = game_.state.player(roller_).square;
    say_(Spoken::finished(nameOf(roller_)));
    bool othersLeft = false;
    for (int n = 1; n <= GameState::playerCount; ++n)
        othersLeft = othersLeft || (n != roller_ && game_.state.player(n).colour != 0);
    if (!othersLeft)
        say_(Spoken::gameOver());
}

void TurnNarration::turnShown()
{
    const int next = game_.state.currentPlayer;
    if (roller_ == 0) {
        say_(Spoken::firstTurn(nameOf(next)));
        return;
    }
    // A move that no story or message has reported is still heard before the next turn.
    sayMove();
    if (next == roller_) {
        say_(Spoken::playsAgain(nameOf(next)));
        return;
    }
    // Whoever still plays between the roller and the next player was passed
    // over, missing a turn.
    for (int n = roller_ % GameState::playerCount + 1; n != next; n = n % GameState::playerCount + 1) {
        // With four players, roller 3 and next 2, this visits 4, then 1; a slot with colour 0 is
        // not playing.
        if (game_.state.player(n).colour != 0)
            say_(Spoken::losesTurn(nameOf(n)));
    }
    say_(Spoken::nextTurn(nameOf(next)));
}
