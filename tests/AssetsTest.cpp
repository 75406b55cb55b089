// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The embedded pictures and sounds, checked against what the windows lay
// over them and what the game expects of them: sizes and colours, the marks
// of the board under the widgets, the die faces, where the pieces stand in
// their pictures, and the sound files.
#include "assets/AssetCatalogue.h"
#include "assets/AssetNames.h"
#include "assets/BoardLayout.h"
#include "rules/Colours.h"
#include "rules/PieceSets.h"

#include <QImage>
#include <QRegion>
#include <QSet>
#include <QtTest>

#include <cmath>

namespace {

constexpr QRgb navy = 0xFF000080;

// The standard 16-colour palette that every icon keeps to.
const QSet<QRgb> standardColours = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

// A piece is bright in its colour's swatch and shaded in the darker twin of
// the swatch among the standard colours, by colour index 1..5.
QRgb pieceBright(int colour) { return 0xFF000000 | ColourTable::colour(colour).swatch; }

constexpr QRgb pieceShade[6] = {0, 0xFF800000, 0xFF808000, 0xFF008000, 0xFF000080, 0xFF800080};

QImage imageOf(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }

QSet<QRgb> coloursOf(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

QRegion outlineOf(const QRect& rect)
{
    return QRegion(rect).subtracted(QRegion(rect.adjusted(1, 1, -1, -1)));
}

// The pixels of `region` that are not `colour`, for the failure message.
QStringList strayPixels(const QImage& image, const QRegion& region, QRgb colour)
{
    QStringList stray;
    for (const QRect& rect : region) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (!image.rect().contains(x, y) || image.pixel(x, y) != colour)
                    stray << QStringLiteral("(%1, %2)").arg(x).arg(y);
            }
        }
    }
    return stray;
}

// Where the pixels of one piece, its bright colour or its shade, lie.
QRect pieceBounds(const QImage& image, int colour)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p == pieceBright(colour) || p == pieceShade[colour])
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Where the opaque pixels of a picture lie.
QRect opaqueBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The black blobs inside `area` that do not touch its edge: the pips of a
// die face, without the black outline along the die's left and bottom.
int blackBlobsInside(const QImage& image, const QRect& area)
{
    QSet<QPoint> seen;
    int blobs = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != 0xFF000000 || seen.contains({x, y}))
                continue;
            bool touchesEdge = false;
            QList<QPoint> pending{{x, y}};
            seen.insert({x, y});
            while (!pending.isEmpty()) {
                const QPoint p = pending.takeLast();
                if (p.x() == area.left() || p.x() == area.right() || p.y() == area.top()
                    || p.y() == area.bottom())
                    touchesEdge = true;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q = p + QPoint(dx, dy);
                        if (area.contains(q) && !seen.contains(q) && image.pixel(q) == 0xFF000000) {
                            seen.insert(q);
                            pending.append(q);
                        }
                    }
                }
            }
            if (!touchesEdge)
                ++blobs;
        }
    }
    return blobs;
}

quint32 littleEndian(const QByteArray& bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// The "fmt " and "data" chunks of a RIFF WAVE file, found by walking its
// chunks; empty when the file is not one.
struct WaveChunks {
    QByteArray format;
    QByteArray samples;
};

WaveChunks waveChunks(const QByteArray& file)
{
    WaveChunks chunks;
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE"
        || littleEndian(file, 4, 4) != quint32(file.size() - 8))
        return chunks;
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const QByteArray id = file.mid(at, 4);
        const qsizetype size = littleEndian(file, at + 4, 4);
        if (id == "fmt ")
            chunks.format = file.mid(at + 8, size);
        else if (id == "data")
            chunks.samples = file.mid(at + 8, size);
        at += 8 + size + size % 2;
    }
    return chunks;
}

} // namespace

class AssetsTest : public QObject {
    Q_OBJECT

private slots:
    void backgrounds_data()
    {
        QTest::addColumn<QPixmap>("picture");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("maxColours");
        QTest::newRow("board") << QPixmap::fromImage(Assets::boardPicture()) << QSize(580, 420) << 256;
        QTest::newRow("start") << QPixmap::fromImage(Assets::startPicture()) << QSize(350, 250) << 256;
        QTest::newRow("die strip") << Assets::dieStrip() << QSize(361, 34) << 16;
    }

    void backgrounds()
    {
        QFETCH(QPixmap, picture);
        QFETCH(QSize, size);
        QFETCH(int, maxColours);
        QVERIFY2(!picture.isNull(), "the picture is missing");
        const QImage image = imageOf(picture);
        QCOMPARE(image.size(), size);
        const QSet<QRgb> colours = coloursOf(image);
        QVERIFY2(colours.size() <= maxColours, qPrintable(QString::number(colours.size())));
        for (QRgb colour : colours)
            QVERIFY2(qAlpha(colour) == 255, "a background picture must be opaque");
    }

    void icons_data()
    {
        QTest::addColumn<QPixmap>("icon");
        for (const PieceSetRow& row : pieceSetTable())
            QTest::newRow(qPrintable(AssetNames::pieceSet(row.picture))) << Assets::piecePicture(row.picture);
        QTest::newRow("application icon") << Assets::appIcon();
        QTest::newRow("exit picture") << Assets::exitPicture();
        QTest::newRow("about picture") << Assets::aboutPicture();
    }

    void icons()
    {
        QFETCH(QPixmap, icon);
        QVERIFY2(!icon.isNull(), "the picture is missing");
        const QImage image = imageOf(icon);
        QCOMPARE(image.size(), QSize(32, 32));
        for (QRgb colour : coloursOf(image)) {
            QVERIFY2(qAlpha(colour) == 0 || qAlpha(colour) == 255, "half-transparent pixel");
            if (qAlpha(colour) == 255)
                QVERIFY2(standardColours.contains(colour), qPrintable(QString::number(colour, 16)));
        }
    }

    // The marks of the board picture that widgets are placed on or inside.
    void boardMarks_data()
    {
        QTest::addColumn<QRegion>("region");
        QTest::addColumn<QRgb>("colour");
        // Every square but the start has a tile whose outline shows one pixel
        // right of and below its widget; the start square is marked by the
        // start frame instead.
        for (int square = 1; square < squareCount; ++square) {
            const QRect tile = squareTile(square);
            const QRegion rightAndBottom = QRegion(tile.right(), tile.top(), 1, tile.height())
                                               .united(QRegion(tile.left(), tile.bottom(), tile.width(), 1));
            QTest::addRow("tile of square %d", square) << rightAndBottom << QRgb(0xFF8CAD84);
        }
        QTest::newRow("start frame") << outlineOf(BoardLayout::startFrame) << QRgb(0xFF00FF00);
        QTest::newRow("finish frame") << outlineOf(BoardLayout::finishFrame) << QRgb(0xFFFF0084);
        QTest::newRow("indicator field") << QRegion(BoardLayout::indicatorField) << QRgb(0xFFFFFFFF);
        QTest::newRow("die box") << QRegion(BoardLayout::dieBox) << navy;
    }

    void boardMarks()
    {
        QFETCH(QRegion, region);
        QFETCH(QRgb, colour);
        const QImage board = Assets::boardPicture().convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!board.isNull(), "the board picture is missing");
        const QStringList stray = strayPixels(board, region, colour);
        QVERIFY2(stray.isEmpty(), qPrintable(stray.join(QLatin1Char(' '))));
    }

    // What a widget shows stays inside the mark the board picture draws for
    // it: the die cell in the die box, the turn indicator on its field, the
    // finisher's piece inside the finish frame, and the pieces on square 0
    // within the start frame, whose top and right lines run along the top
    // and right edges of the square's widget.
    void marksHoldWhatWidgetsShow_data()
    {
        QTest::addColumn<QRect>("shown");
        QTest::addColumn<QRect>("mark");
        QTest::newRow("die cell") << QRect(BoardLayout::die.topLeft(), QSize(36, 34)) << BoardLayout::dieBox;
        QTest::newRow("turn indicator") << BoardLayout::turnIndicator << BoardLayout::indicatorField;
        const QRect insideFinishFrame = BoardLayout::finishFrame.adjusted(1, 1, -1, -1);
        for (int colour = 1; colour <= ColourTable::count; ++colour) {
            QTest::addRow("finishing piece %d", colour) << opaqueBounds(imageOf(Assets::singlePiece(colour)))
                                                               .translated(BoardLayout::finishCell.topLeft())
                                                        << insideFinishFrame;
        }
        for (const PieceSetRow& row : pieceSetTable()) {
            QTest::newRow(qPrintable(AssetNames::pieceSet(row.picture) + QStringLiteral(" on the start")))
                << opaqueBounds(imageOf(Assets::piecePicture(row.picture))).translated(squarePositions[0])
                << BoardLayout::startFrame;
        }
    }

    void marksHoldWhatWidgetsShow()
    {
        QFETCH(QRect, shown);
        QFETCH(QRect, mark);
        QVERIFY2(!shown.isEmpty(), "nothing is shown");
        QVERIFY2(mark.contains(shown),
                 qPrintable(QStringLiteral("%1..%2, %3..%4 reaches beyond %5..%6, %7..%8")
                                .arg(shown.left())
                                .arg(shown.right())
                                .arg(shown.top())
                                .arg(shown.bottom())
                                .arg(mark.left())
                                .arg(mark.right())
                                .arg(mark.top())
                                .arg(mark.bottom())));
    }

    // The navy around the die lets every cell blend into the die box.
    void dieCellBackground_data()
    {
        QTest::addColumn<QRect>("cell");
        for (int n = 0; n < 10; ++n)
            QTest::addRow("cell %d", n) << QRect(36 * n, 0, 36, 34);
        QTest::newRow("column past the cells") << QRect(360, 0, 1, 34);
    }

    void dieCellBackground()
    {
        QFETCH(QRect, cell);
        const QImage strip = imageOf(Assets::dieStrip());
        QVERIFY2(!strip.isNull(), "the die strip is missing");
        const QStringList stray = strayPixels(strip, outlineOf(cell), navy);
        QVERIFY2(stray.isEmpty(), qPrintable(stray.join(QLatin1Char(' '))));
    }

    void dieFacePips_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("pips");
        for (int face = 1; face <= 6; ++face)
            QTest::addRow("face %d", face) << face + 3 << face;
    }

    void dieFacePips()
    {
        QFETCH(int, cell);
        QFETCH(int, pips);
        const QImage strip = imageOf(Assets::dieStrip());
        QVERIFY2(!strip.isNull(), "the die strip is missing");
        // Just inside the die's outline, which runs along (5, 5) - (29, 27).
        const QRect inside = QRect(QPoint(6, 6), QPoint(28, 26)).translated(36 * cell, 0);
        QCOMPARE(blackBlobsInside(strip, inside), pips);
    }

    void pieceColours_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(pieceSetTable().size()); ++row)
            QTest::newRow(qPrintable(AssetNames::pieceSet(pieceSetTable()[row].picture))) << row;
    }

    void pieceColours()
    {
        QFETCH(int, row);
        const PieceSetRow& set = pieceSetTable()[row];
        const QImage image = imageOf(Assets::piecePicture(set.picture));
        QVERIFY2(!image.isNull(), "the picture is missing");
        const QSet<QRgb> colours = coloursOf(image);
        QSet<int> shown;
        for (int colour = 1; colour <= 5; ++colour)
            if (colours.contains(pieceBright(colour)))
                shown.insert(colour);
        QCOMPARE(shown, QSet<int>(set.colours.begin(), set.colours.end()));
    }

    // Singles stand centred; pairs side by side, the lower colour index on
    // the left; trios with the two lower indices in front and the highest
    // behind them, raised to the top edge.
    void piecePlacement_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(pieceSetTable().size()); ++row) {
            if (pieceSetTable()[row].picture.group != PieceGroup::Quad)
                QTest::newRow(qPrintable(AssetNames::pieceSet(pieceSetTable()[row].picture))) << row;
        }
    }

    void piecePlacement()
    {
        QFETCH(int, row);
        const PieceSetRow& set = pieceSetTable()[row];
        const QImage image = imageOf(Assets::piecePicture(set.picture));
        QVERIFY2(!image.isNull(), "the picture is missing");
        const std::vector<quint8>& c = set.colours;
        switch (set.picture.group) {
        case PieceGroup::Single:
            QCOMPARE(pieceBounds(image, c[0]), QRect(QPoint(9, 3), QPoint(22, 29)));
            break;
        case PieceGroup::Pair:
            QCOMPARE(pieceBounds(image, c[0]), QRect(QPoint(1, 2), QPoint(14, 28)));
            QCOMPARE(pieceBounds(image, c[1]), QRect(QPoint(17, 2), QPoint(30, 28)));
            break;
        case PieceGroup::Trio: {
            QCOMPARE(pieceBounds(image, c[0]), QRect(QPoint(1, 4), QPoint(14, 30)));
            QCOMPARE(pieceBounds(image, c[1]), QRect(QPoint(17, 4), QPoint(30, 30)));
            // Partly covered, so only where it can show is known: between
            // the two in front, give or take a pixel, from the top edge down.
            const QRect behind = pieceBounds(image, c[2]);
            QCOMPARE(behind.top(), 0);
            QVERIFY2(QRect(QPoint(8, 0), QPoint(23, 26)).contains(behind),
                     qPrintable(QStringLiteral("behind at %1..%2, %3..%4")
                                    .arg(behind.left())
                                    .arg(behind.right())
                                    .arg(behind.top())
                                    .arg(behind.bottom())));
            break;
        }
        case PieceGroup::Quad: QFAIL("quads are not listed here");
        }
        // Nothing else is drawn: every opaque pixel belongs to these pieces.
        QRect pieces;
        for (quint8 colour : c)
            pieces |= pieceBounds(image, colour);
        QCOMPARE(opaqueBounds(image), pieces);
    }

    void sounds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("samples");
        // The loudest sample and the RMS over the whole sound, in dB below
        // full scale: at the desktop's level, as loud as its own event
        // sounds, the die's knock well under the step's ring.
        QTest::addColumn<double>("minPeakDb");
        QTest::addColumn<double>("maxPeakDb");
        QTest::addColumn<double>("minRmsDb");
        QTest::addColumn<double>("maxRmsDb");
        QTest::addColumn<int>("quietFrom"); // no sample beyond 3 steps from 128 after this
        QTest::newRow("fanfare") << QStringLiteral("fanfare") << 16704 << -16.0 << -3.0 << -20.0 << -16.0
                                 << 16704 - 110;
        QTest::newRow("step click") << QStringLiteral("stepClick") << 213 << -9.0 << -6.0 << -22.0 << -16.0
                                    << 176;
        QTest::newRow("die click") << QStringLiteral("dieClick") << 142 << -15.0 << -10.0 << -28.0 << -22.0
                                   << 77;
    }

    void sounds()
    {
        QFETCH(QString, name);
        QFETCH(int, samples);
        QFETCH(double, minPeakDb);
        QFETCH(double, maxPeakDb);
        QFETCH(double, minRmsDb);
        QFETCH(double, maxRmsDb);
        QFETCH(int, quietFrom);
        const QByteArray file = Assets::sounds().value(name);
        QVERIFY2(!file.isEmpty(), "the sound is missing");
        const WaveChunks wave = waveChunks(file);
        QVERIFY2(wave.format.size() >= 16, "not a RIFF WAVE file with a format chunk");
        QCOMPARE(littleEndian(wave.format, 0, 2), 1u);     // PCM
        QCOMPARE(littleEndian(wave.format, 2, 2), 1u);     // one channel
        QCOMPARE(littleEndian(wave.format, 4, 4), 11025u); // samples per second
        QCOMPARE(littleEndian(wave.format, 8, 4), 11025u); // bytes per second
        QCOMPARE(littleEndian(wave.format, 12, 2), 1u);    // bytes per sample
        QCOMPARE(littleEndian(wave.format, 14, 2), 8u);    // bits per sample
        QCOMPARE(int(wave.samples.size()), samples);

        int peak = 0;
        int lastLoud = -1;
        double power = 0;
        for (int n = 0; n < samples; ++n) {
            const int level = qAbs(int(quint8(wave.samples[n])) - 128);
            peak = qMax(peak, level);
            power += double(level) * level;
            if (level > 3)
                lastLoud = n;
        }
        const auto dbfs = [](double level) { return 20 * std::log10(level / 128); };
        const double peakDb = dbfs(peak), rmsDb = dbfs(std::sqrt(power / samples));
        QVERIFY2(peakDb >= minPeakDb && peakDb <= maxPeakDb, qPrintable(QString::number(peakDb)));
        QVERIFY2(rmsDb >= minRmsDb && rmsDb <= maxRmsDb, qPrintable(QString::number(rmsDb)));
        QVERIFY2(lastLoud < quietFrom, qPrintable(QString::number(lastLoud)));
    }

    // The three sounds and nothing else, under the names the game asks for
    // them by (a name in any other case is the same sound to the player).
    void soundNames()
    {
        QStringList names = Assets::sounds().keys();
        names.sort();
        QCOMPARE(names, (QStringList{"dieClick", "fanfare", "stepClick"}));
    }
};

QTEST_MAIN(AssetsTest)
#include "AssetsTest.moc"
