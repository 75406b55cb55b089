// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "start/PlayerNames.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

bool breaksTheLine(QChar c)
{
    switch (c.unicode()) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085:
    case 0x2028:
    case 0x2029: return true;
    default: return false;
    }
}

// Line breaks and tabs become a space, other control characters go; the
// cursor stays after what it was after.
void makeOneLine(QString& text, int& cursor)
{
    QString line;
    line.reserve(text.size());
    int lineCursor = -1;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (at == cursor)
            lineCursor = int(line.size());
        const QChar c = text.at(at);
        if (c == u'\r' && at + 1 < text.size() && text.at(at + 1) == u'\n')
            continue; // CR LF is one break: the LF becomes the space
        if (breaksTheLine(c))
            line += u' ';
        else if (c.category() != QChar::Other_Control)
            line += c;
    }
    cursor = lineCursor < 0 ? int(line.size()) : lineCursor;
    text = line;
}

bool isMark(char32_t u)
{
    switch (QChar::category(u)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing: return true;
    default: return false;
    }
}

// Marks beyond the few a letter can carry are dropped as they come; the
// cursor stays after what it was after.
void limitMarks(QString& text, int& cursor)
{
    QString kept;
    kept.reserve(text.size());
    int keptCursor = cursor;
    int marksInARow = 0;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QStringView character = QStringView(text).mid(at, length);
        const char32_t u =
            length == 2 ? QChar::surrogateToUcs4(character[0], character[1]) : character[0].unicode();
        marksInARow = isMark(u) ? marksInARow + 1 : 0;
        if (marksInARow <= NameBoxValidator::mostMarksOnACharacter)
            kept += character;
        else if (at < cursor)
            keptCursor -= int(length);
        at += length;
    }
    cursor = keptCursor;
    text = kept;
}

// Drops what goes beyond the maximum from just before the cursor, where
// the last typing or pasting ended, cutting between whole characters.
void keepWithinMaximum(QString& text, int& cursor)
{
    const int excess = int(text.size()) - NameBoxValidator::maximumLength;
    if (excess <= 0)
        return;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(std::max(cursor - excess, 0));
    const int from =
        characters.isAtBoundary() ? int(characters.position()) : int(characters.toPreviousBoundary());
    text.remove(from, cursor - from);
    cursor = from;
}

// Characters that take up no room and show nothing: format characters
// (zero-width spaces and joiners, direction marks, the soft hyphen, tags)
// and the other characters Unicode marks as ignorable when drawn.
bool isInvisible(char32_t u)
{
    if (QChar::category(u) == QChar::Other_Format)
        return true;
    const auto within = [u](char32_t first, char32_t last) { return u >= first && u <= last; };
    return u == 0x034F || within(0x115F, 0x1160) || within(0x17B4, 0x17B5) || within(0x180B, 0x180F)
        || u == 0x3164 || within(0xFE00, 0xFE0F) || u == 0xFFA0 || within(0xE0000, 0xE0FFF);
}

enum class Seen { Nothing, Gap, Character };

// What a player sees of one character as drawn (a grapheme cluster).
Seen seenOf(QStringView character)
{
    bool gap = false;
    for (const char32_t u : character.toUcs4()) {
        if (QChar::isSpace(u))
            gap = true;
        else if (!isInvisible(u))
            return Seen::Character;
    }
    return gap ? Seen::Gap : Seen::Nothing;
}

} // namespace

QValidator::State NameBoxValidator::validate(QString& text, int& cursor) const
{
    makeOneLine(text, cursor);
    limitMarks(text, cursor);
    keepWithinMaximum(text, cursor);
    return Acceptable;
}

bool holdsPlayer(const QString& name)
{
    QList<Seen> seen;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
    for (qsizetype from = 0, to; (to = characters.toNextBoundary()) != -1; from = to)
        seen << seenOf(QStringView(name).mid(from, to - from));
    const auto first = std::find(seen.begin(), seen.end(), Seen::Character);
    const auto last = std::find(seen.rbegin(), seen.rend(), Seen::Character).base();
    return first < last && std::count_if(first, last, [](Seen s) { return s != Seen::Nothing; }) >= 3;
}
