// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The about window: its version caption, layout, link underlines, link
// clicks and their failure boxes, closing, activation and reopening.
#include "about/AboutWindow.h"

#include "assets/AssetCatalogue.h"
#include "platform/AppInfo.h"

#include "StandInOpener.h"

#include "DesktopFonts.h"
#include "MessageBoxes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// layout() holds the text of one-line labels to this right-hand limit; it is the width that
// window() expects of the whole window.
constexpr int clientWidth = 335;

// Points that only the window's background (or a band or line, which count
// as background) lies under.
const QHash<QString, QPoint> backgroundPoints{
    {QStringLiteral("background"), {300, 20}},          {QStringLiteral("left band"), {20, 200}},
    {QStringLiteral("bottom band"), {100, 330}},        {QStringLiteral("band edge line"), {50, 150}},
    {QStringLiteral("bottom shadow line"), {150, 306}}, {QStringLiteral("bottom highlight line"), {150, 307}},
};

QWidget* widgetNamed(const AboutWindow& window, const QString& name)
{
    // The search goes by object name and gives null when there is no such child, so placeOf() and
    // layout() test the result before they use it.
    return window.findChild<QWidget*>(name);
}

QLabel* link(const AboutWindow& window, int index)
{
    // The index is the one in the object name: 0 is the web page, 1 the e-mail, 2 the second page.
    // That is neither their order down the window nor the order in which Tab reaches them.
    return window.findChild<QLabel*>(QStringLiteral("links(%1)").arg(index));
}

// A place named either by a background point or by a widget, whose centre
// is taken.
QPoint placeOf(const AboutWindow& window, const QString& place)
{
    // The names in the table come first; only a name that is not in it is looked up as a widget.
    if (backgroundPoints.contains(place))
        return backgroundPoints.value(place);
    // A widget's geometry is relative to its parent, so its centre is a point of the window only
    // for a direct child. The picture at (9, 12), 32 pixels square, gives (24, 27).
    const QWidget* widget = widgetNamed(window, place);
    // An unknown name gives a point just outside the window, so a move there touches no widget.
    return widget ? widget->geometry().center() : QPoint(-1, -1);
}

void moveOver(const AboutWindow& window, const QString& place)
{
    // The move goes to the native window rather than to a widget, so Qt itself works out which
    // widget lies under the pointer and sends the enter and leave events that follow from it.
    QTest::mouseMove(window.windowHandle(), placeOf(window, place));
}

// "101": links 0 and 2 underlined, link 1 plain.
QString underlines(const AboutWindow& window)
{
    QString state;
    // The character at position i stands for links(i), so "010" means that only the e-mail is
    // underlined.
    for (int i = 0; i < 3; ++i)
        state += link(window, i)->font().underline() ? QLatin1Char('1') : QLatin1Char('0');
    return state;
}

// Space pressed and held on a widget for that many key repeats, then let go.
void holdSpace(QWidget* widget, int repeats)
{
    // sendEvent() delivers at once and straight to the widget, so each event has been handled
    // before the next one is made.
    const auto send = [widget](QEvent::Type type, bool repeat) {
        QKeyEvent key(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repeat);
        QApplication::sendEvent(widget, &key);
    };
    send(QEvent::KeyPress, false);
    // With 30 repeats the widget gets 62 events: one real press, 30 pairs of release and press
    // marked as repeats, and one real release. Only that mark tells a repeat from a new press.
    for (int repeat = 0; repeat < repeats; ++repeat) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
}

void showAndWait(AboutWindow& window)
{
    window.show();
    // A failed QVERIFY returns from this helper only: the failure is recorded, but the test that
    // called it runs on.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A move to where the pointer already is never arrives, so the pointer
    // starts outside the window rather than where the last test left it.
    QTest::mouseMove(window.windowHandle(), QPoint(-20, -20));
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table for the
// slot without that ending, which then runs once for each row.
class AboutWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // layout() compares the sizes of labels with the text they hold, which depend on the font
        // in use, so the font is checked before the first test. A failure at this point keeps the
        // tests from running.
        const QString fontProblem = desktopSansProblem();
        QVERIFY2(fontProblem.isEmpty(), qPrintable(fontProblem));
    }

    void versionCaption_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("caption");
        QTest::newRow("revision 0: no build") << 1 << 0 << 0 << "Tabulix 1.0";
        QTest::newRow("revision 7: three digits") << 1 << 0 << 7 << "Tabulix 1.0 (Build 007)";
        QTest::newRow("revision 1234 keeps four digits") << 1 << 0 << 1234 << "Tabulix 1.0 (Build 1234)";
        QTest::newRow("numbers without leading zeros") << 2 << 15 << 0 << "Tabulix 2.15";
    }

    void versionCaption()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, revision);
        QFETCH(QString, caption);
        // The leading :: is needed because this slot has the same name as the free function and
        // would hide it.
        QCOMPARE(::versionCaption(QStringLiteral("Tabulix"), major, minor, revision), caption);
    }

    void window()
    {
        const AboutWindow window;
        QCOMPARE(window.size(), QSize(335, 343));
        // Equal smallest and largest sizes are what a fixed size amounts to: the window cannot be
        // resized.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        const Qt::WindowFlags flags = window.windowFlags();
        // The window type and the hints share one set of flags; the mask leaves only the type to
        // compare.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(window.windowTitle().contains(QLatin1String(AppInfo::makerName)));
        // The caption has no build part, so this also expects the program's own revision to be 0.
        QCOMPARE(window.findChild<QLabel*>("title")->text(), QStringLiteral("Tabulix 1.0"));
        // Pixmaps have no comparison of their own, so both are turned into images and compared
        // pixel by pixel.
        QCOMPARE(window.findChild<QLabel*>("icon")->pixmap().toImage(), Assets::aboutPicture().toImage());
        QVERIFY(window.findChild<QPushButton*>("okButton")->isDefault());
    }

    // Centred by its outer size: as much screen above as below, and left
    // as right, give or take the odd pixel.
    void centred()
    {
        AboutWindow window;
        showAndWait(window);
        // This is the whole screen, with the room that panels take up, not just the part left free
        // for windows.
        const QRect screen = window.screen()->geometry();
        // The frame geometry takes in the title bar and borders that the window manager adds,
        // which size() leaves out.
        const QRect outer = window.frameGeometry();
        // An odd remainder cannot be halved evenly, hence the 1. On a screen 1080 high an outer
        // height of 343 leaves 737: with 368 above, the bottom row is 710 and 1079 - 710 = 369 are
        // below.
        QVERIFY(std::abs((outer.top() - screen.top()) - (screen.bottom() - outer.bottom())) <= 1);
        QVERIFY(std::abs((outer.left() - screen.left()) - (screen.right() - outer.right())) <= 1);
    }

    // The window in the colour of text fields, the two bands in the button
    // face, their edges in the shadow and highlight colours; the bands stand
    // out from the window.
    void colours_data()
    {
        // The place must be spelt as in backgroundPoints: a name missing there would give the
        // point (0, 0) and test the wrong pixel without a word.
        QTest::addColumn<QString>("place");
        QTest::addColumn<QPalette::ColorRole>("role");
        QTest::newRow("background") << "background" << QPalette::Base;
        QTest::newRow("left band") << "left band" << QPalette::Button;
        QTest::newRow("bottom band") << "bottom band" << QPalette::Button;
        QTest::newRow("band edge line") << "band edge line" << QPalette::Dark;
        QTest::newRow("bottom shadow line") << "bottom shadow line" << QPalette::Dark;
        QTest::newRow("bottom highlight line") << "bottom highlight line" << QPalette::Light;
    }

    void colours()
    {
        QFETCH(QString, place);
        QFETCH(QPalette::ColorRole, role);
        const QPalette system = QApplication::palette();
        // If both colours were the same, the rows could not tell a band from the bare window, so
        // the palette has to keep them apart.
        QVERIFY(system.color(QPalette::Base) != system.color(QPalette::Button));
        AboutWindow window;
        // grab() draws the window into a picture without showing it, so nothing else on the screen
        // can get into the pixels.
        const QImage pixels = window.grab().toImage();
        QCOMPARE(pixels.pixelColor(backgroundPoints.value(place)).rgb(), system.color(role).rgb());
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QSize>("size"); // invalid: sized to its content
        // A default QSize is -1 by -1, which isValid() rejects; layout() then expects the widget's
        // own size hint.
        const QSize content;
        // The bands and lines start or end outside the window, which cuts them off. This one
        // covers x from -4 to 50, and the edge line is drawn over its last column, x = 50.
        QTest::newRow("left band") << "bands(1)" << QPoint(-4, -3) << QSize(55, 311);
        QTest::newRow("bottom band") << "bands(0)" << QPoint(1, 305) << QSize(370, 43);
        QTest::newRow("band edge") << "shadowLines(1)" << QPoint(50, -17) << QSize(1, 324);
        QTest::newRow("bottom shadow") << "shadowLines(0)" << QPoint(-1, 306) << QSize(371, 1);
        QTest::newRow("bottom highlight") << "highlightLine" << QPoint(-1, 307) << QSize(371, 1);
        QTest::newRow("picture") << "icon" << QPoint(9, 12) << QSize(32, 32);
        QTest::newRow("title") << "title" << QPoint(62, 8) << content;
        QTest::newRow("created by") << "texts(2)" << QPoint(62, 31) << content;
        QTest::newRow("black name") << "texts(5)" << QPoint(116, 50) << content;
        // The white copy lies one pixel to the right of the black name and one below it, so it
        // shows as an edge behind the letters.
        QTest::newRow("white name") << "texts(3)" << QPoint(117, 51) << content;
        QTest::newRow("edition") << "texts(4)" << QPoint(145, 68) << content;
        QTest::newRow("contact") << "texts(0)" << QPoint(62, 89) << content;
        QTest::newRow("e-mail") << "links(1)" << QPoint(110, 89) << content;
        QTest::newRow("credit") << "texts(6)" << QPoint(62, 105) << content;
        QTest::newRow("notice") << "texts(1)" << QPoint(62, 125) << QSize(268, 115);
        QTest::newRow("second page") << "links(2)" << QPoint(107, 246) << content;
        QTest::newRow("first page") << "links(0)" << QPoint(107, 265) << content;
        QTest::newRow("other software") << "texts(7)" << QPoint(62, 285) << QSize(282, 17);
        QTest::newRow("OK") << "okButton" << QPoint(240, 314) << QSize(88, 24);
    }

    // Every text is whole: nothing cut by its box or by the window's edge.
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, topLeft);
        QFETCH(QSize, size);
        const AboutWindow window;
        QWidget* widget = widgetNamed(window, name);
        // A misspelt or missing name ends the test at this point, before the pointer is used.
        QVERIFY(widget);
        QCOMPARE(widget->pos(), topLeft);
        QCOMPARE(widget->size(), size.isValid() ? size : widget->sizeHint());
        const auto* label = qobject_cast<QLabel*>(widget);
        // For a widget that is no label, or a label without text, position and size are all there
        // is to check.
        if (!label || label->text().isEmpty())
            return;
        // As plain text, characters such as < and & show as they are and are not read as markup.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        if (label->wordWrap()) {
            // A wrapped text has a fixed width and grows downwards, so what counts is the height
            // it needs at that width: the notice, 268 wide, may need up to 115.
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                     qPrintable(QString::number(label->heightForWidth(label->width()))));
        } else {
            // For a text that is not wrapped, the size hint is the room it needs on its own,
            // whatever size the label was given.
            const QSize text = label->sizeHint();
            QVERIFY(text.width() <= label->width() && text.height() <= label->height());
            // Fitting its label is not enough, since a label may reach past the window: one at x =
            // 62 and 282 wide ends at 344, beyond 335. So the end of the text itself is measured.
            QVERIFY2(label->x() + text.width() <= clientWidth, qPrintable(QString::number(text.width())));
        }
    }

    // The bands at the back, the lines over them, the black name over its
    // white copy, the button in front of everything.
    void drawingOrder()
    {
        const AboutWindow window;
        const QStringList backToFront{"bands(1)",      "bands(0)", "shadowLines(1)", "shadowLines(0)",
                                      "highlightLine", "icon",     "texts(3)",       "texts(5)",
                                      "links(0)",      "texts(7)", "okButton"};
        // Qt keeps the children of a widget in stacking order, the backmost first, and raise() and
        // lower() move them within this list, so a position in it is a depth.
        const QList<QWidget*> stack = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // indexOf() gives -1 for a name that is not found. As the first position must already be
        // greater than -1, a missing widget fails too.
        qsizetype previous = -1;
        for (const QString& name : backToFront) {
            const qsizetype position = stack.indexOf(widgetNamed(window, name));
            QVERIFY2(position > previous, qPrintable(name));
            previous = position;
        }
        // The loop only puts the button in front of the widgets it names; this puts it in front of
        // those it does not name as well.
        QCOMPARE(stack.indexOf(widgetNamed(window, "okButton")), stack.size() - 1);
    }

    void linksAtOpening()
    {
        const AboutWindow window;
        const QCursor pointer = Assets::aboutLinkCursor();
        // The targets stand in the order of the link indexes, so targets.at(i) belongs to
        // links(i).
        const QStringList targets{QLatin1String(AppInfo::makerWebPage),
                                  QStringLiteral("mailto:") + QLatin1String(AppInfo::makerEmail),
                                  QLatin1String(AppInfo::makerSecondWebPage)};
        for (int i = 0; i < 3; ++i) {
            const QLabel* label = link(window, i);
            QVERIFY(label);
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0xFF));
            QVERIFY(!label->font().underline());
            // Two cursors are compared by shape and hot spot; the picture they draw is not
            // compared.
            QCOMPARE(label->cursor().shape(), pointer.shape());
            QCOMPARE(label->cursor().hotSpot(), pointer.hotSpot());
            // A property that was never set reads as an empty text, so a link without its target
            // fails here.
            QCOMPARE(label->property("tag").toString(), targets.at(i));
        }
    }

    void underlines_data()
    {
        // The moves are names for placeOf(), made in turn; the underlines are read only after the
        // last one.
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<QString>("underlined");
        QTest::newRow("onto a link") << QStringList{"links(0)"} << "100";
        QTest::newRow("link to link keeps both") << QStringList{"links(1)", "links(2)", "links(0)"} << "111";
        QTest::newRow("back onto an underlined link")
            << QStringList{"links(2)", "links(0)", "links(2)"} << "101";
        // A hash gives its keys in no fixed order, so these rows may change places between runs.
        // That does no harm, as each row has a window of its own.
        for (const QString& place : backgroundPoints.keys())
            QTest::newRow(qPrintable(place + " clears"))
                << QStringList{"links(0)", "links(1)", place} << "000";
        // The eight labels texts(0) to texts(7) clear the underlines as the background does,
        // unlike the title, which is also a text.
        for (int i = 0; i < 8; ++i)
            QTest::newRow(qPrintable(QStringLiteral("texts(%1) clears").arg(i)))
                << QStringList{"links(1)", "links(2)", QStringLiteral("texts(%1)").arg(i)} << "000";
        // Two links are underlined first and the third is left plain, so a widget that cleared
        // them and one that underlined all three would both be noticed.
        for (const char* quiet : {"icon", "title", "okButton"})
            QTest::newRow(qPrintable(QStringLiteral("%1 keeps").arg(quiet)))
                << QStringList{"links(0)", "links(2)", quiet} << "101";
        QTest::newRow("a link after clearing") << QStringList{"links(0)", "background", "links(1)"} << "010";
    }

    void underlines()
    {
        QFETCH(QStringList, moves);
        QFETCH(QString, underlined);
        AboutWindow window;
        showAndWait(window);
        // Starting from none underlined shows that the state at the end comes from the moves
        // alone. The :: reaches the helper, which the slot of the same name hides.
        QCOMPARE(::underlines(window), QStringLiteral("000"));
        for (const QString& place : moves)
            moveOver(window, place);
        QCOMPARE(::underlines(window), underlined);
    }

    void click_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message"); // empty: no box
        const QString webPage = QLatin1String(AppInfo::makerWebPage);
        const QString mail = QStringLiteral("mailto:") + QLatin1String(AppInfo::makerEmail);
        const QString secondPage = QLatin1String(AppInfo::makerSecondWebPage);
        // An answer of 32 or less is a failure and a greater one a success, so the rows stand on
        // both sides of that edge, 33 and 32, with 0 at the bottom.
        QTest::newRow("web page opens") << 0 << 42 << webPage << "";
        QTest::newRow("e-mail opens at 33") << 1 << 33 << mail << "";
        QTest::newRow("second page opens") << 2 << 42 << secondPage << "";
        QTest::newRow("32 fails") << 0 << 32 << webPage << "Unable to open document (32)";
        QTest::newRow("31 fails") << 1 << 31 << mail << "Unable to open document (31)";
        QTest::newRow("0 fails") << 2 << 0 << secondPage << "Unable to open document (0)";
    }

    // The click hands the target over and is done, underlines cleared; the
    // desktop's answer comes later and a failure shows then.
    void click()
    {
        QFETCH(int, index);
        QFETCH(int, code);
        QFETCH(QString, target);
        QFETCH(QString, message);
        // The list and the answer are declared before the window, whose opener writes to them by
        // reference, so they outlive it.
        QStringList opened;
        DesktopAnswer answer;
        // The opener given to the window only notes the target and keeps the callback. The test
        // can so look at the window between the click and the answer, and choose the moment and
        // the code of the answer.
        AboutWindow window(nullptr, [&](const QString& asked, DesktopAnswer later) {
            opened << asked;
            answer = std::move(later);
        });
        showAndWait(window);
        // All three links are underlined first, so that the click has something to clear.
        for (int i = 0; i < 3; ++i)
            moveOver(window, QStringLiteral("links(%1)").arg(i));
        QCOMPARE(::underlines(window), QStringLiteral("111"));

        // The answerer must be in place before a box can come up; it lists the boxes it met in
        // seen.
        MessageBoxAnswerer answerer;
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          link(window, index)->geometry().center());
        // Nothing has been answered yet, so the request and the cleared underlines are the work of
        // the click alone.
        QCOMPARE(opened, QStringList{target});
        QCOMPARE(::underlines(window), QStringLiteral("000"));
        QVERIFY(answer);
        // The report is made within this call: the box is looked for right after it, without
        // waiting.
        answer(code);

        if (message.isEmpty()) {
            QVERIFY(answerer.seen.isEmpty());
        } else {
            QCOMPARE(answerer.seen.size(), 1);
            const SeenBox& box = answerer.seen.first();
            QCOMPARE(box.title, QStringLiteral("Web Access"));
            QCOMPARE(box.text, message);
            QCOMPARE(box.icon, QMessageBox::Critical);
            QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
        // Neither a link that opens nor one that fails closes the window.
        QVERIFY(window.isVisible());
    }

    // Through the desktop's own opener: one that finds no browser (it ends
    // with 3 after a moment) and one that opens the page. The window goes
    // on meanwhile, and only the failure shows, once the opener has ended.
    void clickThroughTheDesktop_data()
    {
        // This is the exit status of the opener, where 0 means that the page was opened. In
        // click() the number is the answer itself, and there 0 is a failure.
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no browser") << 3 << QStringList{"Unable to open document (3)"};
        QTest::newRow("opened") << 0 << QStringList();
    }

    void clickThroughTheDesktop()
    {
        QFETCH(int, status);
        QFETCH(QStringList, messages);
        const StandInOpener opener(status, StandInOpener::untilReleased);
        AboutWindow window;
        showAndWait(window);
        MessageBoxAnswerer answerer;
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, link(window, 2)->geometry().center());
        // The opener cannot have ended yet, so a click that waited for it would not be back within
        // this time.
        QVERIFY(clock.elapsed() < 400);
        // The opener starts in its own time, so its arguments are polled for rather than read
        // once.
        QTRY_COMPARE(opener.arguments(), QStringList{QLatin1String(AppInfo::makerSecondWebPage)});
        // The opener is still at work: nothing shown yet, and the window
        // answers the mouse.
        QVERIFY(answerer.seen.isEmpty());
        moveOver(window, QStringLiteral("links(0)"));
        QCOMPARE(::underlines(window), QStringLiteral("100"));
        // QTRY_COMPARE evaluates its expression again at each try, so the texts have to be
        // collected afresh by a call; a list made once would never change.
        const auto shown = [&] {
            QStringList texts;
            for (const SeenBox& box : answerer.seen)
                texts << box.text;
            return texts;
        };
        opener.release();
        // An empty list matches at the first try, before an unwanted box could come up. The wait
        // gives such a box time to appear.
        if (messages.isEmpty())
            QTest::qWait(1500);
        QTRY_COMPARE_WITH_TIMEOUT(shown(), messages, 10000);
        QVERIFY(window.isVisible());
    }

    // Closed before the desktop answers, the window reports nothing.
    void noReportAfterClosing()
    {
        // The opener and the answerer stand outside the inner block, so they are still there when
        // the window is gone.
        const StandInOpener opener(3, StandInOpener::untilReleased);
        MessageBoxAnswerer answerer;
        {
            AboutWindow window;
            showAndWait(window);
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                              link(window, 0)->geometry().center());
            // The opener must be running before the block ends; otherwise the window could go
            // before there is an answer to outlive it.
            QTRY_VERIFY(!opener.arguments().isEmpty());
        }
        opener.release();
        // That nothing happens cannot be polled for, so a late report is given a second to show
        // itself.
        QTest::qWait(1000);
        QVERIFY(answerer.seen.isEmpty());
    }

    void linksByKeys_data()
    {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("underlined");
        QTest::addColumn<QString>("target"); // empty: OK has the keyboard
        // The keyboard goes from OK to links(1), links(2), links(0) and back to OK, so the links
        // do not come in the order of their indexes.
        QTest::newRow("first the e-mail")
            << 1 << "010" << QStringLiteral("mailto:") + QLatin1String(AppInfo::makerEmail);
        QTest::newRow("then the second page")
            << 2 << "001" << QString::fromLatin1(AppInfo::makerSecondWebPage);
        QTest::newRow("then the web page") << 3 << "100" << QString::fromLatin1(AppInfo::makerWebPage);
        QTest::newRow("and back to OK") << 4 << "000" << QString();
    }

    // Tab takes the keyboard from OK through the links, the one that has it
    // underlined; Space opens it as a click does, or presses OK.
    void linksByKeys()
    {
        QFETCH(int, tabs);
        QFETCH(QString, underlined);
        QFETCH(QString, target);
        QStringList opened;
        AboutWindow window(nullptr, [&](const QString& asked, const DesktopAnswer&) { opened << asked; });
        showAndWait(window);
        // The focus moves with each Tab, so the widget that has it is asked for anew each time.
        for (int tab = 0; tab < tabs; ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(::underlines(window), underlined);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // With an empty target Space has pressed OK: nothing is opened, and the next check expects
        // the window to be closed.
        QCOMPARE(opened, target.isEmpty() ? QStringList() : QStringList{target});
        QCOMPARE(window.isVisible(), !target.isEmpty());
    }

    // Space held on a link, as the keyboard repeats it (a release and a
    // press a repeat), asks to open it once.
    void spaceHeldAsksOnce()
    {
        QStringList opened;
        // The answer is never given, so the first request is still open during the whole hold.
        AboutWindow window(nullptr, [&](const QString& asked, const DesktopAnswer&) { opened << asked; });
        showAndWait(window);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        holdSpace(QApplication::focusWidget(), 30);
        QCOMPARE(opened, QStringList{QStringLiteral("mailto:") + QLatin1String(AppInfo::makerEmail)});
    }

    // Through the desktop: Space held, then pressed again and again while
    // the opener still runs, starts one opener; once it has answered, Space
    // opens the link again.
    void spaceHeldOpensOnce()
    {
        // With status 3 each finished opener leads to a failure box, and the box tells the test
        // that the answer has reached the window.
        const StandInOpener opener(3, StandInOpener::untilReleased);
        AboutWindow window;
        showAndWait(window);
        MessageBoxAnswerer answerer;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The widget is kept because a message box may take the focus later on; the name hides the
        // helper link() within this test.
        QWidget* link = QApplication::focusWidget();
        holdSpace(link, 30);
        // Unlike the repeats before, these are ten real presses with their releases, so ignoring
        // repeats alone would not keep them from starting more openers.
        for (int press = 0; press < 10; ++press)
            QTest::keyClick(link, Qt::Key_Space);
        QTRY_COMPARE(opener.runs(), 1);
        opener.release();
        // Space may open the link again only after the answer, so the box is waited for before the
        // next press.
        QTRY_COMPARE(answerer.seen.size(), 1);
        QTest::keyClick(link, Qt::Key_Space);
        QTRY_COMPARE(answerer.seen.size(), 2);
        // Two runs in all also rules out an opener that one of the earlier presses started late,
        // after the first count was taken.
        QCOMPARE(opener.runs(), 2);
    }

    void keysClose_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        // A real keypad Enter comes with the keypad modifier, so a window that accepted Enter only
        // without modifiers would fail this row.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers();
    }

    void keysClose()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        AboutWindow window;
        showAndWait(window);
        window.activateWindow();
        // Keys go to the focus widget of the active window, so the test waits until the window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), widgetNamed(window, "okButton"));
        // The key enters through the native window, so it takes Qt's usual way to the widget with
        // the focus instead of being handed to the button.
        QTest::keyClick(window.windowHandle(), Qt::Key(key), modifiers);
        QVERIFY(!window.isVisible());
    }

    void activationRestoresPointer_data()
    {
        QTest::addColumn<int>("busyLevels");
        QTest::newRow("normal already") << 0;
        QTest::newRow("busy") << 1;
        QTest::newRow("busy set twice") << 2;
    }

    void activationRestoresPointer()
    {
        QFETCH(int, busyLevels);
        // Override cursors pile up, and each restore takes off just one. After two calls, a window
        // that restored once would still leave the pointer busy.
        for (int i = 0; i < busyLevels; ++i)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        AboutWindow window;
        showAndWait(window);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Null means that no override is left, which also holds when none was set.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // The first opening is left with links underlined and closed with OK;
    // the second, closed from the title bar, starts plain.
    void eachOpeningIsFresh()
    {
        // The guarded pointer turns null when the window is destroyed, which tells a window that
        // is gone from one that is only hidden.
        QPointer<AboutWindow> first;
        bool firstWasCurrentAndModal = false;
        QString underlinedBeforeClosing;
        // showAboutWindow() returns only after the window has closed, so the steps are queued
        // first and run from the event loop inside it. Their results are kept in variables and
        // checked afterwards, since a QVERIFY in the lambda would leave only the lambda.
        QTimer::singleShot(0, [&] {
            first = qobject_cast<AboutWindow*>(QApplication::activeModalWidget());
            if (!first)
                return;
            firstWasCurrentAndModal = AboutWindow::current() == first && first->isModal();
            moveOver(*first, QStringLiteral("links(0)"));
            moveOver(*first, QStringLiteral("links(2)"));
            underlinedBeforeClosing = ::underlines(*first);
            QTest::mouseClick(first->windowHandle(), Qt::LeftButton, {},
                              widgetNamed(*first, "okButton")->geometry().center());
        });
        showAboutWindow(nullptr);
        QVERIFY(firstWasCurrentAndModal);
        QCOMPARE(underlinedBeforeClosing, QStringLiteral("101"));
        // Closing destroys the window, so the next opening has to build a new one and cannot take
        // over old underlines.
        QVERIFY(first.isNull());
        QVERIFY(!AboutWindow::current());

        QString underlinedAtSecondOpening;
        bool secondOpened = false;
        QTimer::singleShot(0, [&] {
            auto* second = qobject_cast<AboutWindow*>(QApplication::activeModalWidget());
            if (!second)
                return;
            secondOpened = AboutWindow::current() == second;
            underlinedAtSecondOpening = ::underlines(*second);
            // close() takes the way of the title bar's button, where the first opening ended
            // through OK; both must leave no current window behind.
            second->close();
        });
        showAboutWindow(nullptr);
        QVERIFY(secondOpened);
        QCOMPARE(underlinedAtSecondOpening, QStringLiteral("000"));
        QVERIFY(!AboutWindow::current());
    }
};

// The macro writes main() with its application object. The moc output is included below it because
// the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(AboutWindowTest)
#include "AboutWindowTest.moc"
