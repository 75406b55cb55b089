// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The start window on its real widgets: the colour rows, the refused and
// accepted starts, the keys of the name boxes, the layout and the links.
#include "start/StartWindow.h"
#include "assets/AssetCatalogue.h"
#include "board/BoardWindow.h"
#include "platform/AppInfo.h"
#include "platform/desktop/Platform.h"
#include "platform/desktop/Translation.h"
#include "rules/Colours.h"

#include "StandInOpener.h"

#include "DesktopFonts.h"
#include "MessageBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <utility>

namespace {

using Click = std::pair<int, int>; // colour row, swatch
using Clicks = QList<Click>;

// Building the colour from a single value ignores any alpha bits and gives an opaque colour, so a
// plain 0xRRGGBB number compares equal to an opaque palette colour.
QColor rgb(Rgb value) { return QColor::fromRgb(value); }

// The window with a board that only records when it was asked to show, and
// what the roster held at that moment.
struct StartFixture {
    // Declared before the window because the window's constructor is given it. Tests may also fill
    // it beforehand to see what a start changes.
    Roster roster;
    int boardShown = 0;
    Roster rosterWhenShown;
    StartWindow window{roster, [this] {
                           // Copying the roster inside the callback fixes its contents at the
                           // moment the board is asked for, so a slot filled in too late would
                           // show up as a wrong name or tint.
                           ++boardShown;
                           rosterWhenShown = roster;
                       }};

    // Looks a widget up by object name and class. A widget of another class under that name counts
    // as missing, and a missing one aborts the whole run, so callers use the result without a null
    // check.
    template <typename Widget = QWidget>
    Widget* find(const QString& name) const
    {
        auto* widget = window.findChild<Widget*>(name);
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget;
    }
    // Boxes, like rows and colours, are numbered from 1, so lists of expected values are read at k
    // - 1.
    QLineEdit* box(int k) const { return find<QLineEdit>(QStringLiteral("nameBoxes(%1)").arg(k)); }
    QLabel* swatch(int row, int colour) const
    {
        return find<QLabel>(QStringLiteral("colourRows(%1,%2)").arg(row).arg(colour));
    }
    QPushButton* startButton() const { return find<QPushButton>(QStringLiteral("startButton")); }

    // Clicks run in the order given, and each one acts on the colours the previous one left
    // behind.
    void click(const Clicks& clicks) const
    {
        for (const auto& [row, colour] : clicks)
            QTest::mouseClick(swatch(row, colour), Qt::LeftButton);
    }

    // Shows the window and waits until it is active, so that focus works.
    bool showActive()
    {
        // The window has to be shown before it can be activated. Callers check the result, because
        // focus tests mean nothing in an inactive window.
        window.showCentred();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

} // namespace

// Each row holds the mark on its colour alone, and its name box shows that
// colour's tint.
void expectColours(const StartFixture& start, const QList<int>& colours)
{
    // Goes through all the swatches of the four rows, so a mark left behind on an old colour fails
    // just as a missing one does. A failed comparison leaves this function only: the test that
    // called it is marked as failed but carries on.
    for (int row = 1; row <= 4; ++row) {
        const int chosen = colours.at(row - 1);
        for (int colour = 1; colour <= ColourTable::count; ++colour)
            QCOMPARE(start.swatch(row, colour)->text(), colour == chosen ? QStringLiteral("X") : QString());
        const QPalette box = start.box(row)->palette();
        QCOMPARE(box.color(QPalette::Base), rgb(ColourTable::colour(chosen).tint));
        QCOMPARE(box.color(QPalette::Text), QColor(Qt::black));
    }
}

// Slots run in the order they are declared, and each slot with a partner ending in _data runs once
// per row of that table. Most tests build a fixture of their own, so names and colours do not
// carry over, but the translation, the clipboard and the program's ending state belong to the
// process and do.
class StartWindowTest : public QObject {
    Q_OBJECT

private slots:
    // As the game does at start: Qt's own words in Portuguese.
    void initTestCase()
    {
        // Runs once before the tests. If it fails, QtTest skips the others, which is wanted here:
        // the menu test depends on the translation, and the size checks on the font.
        QVERIFY(Platform::speakPortuguese(*qApp));
        const QString fontProblem = desktopSansProblem();
        QVERIFY2(fontProblem.isEmpty(), qPrintable(fontProblem));
    }

    void layout_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("nameBoxes(1)") << "nameBoxes(1)" << QRect(173, 134, 172, 21);
        QTest::newRow("nameBoxes(2)") << "nameBoxes(2)" << QRect(173, 156, 172, 21);
        QTest::newRow("nameBoxes(3)") << "nameBoxes(3)" << QRect(173, 178, 172, 21);
        QTest::newRow("nameBoxes(4)") << "nameBoxes(4)" << QRect(173, 200, 172, 21);
        // Swatches are 15 wide and start 17 apart, leaving gaps of 2. Rows are 22 apart, as the
        // name boxes are, each starting one pixel below the top of its box. Row 2, colour 3
        // therefore sits at (116, 157).
        const int swatchLeft[] = {82, 99, 116, 133, 150};
        const int swatchTop[] = {135, 157, 179, 201};
        for (int row = 1; row <= 4; ++row) {
            for (int colour = 1; colour <= 5; ++colour) {
                const QString name = QStringLiteral("colourRows(%1,%2)").arg(row).arg(colour);
                QTest::newRow(qPrintable(name))
                    << name << QRect(swatchLeft[colour - 1], swatchTop[row - 1], 15, 17);
            }
        }
        QTest::newRow("startButton") << "startButton" << QRect(9, 135, 66, 30);
        QTest::newRow("makerLink") << "makerLink" << QRect(12, 118, 126, 13);
        QTest::newRow("exitPicture") << "exitPicture" << QRect(26, 185, 32, 32);
    }

    void layout()
    {
        QFETCH(QString, widget);
        QFETCH(QRect, geometry);
        // The window is not shown here, so the positions must already be in place once it is
        // constructed.
        const StartFixture start;
        QCOMPARE(start.find(widget)->geometry(), geometry);
    }

    void windowLooks()
    {
        const StartFixture start;
        const StartWindow& window = start.window;
        QCOMPARE(window.size(), QSize(349, 249));
        // Equal minimum and maximum sizes keep the window from being resized, which the fixed
        // positions checked in layout() rely on.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);

        const QPushButton* button = start.startButton();
        QCOMPARE(button->text(), QStringLiteral("Iniciar"));
        QVERIFY(button->font().bold());
        // The face the window is laid out for, whatever the desktop's.
        QCOMPARE(QFontInfo(button->font()).family(), QStringLiteral("DejaVu Sans"));
        // The bold caption has to be narrower than the button, which is 66 wide, or it would be
        // cut off.
        QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) < button->width());
        QCOMPARE(button->palette().color(QPalette::Button), rgb(0xE0E0E0));

        const auto* link = start.find<QLabel>(QStringLiteral("makerLink"));
        QCOMPARE(link->text(), QString::fromLatin1(AppInfo::makerWebAddress));
        // As plain text the label shows the address as it is and does not interpret any of it as
        // markup.
        QCOMPARE(link->textFormat(), Qt::PlainText);
        QVERIFY(link->font().underline());
        QCOMPARE(link->palette().color(QPalette::WindowText), rgb(0x0000FF));
        QVERIFY(!link->autoFillBackground());
        // The address must be readable in full within the space the window gives it.
        const QSize text = link->fontMetrics().size(Qt::TextSingleLine, link->text());
        // The message gives the measured width and height, so a failure shows by how much the text
        // misses the label's 126 by 13.
        QVERIFY2(text.width() <= link->width() && text.height() <= link->height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(text.width()).arg(text.height())));

        for (const QString& name : {QStringLiteral("makerLink"), QStringLiteral("exitPicture")}) {
            const QCursor pointer = start.find(name)->cursor();
            // The pointer is compared by its pixels and, on the next line, by its hot spot, since
            // the same picture with another hot spot would point elsewhere.
            QCOMPARE(pointer.pixmap().toImage(), Assets::linkCursor().pixmap().toImage());
            QCOMPARE(pointer.hotSpot(), Assets::linkCursor().hotSpot());
        }
        QCOMPARE(start.find<QLabel>(QStringLiteral("exitPicture"))->pixmap().toImage(),
                 Assets::exitPicture().toImage());
    }

    void swatchesShowTheFiveColours()
    {
        const StartFixture start;
        for (int row = 1; row <= 4; ++row) {
            for (int colour = 1; colour <= ColourTable::count; ++colour) {
                const QLabel* swatch = start.swatch(row, colour);
                QCOMPARE(swatch->palette().color(QPalette::Window), rgb(ColourTable::colour(colour).swatch));
                // The Window colour of a child label is painted only when it fills its own
                // background, so the palette check above would prove little without this one.
                QVERIFY(swatch->autoFillBackground());
                QCOMPARE(swatch->frameShape(), QFrame::Box);
                // WindowText is the role a label draws its text in, here the mark X of the chosen
                // swatch.
                QCOMPARE(swatch->palette().color(QPalette::WindowText), QColor(Qt::black));
            }
        }
    }

    void colourChoice_data()
    {
        QTest::addColumn<Clicks>("clicks");
        QTest::addColumn<QList<int>>("colours"); // chosen colour of rows 1..4 afterwards
        // The numbers are colours in the order of the swatches: row 1 has 4, blue, and row 2 has
        // 2, yellow. Colour 5, magenta, belongs to no row at the start.
        QTest::newRow("new game: blue, yellow, red, green") << Clicks{} << QList<int>{4, 2, 1, 3};
        QTest::newRow("own colour changes nothing") << Clicks{{1, 4}} << QList<int>{4, 2, 1, 3};
        QTest::newRow("free magenta: row 1 only") << Clicks{{1, 5}} << QList<int>{5, 2, 1, 3};
        // Taking a colour that another row holds gives that row the old one in exchange. Row 2
        // gives up 2 and takes 1, so row 3 changes from 1 to 2, and no colour is ever held twice.
        QTest::newRow("red of row 3: rows 2 and 3 swap") << Clicks{{2, 1}} << QList<int>{4, 1, 2, 3};
        QTest::newRow("blue of row 1: rows 3 and 1 swap") << Clicks{{3, 4}} << QList<int>{1, 2, 4, 3};
        // The first click moves row 1 from 4 to 5 and frees 4. Row 4 then takes 4 without a swap,
        // which leaves 3 free.
        QTest::newRow("freed blue taken by row 4") << Clicks{{1, 5}, {4, 4}} << QList<int>{5, 2, 1, 4};
        // Row 2 takes 5 from row 1 and hands over its own 2. Row 1 does not get back the 4 it
        // began with.
        QTest::newRow("magenta passed on") << Clicks{{1, 5}, {2, 5}} << QList<int>{2, 5, 1, 3};
    }

    void colourChoice()
    {
        QFETCH(Clicks, clicks);
        QFETCH(QList<int>, colours);
        const StartFixture start;
        start.click(clicks);
        expectColours(start, colours);
    }

    void colourByKeys_data()
    {
        QTest::addColumn<Clicks>("keys"); // name box, key
        QTest::addColumn<QList<int>>("colours");
        // A new game: Blue, Yellow, Red, Green; Magenta is free.
        QTest::newRow("down to the free colour") << Clicks{{1, Qt::Key_Down}} << QList<int>{5, 2, 1, 3};
        // Row 2 steps from 2 to 3, which row 4 holds, so row 4 receives the 2.
        QTest::newRow("down swaps with its owner") << Clicks{{2, Qt::Key_Down}} << QList<int>{4, 3, 1, 2};
        // Up from colour 1 wraps to 5. That colour is free, so the other rows keep theirs.
        QTest::newRow("up from red round to magenta") << Clicks{{3, Qt::Key_Up}} << QList<int>{4, 2, 5, 3};
        // The first press takes row 1 from 4 to the free 5, the second wraps to 1. Row 3 held 1
        // and receives 5.
        QTest::newRow("down from magenta round to red")
            << Clicks{{1, Qt::Key_Down}, {1, Qt::Key_Down}} << QList<int>{1, 2, 5, 3};
        // Up swaps rows 4 and 2, giving them 2 and 3. Down swaps them back, so the starting
        // colours return.
        QTest::newRow("up and down again")
            << Clicks{{4, Qt::Key_Up}, {4, Qt::Key_Down}} << QList<int>{4, 2, 1, 3};
    }

    // Up and Down in name box k step row k's colour round the five swatches,
    // as a click on that swatch does; the text in the box stays.
    void colourByKeys()
    {
        QFETCH(Clicks, keys);
        QFETCH(QList<int>, colours);
        const StartFixture start;
        // Typed before the arrow keys, so that the last check can tell whether they disturbed the
        // text.
        QTest::keyClicks(start.box(1), QStringLiteral("Ana"));
        for (const auto& [row, key] : keys)
            QTest::keyClick(start.box(row), Qt::Key(key));
        expectColours(start, colours);
        QCOMPARE(start.box(1)->text(), QStringLiteral("Ana"));
    }

    void start_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<Clicks>("clicks");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<Rgb>>("tints");
        // A refused start must leave the roster as start() filled it beforehand, hence the same
        // name and tint in all four slots.
        const QStringList refused{"before", "before", "before", "before"};
        const QList<Rgb> before{0x123456, 0x123456, 0x123456, 0x123456};
        const Rgb grey = ColourTable::emptySlotGrey;

        QTest::newRow("all empty") << QStringList{"", "", "", ""} << Clicks{} << false << refused << before;
        QTest::newRow("blanks only") << QStringList{"   ", " ", "                         ", ""} << Clicks{}
                                     << false << refused << before;
        QTest::newRow("two letters") << QStringList{"Jo", "", "", ""} << Clicks{} << false << refused
                                     << before;
        // Blanks at the ends do not count towards the length: this name has six characters but
        // only two that matter, one short of the three that are enough.
        QTest::newRow("two letters between blanks")
            << QStringList{"  Jo  ", "", "", ""} << Clicks{} << false << refused << before;
        // One long enough name is enough to start. The short name beside it is not an error: its
        // slot simply ends up with an empty name. The tint 0 given for slot 1 is not compared,
        // because start() skips that slot when its name is empty.
        QTest::newRow("two letters and four in the second name box")
            << QStringList{"Jo", "Rita", "", ""} << Clicks{} << true << QStringList{"", "Rita", "", ""}
            << QList<Rgb>{0, 0xFFFF80, grey, grey};
        // The blanks are left out when the length is judged, yet stay in the name that reaches the
        // roster.
        QTest::newRow("three letters, blanks kept")
            << QStringList{"  Ana ", "", "", ""} << Clicks{} << true << QStringList{"  Ana ", "", "", ""}
            << QList<Rgb>{0x80FFFF, grey, grey, grey};
        // Three characters with the blank between the letters, so the length is enough, unlike
        // "Jo" with its blanks outside.
        QTest::newRow("a blank inside counts")
            << QStringList{"", "", "A B", ""} << Clicks{} << true << QStringList{"", "", "A B", ""}
            << QList<Rgb>{0, grey, 0xFFC0C0, grey};
        QTest::newRow("four players") << QStringList{"Ana", "Bia", "Caio", "Davi"} << Clicks{} << true
                                      << QStringList{"Ana", "Bia", "Caio", "Davi"}
                                      << QList<Rgb>{0x80FFFF, 0xFFFF80, 0xFFC0C0, 0xC0FFC0};
        // Row 1 takes the free magenta. Row 2 takes red from row 3, which gets yellow in return,
        // but row 3 has no player, so its slot is grey and not yellow.
        QTest::newRow("tints follow the chosen colours")
            << QStringList{"Ana", "Bia", "", "Davi"} << Clicks{{1, 5}, {2, 1}} << true
            << QStringList{"Ana", "Bia", "", "Davi"} << QList<Rgb>{0xFFC0FF, 0xFFC0C0, grey, 0xC0FFC0};
        // The tags and the entity have to reach the roster character for character, neither
        // stripped nor decoded.
        QTest::newRow("markup is a name like any other")
            << QStringList{"<b>Ana</b>", "Ze &amp; Lu", "", "<img src=x>"} << Clicks{} << true
            << QStringList{"<b>Ana</b>", "Ze &amp; Lu", "", "<img src=x>"}
            << QList<Rgb>{0x80FFFF, 0xFFFF80, grey, 0xC0FFC0};
    }

    void start()
    {
        QFETCH(QStringList, typed);
        QFETCH(Clicks, clicks);
        QFETCH(bool, accepted);
        QFETCH(QStringList, names);
        QFETCH(QList<Rgb>, tints);
        // Every slot gets a value that no start would write, so an untouched slot can be told from
        // a rewritten one.
        StartFixture start;
        for (int k = 1; k <= 4; ++k)
            start.roster[k] = RosterSlot{QStringLiteral("before"), 0x123456};
        for (int k = 1; k <= 4; ++k)
            QTest::keyClicks(start.box(k), typed.at(k - 1));
        start.click(clicks);

        // Set up before the click, so that a message box opened during the click is already being
        // watched and answered.
        MessageBoxAnswerer answerer;
        QTest::mouseClick(start.startButton(), Qt::LeftButton);

        // Names are shown exactly as typed, whatever happens to the start.
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(start.box(k)->displayText(), typed.at(k - 1));
        // An accepted start shows the board once and without any message; a refused one gives
        // exactly one message and no board.
        if (accepted) {
            QVERIFY(answerer.seen.isEmpty());
            QCOMPARE(start.boardShown, 1);
        } else {
            QCOMPARE(answerer.seen.size(), 1);
            const SeenBox& message = answerer.seen.first();
            QCOMPARE(message.text, QStringLiteral("The game need a player to run"));
            QCOMPARE(message.title, QStringLiteral("Tabulix"));
            QCOMPARE(message.icon, QMessageBox::NoIcon);
            QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(start.boardShown, 0);
        }
        // The roster must be complete before the board is shown; on a refused
        // start it is left as it was.
        const Roster& roster = accepted ? start.rosterWhenShown : start.roster;
        for (int k = 1; k <= 4; ++k) {
            QCOMPARE(roster[k].name, names.at(k - 1));
            // Slot 1 without a player may carry any tint: the game setup
            // refills it from the later slots before reading it.
            if (k == 1 && names.first().isEmpty() && accepted)
                continue;
            // Both sides go through QColor, so only the red, green and blue parts of the tints are
            // compared.
            QCOMPARE(QColor::fromRgb(roster[k].tint), rgb(tints.at(k - 1)));
        }
    }

    void refusedStartCanBeRepeated()
    {
        StartFixture start;
        MessageBoxAnswerer answerer;
        // Two refusals in a row must each give a message, which shows that the first one leaves
        // the window usable.
        QTest::mouseClick(start.startButton(), Qt::LeftButton);
        QTest::mouseClick(start.startButton(), Qt::LeftButton);
        QCOMPARE(answerer.seen.size(), 2);
        QTest::keyClicks(start.box(3), QStringLiteral("Ana"));
        QTest::mouseClick(start.startButton(), Qt::LeftButton);
        // Still two: the accepted start adds no message of its own.
        QCOMPARE(answerer.seen.size(), 2);
        QCOMPARE(start.boardShown, 1);
        // The name stays in slot 3, the number of its box, although slots 1 and 2 are empty. The
        // window does not move players up.
        QCOMPARE(start.rosterWhenShown[3].name, QStringLiteral("Ana"));
    }

    void nameHoldsAtMost25Characters()
    {
        const StartFixture start;
        const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        for (int k = 1; k <= 4; ++k) {
            // Types 26 letters. The last one, z, must be dropped without disturbing the 25 before
            // it.
            QTest::keyClicks(start.box(k), alphabet);
            QCOMPARE(start.box(k)->text(), alphabet.left(25));
        }
    }

    // Pasted into the middle of a name, a line break turns into a space and
    // the typing goes on right after it.
    void pasteInTheMiddleOfAName()
    {
        const StartFixture start;
        QLineEdit* box = start.box(1);
        QTest::keyClicks(box, QStringLiteral("AnaBia"));
        // Puts the caret between "Ana" and "Bia", so that both the place of the paste and the
        // caret after it can be seen.
        box->setCursorPosition(3);
        // Carriage return, line feed and escape together must leave a single space.
        QGuiApplication::clipboard()->setText(QStringLiteral("\r\n\x1b"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        // The letter shows where the caret ended up: right after the space, giving "Ana eBia", and
        // not at the end of the text.
        QTest::keyClicks(box, QStringLiteral("e"));
        QCOMPARE(box->text(), QStringLiteral("Ana eBia"));
    }

    // The menu a right click opens in a name box speaks the game's language.
    void nameBoxMenuInPortuguese()
    {
        const StartFixture start;
        start.box(1)->setText(QStringLiteral("Ana"));
        // Qt hands ownership of this menu to the caller, so it is deleted when the test ends.
        const std::unique_ptr<QMenu> menu(start.box(1)->createStandardContextMenu());
        QStringList words;
        for (const QAction* action : menu->actions()) {
            // Separators have no text and would add empty words. For the rest, the shortcut after
            // the tab and the ampersand of the access key are cut off, leaving the bare word.
            if (!action->isSeparator())
                words << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        }
        QCOMPARE(words,
                 (QStringList{"Desfazer", "Refazer", "Recortar", "Copiar", "Colar", "Excluir",
                              "Selecionar tudo"}));
    }

    void enterMovesToTheNextBox_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("to");
        QTest::newRow("nameBoxes(1)") << "nameBoxes(1)" << int(Qt::Key_Return) << 0 << "nameBoxes(2)";
        QTest::newRow("nameBoxes(2)") << "nameBoxes(2)" << int(Qt::Key_Return) << 0 << "nameBoxes(3)";
        QTest::newRow("nameBoxes(3)") << "nameBoxes(3)" << int(Qt::Key_Return) << 0 << "nameBoxes(4)";
        QTest::newRow("the last box back to the first")
            << "nameBoxes(4)" << int(Qt::Key_Return) << 0 << "nameBoxes(1)";
        // The keypad's Enter has a key code of its own and arrives with the keypad modifier, so
        // handling Return alone would miss it.
        QTest::newRow("keypad Enter")
            << "nameBoxes(2)" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "nameBoxes(3)";
        QTest::newRow("shift does not matter")
            << "nameBoxes(4)" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "nameBoxes(1)";
        // Return on the focused button must neither move the focus nor start the game. Only this
        // row could catch a start triggered from the button itself.
        QTest::newRow("Iniciar with the focus") << "startButton" << int(Qt::Key_Return) << 0 << "startButton";
    }

    void enterMovesToTheNextBox()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, to);
        StartFixture start;
        // Every box holds a player, so any start would be accepted and show.
        for (int k = 1; k <= 4; ++k)
            QTest::keyClicks(start.box(k), QStringLiteral("Player %1").arg(k));
        // Focus can be checked only while the window is active.
        QVERIFY(start.showActive());
        start.find(from)->setFocus();
        MessageBoxAnswerer answerer;

        QTest::keyClick(start.find(from), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Lets anything the key press has queued run first, so that a delayed start or change of
        // focus is seen by the checks below.
        QCoreApplication::processEvents();

        QCOMPARE(QApplication::focusWidget(), start.find(to));
        // The names would all be accepted, so a start set off by Enter would show here as a board,
        // not as a refusal.
        QCOMPARE(start.boardShown, 0);
        QVERIFY(answerer.seen.isEmpty());
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(start.box(k)->text(), QStringLiteral("Player %1").arg(k));
    }

    void opensCentredWithTheFocusInTheFirstNameBox()
    {
        StartFixture start;
        QVERIFY(start.showActive());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Whole-number division drops the odd half pixel: on a 1920 by 1080 screen at the origin
        // the window belongs at (785, 415). Adding the screen's corner keeps this right when the
        // screen does not begin at (0, 0).
        QCOMPARE(start.window.frameGeometry().topLeft(),
                 screen.topLeft() + QPoint((screen.width() - 349) / 2, (screen.height() - 249) / 2));
        QCOMPARE(QApplication::focusWidget(), start.box(1));
    }

    // Tab and Shift+Tab into a box with a name leave the name whole and
    // unselected, the caret at its end, as Enter does.
    void tabIntoANameSelectsNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        // Qt reports Shift+Tab as a key of its own, Backtab.
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab);
    }

    void tabIntoANameSelectsNothing()
    {
        QFETCH(int, key);
        StartFixture start;
        QVERIFY(start.showActive());
        start.box(1)->setText(QStringLiteral("Caio"));
        start.box(3)->setText(QStringLiteral("Dani"));
        // Starting from the middle, Tab leads to box 3 and Shift+Tab to box 1. Both hold four
        // letters, so the same numbers below fit either case.
        start.box(2)->setFocus();
        QTest::keyClick(start.box(2), Qt::Key(key));
        QLineEdit* reached = start.box(key == Qt::Key_Tab ? 3 : 1);
        QCOMPARE(QApplication::focusWidget(), reached);
        QVERIFY(!reached->hasSelectedText());
        QCOMPARE(reached->cursorPosition(), 4);
        // QLineEdit normally selects its whole text when reached by Tab, and typing would then
        // replace it. Five characters prove that the letter was added to the name.
        QTest::keyClicks(reached, QStringLiteral("s"));
        QCOMPARE(reached->text().size(), 5);
    }

    void focusGoesOnlyToTheBoxesAndIniciar()
    {
        StartFixture start;
        QVERIFY(start.showActive());
        // Begins with box 2 because the window opens with the focus in box 1. The fifth Tab has to
        // come back there, which closes the cycle.
        const QStringList cycle{"nameBoxes(2)", "nameBoxes(3)", "nameBoxes(4)", "startButton",
                                "nameBoxes(1)"};
        for (const QString& next : cycle) {
            // Sent to whichever widget has the focus at the moment, so each round continues from
            // where the last one arrived.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
        }
        // Clicking a colour leaves the typing where it was.
        start.box(2)->setFocus();
        QTest::mouseClick(start.swatch(2, 5), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), start.box(2));
        // The search goes through nested children too. Being left out of the Tab order is not
        // enough: with any other policy than NoFocus a widget could still take the focus in
        // another way, such as by a click.
        for (const QWidget* widget : start.window.findChildren<QWidget*>()) {
            if (!cycle.contains(widget->objectName()))
                QVERIFY2(widget->focusPolicy() == Qt::NoFocus, qPrintable(widget->objectName()));
        }
    }

    // The link hands the maker's page to the desktop's opener, and says
    // nothing when the opener fails.
    void linkOpensTheMakersWebPage()
    {
        // Created before the click, so that it is in place when the link asks for an opener.
        const StandInOpener opener(3);
        const StartFixture start;
        MessageBoxAnswerer answerer;
        QTest::mouseClick(start.find(QStringLiteral("makerLink")), Qt::LeftButton);
        // The page is opened outside the click itself, so the arguments are polled for until they
        // arrive or the time runs out. What is opened is the page address, a different constant
        // from the address shown on the label.
        QTRY_COMPARE(opener.arguments(), QStringList{QString::fromLatin1(AppInfo::makerWebPage)});
        // That no message appears cannot be polled for, so a late one is given half a second to
        // turn up.
        QTest::qWait(500);
        QVERIFY(answerer.seen.isEmpty());
        QCOMPARE(start.boardShown, 0);
    }

    void handsOverToTheRealBoard()
    {
        BoardWindow board;
        // The callback refers to the window while that window is still being constructed. This
        // works because the callback is not needed until the start button is clicked.
        StartWindow window(board.roster(), [&board, &window] { board.showModally(&window); });
        window.showCentred();
        QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("nameBoxes(2)")),
                         QStringLiteral("Rita"));
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("startButton")), Qt::LeftButton);
        // The click has returned and the board is still showing, so showing it modally must not
        // wait for it to be closed.
        QVERIFY(board.isVisible());
        QCOMPARE(board.windowModality(), Qt::ApplicationModal);
        QCOMPARE(board.windowHandle()->transientParent(),
                 window.windowHandle()); // a dialog of the start window
        QVERIFY(window.isVisible());
        // The start window was given the board's own roster, so the typed name is read from the
        // board without any copying in between.
        QCOMPARE(board.roster()[2].name, QStringLiteral("Rita"));
        QCOMPARE(board.roster()[3].tint, ColourTable::emptySlotGrey);
        board.hide(); // hiding, unlike closing, leaves the program running for the tests after this
    }

    // Last, because ending the program cannot be undone in this process.
    void exitPictureEndsTheProgram()
    {
        StartFixture start;
        start.window.showCentred();
        // Makes sure that no earlier test has ended the program already; otherwise the check after
        // the click would prove nothing.
        QVERIFY(!Platform::programEnding());
        QTest::mouseClick(start.find(QStringLiteral("exitPicture")), Qt::LeftButton);
        QVERIFY(Platform::programEnding());
        QVERIFY(!start.window.isVisible());
        QCOMPARE(start.boardShown, 0);
    }
};

QTEST_MAIN(StartWindowTest)
#include "StartWindowTest.moc"
