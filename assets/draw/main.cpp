// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws every picture and records every sound of the game into a folder laid
// out as the source tree: what the game embeds into assets/, the icons the
// desktop's menus show into data/icons/.
//   tabulix-draw-assets FOLDER
// `./tabulix.sh assets` draws into the source tree itself; the redraw test
// into a folder of its own, to compare with what is committed.
#include "DesktopIcons.h"
#include "Icons.h"
#include "Pictures.h"
#include "Sounds.h"
#include "assets/AssetNames.h"
#include "rules/PieceSets.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const QString& problem)
{
    std::fprintf(stderr, "tabulix-draw-assets: %s\n", qPrintable(problem));
    std::exit(1);
}

QDir folderIn(const QDir& root, const QString& path)
{
    if (!root.mkpath(path))
        fail(QStringLiteral("cannot make the folder %1").arg(root.filePath(path)));
    return QDir(root.filePath(path));
}

void save(const QImage& image, const QDir& folder, const QString& name)
{
    if (!image.save(folder.filePath(name), "PNG"))
        fail(QStringLiteral("cannot write %1").arg(folder.filePath(name)));
}

void save(const QByteArray& wave, const QDir& folder, const QString& name)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(wave) != wave.size() || !file.flush())
        fail(QStringLiteral("cannot write %1").arg(folder.filePath(name)));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString rootPath = QString::fromLocal8Bit(argv[1]);
    // The lettering is drawn by fontconfig and FreeType: with the settings
    // of the machine or of its user (hinting, antialiasing, which faces are
    // installed) the pictures would come out differently from one machine
    // to the next. The drawing program letters with its own.
    qputenv("FONTCONFIG_FILE", TABULIX_DRAW_FONT_CONFIG);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nor may a scaled screen reach it: text drawn straight onto a picture
    // is resolved for the screen's resolution.
    for (const char* screenSetting :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_USE_PHYSICAL_DPI",
          "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY"})
        qunsetenv(screenSetting);
    QGuiApplication app(argc, argv); // fonts for the lettering

    const QDir root(rootPath);
    const QDir assets = folderIn(root, QStringLiteral("assets"));
    const QDir desktopIcons = folderIn(root, QStringLiteral("data/icons"));

    save(drawBoardPicture(), assets, AssetNames::board);
    save(drawStartPicture(), assets, AssetNames::start);
    save(drawDieStrip(), assets, AssetNames::dieStrip);
    for (const PieceSetRow& row : pieceSetTable())
        save(drawPieceSet(row.colours), assets, AssetNames::pieceSet(row.picture));
    save(drawAppIcon(), assets, AssetNames::appIcon);
    save(drawExitPicture(), assets, AssetNames::exitPicture);
    save(drawAboutPicture(), assets, AssetNames::aboutPicture);
    save(drawLinkCursor(), assets, AssetNames::linkCursor);
    save(drawAboutLinkCursor(), assets, AssetNames::aboutLinkCursor);
    save(recordFanfare(), assets, QLatin1String(AssetNames::fanfare.file));
    save(recordStepClick(), assets, QLatin1String(AssetNames::stepClick.file));
    save(recordDieClick(), assets, QLatin1String(AssetNames::dieClick.file));
    for (const DesktopIcon& icon : drawDesktopIcons())
        save(icon.image, desktopIcons, desktopIconFileName(icon.size));
    return 0;
}
