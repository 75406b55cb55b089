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

// Builds the Portuguese phrases by gluing fixed fragments to names and numbers. Larger phrases are
// made from smaller ones: a move goes through square and withDetail, a colour choice through
// swatch and colourName. A missing piece becomes an empty string, which the helpers take as a sign
// to leave out its separator too. Nothing is remembered between calls, so they can come in any
// order; only setName and nameExitButton touch a widget.
constexpr std::array<const char*, 5> colourNames = {"vermelho", "amarelo", "verde", "azul", "magenta"};

// "vermelho", "vermelho e azul", "vermelho, verde e azul".
QString listOf(const QStringList& items)
{
    // With no items or one, join gives an empty string or the item itself, so last() below is
    // never asked of an empty list.
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + items.last();
}

QString withDetail(const QString& what, const QString& detail)
{
    return detail.isEmpty() ? what : what + QStringLiteral(": ") + detail;
}

// The colours come from the first table row with an equal picture. No match gives an empty string,
// and withDetail then leaves the square's name without a colon.
QString piecesOf(const PiecePicture& picture)
{
    for (const PieceSetRow& row : pieceSetTable()) {
        if (row.picture != picture)
            continue;
        QStringList names;
        for (quint8 colour : row.colours)
            names << colourName(colour);
        return listOf(names);
    }
    return {};
}

QString withKey(const QString& what, const QString& key)
{
    return key.isEmpty() ? what : what + QStringLiteral("; tecla ") + key;
}

} // namespace

QString colourName(int colour)
{
    // Colours count from 1 and the array from 0, so 5 reads index 4. Outside 1..5 the result is
    // empty, before at() could throw.
    return colour >= 1 && colour <= int(colourNames.size()) ? QString::fromLatin1(colourNames.at(colour - 1))
                                                            : QString();
}

QString square(int square)
{
    return square == 0 ? QStringLiteral("Partida") : QStringLiteral("Casa %1").arg(square);
}

QString square(int number, const PiecePicture& picture)
{
    return withDetail(square(number), piecesOf(picture));
}

QString finish() { return QStringLiteral("Chegada"); }
QString finish(int colour) { return withDetail(finish(), colourName(colour)); }

QString die(int cell)
{
    if (cell < tumblingCellCount)
        return QStringLiteral("Dado: rolando");
    // Settled cells count on from the cell of face 0, so the cell four places after it reads
    // "Dado: 4".
    return QStringLiteral("Dado: %1").arg(cell - dieCellOfFace(0));
}

QString turn(const QString& playerName)
{
    return playerName.isEmpty() ? QStringLiteral("Vez") : QStringLiteral("Vez de ") + playerName;
}

QString messagePanel(const QString& text) { return withDetail(QStringLiteral("Mensagem"), text); }

QString swatch(int colour, bool chosen)
{
    QString name = colourName(colour);
    // An unknown colour gives an empty name, which has no first letter to change.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return chosen ? name + QStringLiteral(", escolhida") : name;
}

QString rolled(const QString& playerName, int face)
{
    return playerName + QStringLiteral(" tirou %1").arg(face);
}

QString moved(const QString& playerName, int number, bool forwards, const QString& story)
{
    // square never returns an empty string, so its first letter can be lowered to fit
    // mid-sentence: "Partida" becomes "a partida".
    QString where = square(number);
    where[0] = where[0].toLower();
    const QString verb = forwards ? QStringLiteral(" foi para ") : QStringLiteral(" voltou para ");
    return withDetail(playerName + verb + QStringLiteral("a ") + where, story);
}

QString finished(const QString& playerName) { return playerName + QStringLiteral(" chegou ao fim"); }
QString firstTurn(const QString& playerName) { return QStringLiteral("O jogo começa: vez de ") + playerName; }
QString nextTurn(const QString& playerName) { return QStringLiteral("Vez de ") + playerName; }
QString playsAgain(const QString& playerName) { return playerName + QStringLiteral(" joga de novo"); }
QString losesTurn(const QString& playerName) { return playerName + QStringLiteral(" perde a vez"); }
QString gameOver() { return QStringLiteral("Fim do jogo"); }

void setName(QWidget* widget, const QString& name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void nameExitButton(QWidget* button, const QString& key)
{
    button->setAccessibleName(QStringLiteral("Sair"));
    button->setAccessibleDescription(withKey(QStringLiteral("Encerra o jogo"), key));
}

QString nameBox(int row, int colour)
{
    return QStringLiteral("Nome do jogador %1, ").arg(row) + colourName(colour);
}

QString colourChosen(int colour, int swappedRow)
{
    const QString chosen = swatch(colour, false);
    // Rows count from 1, which leaves 0 free to mean that no row swapped.
    return swappedRow == 0 ? chosen : chosen + QStringLiteral(", trocada com o jogador %1").arg(swappedRow);
}

} // namespace Spoken
