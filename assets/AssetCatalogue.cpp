// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/AssetCatalogue.h"

#include "assets/AssetNames.h"
#include "platform/widgets/PixelArt.h"

#include <QFile>
#include <QImageReader>

namespace Assets {

namespace {

// Every picture is a PNG. Told so, and told not to guess, the reader goes
// straight to Qt's own PNG decoder; left to itself it first loads and asks
// every image format plugin on the system.
QImage read(const QString& fileName)
{
    QImageReader reader(QStringLiteral(":/assets/") + fileName, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap load(const QString& fileName) { return QPixmap::fromImage(read(fileName)); }

// Hot spots of the two hand pointers: the tip of the index finger.
constexpr QPoint linkCursorHotSpot{0, 0};
constexpr QPoint aboutLinkCursorHotSpot{12, 5};

} // namespace

QImage boardPicture() { return read(AssetNames::board); }
QImage startPicture() { return read(AssetNames::start); }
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
    // Asked for by name: a folder listed with a name filter would bring in
    // the regular expression engine and its compiler for three names.
    QHash<QString, QByteArray> files;
    for (const AssetNames::SoundFile& sound : AssetNames::sounds) {
        QFile file(QStringLiteral(":/assets/") + QLatin1String(sound.file));
        if (file.open(QIODevice::ReadOnly))
            files.insert(QLatin1String(sound.name), file.readAll());
    }
    return files;
}

} // namespace Assets
