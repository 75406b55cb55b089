// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Debian package as a distribution takes it. The last commit is cloned
// and packaged twice with ./tabulix.sh package, in two folders one after the
// other, under two umasks, as any two builders would: the two packages are
// the same byte for byte, lintian finds no error and no warning in them,
// both manuals render without a warning, and the changelog, the package and
// the AppStream file tell the same release. Uncommitted changes are not in
// the clone: this checks what a commit gives.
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

namespace {

constexpr int buildTimeoutMs = 10 * 60 * 1000;

// A package built from a clone, or why there is none.
struct PackageBuild {
    QString deb;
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
    const QDir packages(source + QLatin1Char('/') + buildName + QStringLiteral("-package/package"));
    const QStringList debs = packages.entryList({QStringLiteral("*.deb")}, QDir::Files);
    if (debs.size() != 1)
        return {{}, QStringLiteral("not one package in %1: %2").arg(packages.path(), debs.join(", "))};
    return {packages.filePath(debs.first()), {}};
}

const QString packageName = QString::fromLatin1(AppInfo::title).toLower();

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
    QString first_;
    QString second_;

    // The first package's files, unpacked.
    QString unpacked(const QString& relative = QString()) const
    {
        return work_.filePath(QStringLiteral("unpacked/") + relative);
    }

private slots:
    void initTestCase()
    {
        for (const char* tool : {"git", "bash", "dpkg-deb", "dpkg-shlibdeps", "lintian", "man"})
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
        first_ = first.deb;
        second_ = second.deb;

        const ToolOutcome unpack = runTool("dpkg-deb", {"--extract", first_, unpacked()});
        QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.output));
    }

    // What goes into the package is what the commit says, not where or when
    // it was built.
    void sameBytesFromEveryBuild()
    {
        if (contents(first_) == contents(second_))
            return;
        const QString second = work_.filePath("unpacked-second");
        const ToolOutcome unpack = runTool("dpkg-deb", {"--extract", second_, second});
        QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.output));
        const QStringList differing = differingFiles(unpacked(), second);
        QFAIL(qPrintable(
            differing.isEmpty() ? QStringLiteral(
                "The packages differ, their files do not: their times, permissions, owners or order do.")
                                : QStringLiteral("The packages differ in: ") + differing.join(", ")));
    }

    void lintianFindsNothing()
    {
        const ToolOutcome lint =
            runTool("lintian", {"--fail-on", "error,warning", "--tag-display-limit", "0", first_},
                    QProcessEnvironment::systemEnvironment(), buildTimeoutMs);
        QVERIFY2(lint.exitCode == 0, qPrintable(lint.output));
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

        const ToolOutcome control = runTool("dpkg-deb", {"--field", first_, "Package", "Version"});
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
