// Draws every picture and records every sound of the game into a folder
// (the assets folder of the source tree by default), and the icons the
// desktop's menus show into a second one (data/icons by default):
//   ./tabulix.sh assets
#include "assets/AssetNames.h"
#include "rules/PieceSets.h"
#include "DesktopIcons.h"
#include "Icons.h"
#include "Pictures.h"
#include "Sounds.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

QDir outputDir;

void save(const QImage& image, const QString& name)
{
    if (!image.save(outputDir.filePath(name), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
        std::exit(1);
    }
}

void save(const QByteArray& wave, const QString& name)
{
    QFile file(outputDir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(wave) != wave.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for the lettering
    outputDir = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TABULIX_ASSET_DIR));
    const QDir desktopIconDir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(TABULIX_DESKTOP_ICON_DIR));

    save(drawBoardPicture(), AssetNames::board);
    save(drawStartPicture(), AssetNames::start);
    save(drawDieStrip(), AssetNames::dieStrip);
    for (const PieceSetRow& row : pieceSetTable())
        save(drawPieceSet(row.colours), AssetNames::pieceSet(row.picture));
    save(drawAppIcon(), AssetNames::appIcon);
    save(drawExitPicture(), AssetNames::exitPicture);
    save(drawAboutPicture(), AssetNames::aboutPicture);
    save(drawLinkCursor(), AssetNames::linkCursor);
    save(drawAboutLinkCursor(), AssetNames::aboutLinkCursor);
    save(recordFanfare(), AssetNames::sound(0));
    save(recordStepClick(), AssetNames::sound(1));
    save(recordDieClick(), AssetNames::sound(2));
    for (const DesktopIcon& icon : drawDesktopIcons())
        save(icon.image, desktopIconDir.filePath(desktopIconFileName(icon.size)));
    return 0;
}
