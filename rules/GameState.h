// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Everything the board window keeps about the one game of a run.

#include "rules/PieceSets.h"

#include <QString>

#include <array>

struct RosterSlot {
    QString name; // as typed on the start window, untrimmed; empty for no player
    quint32 tint = 0;
};

// Slots 1..4; slot n belongs to player n.
struct Roster {
    std::array<RosterSlot, 4> entries;
    RosterSlot& operator[](int n) { return entries.at(n - 1); }
    const RosterSlot& operator[](int n) const { return entries.at(n - 1); }
};

struct Player {
    quint8 colour = 0;      // 1..5 in the game; 0 for an empty slot or once finished
    quint8 square = 0;      // 0..81 on the board; 82 once finished
    qint16 turnBalance = 0; // > 0 extra turns to come, < 0 turns to miss
    friend bool operator==(const Player&, const Player&) = default;
};

struct GameState {
    static constexpr int playerCount = 4;
    static constexpr int squareCount = 82;

    std::array<Player, playerCount> players{};
    quint8 currentPlayer = 0;
    std::array<int, squareCount> occupancy{};
    int moveAmount = 0;
    bool moveAgain = false;
    int rollCountdown = 0;
    quint8 rollFrame = 0;
    bool rollEnabled = false;
    ColourFlags presence{}; // colours for the next painting of a square
    bool stepArmed = false;
    bool stepDone = false;
    quint8 firstFinisher = 0;
    int lastSquare = 81;

    // Players are numbered 1..4, as the roster entries are.
    Player& player(int n) { return players.at(n - 1); }
    const Player& player(int n) const { return players.at(n - 1); }
    Player& current() { return player(currentPlayer); }
    bool& presenceOf(int colour) { return presence.at(colour - 1); }
    bool anyoneInGame() const;
};
