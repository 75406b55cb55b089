// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every text the game draws on a ground of its own reads under a light and a
// dark colour scheme alike: the contrast between a text and its ground is
// measured from the pixels the widgets paint, and must reach 4.5:1.
#include "platform/widgets/Contrast.h"
#include "about/AboutWindow.h"
#include "board/BoardWindow.h"
#include "start/StartWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <map>

namespace {

// A light scheme, as Qt's own, and a dark one like Adwaita's dark variant
// through the GTK platform theme: light texts on dark grounds.
QPalette schemePalette(const QString& scheme)
{
    if (scheme == QLatin1String("light"))
        return QApplication::style()->standardPalette();
    QPalette dark;
    const auto set = [&](QPalette::ColorRole role, QRgb colour) {
        dark.setColor(role, QColor::fromRgb(colour));
    };
    set(QPalette::Window, 0x242424);
    set(QPalette::WindowText, 0xFFFFFF);
    set(QPalette::Base, 0x2D2D2D);
    set(QPalette::AlternateBase, 0x353535);
    set(QPalette::Text, 0xFFFFFF);
    set(QPalette::Button, 0x353535);
    set(QPalette::ButtonText, 0xFFFFFF);
    set(QPalette::BrightText, 0xFFFFFF);
    set(QPalette::Light, 0x4A4A4A);
    set(QPalette::Midlight, 0x3E3E3E);
    set(QPalette::Mid, 0x2A2A2A);
    set(QPalette::Dark, 0x1E1E1E);
    set(QPalette::Shadow, 0x000000);
    set(QPalette::Highlight, 0x3584E4);
    set(QPalette::HighlightedText, 0xFFFFFF);
    set(QPalette::Link, 0x8FC1FF);
    set(QPalette::ToolTipBase, 0x242424);
    set(QPalette::ToolTipText, 0xFFFFFF);
    return dark;
}

// The ground is the colour most pixels of the area share; the text is the
// pixel that stands out most from it, the core of a stroke, which
// antialiasing leaves in the text's own colour.
double measuredContrast(const QImage& picture, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[picture.pixel(x, y) & 0xFFFFFF];
    const QRgb ground = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                            return a.second < b.second;
                        })->first;
    double best = 1.0;
    for (const auto& [colour, count] : counts)
        best = std::max(best, contrastRatio(QColor::fromRgb(ground), QColor::fromRgb(colour)));
    return best;
}

// Where a widget lies in its window's own picture.
QRect areaInWindow(const QWidget& widget)
{
    return QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
}

// The text alone on its ground: any other label over it (the white copy under
// the maker's black name) is hidden, and a button is measured inside its
// frame, whose outline is no text.
double contrastOf(QWidget& window, const QString& name)
{
    auto* widget = window.findChild<QWidget*>(name);
    if (!widget)
        return 0.0;
    QRect area = areaInWindow(*widget);
    for (QLabel* other : window.findChildren<QLabel*>())
        if (other != widget && !other->isHidden() && areaInWindow(*other).intersects(area))
            other->hide();
    if (qobject_cast<QPushButton*>(widget))
        area.adjust(4, 4, -4, -4);
    return measuredContrast(window.grab().toImage(), area);
}

// The turn indicator after showTurn put a name on the colour of `colour`.
double turnIndicatorContrast(int colour)
{
    BoardWindow board;
    board.prepare();
    BoardView& view = board;
    view.setTurnIndicatorColour(ColourTable::colour(colour).indicator);
    view.setTurnIndicatorText(QStringLiteral("Mariana"));
    return contrastOf(board, QStringLiteral("turnIndicator"));
}

double startWindowContrast(const QString& name)
{
    Roster roster;
    StartWindow start(roster, [] {});
    return contrastOf(start, name);
}

double aboutWindowContrast(const QString& name)
{
    AboutWindow about;
    return contrastOf(about, name);
}

} // namespace

class ContrastTest : public QObject {
    Q_OBJECT

private slots:
    void contrastRatios_data()
    {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black, either way round") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("black on red") << QColor(Qt::black) << QColor(0xFF0000) << 5.252;
        QTest::newRow("white on blue") << QColor(Qt::white) << QColor(0x0000FF) << 8.592;
        QTest::newRow("white on the start button's grey") << QColor(Qt::white) << QColor(0xE0E0E0) << 1.327;
        QTest::newRow("a colour on itself") << QColor(0x808080) << QColor(0x808080) << 1.0;
    }

    void contrastRatios()
    {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(contrastRatio(first, second) - ratio) < 0.01,
                 qPrintable(QString::number(contrastRatio(first, second))));
    }

    // On each of the five indicator colours, the text colour that reads best.
    void readableText_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<QColor>("text");
        QTest::newRow("red") << 1 << QColor(Qt::black);
        QTest::newRow("yellow") << 2 << QColor(Qt::black);
        QTest::newRow("green") << 3 << QColor(Qt::black);
        QTest::newRow("blue") << 4 << QColor(Qt::white);
        QTest::newRow("magenta") << 5 << QColor(Qt::black);
    }

    void readableText()
    {
        QFETCH(int, colour);
        QFETCH(QColor, text);
        QCOMPARE(readableTextOn(QColor::fromRgb(ColourTable::colour(colour).indicator)), text);
    }

    void textsRead_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("widget");
        const QStringList aboutTexts{"title",    "texts(2)", "texts(5)", "texts(4)", "texts(0)", "links(1)",
                                     "texts(6)", "texts(1)", "links(2)", "links(0)", "texts(7)", "okButton"};
        for (const QString scheme : {"light", "dark"}) {
            QTest::addRow("%s: the start window's Iniciar", qPrintable(scheme)) << scheme << "start"
                                                                                << "startButton";
            for (const QString& name : aboutTexts)
                QTest::addRow("%s: the about window's %s", qPrintable(scheme), qPrintable(name))
                    << scheme << "about" << name;
            for (int colour = 1; colour <= ColourTable::count; ++colour)
                QTest::addRow("%s: a name on the turn indicator, colour %d", qPrintable(scheme), colour)
                    << scheme << "turn" << QString::number(colour);
        }
    }

    void textsRead()
    {
        QFETCH(QString, scheme);
        QFETCH(QString, window);
        QFETCH(QString, widget);
        const QPalette before = QApplication::palette();
        QApplication::setPalette(schemePalette(scheme));
        const double contrast = window == "start" ? startWindowContrast(widget)
            : window == "about"                   ? aboutWindowContrast(widget)
                                                  : turnIndicatorContrast(widget.toInt());
        QApplication::setPalette(before);
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1:1").arg(contrast, 0, 'f', 2)));
    }
};

QTEST_MAIN(ContrastTest)
#include "ContrastTest.moc"
