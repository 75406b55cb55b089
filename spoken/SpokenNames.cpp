// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spoken/SpokenNames.h"

#include "rules/DieRoll.h"

#include <QStringList>
#include <QWidget>

#include <array>

namespace Spoken {

namespace {

// Colour n is at index n - 1.
constexpr std::array<const char*, 5> colourNames = {"vermelho", "amarelo", "verde", "azul", "magenta"};

// An empty detail leaves the bare name with no colon, so callers need no check of their own.
QString withDetail(const QString& what, const QString& detail)
{
    return detail.isEmpty() ? what : what + QStringLiteral(": ") + detail;
}

// Pieces are named with a comma inside, so the last comes after ", e ":
// "Ana, vermelho, e Beto, verde".
QString listOfPieces(const QStringList& pieces)
{
    // No pieces give an empty string and one piece gives itself; past this test there is a last
    // piece to split off.
    if (pieces.size() < 2)
        return pieces.join(QString());
    // Three pieces A, B and C become "A, B, e C".
    return pieces.mid(0, pieces.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(", e ")
        + pieces.last();
}

// Takes the text by value, so the caller's string keeps its capital. An empty text has no first
// character to change and comes back as it is.
QString lowerFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

// With the key "Esc", "Encerra o jogo" becomes "Encerra o jogo; tecla Esc".
QString withKey(const QString& what, const QString& key)
{
    return key.isEmpty() ? what : what + QStringLiteral("; tecla ") + key;
}

} // namespace

QString colourName(int colour)
{
    // A colour outside 1..5, such as 0 for none, gives an empty string instead of an index out of
    // range.
    return colour >= 1 && colour <= int(colourNames.size()) ? QString::fromLatin1(colourNames.at(colour - 1))
                                                            : QString();
}

QString square(int square)
{
    return square == 0 ? QStringLiteral("Partida") : QStringLiteral("Casa %1").arg(square);
}

// Searches the table for the first row with an equal picture; a picture that no row has gives an
// empty list.
QList<int> coloursIn(const PiecePicture& picture)
{
    for (const PieceSetRow& row : pieceSetTable()) {
        if (row.picture == picture)
            return QList<int>(row.colours.begin(), row.colours.end());
    }
    return {};
}

QString piece(const QString& playerName, int colour)
{
    return playerName.isEmpty() ? colourName(colour) : playerName + QStringLiteral(", ") + colourName(colour);
}

QString square(int number, const QStringList& pieces)
{
    // An empty square has no pieces to list, so it is named by its number alone.
    return withDetail(square(number), listOfPieces(pieces));
}

QString finish() { return QStringLiteral("Chegada"); }
QString finish(const QString& piece) { return withDetail(finish(), piece); }

QString die(int cell)
{
    // The strip's tumbling cells come first, so every cell below their count has no face to tell.
    if (cell < tumblingCellCount)
        return QStringLiteral("Dado: rolando");
    // The cell of face 0 is the offset between cells and faces: four cells past it reads as "Dado:
    // 4".
    return QStringLiteral("Dado: %1").arg(cell - dieCellOfFace(0));
}

QString turn(const QString& playerName)
{
    return playerName.isEmpty() ? QStringLiteral("Vez") : QStringLiteral("Vez de ") + playerName;
}

QString messagePanel(const QString& text) { return withDetail(QStringLiteral("Mensagem"), text); }

QString swatch(int colour, bool chosen)
{
    // A colour out of range has an empty name, which is why the capital is made only after a
    // check.
    QString name = colourName(colour);
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return chosen ? name + QStringLiteral(", escolhida") : name;
}

QString rolled(const QString& playerName, int face)
{
    return playerName + QStringLiteral(" tirou %1").arg(face);
}

QString reached(int number, bool afterFace)
{
    // After the face the place continues a sentence and loses its capital: square 12 gives "casa
    // 12", square 0 "partida".
    return afterFace ? lowerFirst(square(number)) : square(number);
}

QString finished(const QString& playerName, bool afterFace)
{
    return afterFace ? QStringLiteral("chegou ao fim") : playerName + QStringLiteral(" chegou ao fim");
}
QString firstTurn(const QString& playerName) { return QStringLiteral("O jogo começa: vez de ") + playerName; }
QString nextTurn(const QString& playerName) { return QStringLiteral("Vez de ") + playerName; }
QString playsAgain(const QString& playerName) { return playerName + QStringLiteral(" joga de novo"); }
QString losesTurn(const QString& playerName) { return playerName + QStringLiteral(" perde a vez"); }
QString gameOver() { return QStringLiteral("Fim do jogo"); }

// Each sentence is put on one line and given a full stop unless it already ends in '.', '!' or
// '?'. "Vez de Bia" gains one; "Que sorte!" stays as it is.
QString together(const QStringList& sentences)
{
    QStringList stopped;
    for (const QString& sentence : sentences) {
        const QString plain = sentence.simplified(); // a story's line breaks
        // Blank sentences are dropped here, before back() is called, which needs at least one
        // character.
        if (plain.isEmpty())
            continue;
        const QChar last = plain.back();
        stopped << (last == u'.' || last == u'!' || last == u'?' ? plain : plain + u'.');
    }
    return stopped.join(QLatin1Char(' '));
}

QString standing(const QString& piece, int number)
{
    return piece + QStringLiteral(": ") + lowerFirst(square(number));
}

QString standingHome(const QString& piece, int place)
{
    static constexpr std::array<const char*, 4> places = {"primeiro", "segundo", "terceiro", "quarto"};
    // Places 1 to 4 are said as words; any other number is said in digits, so 5 gives "chegou em
    // 5".
    const QString where = place >= 1 && place <= int(places.size())
        ? QString::fromLatin1(places.at(place - 1))
        : QString::number(place);
    return piece + QStringLiteral(": chegou em ") + where;
}

void setName(QWidget* widget, const QString& name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void nameExitButton(QWidget* button, const QString& key)
{
    button->setAccessibleName(QStringLiteral("Sair"));
    // Without a key the description is only what the button does, as withKey adds nothing.
    button->setAccessibleDescription(withKey(QStringLiteral("Encerra o jogo"), key));
}

QString nameBox(int row, int colour)
{
    return QStringLiteral("Nome do jogador %1, ").arg(row) + colourName(colour);
}

// Row 0 stands for no swap, since rows count from 1. Asking swatch for the unchosen form gives the
// capitalised colour without ", escolhida": colour 3 swapped with row 3 gives "Verde, trocada com
// o jogador 3".
QString colourChosen(int colour, int swappedRow)
{
    const QString chosen = swatch(colour, false);
    return swappedRow == 0 ? chosen : chosen + QStringLiteral(", trocada com o jogador %1").arg(swappedRow);
}

} // namespace Spoken
