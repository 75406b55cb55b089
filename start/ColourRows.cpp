// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "start/ColourRows.h"

#include "platform/widgets/PictureButton.h"
#include "spoken/SpokenNames.h"

#include <QColor>
#include <QCursor>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace {

// The caption is the only record of a choice: setMark writes this text and marked compares against
// it, so any other caption counts as unmarked.
const QString mark = QStringLiteral("X");

// Swatches are 15 x 17 on a grid of 17 x 22, each row on the line of its
// name box.
constexpr int firstLeft = 82, firstTop = 135, columnStep = 17, rowStep = 22;
constexpr int swatchWidth = 15, swatchHeight = 17;

// Row 1 is at index 0. The four must differ, because choose keeps the rows distinct only if they
// start so.
constexpr std::array<int, ColourRows::rowCount> initialColours = {ColourTable::Blue, ColourTable::Yellow,
                                                                  ColourTable::Red, ColourTable::Green};

} // namespace

ColourRows::ColourRows(QWidget* window) : QObject(window)
{
    for (int row = 1; row <= rowCount; ++row) {
        for (int colour = 1; colour <= ColourTable::count; ++colour) {
            auto* label = new PictureButton(QPixmap(), QCursor(), window);
            label->setObjectName(QStringLiteral("colourRows(%1,%2)").arg(row).arg(colour));
            // Row 2, colour 3 lands at left 82 + 17 * 2 = 116 and top 135 + 22 * 1 = 157.
            label->setGeometry(firstLeft + columnStep * (colour - 1), firstTop + rowStep * (row - 1),
                               swatchWidth, swatchHeight);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignCenter);
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setLineWidth(1);
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, QColor::fromRgb(ColourTable::colour(colour).swatch));
            palette.setColor(QPalette::WindowText, Qt::black); // the mark and the border
            label->setPalette(palette);
            label->setAutoFillBackground(true);
            label->setAccessibleDescription(QStringLiteral("Cor do jogador %1").arg(row));
            const bool chosen = colour == initialColours.at(row - 1);
            label->setText(chosen ? mark : QString());
            label->setAccessibleName(Spoken::swatch(colour, chosen));
            // Row and colour are captured by value, as the loop has long ended when a click comes.
            connect(label, &PictureButton::clicked, this, [this, row, colour] { choose(row, colour); });
            swatch(row, colour) = label;
        }
    }
}

bool ColourRows::marked(int row, int colour) const { return swatch(row, colour)->text() == mark; }

int ColourRows::chosenColour(int row) const
{
    for (int colour = 1; colour <= ColourTable::count; ++colour) {
        if (marked(row, colour))
            return colour;
    }
    return 0;
}

// The caption changes before the signal goes out, so a slot reads the new mark; in the middle of
// choose it may find the row with none.
void ColourRows::setMark(int row, int colour, bool on)
{
    swatch(row, colour)->setText(on ? mark : QString());
    Spoken::setName(swatch(row, colour), Spoken::swatch(colour, on));
    emit captionChanged(row);
}

// From the opening marks, a click on Red in row 1 makes old Blue; row 1 takes Red, and row 3,
// which held Red, takes Blue. A click on the free Magenta finds no other holder, and only row 1
// changes.
void ColourRows::choose(int row, int colour)
{
    int old = 0;
    if (!marked(row, colour)) {
        // Read before the loop below clears the row; afterwards it would be 0.
        old = chosenColour(row);
        for (int each = 1; each <= ColourTable::count; ++each)
            setMark(row, each, false);
        setMark(row, colour, true);
    }
    // A click on the row's own colour leaves old at 0, and then no other row
    // can hold that colour: nothing moves.
    for (int other = 1; other <= rowCount; ++other) {
        // The clicked row carries this colour by now, so it has to be left out or it would be
        // given its old colour back.
        if (other != row && marked(other, colour)) {
            setMark(other, colour, false);
            setMark(other, old, true);
        }
    }
}
