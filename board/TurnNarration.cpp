// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/TurnNarration.h"

#include "spoken/SpokenNames.h"

#include <utility>

// Gathers the sentences of a roll in pending_ and hands them on together. faceSettled() notes the
// roller and the square the piece starts from; later calls compare that square with the game, so a
// move is told once. A story waits in story_ until a further move or the turn's end tells it, or a
// message box drops it. messageShown() returns what has gathered, while turnShown(), or
// finishShown() when nobody else is left, sends it through say_. Players count from 1.
TurnNarration::TurnNarration(const Game& game, Say say) : game_(game), say_(std::move(say)) { }

const QString& TurnNarration::nameOf(int player) const { return game_.roster[player].name; }

void TurnNarration::faceSettled(int face)
{
    roller_ = game_.state.currentPlayer;
    saidSquare_ = game_.state.player(roller_).square;
    pending_ << Spoken::rolled(nameOf(roller_), face);
    faceOpen_ = true;
}

void TurnNarration::tellStory()
{
    if (!story_.isEmpty())
        pending_ << std::exchange(story_, QString());
}

void TurnNarration::noteWhere(const QString& afterFace, const QString& alone)
{
    tellStory();
    if (faceOpen_)
        pending_.last() += QStringLiteral(": ") + afterFace;
    else
        pending_ << alone;
    faceOpen_ = false;
}

void TurnNarration::noteMove()
{
    if (roller_ == 0)
        return;
    const int square = game_.state.player(roller_).square;
    // Beyond the last square there is no place to name; finishShown() tells the arrival instead.
    if (square == saidSquare_ || square > game_.state.lastSquare)
        return;
    noteWhere(Spoken::reached(square, true), Spoken::reached(square, false));
    saidSquare_ = square;
}

void TurnNarration::say()
{
    story_.clear();
    faceOpen_ = false;
    if (!pending_.isEmpty())
        say_(Spoken::together(std::exchange(pending_, {})));
}

void TurnNarration::storyShown(const QString& story)
{
    if (story.isEmpty())
        return;
    noteMove();
    // Kept out of pending_ so that messageShown() can still drop it; if the piece moved,
    // noteMove() has just told the story of the square before.
    story_ = story;
}

QString TurnNarration::messageShown()
{
    noteMove();
    story_.clear();
    // pending_ is emptied below, so no face sentence is left for a later move to join.
    faceOpen_ = false;
    return Spoken::together(std::exchange(pending_, {}));
}

// Called as the piece goes beyond the last square, before it leaves the game.
void TurnNarration::finishShown()
{
    if (roller_ == 0)
        return;
    noteMove();
    noteWhere(Spoken::finished(nameOf(roller_), true), Spoken::finished(nameOf(roller_), false));
    saidSquare_ = game_.state.player(roller_).square;
    colours_.at(roller_ - 1) = game_.state.player(roller_).colour;
    home_ << roller_;
    // The roller's piece still has its colour here, so the search has to leave the roller out to
    // find the game over.
    bool othersLeft = false;
    for (int n = 1; n <= GameState::playerCount; ++n)
        othersLeft = othersLeft || (n != roller_ && game_.state.player(n).colour != 0);
    if (!othersLeft) {
        pending_ << Spoken::gameOver();
        say();
    }
}

void TurnNarration::turnShown()
{
    const int next = game_.state.currentPlayer;
    if (roller_ == 0) {
        pending_ << Spoken::firstTurn(nameOf(next));
        say();
        return;
    }
    noteMove();
    tellStory();
    // Needs its own case: the loop below would go right round and tell that everyone else still
    // playing loses a turn.
    if (next == roller_) {
        pending_ << Spoken::playsAgain(nameOf(next));
    } else {
        // Whoever still plays between the roller and the next player was
        // passed over, missing a turn.
        for (int n = roller_ % GameState::playerCount + 1; n != next; n = n % GameState::playerCount + 1) {
            // With four players, roller 3 and next player 2, n takes 4 and then 1. Colour 0 means
            // no piece in the game, so there is no lost turn to tell.
            if (game_.state.player(n).colour != 0)
                pending_ << Spoken::losesTurn(nameOf(n));
        }
        pending_ << Spoken::nextTurn(nameOf(next));
    }
    say();
}

int TurnNarration::colourOf(int player) const
{
    const int colour = game_.state.player(player).colour;
    return colour != 0 ? colour : colours_.at(player - 1);
}

QString TurnNarration::pieceOf(int colour) const
{
    for (int n = 1; n <= GameState::playerCount; ++n) {
        if (colour != 0 && colourOf(n) == colour)
            return Spoken::piece(nameOf(n), colour);
    }
    return Spoken::piece(QString(), colour);
}

QString TurnNarration::standings() const
{
    QStringList sentences;
    for (int n = 1; n <= GameState::playerCount; ++n) {
        const int colour = colourOf(n);
        if (colour == 0)
            continue;
        const QString piece = Spoken::piece(nameOf(n), colour);
        // Index 0 is the first to arrive, told as place 1; -1 means not home yet.
        const qsizetype place = home_.indexOf(n);
        sentences << (place >= 0 ? Spoken::standingHome(piece, int(place) + 1)
                                 : Spoken::standing(piece, game_.state.player(n).square));
    }
    if (sentences.isEmpty())
        return {}; // no game yet
    sentences << (game_.state.anyoneInGame() ? Spoken::nextTurn(nameOf(game_.state.currentPlayer))
                                             : Spoken::gameOver());
    return Spoken::together(sentences);
}
