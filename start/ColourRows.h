// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The four colour rows of the start window. Row k (1..4) stands to the left
// of name box k and holds five swatches, one per colour index; the chosen
// colour of a row is the swatch that carries the mark "X". Every row holds
// one mark and no two rows hold it at the same index, so one colour of the
// five is always free.

#include "rules/Colours.h"

#include <QObject>

#include <array>

class PictureButton;
class QWidget;

class ColourRows : public QObject {
    Q_OBJECT

public:
    static constexpr int rowCount = 4;

    // Puts the swatches on the window with the marks of a new game:
    // Blue, Yellow, Red, Green; Magenta is free.
    explicit ColourRows(QWidget* window);

    // The colour of the first marked swatch of the row, or 0 while the row
    // holds no mark (only ever in the middle of a choice).
    int chosenColour(int row) const;

    // A click on swatch `colour` of `row`: the row takes that colour, and the
    // row that had it, if any, takes the clicking row's old colour.
    void choose(int row, int colour);

signals:
    // A swatch of the row was marked or cleared, one signal per swatch.
    void captionChanged(int row);

private:
    PictureButton*& swatch(int row, int colour) { return swatches_.at(row - 1).at(colour - 1); }
    const PictureButton* swatch(int row, int colour) const { return swatches_.at(row - 1).at(colour - 1); }
    bool marked(int row, int colour) const;
    void setMark(int row, int colour, bool on);

    std::array<std::array<PictureButton*, ColourTable::count>, rowCount> swatches_{};
};
