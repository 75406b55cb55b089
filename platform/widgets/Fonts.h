// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game's fonts: the sans serif of its windows, the fixed-pitch one of
// the hint line and the roster, and a size of any font that fits a set of
// texts into a box. The last two are measured rather than trusted to a
// family name.

#include <QFont>
#include <QSize>
#include <QStringList>

// The sans serif the windows are laid out for, DejaVu Sans (Debian's
// fonts-dejavu-core, a dependency of the game), at a pixel size. The
// desktop's own sans serif differs in width from desktop to desktop (Noto
// Sans on Plasma, Cantarell on GNOME) and cut texts in boxes of fixed size;
// where DejaVu Sans is missing, the desktop's own stands in.
QFont layoutFont(int pixelSize);

// The smallest pixel size at which a text is still read.
inline constexpr int smallestReadablePixelSize = 7;

// Characters 8 pixels wide and about 15 high.
QFont fixedPitchFont();

// Finds `font` at the largest pixel size, no larger than its own, at which
// every one of `texts` fits inside `area` when wrapped at word boundaries
// and centred, as a word-wrapping label draws it: no line wider than the
// area and no more lines than it holds. It goes no smaller than the
// smallest readable size, fitting or not, and starts there when the size the
// font is drawn at is unknown (no font files at all). The search goes a text at a time,
// so that a caller can cut it into small steps: checkNext() until done(),
// then font().
class FontFit {
public:
    FontFit(const QFont& font, QStringList texts, QSize area);
    bool done() const;
    // Measures one text at the size reached so far; one that does not fit
    // makes the size a pixel smaller and starts the texts again.
    void checkNext();
    QFont font() const { return font_; }

private:
    QFont font_;
    QStringList texts_;
    QSize area_;
    int pixelSize_ = 0;
    qsizetype checked_ = 0; // the texts that fit at this size
};
