// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// ./tabulix.sh install as the README says (make install runs it), then
// ./tabulix.sh uninstall: the installed executable is hardened and stripped,
// and the uninstall leaves the prefix as it found it, down to the folders
// that were there before, empty ones included. The game is built once, in a
// build folder of the test's own.
#include "Hardening.h"
#include "RunTool.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int buildTimeoutMs = 10 * 60 * 1000;

ToolOutcome runScript(const QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TABULIX_BUILD_DIR"), QStringLiteral(TABULIX_TEST_BUILD_DIR));
    env.insert(QStringLiteral("CMAKE_BUILD_PARALLEL_LEVEL"), QStringLiteral("4"));
    return runTool(QStringLiteral("bash"),
                   QStringList{QStringLiteral(TABULIX_SOURCE_DIR "/tabulix.sh")} + arguments, env,
                   buildTimeoutMs);
}

// Every file and folder under a folder, folders ending in '/', or "(none)"
// when the folder is not there.
QStringList treeOf(const QString& folder)
{
    if (!QFileInfo::exists(folder))
        return {QStringLiteral("(none)")};
    QStringList tree;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        tree << QDir(folder).relativeFilePath(path)
                + (entries.fileInfo().isDir() ? QStringLiteral("/") : QString());
    }
    tree.sort();
    return tree;
}

} // namespace

class InstallTest : public QObject {
    Q_OBJECT

private slots:
    void installThenUninstall_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("new prefix") << QStringList() << QStringList();
        // Debian's /usr/local holds an empty games/ before anything is
        // installed; another program's file shares share/ with the game's.
        QTest::newRow("shared prefix")
            << QStringList{"games", "share/applications"} << QStringList{"share/applications/other.desktop"};
    }

    void installThenUninstall()
    {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, files);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString prefix = work.filePath(QStringLiteral("prefix"));
        for (const QString& folder : folders)
            QVERIFY(QDir(prefix).mkpath(folder));
        for (const QString& file : files) {
            QFile other(QDir(prefix).filePath(file));
            QVERIFY(other.open(QIODevice::WriteOnly));
        }
        const QStringList before = treeOf(prefix);

        const ToolOutcome install = runScript({QStringLiteral("install"), prefix});
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
        const QStringList missing = missingHardening(prefix + QStringLiteral("/games/tabulix"));
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing: ") + missing.join(", ")));
        QVERIFY(treeOf(prefix).contains(QStringLiteral("share/man/man6/tabulix.6.gz")));

        const ToolOutcome uninstall = runScript({QStringLiteral("uninstall"), prefix});
        QVERIFY2(uninstall.exitCode == 0, qPrintable(uninstall.output));
        QCOMPARE(treeOf(prefix), before);
    }

    // Without a record of an install there, nothing is removed, and the
    // player is told.
    void uninstallWithoutInstall()
    {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString prefix = work.filePath(QStringLiteral("prefix"));
        QVERIFY(QDir(prefix).mkpath(QStringLiteral("games")));
        QFile game(prefix + QStringLiteral("/games/tabulix"));
        QVERIFY(game.open(QIODevice::WriteOnly));
        game.close();

        const ToolOutcome uninstall = runScript({QStringLiteral("uninstall"), prefix});
        QCOMPARE(uninstall.exitCode, 1);
        QVERIFY2(uninstall.output.contains(QLatin1String("No install into")), qPrintable(uninstall.output));
        QVERIFY(game.exists());
    }
};

QTEST_MAIN(InstallTest)
#include "InstallTest.moc"
