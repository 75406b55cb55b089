// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The folders of the game stand on one another, and each includes only from
// itself and from the folders beneath it: the rules at the bottom, on Qt
// Core alone, so that they run without a window; the platform's services
// over them, each on its own (the desktop, the sound, the picture widgets);
// what a screen reader says and what lets it find the game; the assets,
// which hand out pictures and pointers made with the widgets' pixel-art
// helper; the about window, which
// knows no other window; the board and the start window, which know each
// other only through main(). The programs (the game's main(), the drawing
// program, the benchmark, the tests) stand on top and may include anything.
//
// The build keeps the same order (each folder's library sees only the
// headers of the libraries it links); this test also catches an include
// that reaches around it by a relative path, and anything but Qt Core where
// only Qt Core belongs.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Floor {
    QString folder;
    QStringList beneath; // the folders it may include from, besides its own
    bool qtCoreOnly = false;
};

const QList<Floor>& floors()
{
    static const QList<Floor> table = {
        {"rules", {}, true},
        {"platform/desktop", {"rules"}},
        {"platform/sound", {}, true},
        {"platform/widgets", {}},
        {"spoken", {"rules"}},
        {"assets", {"rules", "platform/widgets"}},
        {"about", {"rules", "platform/desktop", "platform/widgets", "spoken", "assets"}},
        {"board",
         {"rules", "platform/desktop", "platform/sound", "platform/widgets", "spoken", "assets", "about"}},
        {"start", {"rules", "platform/desktop", "platform/widgets", "spoken", "assets"}},
    };
    return table;
}

const QStringList programs = {"app", "assets/draw", "bench", "tests"};

// Folders that only gather floors of one kind, with no code of their own.
const QStringList groups = {"platform"};

// The floor or program folder that holds a file, given relative to the
// source tree: the longest that matches, so assets/draw/ is not assets/.
QString folderOf(const QString& file)
{
    QString found;
    auto consider = [&](const QString& folder) {
        if (file.startsWith(folder + QLatin1Char('/')) && folder.size() > found.size())
            found = folder;
    };
    for (const Floor& floor : floors())
        consider(floor.folder);
    for (const QString& program : programs)
        consider(program);
    return found;
}

// The file an include names, relative to the source tree: beside the
// including file first, as the compiler looks for it, then from the top of
// the tree, the one include folder of the game. Empty for a header from
// elsewhere.
QString includedFile(const QDir& root, const QString& includer, const QString& named)
{
    QString beside = QDir::cleanPath(QFileInfo(includer).path() + QLatin1Char('/') + named);
    if (QFileInfo::exists(root.filePath(beside)))
        return beside;
    const QString fromTop = QDir::cleanPath(named);
    return QFileInfo::exists(root.filePath(fromTop)) ? fromTop : QString();
}

// "rules/BoardView.h includes board/PieceSets.h" for every include of the
// floor's files that reaches above it or beside it.
QStringList wrongIncludes(const QDir& root, const Floor& floor)
{
    static const QRegularExpression quoted(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                           QRegularExpression::MultilineOption);
    static const QRegularExpression qtModule(QStringLiteral("^\\s*#\\s*include\\s*<(Qt\\w+)/"),
                                             QRegularExpression::MultilineOption);
    const QStringList allowed = floor.beneath + QStringList{floor.folder};
    QStringList wrong;
    QDirIterator files(root.filePath(floor.folder), {"*.h", "*.cpp"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = root.relativeFilePath(files.next());
        if (folderOf(file) != floor.folder)
            continue; // a program kept inside the floor's folder
        QFile source(root.filePath(file));
        if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
            return {file + QStringLiteral(" cannot be read")};
        const QString text = QString::fromUtf8(source.readAll());
        for (const QRegularExpressionMatch& match : quoted.globalMatch(text)) {
            const QString included = includedFile(root, file, match.captured(1));
            if (!included.isEmpty() && !allowed.contains(folderOf(included)))
                wrong << file + QStringLiteral(" includes ") + included;
        }
        if (floor.qtCoreOnly) {
            for (const QRegularExpressionMatch& match : qtModule.globalMatch(text)) {
                if (match.captured(1) != QLatin1String("QtCore"))
                    wrong << file + QStringLiteral(" includes from ") + match.captured(1);
            }
        }
    }
    wrong.sort();
    return wrong;
}

QStringList wrongIncludesAnywhere(const QDir& root)
{
    QStringList wrong;
    for (const Floor& floor : floors())
        wrong += wrongIncludes(root, floor);
    return wrong;
}

bool write(const QDir& root, const QString& file, const QByteArray& text)
{
    if (!root.mkpath(QFileInfo(file).path()))
        return false;
    QFile out(root.filePath(file));
    return out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
}

} // namespace

class LayersTest : public QObject {
    Q_OBJECT

private slots:
    void eachFolderIncludesOnlyFromBeneath_data()
    {
        QTest::addColumn<int>("floor");
        for (int n = 0; n < floors().size(); ++n)
            QTest::newRow(qPrintable(floors().at(n).folder)) << n;
    }

    void eachFolderIncludesOnlyFromBeneath()
    {
        QFETCH(int, floor);
        const QStringList wrong = wrongIncludes(QDir(QStringLiteral(TABULIX_SOURCE_DIR)), floors().at(floor));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // A floor does one job: one that grows past ten modules (a source file
    // with its header; a header alone, an interface or a table, rides along)
    // has taken on a second and wants splitting.
    void eachFolderHoldsAtMostTenModules_data() { eachFolderIncludesOnlyFromBeneath_data(); }

    void eachFolderHoldsAtMostTenModules()
    {
        QFETCH(int, floor);
        const QDir folder(QStringLiteral(TABULIX_SOURCE_DIR "/") + floors().at(floor).folder);
        const QStringList modules = folder.entryList({"*.cpp"}, QDir::Files);
        QVERIFY2(modules.size() <= 10, qPrintable(modules.join(QLatin1Char(' '))));
    }

    // A folder of code that is on no floor would escape the check.
    void everyFolderOfCodeHasItsPlace()
    {
        const QDir root(QStringLiteral(TABULIX_SOURCE_DIR));
        QStringList placed = programs + groups;
        for (const Floor& floor : floors())
            placed << floor.folder;
        QStringList unplaced;
        const auto consider = [&](const QString& folder) {
            if (QFileInfo::exists(root.filePath(folder + QStringLiteral("/CMakeLists.txt")))
                && !placed.contains(folder) && folderOf(folder + QStringLiteral("/x")).isEmpty())
                unplaced << folder;
        };
        for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            consider(folder);
            if (groups.contains(folder)) {
                for (const QString& inner :
                     QDir(root.filePath(folder)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                    consider(folder + QLatin1Char('/') + inner);
            }
        }
        QVERIFY2(unplaced.isEmpty(), qPrintable(unplaced.join(QLatin1Char(' '))));
        for (const QString& folder : placed)
            QVERIFY2(root.exists(folder), qPrintable(folder));
    }

    // The check itself, on a small tree of its own.
    void wrongIncludesAreFound_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("wrong");
        const QStringList none;
        QTest::newRow("down to the rules")
            << "board/Window.cpp" << QByteArray("#include \"rules/Game.h\"\n") << none;
        QTest::newRow("beside itself") << "rules/Game.cpp" << QByteArray("#include \"Game.h\"\n") << none;
        QTest::newRow("Qt Core in the rules")
            << "rules/Roll.cpp" << QByteArray("#include <QtCore/QString>\n") << none;
        QTest::newRow("up from the rules")
            << "rules/Game.h" << QByteArray("#pragma once\n#include \"board/Window.h\"\n")
            << QStringList{"rules/Game.h includes board/Window.h"};
        QTest::newRow("up by a relative path")
            << "platform/sound/Sound.cpp" << QByteArray("  #  include \"../../assets/Catalogue.h\"\n")
            << QStringList{"platform/sound/Sound.cpp includes assets/Catalogue.h"};
        QTest::newRow("across the platform")
            << "platform/sound/Sound.cpp" << QByteArray("#include \"platform/widgets/Art.h\"\n")
            << QStringList{"platform/sound/Sound.cpp includes platform/widgets/Art.h"};
        QTest::newRow("across the windows")
            << "start/Start.cpp" << QByteArray("#include \"board/Window.h\"\n")
            << QStringList{"start/Start.cpp includes board/Window.h"};
        QTest::newRow("into the drawing program")
            << "assets/Catalogue.cpp" << QByteArray("#include \"assets/draw/Palette.h\"\n")
            << QStringList{"assets/Catalogue.cpp includes assets/draw/Palette.h"};
        QTest::newRow("a widget in the rules")
            << "rules/Game.cpp" << QByteArray("#include <QtWidgets/QWidget>\n")
            << QStringList{"rules/Game.cpp includes from QtWidgets"};
    }

    void wrongIncludesAreFound()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, text);
        QFETCH(QStringList, wrong);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir root(dir.path());
        for (const char* header : {"rules/Game.h", "board/Window.h", "assets/Catalogue.h",
                                   "assets/draw/Palette.h", "platform/widgets/Art.h"})
            QVERIFY(write(root, QString::fromLatin1(header), "#pragma once\n"));
        QVERIFY(write(root, file, text));
        QCOMPARE(wrongIncludesAnywhere(root), wrong);
    }
};

QTEST_GUILESS_MAIN(LayersTest)
#include "LayersTest.moc"
