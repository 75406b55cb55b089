// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The lettering of the board picture: the small capitals printed on the
// circuit board and on the keys, the title with its subtitle, and the
// credit line.
#include "BoardPicture.h"
#include "Lettering.h"

#include <QHash>
#include <QImage>
#include <QPainterPath>

namespace {

// Each glyph is five rows of three pixels; '#' is ink.
const QHash<QChar, std::array<const char*, 5>>& capitals()
{
    // Built on the first call and shared from then on. A character added here needs five strings
    // of at least three characters, because drawCapitals indexes them without checking their
    // length.
    static const QHash<QChar, std::array<const char*, 5>> glyphs = {
        {u'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {u'B', {"##.", "#.#", "##.", "#.#", "##."}},
        {u'C', {".##", "#..", "#..", "#..", ".##"}}, {u'D', {"##.", "#.#", "#.#", "#.#", "##."}},
        {u'E', {"###", "#..", "##.", "#..", "###"}}, {u'F', {"###", "#..", "##.", "#..", "#.."}},
        {u'G', {".##", "#..", "#.#", "#.#", ".##"}}, {u'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
        {u'I', {"###", ".#.", ".#.", ".#.", "###"}}, {u'J', {"..#", "..#", "..#", "#.#", ".#."}},
        {u'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {u'L', {"#..", "#..", "#..", "#..", "###"}},
        {u'M', {"#.#", "###", "###", "#.#", "#.#"}}, {u'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
        {u'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {u'P', {"##.", "#.#", "##.", "#..", "#.."}},
        {u'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {u'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
        {u'S', {".##", "#..", ".#.", "..#", "##."}}, {u'T', {"###", ".#.", ".#.", ".#.", ".#."}},
        {u'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {u'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
        {u'W', {"#.#", "#.#", "###", "###", "#.#"}}, {u'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
        {u'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {u'Z', {"###", "..#", ".#.", "#..", "###"}},
        {u'0', {"###", "#.#", "#.#", "#.#", "###"}}, {u'1', {".#.", "##.", ".#.", ".#.", "###"}},
        {u'2', {"##.", "..#", ".#.", "#..", "###"}}, {u'3', {"##.", "..#", ".#.", "..#", "##."}},
        {u'4', {"#.#", "#.#", "###", "..#", "..#"}}, {u'5', {"###", "#..", "##.", "..#", "##."}},
        {u'6', {".##", "#..", "###", "#.#", "###"}}, {u'7', {"###", "..#", ".#.", ".#.", ".#."}},
        {u'8', {"###", "#.#", "###", "#.#", "###"}}, {u'9', {"###", "#.#", "###", "..#", "##."}},
        {u'-', {"...", "...", "###", "...", "..."}}, {u'.', {"...", "...", "...", "...", ".#."}},
        {u'+', {"...", ".#.", "###", ".#.", "..."}}, {u'/', {"..#", "..#", ".#.", "#..", "#.."}},
        {u' ', {"...", "...", "...", "...", "..."}},
    };
    return glyphs;
}

// Small hinted text at the largest size whose ink fits inside `box`,
// centred in it, with a dark halo one pixel wide so that it reads on any
// ground.
void drawFittedText(QPainter& p, const QString& text, const char* style, const QRect& box,
                    const QColor& colour, const QColor& shadow)
{
    // Sizes are tried from the largest down and the first fit ends the search. The start lies
    // above the box height because a font's ink is usually shorter than its nominal size: a box 10
    // pixels high tries 14 down to 5. If none fits, nothing is drawn.
    for (int size = box.height() + 4; size > 4; --size) {
        const QImage ink = inkOf(text, dejaVu("DejaVu Sans", style, size), colour);
        if (ink.width() > box.width() || ink.height() > box.height())
            continue;
        // Integer halving puts an odd spare pixel at the right or bottom: ink 7 high in a box of
        // 10 gets one row above and two below.
        const QPoint at =
            box.topLeft() + QPoint((box.width() - ink.width()) / 2, (box.height() - ink.height()) / 2);
        QImage shade = ink;
        {
            // SourceIn keeps the coverage of the ink and replaces its colour, which turns the copy
            // into a silhouette. The inner block ends this painter before the image is drawn from.
            QPainter s(&shade);
            s.setCompositionMode(QPainter::CompositionMode_SourceIn);
            s.fillRect(shade.rect(), shadow);
        }
        // Nine copies, shifted by up to one pixel each way, merge into the halo. Since the ink
        // alone was measured, the halo may reach one pixel outside the box.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                p.drawImage(at + QPoint(dx, dy), shade);
        // The ink goes last, or the shade would cover it.
        p.drawImage(at, ink);
        return;
    }
}

} // namespace

// A letter takes three columns and a gap of one, and the last gap is not counted: "CPU" gives 3 *
// 4 - 1 = 11. Empty text needs its own case, or the width would be -1.
int BoardPicture::capitalsWidth(QStringView text) { return text.isEmpty() ? 0 : int(text.size()) * 4 - 1; }

void BoardPicture::drawCapitals(QPainter& p, QPoint topLeft, QStringView text, const QColor& colour)
{
    for (int i = 0; i < text.size(); ++i) {
        // Lower case prints as capitals. A character without a glyph falls back to the space, so
        // it still takes up its four columns and the rest stays aligned with capitalsWidth.
        const auto glyph = capitals().value(text[i].toUpper(), capitals().value(u' '));
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column)
                if (glyph[row][column] == '#')
                    p.fillRect(topLeft.x() + 4 * i + column, topLeft.y() + row, 1, 1, colour);
    }
}

void BoardPicture::drawTitle(QPainter& p)
{
    // Block letters standing out of the board: the cyan face over a deep
    // teal side three pixels deep.
    const QPainterPath face =
        letteringIn(QStringLiteral("Tabulix"), dejaVu("DejaVu Sans", "Bold", 64), QRectF(284, 341, 130, 21));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Painted from the deepest layer up, each one a pixel less to the right and down, so that the
    // darkest teal shows just as the outer rim.
    for (int depth = 3; depth >= 1; --depth) {
        p.setBrush(depth == 3 ? QColor(0x00, 0x29, 0x31) : QColor(0x00, 0x6B, 0x73));
        p.drawPath(face.translated(depth, depth));
    }
    p.setBrush(QColor(0x00, 0xFF, 0xFF));
    p.drawPath(face);
    // Antialiasing and the missing pen must not carry over into the subtitle or to the caller.
    p.restore();
    drawFittedText(p, QStringLiteral("O jogo do computador"), "Bold",
                   QRect(QPoint(284, 366), QPoint(417, 375)), QColor(0xB5, 0xFF, 0xFF),
                   QColor(0x10, 0x18, 0x10));
}

void BoardPicture::drawCredit(QPainter& p)
{
    // Both corners belong to the box, which makes it 183 x 11 pixels, so the sizes tried start at
    // 15.
    drawFittedText(p, QStringLiteral("Tabulix - jogo de tabuleiro, 2003"), "Book",
                   QRect(QPoint(104, 351), QPoint(286, 361)), Qt::white, QColor(0x10, 0x18, 0x10));
}
