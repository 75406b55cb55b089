// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows on a high-density screen. CTest runs this at device pixel
// ratios of 1.5, 2 and 3 (QT_SCALE_FACTOR); run by hand it takes 2. At every
// ratio the windows keep their layout in logical pixels, and every picture is
// enlarged block by block: at a whole ratio each picture pixel becomes a
// square of screen pixels of its colour, at 1.5 some become wider than
// others, but never is a colour blended with its neighbour's, nor a picture
// cut.
#include "about/AboutWindow.h"
#include "assets/AssetCatalogue.h"
#include "assets/AssetNames.h"
#include "assets/BoardLayout.h"
#include "board/BoardWindow.h"
#include "platform/desktop/WindowFrame.h"
#include "start/StartWindow.h"

#include "Rosters.h"

#include <QApplication>
#include <QImage>
#include <QSet>
#include <QtTest>

#include <cmath>
#include <functional>

using BoardAction = std::function<void(BoardWindow&)>;
Q_DECLARE_METATYPE(BoardAction)

namespace {

qreal ratio() { return qApp->devicePixelRatio(); }

// Transparent pixels all alike, whatever colour they were stored with.
QImage normalised(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied).convertToFormat(QImage::Format_ARGB32);
}

QImage imageOf(const QPixmap& pixmap) { return normalised(pixmap.toImage()); }

// The picture over its background, both in logical pixels: every picture
// pixel of the game is either opaque or fully transparent.
QImage overBackground(const QImage& background, const QImage& picture)
{
    QImage result = background.convertToFormat(QImage::Format_ARGB32);
    const QImage over = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < over.height(); ++y) {
        for (int x = 0; x < over.width(); ++x) {
            if (qAlpha(over.pixel(x, y)) == 255)
                result.setPixel(x, y, over.pixel(x, y));
        }
    }
    return result;
}

// The screen pixels that lie wholly inside a logical rectangle of a grab; at
// 1.5 the screen pixels on its edges are shared with the neighbours.
QImage screenPixels(const QPixmap& grab, const QRect& logical)
{
    const qreal r = grab.devicePixelRatio();
    const QPoint topLeft(int(std::ceil(logical.left() * r)), int(std::ceil(logical.top() * r)));
    const QPoint end(int(std::floor((logical.right() + 1) * r)), int(std::floor((logical.bottom() + 1) * r)));
    return imageOf(grab).copy(QRect(topLeft, end - QPoint(1, 1)));
}

QSet<QRgb> coloursOf(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return colours;
}

// `shown` is `expected` (in logical pixels) enlarged without smoothing: at a
// whole ratio exactly its nearest-neighbour enlargement; at another, the
// same colours, none lost and none made up in between.
void verifyEnlarged(const QImage& shown, const QImage& expected, qreal r)
{
    if (r == std::floor(r)) {
        const QImage enlarged =
            expected.scaled(expected.size() * int(r), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QCOMPARE(shown.size(), enlarged.size());
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) != enlarged.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("screen pixel (%1, %2) is %3, not %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(shown.pixel(x, y), 8, 16)
                                         .arg(enlarged.pixel(x, y), 8, 16)));
            }
        }
        return;
    }
    const QSet<QRgb> wanted = coloursOf(expected);
    const QSet<QRgb> seen = coloursOf(shown);
    const QSet<QRgb> madeUp = QSet<QRgb>(seen).subtract(wanted);
    QVERIFY2(madeUp.isEmpty(),
             qPrintable(QStringLiteral("%1 blended colours, e.g. %2")
                            .arg(madeUp.size())
                            .arg(madeUp.isEmpty() ? 0 : *madeUp.begin(), 8, 16)));
    QCOMPARE(seen.size(), wanted.size());
}

QImage boardUnder(const QRect& area)
{
    return Assets::boardPicture().convertToFormat(QImage::Format_ARGB32).copy(area);
}

} // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Run at 1 the checks below would hold whatever the pictures did.
        QVERIFY2(ratio() > 1, "runs with QT_SCALE_FACTOR above 1");
        qInfo("device pixel ratio %g", ratio());
    }

    void layoutInLogicalPixels()
    {
        BoardWindow board;
        board.show();
        QCOMPARE(board.size(), QSize(577, 420));
        QCOMPARE(board.devicePixelRatioF(), ratio());
        for (int square = 0; square < squareCount; ++square) {
            QCOMPARE(board.findChild<QWidget*>(QStringLiteral("squares(%1)").arg(square))->geometry(),
                     QRect(squarePositions[square], squareSize(square)));
        }
        QCOMPARE(board.findChild<QWidget*>("die")->geometry(), QRect(494, 48, 32, 32));

        Roster roster;
        StartWindow start(roster, [] {});
        start.show();
        QCOMPARE(start.size(), QSize(349, 249));
        QCOMPARE(start.findChild<QWidget*>("nameBoxes(1)")->geometry(), QRect(173, 134, 172, 21));
        QCOMPARE(start.findChild<QWidget*>("colourRows(4,5)")->geometry(), QRect(150, 201, 15, 17));

        AboutWindow about;
        about.show();
        QCOMPARE(about.size(), QSize(335, 343));
        QCOMPARE(about.findChild<QWidget*>("icon")->geometry(), QRect(9, 12, 32, 32));
    }

    void boardPictures_data()
    {
        QTest::addColumn<BoardAction>("show");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QImage>("picture");

        const QImage red = imageOf(Assets::singlePiece(ColourTable::Red));
        QTest::newRow("a piece on square 12") << BoardAction([](BoardWindow& b) {
            b.showSquarePicture(12, {PieceGroup::Single, ColourTable::Red});
        }) << QRect(squarePositions[12], QSize(32, 32))
                                              << red;
        // On odd logical positions at 1.5 a picture starts in the middle of
        // a screen pixel.
        QTest::newRow("a piece on square 25") << BoardAction([](BoardWindow& b) {
            b.showSquarePicture(25, {PieceGroup::Single, ColourTable::Red});
        }) << QRect(squarePositions[25], QSize(32, 32))
                                              << red;
        QTest::newRow("a trio on square 40") << BoardAction([](BoardWindow& b) {
            b.createPieceSetHolder();
            b.showSquarePicture(40, {PieceGroup::Trio, 4});
        }) << QRect(squarePositions[40], QSize(32, 32))
                                             << imageOf(Assets::piecePicture({PieceGroup::Trio, 4}));
        // The game's own set-up, on the board's first activation, puts both
        // players on the start square.
        QTest::newRow("two players on the start square")
            << BoardAction([](BoardWindow& b) {
                   writeRoster(b.roster(), {"Ana", "Bia"}, {ColourTable::Green, ColourTable::Blue});
                   b.showModally();
                   QVERIFY(QTest::qWaitForWindowActive(&b));
               })
            << QRect(squarePositions[0], QSize(32, 32))
            << imageOf(Assets::piecePicture(*pictureOfColourSet({false, false, true, true, false})));
        QTest::newRow("the die showing 4")
            << BoardAction([](BoardWindow& b) { b.showDieCell(7); }) << QRect(494, 48, 36, 34)
            << imageOf(Assets::dieStrip()).copy(7 * 36, 0, 36, 34);
        QTest::newRow("a piece on the finish")
            << BoardAction([](BoardWindow& b) { b.showFinishPiece(ColourTable::Magenta); })
            << QRect(7, 378, 32, 32) << imageOf(Assets::singlePiece(ColourTable::Magenta));
        QTest::newRow("the exit button")
            << BoardAction() << QRect(9, 194, 32, 32) << imageOf(Assets::exitPicture());
        QTest::newRow("the about button")
            << BoardAction() << QRect(10, 279, 32, 32) << imageOf(Assets::aboutPicture());
        QTest::newRow("the background") << BoardAction() << QRect(300, 170, 80, 40) << QImage();
    }

    void boardPictures()
    {
        QFETCH(BoardAction, show);
        QFETCH(QRect, area);
        QFETCH(QImage, picture);
        BoardWindow board;
        board.prepare();
        if (show)
            show(board);
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        verifyEnlarged(screenPixels(board.grab(), area), overBackground(boardUnder(area), picture), ratio());
    }

    // The start window's own border lies on its outermost screen pixels,
    // every one of them: at 1.5 a line drawn a logical pixel in from the
    // edge left a strip of the picture outside it.
    void startWindowBorderOnTheEdge()
    {
        Roster roster;
        StartWindow start(roster, [] {});
        start.show();
        QVERIFY(QTest::qWaitForWindowExposed(&start));
        const QImage shown = imageOf(start.grab());
        QCOMPARE(shown.size(), (QSizeF(start.size()) * ratio()).toSize());
        const int right = shown.width() - 1, bottom = shown.height() - 1;
        for (const QLine& edge : {QLine(0, 0, right, 0), QLine(0, bottom, right, bottom),
                                  QLine(0, 0, 0, bottom), QLine(right, 0, right, bottom)}) {
            for (QPoint at = edge.p1(); at != edge.p2() + QPoint(edge.dx() ? 1 : 0, edge.dy() ? 1 : 0);
                 at += QPoint(edge.dx() ? 1 : 0, edge.dy() ? 1 : 0)) {
                QVERIFY2(shown.pixel(at) == thinBorderColour.rgb(),
                         qPrintable(QStringLiteral("at %1, %2: %3")
                                        .arg(at.x())
                                        .arg(at.y())
                                        .arg(QColor(shown.pixel(at)).name())));
            }
        }
    }

    void startAndAboutPictures()
    {
        Roster roster;
        StartWindow start(roster, [] {});
        start.show();
        QVERIFY(QTest::qWaitForWindowExposed(&start));
        const QPixmap startGrab = start.grab();
        const QImage startPicture = Assets::startPicture().convertToFormat(QImage::Format_ARGB32);
        const QRect exitArea(26, 185, 32, 32);
        verifyEnlarged(screenPixels(startGrab, exitArea),
                       overBackground(startPicture.copy(exitArea), imageOf(Assets::exitPicture())), ratio());
        const QRect title(1, 1, 240, 40); // inside the window's border
        verifyEnlarged(screenPixels(startGrab, title), startPicture.copy(title), ratio());

        AboutWindow about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // The picture stands on the grey band down the left edge.
        const QRect pictureArea(9, 12, 32, 32);
        QImage band(pictureArea.size(), QImage::Format_ARGB32);
        band.fill(about.palette().color(QPalette::Button));
        verifyEnlarged(screenPixels(about.grab(), pictureArea),
                       overBackground(band, imageOf(Assets::aboutPicture())), ratio());
    }

    void pointers_data()
    {
        QTest::addColumn<QCursor>("pointer");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QPoint>("hotSpot");
        QTest::newRow("link") << Assets::linkCursor() << AssetNames::linkCursor << QPoint(0, 0);
        QTest::newRow("about link") << Assets::aboutLinkCursor() << AssetNames::aboutLinkCursor
                                    << QPoint(12, 5);
    }

    // Drawn at the screen's ratio, so the desktop shows them at their size
    // in logical pixels and does not enlarge them itself.
    void pointers()
    {
        QFETCH(QCursor, pointer);
        QFETCH(QString, file);
        QFETCH(QPoint, hotSpot);
        const QPixmap shown = pointer.pixmap();
        QCOMPARE(shown.devicePixelRatio(), ratio());
        QCOMPARE(shown.deviceIndependentSize(), QSizeF(32, 32));
        // Away from X11 the hot spot stays in logical pixels.
        QCOMPARE(pointer.hotSpot(), hotSpot);
        verifyEnlarged(imageOf(shown), normalised(QImage(QStringLiteral(":/assets/") + file)), ratio());
    }
};

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    HighDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "HighDpiTest.moc"
