// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What `cmake --install` gives the desktop: the menu entry, the AppStream
// description and the icon at every size of the hicolor theme, installed into
// a folder of the test's own, checked by the desktop's own validators, and the
// installed game started the way the menu starts it.
#include "RunTool.h"
#include "XSession.h"

#include "platform/AppInfo.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

const QString desktopId = QString::fromLatin1(AppInfo::desktopId);

QString sourcePath(const QString& relative) { return QStringLiteral(TABULIX_SOURCE_DIR "/") + relative; }

// The value of a key of the menu entry's one group, as the menu reads it.
QString entryValue(const QString& entry, const QString& key)
{
    QFile file(entry);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

// The texts of the AppStream file that the tests read, each with its
// language ("" for the untranslated English).
struct XmlText {
    QString element;
    QString language;
    QString text;
};

QList<XmlText> readTexts(const QString& path)
{
    static const QStringList textElements = {"id",    "summary",    "p",     "caption",
                                             "image", "launchable", "binary"};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<XmlText> texts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || !textElements.contains(xml.name().toString()))
            continue;
        const QString element = xml.name().toString();
        const QString language = xml.attributes().value(QStringLiteral("xml:lang")).toString();
        texts.append({element, language, xml.readElementText().simplified()});
    }
    return texts;
}

QStringList textsOf(const QList<XmlText>& texts, const QString& element, const QString& language)
{
    QStringList found;
    for (const XmlText& text : texts) {
        if (text.element == element && text.language == language && !text.text.isEmpty())
            found.append(text.text);
    }
    return found;
}

// Both fully transparent, or the same opaque colour.
bool samePixel(QRgb a, QRgb b) { return (qAlpha(a) == 0 && qAlpha(b) == 0) || a == b; }

} // namespace

class DesktopFilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir prefix_;

    QString installed(const QString& relative) const { return prefix_.filePath(relative); }
    QString menuEntry() const
    {
        return installed(QStringLiteral("share/applications/") + desktopId + ".desktop");
    }
    QString metainfo() const
    {
        return installed(QStringLiteral("share/metainfo/") + desktopId + ".metainfo.xml");
    }
    QString icon(int size) const
    {
        return installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size) + desktopId + ".png");
    }

private slots:
    void initTestCase()
    {
        for (const char* tool :
             {"desktop-file-validate", "appstreamcli", "Xvfb", "openbox", "xdotool", "xprop"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                     qPrintable(QStringLiteral("%1 is missing: ./tabulix.sh test installs it").arg(tool)));
        QVERIFY(prefix_.isValid());
        const ToolOutcome install = runTool(QStringLiteral(TABULIX_CMAKE),
                                            {"--install", TABULIX_BUILD_DIR, "--prefix", prefix_.path()});
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
    }

    void validators_data()
    {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::newRow("menu entry") << "desktop-file-validate" << QStringList{} << menuEntry();
        // Pedantic, as a software centre's maintainers read it; without the
        // network, which would fetch the screenshots from the maker's page.
        QTest::newRow("AppStream description")
            << "appstreamcli" << QStringList{"validate", "--pedantic", "--no-net"} << metainfo();
    }

    void validators()
    {
        QFETCH(QString, validator);
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QVERIFY2(QFile::exists(file), qPrintable(file));
        const ToolOutcome check = runTool(validator, arguments << file);
        QVERIFY2(check.exitCode == 0, qPrintable(check.output));
    }

    // The menu finds the icon, the software centre the menu entry and the
    // executable, all by the names the game's files give each other.
    void namesAgree()
    {
        QCOMPARE(entryValue(menuEntry(), "Icon"), desktopId);
        const QList<XmlText> texts = readTexts(metainfo());
        QCOMPARE(textsOf(texts, "id", ""), QStringList{desktopId});
        QCOMPARE(textsOf(texts, "launchable", ""), QStringList{desktopId + ".desktop"});
        const QString program = QProcess::splitCommand(entryValue(menuEntry(), "Exec")).value(0);
        QCOMPARE(textsOf(texts, "binary", ""), QStringList{program});
        QVERIFY2(QFileInfo(installed("games/" + program)).isExecutable(), qPrintable(program));
    }

    // Every size is one of the two drawings with each pixel repeated, never
    // smoothed.
    void icons_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("drawing");
        QTest::addColumn<int>("factor");
        QTest::newRow("16, the small drawing") << 16 << QString() << 1;
        QTest::newRow("32, the game's own icon") << 32 << sourcePath("assets/icon.png") << 1;
        QTest::newRow("48, the small drawing tripled") << 48 << icon(16) << 3;
        QTest::newRow("64") << 64 << sourcePath("assets/icon.png") << 2;
        QTest::newRow("128") << 128 << sourcePath("assets/icon.png") << 4;
        QTest::newRow("256") << 256 << sourcePath("assets/icon.png") << 8;
    }

    void icons()
    {
        QFETCH(int, size);
        QFETCH(QString, drawing);
        QFETCH(int, factor);
        const QImage image = QImage(icon(size)).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!image.isNull(), qPrintable(icon(size)));
        QCOMPARE(image.size(), QSize(size, size));
        if (drawing.isEmpty())
            return;
        const QImage original = QImage(drawing).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(original.size() * factor, image.size());
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (!samePixel(image.pixel(x, y), original.pixel(x / factor, y / factor)))
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3")
                                         .arg(x)
                                         .arg(y)
                                         .arg(image.pixel(x, y), 8, 16, QLatin1Char('0'))));
            }
        }
    }

    void descriptions_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QString();
        QTest::newRow("Brazilian Portuguese") << "pt_BR";
    }

    void descriptions()
    {
        QFETCH(QString, language);
        const QList<XmlText> texts = readTexts(metainfo());
        QCOMPARE(textsOf(texts, "summary", language).size(), 1);
        QVERIFY(!textsOf(texts, "p", language).isEmpty());
        QCOMPARE(textsOf(texts, "caption", language).size(), textsOf(texts, "image", "").size());
    }

    // The software centre shows the README's screenshots, fetched from the
    // maker's web page.
    void screenshots()
    {
        QFile readme(sourcePath("README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QRegularExpression picture(QStringLiteral(R"(!\[[^\]]*\]\(docs/([^)]+)\))"));
        QStringList expected;
        for (const QRegularExpressionMatch& match :
             picture.globalMatch(QString::fromUtf8(readme.readAll()))) {
            QVERIFY2(QFile::exists(sourcePath("docs/" + match.captured(1))), qPrintable(match.captured(1)));
            expected.append(QString::fromLatin1(AppInfo::makerWebPage) + "screenshots/" + match.captured(1));
        }
        QVERIFY(!expected.isEmpty());
        QCOMPARE(textsOf(readTexts(metainfo()), "image", ""), expected);
    }

    // The menu runs the entry's command, which must find the installed game
    // without help from the build tree or the working folder; the desktop
    // then knows the window by its class.
    void menuEntryStartsTheGame()
    {
        XSession x;
        QVERIFY2(x.ready(), qPrintable(x.log()));
        QProcessEnvironment env = x.env();
        env.insert("PATH", installed("games") + QDir::listSeparator() + env.value("PATH"));

        const QStringList command = QProcess::splitCommand(entryValue(menuEntry(), "Exec"));
        QVERIFY(!command.isEmpty());
        QTemporaryDir elsewhere;
        QProcess game;
        game.setProcessEnvironment(env);
        game.setWorkingDirectory(elsewhere.path());
        game.start(QStandardPaths::findExecutable(command.first(), {installed("games")}), command.mid(1));
        QVERIFY(game.waitForStarted());

        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(window =
                  x.tool("xdotool", {"search", "--onlyvisible", "--name", "^Tabulix$"}).section('\n', 0, 0))
                 .isEmpty(),
            10000);
        const QString windowClass = x.tool("xprop", {"-id", window, "WM_CLASS"});
        const bool stillRunning = game.state() == QProcess::Running;
        game.kill();
        game.waitForFinished();

        QVERIFY(stillRunning);
        QVERIFY2(
            windowClass.endsWith(QStringLiteral(", \"%1\"").arg(entryValue(menuEntry(), "StartupWMClass"))),
            qPrintable(windowClass));
    }
};

QTEST_MAIN(DesktopFilesTest)
#include "DesktopFilesTest.moc"
