// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/AssetNames.h"

namespace AssetNames {

// Maps a piece picture's group and number to its file name, the group choosing prefix and padding.
QString pieceSet(const PiecePicture& picture)
{
    switch (picture.group) {
    case PieceGroup::Single: return QStringLiteral("piece-%1.png").arg(picture.number);
    // Padded to two digits because pairs run to 10: 3 gives pair-03.png.
    case PieceGroup::Pair: return QStringLiteral("pair-%1.png").arg(picture.number, 2, 10, QLatin1Char('0'));
    case PieceGroup::Trio: return QStringLiteral("trio-%1.png").arg(picture.number, 2, 10, QLatin1Char('0'));
    case PieceGroup::Quad: return QStringLiteral("quad-%1.png").arg(picture.number);
    }
    // Reached only by a group value outside the four cases.
    return {};
}

} // namespace AssetNames
