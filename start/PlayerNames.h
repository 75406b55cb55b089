// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What a name box takes in, and when it holds a player.
//
// A name stays as it was typed or pasted, with only what a one-line name
// cannot show changed as it enters the box: a line break (CR LF counts as
// one) or a tab becomes a space, any other control character is dropped.
// A box holds at most 25 characters, counted as UTF-16 units; what does not
// fit is dropped from the end of what was just typed or pasted, whole
// characters at a time, never an emoji cut in two or an accent stripped off
// its letter. A character carries at most four marks (accents and the like)
// in a row, more than any language puts on one letter: the rest are dropped
// as they come, so that a letter with a hundred marks typed on it stays a
// letter with four, rather than a box full of marks whose letter goes, with
// them all, when the box is full.

#include <QValidator>

class NameBoxValidator : public QValidator {
public:
    static constexpr int maximumLength = 25;
    static constexpr int mostMarksOnACharacter = 4;
    using QValidator::QValidator;

    State validate(QString& text, int& cursor) const override;
};

// A name holds a player once at least three characters a player can see are
// left between the blanks of every kind at its two ends: spaces of any
// width, no-break ones among them, and the invisible characters (zero-width
// spaces and joiners, direction marks, variation selectors, fillers).
// Characters count as they are seen: a letter with its accents, or an emoji
// made of several code points, counts once; an invisible one inside counts
// not at all, a space between words counts.
bool holdsPlayer(const QString& name);
