// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/AssetCatalogue.h"

#include "assets/AssetNames.h"
#include "platform/widgets/PixelArt.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

namespace Assets {

namespace {

// Every picture is a PNG. Told so, and told not to guess, the reader goes
// straight to Qt's own PNG decoder; left to itself it first loads and asks
// every image format plugin on the system.
QPixmap load(const QString& fileName)
{
    QImageReader reader(QStringLiteral(":/assets/") + fileName, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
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
