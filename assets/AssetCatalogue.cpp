// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/AssetCatalogue.h"

#include "assets/AssetNames.h"
#include "platform/PixelArt.h"

#include <QDir>
#include <QFile>

namespace Assets {

namespace {

QPixmap load(const QString& fileName)
{
    return QPixmap(QStringLiteral(":/assets/") + fileName);
}

// Hot spots of the two hand pointers: the tip of the index finger.
constexpr QPoint linkCursorHotSpot{0, 0};
constexpr QPoint aboutLinkCursorHotSpot{12, 5};

} // namespace

QPixmap boardPicture() { return load(AssetNames::board); }
QPixmap startPicture() { return load(AssetNames::start); }
QPixmap dieStrip() { return load(AssetNames::dieStrip); }
QPixmap piecePicture(const PiecePicture& picture) { return load(AssetNames::pieceSet(picture)); }
QPixmap singlePiece(int colour) { return piecePicture({PieceGroup::Single, colour}); }
QPixmap appIcon() { return load(AssetNames::appIcon); }
QPixmap exitPicture() { return load(AssetNames::exitPicture); }
QPixmap aboutPicture() { return load(AssetNames::aboutPicture); }

QCursor linkCursor() { return pixelArtCursor(load(AssetNames::linkCursor), linkCursorHotSpot); }
QCursor aboutLinkCursor()
{
    return pixelArtCursor(load(AssetNames::aboutLinkCursor), aboutLinkCursorHotSpot);
}

QHash<QString, QByteArray> sounds()
{
    QHash<QString, QByteArray> files;
    const QDir folder(QStringLiteral(":/assets"), QStringLiteral("*.wav"));
    for (const QFileInfo& info : folder.entryInfoList()) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            files.insert(info.completeBaseName(), file.readAll());
    }
    return files;
}

} // namespace Assets
