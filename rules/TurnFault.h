// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A fault inside a turn: an exception that escapes the rules, a bug by
// definition (a wrong finish check reading past the track, say). Caught
// silently it would leave rolling forbidden for good and the game frozen
// without a word. So a developer's build (no NDEBUG) stops at once with
// the fault's message, where it happened and cannot be missed; a player's
// build writes one line to the log, undoes the roll (every piece back where
// it stood before it, the squares painted again from that) and hands the
// turn on, so the game plays on from a state the rules can trust.

struct Game;

enum class FaultPolicy { Stop, PlayOn };

#ifdef NDEBUG
inline constexpr FaultPolicy buildFaultPolicy = FaultPolicy::PlayOn;
#else
inline constexpr FaultPolicy buildFaultPolicy = FaultPolicy::Stop;
#endif

// Plays the turn of the face that has just settled, and deals with a fault
// inside it as the game's `onFault` says.
void playTurnGuarded(Game& game);
