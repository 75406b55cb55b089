// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The committed pictures and sounds are what the drawing program draws: it
// draws them all again into a folder of its own, and every file it draws
// must be committed, every committed one drawn, and each the same: to the
// byte, or for a picture, to the pixel but for the shading of its letters'
// edges (below).
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <optional>

namespace {

// What the drawing program makes, in the folders it draws into.
const QStringList drawnFolders = {QStringLiteral("assets"), QStringLiteral("data/icons")};
const QStringList drawnKinds = {QStringLiteral("*.png"), QStringLiteral("*.wav")};

// The pictures and sounds of a source tree, as paths relative to its root.
QStringList committedFiles(const QDir& root)
{
    QStringList files;
    for (const QString& folder : drawnFolders) {
        for (const QString& name : QDir(root.filePath(folder)).entryList(drawnKinds, QDir::Files))
            files << folder + QLatin1Char('/') + name;
    }
    return files;
}

// Everything below `root`, whatever its name, as paths relative to it: a
// file drawn in the wrong place or under a new kind of name counts too.
QStringList filesBelow(const QDir& root)
{
    QStringList files;
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << root.relativeFilePath(it.next());
    return files;
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The system's font rasterizer letters some pictures, and its releases shade
// the edges of letters a little differently: Debian 13's FreeType changes
// three thousand pixels of the start picture drawn on Debian 12, none of
// them by more than 28 in any channel. A drawn pixel may differ from the
// committed one by a fifth of a channel's range; a planted change of
// another colour, of a single pixel even, differs by more. The first pixel
// beyond that, or none.
constexpr int shadingTolerance = 51;

std::optional<QPoint> firstChangedPixel(const QImage& committed, const QImage& drawn)
{
    const auto near = [](int a, int b) { return std::abs(a - b) <= shadingTolerance; };
    for (int y = 0; y < committed.height(); ++y) {
        for (int x = 0; x < committed.width(); ++x) {
            const QRgb was = committed.pixel(x, y), is = drawn.pixel(x, y);
            if (!near(qRed(was), qRed(is)) || !near(qGreen(was), qGreen(is)) || !near(qBlue(was), qBlue(is))
                || !near(qAlpha(was), qAlpha(is)))
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

// Why a drawn file is not the committed one, or nothing when it is.
QString differenceOf(const QByteArray& committedBytes, const QByteArray& drawnBytes)
{
    if (committedBytes == drawnBytes)
        return {};
    const QImage committed = QImage::fromData(committedBytes), drawn = QImage::fromData(drawnBytes);
    if (committed.isNull() || drawn.isNull())
        return QStringLiteral(" is drawn differently from the committed file");
    if (committed.size() != drawn.size() || committed.format() != drawn.format())
        return QStringLiteral(" is drawn differently from the committed file: another size or format");
    if (const std::optional<QPoint> changed = firstChangedPixel(committed, drawn))
        return QStringLiteral(" is drawn differently from the committed file, first at %1, %2")
            .arg(changed->x())
            .arg(changed->y());
    return {};
}

// What is wrong with `path` in the drawing against the committed tree, or
// nothing when both hold it alike.
QString problemWith(const QString& path, const QStringList& committed, const QStringList& drawn,
                    const QDir& committedRoot, const QDir& drawnRoot)
{
    if (!drawn.contains(path))
        return path + QStringLiteral(" is committed, but the drawing program no longer draws it");
    if (!committed.contains(path))
        return path + QStringLiteral(" is drawn, but not committed");
    const QString difference =
        differenceOf(contentsOf(committedRoot.filePath(path)), contentsOf(drawnRoot.filePath(path)));
    return difference.isEmpty() ? QString() : path + difference;
}

// A lettered picture as a drawing might come out: the letters' edges, the
// pixels neither ground nor ink, `shade` lighter (darker below 0), with a
// patch of another colour over `patch` if given.
QByteArray letteredPicture(int shade, const QRect& patch = {}, int width = 64)
{
    const QRgb ground = qRgb(0xE8, 0xD8, 0xB0), ink = qRgb(0x30, 0x20, 0x10);
    QImage picture(width, 24, QImage::Format_ARGB32);
    picture.fill(ground);
    {
        QPainter painter(&picture);
        QFont font = painter.font();
        font.setPixelSize(14);
        painter.setFont(font);
        painter.setPen(QColor(ink));
        painter.drawText(QPoint(4, 17), QStringLiteral("Tabulix"));
    }
    const auto lighter = [shade](int channel) { return std::clamp(channel + shade, 0, 255); };
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (pixel != ground && pixel != ink)
                picture.setPixel(x, y,
                                 qRgb(lighter(qRed(pixel)), lighter(qGreen(pixel)), lighter(qBlue(pixel))));
        }
    }
    QPainter(&picture).fillRect(patch, QColor::fromRgb(0x2060C0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

// One row for every file that is committed, drawn, or both.
void addRowsFor(const QStringList& committed, const QStringList& drawn)
{
    QStringList all = committed + drawn;
    all.sort();
    all.removeDuplicates();
    for (const QString& path : all)
        QTest::newRow(qPrintable(path)) << path;
}

// Two small trees for the comparison itself: the same file, a changed one,
// one no longer drawn, a new one, one drawn outside the drawn folders, and
// a source file beside the pictures.
class MismatchedTrees {
public:
    MismatchedTrees()
    {
        write(committed_, "assets/same.png", "same");
        write(drawn_, "assets/same.png", "same");
        write(committed_, "assets/changed.png", "before");
        write(drawn_, "assets/changed.png", "after");
        write(committed_, "assets/gone.wav", "gone");
        write(drawn_, "data/icons/new.png", "new");
        write(drawn_, "board.png", "misplaced");
        write(committed_, "assets/Code.cpp", "code");
    }

    QDir committedRoot() const { return QDir(committed_.path()); }
    QDir drawnRoot() const { return QDir(drawn_.path()); }

private:
    static void write(const QTemporaryDir& tree, const char* path, const QByteArray& contents)
    {
        const QDir root(tree.path());
        root.mkpath(QFileInfo(QString::fromLatin1(path)).path());
        QFile file(root.filePath(QString::fromLatin1(path)));
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            qFatal("cannot write %s in %s", path, qPrintable(tree.path()));
    }

    QTemporaryDir committed_;
    QTemporaryDir drawn_;
};

} // namespace

class RedrawTest : public QObject {
    Q_OBJECT

    QTemporaryDir drawing_;
    const QDir sourceRoot_{QStringLiteral(TABULIX_SOURCE_DIR)};
    QStringList committed_;
    QStringList drawn_;

private slots:
    void initTestCase()
    {
        QVERIFY(drawing_.isValid());
        QProcess draw;
        draw.setProcessChannelMode(QProcess::ForwardedChannels);
        draw.start(QStringLiteral(TABULIX_DRAW_PROGRAM), {drawing_.path()});
        QVERIFY2(draw.waitForStarted(), "the drawing program did not start");
        QVERIFY2(draw.waitForFinished(240'000), "the drawing program did not finish");
        QCOMPARE(draw.exitStatus(), QProcess::NormalExit);
        QCOMPARE(draw.exitCode(), 0);
        committed_ = committedFiles(sourceRoot_);
        drawn_ = filesBelow(QDir(drawing_.path()));
        QVERIFY2(!committed_.isEmpty(), qPrintable(QStringLiteral("no pictures in ") + sourceRoot_.path()));
    }

    void redrawnFile_data()
    {
        QTest::addColumn<QString>("path");
        addRowsFor(committed_, drawn_);
    }

    void redrawnFile()
    {
        QFETCH(QString, path);
        const QString problem = problemWith(path, committed_, drawn_, sourceRoot_, QDir(drawing_.path()));
        if (!problem.isEmpty() && drawing_.autoRemove()) {
            // Kept, to look at what was drawn beside what is committed.
            drawing_.setAutoRemove(false);
            qInfo("the drawing is kept in %s", qPrintable(drawing_.path()));
        }
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // A committed tree and a drawing of it that differ in every way the
    // comparison must notice, beside a file that is the same and a source
    // file that is none of the drawing's business.
    void comparison_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("problem");
        QTest::newRow("the same") << QStringLiteral("assets/same.png") << QString();
        QTest::newRow("changed") << QStringLiteral("assets/changed.png")
                                 << QStringLiteral(
                                        "assets/changed.png is drawn differently from the committed file");
        QTest::newRow("no longer drawn")
            << QStringLiteral("assets/gone.wav")
            << QStringLiteral("assets/gone.wav is committed, but the drawing program no longer draws it");
        QTest::newRow("new") << QStringLiteral("data/icons/new.png")
                             << QStringLiteral("data/icons/new.png is drawn, but not committed");
        QTest::newRow("drawn elsewhere")
            << QStringLiteral("board.png") << QStringLiteral("board.png is drawn, but not committed");
    }

    void comparison()
    {
        QFETCH(QString, path);
        QFETCH(QString, problem);
        const MismatchedTrees trees;
        const QStringList committed = committedFiles(trees.committedRoot());
        const QStringList drawn = filesBelow(trees.drawnRoot());
        QCOMPARE(problemWith(path, committed, drawn, trees.committedRoot(), trees.drawnRoot()), problem);
    }

    // The letters' edges shaded anew pass; a planted patch of another
    // colour does not, down to a single pixel, nor does a file that is no
    // picture or a picture of another size.
    void pictureComparison_data()
    {
        QTest::addColumn<QByteArray>("drawn");
        QTest::addColumn<QString>("difference");
        const QString changed = QStringLiteral(" is drawn differently from the committed file");
        QTest::newRow("the same bytes") << letteredPicture(0) << QString();
        QTest::newRow("edges shaded lighter") << letteredPicture(shadingTolerance) << QString();
        QTest::newRow("edges shaded darker") << letteredPicture(-shadingTolerance) << QString();
        QTest::newRow("a patch on the ground")
            << letteredPicture(0, QRect(50, 2, 2, 2)) << changed + QStringLiteral(", first at 50, 2");
        QTest::newRow("a patch on the letters")
            << letteredPicture(0, QRect(8, 8, 4, 4)) << changed + QStringLiteral(", first at 8, 8");
        QTest::newRow("shaded anew and patched")
            << letteredPicture(20, QRect(30, 10, 3, 3)) << changed + QStringLiteral(", first at 30, 10");
        QTest::newRow("a single pixel")
            << letteredPicture(0, QRect(60, 20, 1, 1)) << changed + QStringLiteral(", first at 60, 20");
        QTest::newRow("edges shaded too far")
            << letteredPicture(shadingTolerance + 1) << changed + QStringLiteral(", first at");
        QTest::newRow("no picture") << QByteArray("after") << changed;
        QTest::newRow("another size")
            << letteredPicture(0, {}, 65) << changed + QStringLiteral(": another size or format");
    }

    void pictureComparison()
    {
        QFETCH(QByteArray, drawn);
        QFETCH(QString, difference);
        const QString found = differenceOf(letteredPicture(0), drawn);
        // Where the letters' edges lie depends on the font at hand.
        if (difference.endsWith(QLatin1String("first at")))
            QVERIFY2(found.startsWith(difference), qPrintable(found));
        else
            QCOMPARE(found, difference);
    }

    // Both listings are whole: every committed picture and sound, every
    // drawn file wherever it lies, and nothing else counted as committed.
    void comparisonListsEveryFile()
    {
        const MismatchedTrees trees;
        QStringList committed = committedFiles(trees.committedRoot());
        QStringList drawn = filesBelow(trees.drawnRoot());
        committed.sort();
        drawn.sort();
        QCOMPARE(committed,
                 QStringList({QStringLiteral("assets/changed.png"), QStringLiteral("assets/gone.wav"),
                              QStringLiteral("assets/same.png")}));
        QCOMPARE(drawn,
                 QStringList({QStringLiteral("assets/changed.png"), QStringLiteral("assets/same.png"),
                              QStringLiteral("board.png"), QStringLiteral("data/icons/new.png")}));
    }
};

QTEST_MAIN(RedrawTest)
#include "RedrawTest.moc"
