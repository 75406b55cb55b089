// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Debian package as a distribution takes it. The last commit is cloned
// and packaged twice with ./tabulix.sh package, in two folders one after the
// other, under two umasks, as any two builders would: the two builds give
// the same source and binary packages byte for byte, lintian finds no error
// and no warning in them, the executable has Debian's hardening, both
// manuals render without a warning, and the changelog, the package and the
// AppStream file tell the same release. Uncommitted changes are not in the
// clone: this checks what a commit gives.
#include "Hardening.h"
#include "RunTool.h"

#include "platform/AppInfo.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <sys/stat.h>

#include <utility>

namespace {

constexpr int buildTimeoutMs = 10 * 60 * 1000;

// The folder of the packages built from a clone, or why there is none.
struct PackageBuild {
    QString folder;
    QString failure;
};

// Clones the source's last commit into folder/source and packages it the
// way the README says, with ./tabulix.sh package, in a build folder of the
// given name. Nothing from the test's environment may date the files or
// choose the build: only the commit decides.
PackageBuild buildPackage(const QString& folder, const QString& buildName)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("SOURCE_DATE_EPOCH"));
    env.remove(QStringLiteral("TABULIX_BUILD_TYPE"));
    env.insert(QStringLiteral("TABULIX_BUILD_DIR"), buildName);
    env.insert(QStringLiteral("CMAKE_BUILD_PARALLEL_LEVEL"), QStringLiteral("4"));
    const QString source = folder + QStringLiteral("/source");
    const QList<QStringList> steps = {
        {"git", "clone", "--quiet", TABULIX_SOURCE_DIR, source},
        {"bash", source + QStringLiteral("/tabulix.sh"), "package"},
    };
    for (const QStringList& step : steps) {
        const ToolOutcome outcome = runTool(step.first(), step.mid(1), env, buildTimeoutMs);
        if (outcome.exitCode != 0)
            return {{}, step.join(QLatin1Char(' ')) + QStringLiteral(":\n") + outcome.output};
    }
    return {source + QLatin1Char('/') + buildName + QStringLiteral("-package/package"), {}};
}

const QString packageName = QString::fromLatin1(AppInfo::title).toLower();

// The one file of a build's packages whose name matches, or why there is not one.
QString builtFile(const QString& folder, const QString& pattern, QString* failure)
{
    const QStringList found = QDir(folder).entryList({pattern}, QDir::Files);
    if (found.size() == 1)
        return QDir(folder).filePath(found.first());
    *failure = QStringLiteral("not one %1 in %2: %3").arg(pattern, folder, found.join(", "));
    return {};
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files whose contents differ between two unpacked packages, to start
// looking from.
QStringList differingFiles(const QString& first, const QString& second)
{
    QStringList differing;
    QDirIterator files(first, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString relative = QDir(first).relativeFilePath(files.next());
        if (contents(first + QLatin1Char('/') + relative) != contents(second + QLatin1Char('/') + relative))
            differing.append(relative);
    }
    return differing;
}

// The attributes of the first element of that name in an XML file.
QXmlStreamAttributes firstElement(const QString& path, QLatin1String name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == name)
            return xml.attributes();
    }
    return {};
}

} // namespace

class PackageTest : public QObject {
    Q_OBJECT

    QTemporaryDir work_;
    // The folders of the two builds' packages, and the first build's binary package.
    QString first_;
    QString second_;
    QString deb_;

    // The first package's files, unpacked.
    QString unpacked(const QString& relative = QString()) const
    {
        return work_.filePath(QStringLiteral("unpacked/") + relative);
    }

private slots:
    void initTestCase()
    {
        for (const char* tool :
             {"git", "bash", "dpkg-buildpackage", "dh", "dpkg-deb", "lintian", "man", "readelf"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                     qPrintable(QStringLiteral("%1 is missing: ./tabulix.sh test installs it").arg(tool)));
        if (!QFileInfo::exists(QStringLiteral(TABULIX_SOURCE_DIR "/.git")))
            QSKIP("The source is not a git checkout: a package is made from a commit.");
        QVERIFY(work_.isValid());

        const PackageBuild first = buildPackage(work_.filePath("first"), "build");
        QVERIFY2(first.failure.isEmpty(), qPrintable(first.failure));
        // The second builder lets its group write, as many systems set up
        // their users.
        const mode_t ownUmask = umask(0002);
        const PackageBuild second = buildPackage(work_.filePath("second/somewhere/else"), "out");
        umask(ownUmask);
        QVERIFY2(second.failure.isEmpty(), qPrintable(second.failure));
        first_ = first.folder;
        second_ = second.folder;
        QString failure;
        deb_ = builtFile(first_, packageName + QStringLiteral("_*.deb"), &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        const ToolOutcome unpack = runTool("dpkg-deb", {"--extract", deb_, unpacked()});
        QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.output));
    }

    void sameBytesFromEveryBuild_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("binary");
        QTest::newRow("game") << packageName + "_*.deb" << true;
        QTest::newRow("debug symbols") << packageName + "-dbgsym_*.deb" << true;
        QTest::newRow("source") << packageName + "_*.tar.xz" << false;
        QTest::newRow("source description") << packageName + "_*.dsc" << false;
    }

    // What goes into the packages is what the commit says, not where or when
    // it was built.
    void sameBytesFromEveryBuild()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, binary);
        QString failure;
        const QString first = builtFile(first_, pattern, &failure);
        const QString second = builtFile(second_, pattern, &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        if (contents(first) == contents(second))
            return;
        if (!binary)
            QFAIL(qPrintable(QStringLiteral("%1 differs from %2").arg(first, second)));
        const QString firstFiles = work_.filePath("differing/first");
        const QString secondFiles = work_.filePath("differing/second");
        for (const auto& [deb, folder] : {std::pair(first, firstFiles), std::pair(second, secondFiles)}) {
            QVERIFY(QDir().mkpath(folder));
            const ToolOutcome unpack = runTool("dpkg-deb", {"--extract", deb, folder});
            QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.output));
        }
        const QStringList differing = differingFiles(firstFiles, secondFiles);
        QFAIL(qPrintable(
            differing.isEmpty() ? QStringLiteral(
                "The packages differ, their files do not: their times, permissions, owners or order do.")
                                : QStringLiteral("The packages differ in: ") + differing.join(", ")));
    }

    // The upload as a whole: the source package and the binary packages,
    // hardening included, which lintian reads from the executable.
    void lintianFindsNothing()
    {
        QString failure;
        const QString changes = builtFile(first_, packageName + QStringLiteral("_*.changes"), &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const ToolOutcome lint =
            runTool("lintian", {"--fail-on", "error,warning", "--tag-display-limit", "0", changes},
                    QProcessEnvironment::systemEnvironment(), buildTimeoutMs);
        QVERIFY2(lint.exitCode == 0, qPrintable(lint.output));
    }

    // Built the way Debian builds, the executable has Debian's hardening and
    // no debug information, which goes to the debug symbols' package.
    void hardened()
    {
        const QStringList missing = missingHardening(unpacked("usr/games/" + packageName));
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing: ") + missing.join(", ")));
    }

    void manuals_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keys");
        QTest::newRow("English") << "usr/share/man/man6/" + packageName + ".6.gz"
                                 << "NAME"
                                 << "KEYS";
        QTest::newRow("Brazilian Portuguese") << "usr/share/man/pt_BR/man6/" + packageName + ".6.gz"
                                              << "NOME"
                                              << "TECLAS";
    }

    // Each manual renders without a warning from groff, names the game the
    // way the manual's index reads it, and tells the keys.
    void manuals()
    {
        QFETCH(QString, page);
        QFETCH(QString, name);
        QFETCH(QString, keys);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "C.UTF-8");
        env.insert("MANWIDTH", "80");
        const ToolOutcome shown =
            runTool("man", {"--warnings", "--encoding=UTF-8", "--local-file", unpacked(page)}, env);
        QVERIFY2(shown.exitCode == 0, qPrintable(shown.output));
        const QStringList lines = shown.output.split(QLatin1Char('\n'));
        for (const QString& line : lines)
            QVERIFY2(!line.contains(QLatin1String("warning:")) && !line.contains(QLatin1String("error:")),
                     qPrintable(line));
        const qsizetype nameAt = lines.indexOf(name);
        QVERIFY2(nameAt >= 0, qPrintable(shown.output));
        QVERIFY2(lines.value(nameAt + 1).simplified().startsWith(packageName + QStringLiteral(" - ")),
                 qPrintable(lines.value(nameAt + 1)));
        const qsizetype keysAt = lines.indexOf(keys);
        QVERIFY2(keysAt >= 0, qPrintable(shown.output));
        const QString keysSection = lines.mid(keysAt).join(QLatin1Char('\n'));
        QVERIFY(keysSection.contains(QLatin1String("Ctrl")));
        QVERIFY(keysSection.contains(QLatin1String("Enter")));
    }

    // The changelog is written by hand at each release; the package's name
    // and version and the AppStream file's release come from CMake. They
    // must tell the same release.
    void oneRelease()
    {
        const ToolOutcome changelog = runTool(
            "gzip", {"--decompress", "--stdout", unpacked("usr/share/doc/" + packageName + "/changelog.gz")});
        QVERIFY2(changelog.exitCode == 0, qPrintable(changelog.output));
        const QRegularExpressionMatch heading =
            QRegularExpression(QStringLiteral(R"(^(\S+) \(([^)]+)\))")).match(changelog.output);
        QVERIFY2(heading.hasMatch(), qPrintable(changelog.output));
        const QRegularExpressionMatch trailer =
            QRegularExpression(QStringLiteral(R"(^ -- .+>  (.+)$)"), QRegularExpression::MultilineOption)
                .match(changelog.output);
        QVERIFY2(trailer.hasMatch(), qPrintable(changelog.output));
        const QDateTime released = QDateTime::fromString(trailer.captured(1), Qt::RFC2822Date);
        QVERIFY2(released.isValid(), qPrintable(trailer.captured(1)));

        const ToolOutcome control = runTool("dpkg-deb", {"--field", deb_, "Package", "Version"});
        QCOMPARE(control.output,
                 QStringLiteral("Package: %1\nVersion: %2").arg(heading.captured(1), heading.captured(2)));

        const QXmlStreamAttributes release = firstElement(
            unpacked(
                QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(QLatin1String(AppInfo::desktopId))),
            QLatin1String("release"));
        QCOMPARE(release.value("version").toString(), heading.captured(2));
        QCOMPARE(release.value("date").toString(), released.date().toString(Qt::ISODate));
    }
};

QTEST_MAIN(PackageTest)
#include "PackageTest.moc"
