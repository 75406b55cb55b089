// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop services the game stands on: message boxes, sounds, desktop
// links, the die strip's cells, key codes and chance.
#include "platform/desktop/Platform.h"
#include "assets/AssetCatalogue.h"
#include "platform/desktop/Aside.h"
#include "platform/desktop/ClockRandom.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/WindowFrame.h"
#include "platform/sound/Sound.h"
#include "platform/widgets/PictureClip.h"
#include "platform/widgets/PixelArt.h"

#include "StandInOpener.h"

#include "MessageBoxes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <thread>

#include <pthread.h>
#include <sys/resource.h>

namespace {

// Shows a box with `show`, answers it with `answer`, and tells what it showed.
int answered(const std::function<int()>& show, MessageBoxAnswerer::Answer answer, SeenBox& seen)
{
    // The answerer has to be in place before show() is called, because show() gives back the box's
    // result and so returns only once something has answered it.
    MessageBoxAnswerer answerer(std::move(answer));
    const int result = show();
    // With no box recorded, value(0) gives a default-made SeenBox instead of reading past the end,
    // so the caller's comparisons fail with a readable message.
    seen = answerer.seen.value(0);
    return result;
}

// What the desktop answers to the target, once it has answered.
int answerTo(const QString& target)
{
    // Zero stands for "not answered yet", so this helper suits only expected codes other than 0. A
    // target that is never answered ends in -1 after ten seconds, and the row fails instead of
    // hanging.
    int answer = 0;
    // The callback may come during the call or later from the event loop. The wait tests its
    // condition as well as running events, so both cases are covered.
    openOnDesktop(target, [&](int code) { answer = code; });
    if (!QTest::qWaitFor([&] { return answer != 0; }, 10000))
        return -1;
    return answer;
}

// A window that counts its paints and shows a picture behind its children.
class PaintedWindow : public QWidget {
public:
    explicit PaintedWindow(QImage picture = QImage()) : picture_(std::move(picture)) { }
    // Read from outside by workAfterTheFirstPaint, to tell whether a paint had begun when the
    // put-off work ran.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        paintWindowPicture(this, event, picture_);
    }

private:
    QImage picture_;
};

// A picture in which no two neighbouring pixels are alike.
QImage patterned(QSize size)
{
    // Red steps by 7 along a row and green by 13 down a column, both modulo 256. As 7 and 13 are
    // odd, neither repeats within 256 steps, so at 200 by 120 no two pixels of the 32-bit picture
    // are equal, and a piece drawn even one pixel off shows up.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x + y) * 5 % 256));
    }
    return image;
}

// For its lifetime, the address space is held to what is mapped now and a
// megabyte more: room for small allocations, none for a thread's stack. New
// threads ask for stacks larger than any the C library keeps from threads
// that ended, which it would hand out again without mapping anything.
class AddressSpaceHeld {
public:
    AddressSpaceHeld()
    {
        pthread_getattr_default_np(&threadsBefore_);
        pthread_attr_t threads;
        pthread_getattr_default_np(&threads);
        pthread_attr_setstacksize(&threads, size_t(256) << 20);
        pthread_setattr_default_np(&threads);
        pthread_attr_destroy(&threads);
        getrlimit(RLIMIT_AS, &before_);
        rlimit held = before_;
        held.rlim_cur = mappedNow() + (rlim_t(1) << 20);
        setrlimit(RLIMIT_AS, &held);
    }
    ~AddressSpaceHeld()
    {
        setrlimit(RLIMIT_AS, &before_);
        pthread_setattr_default_np(&threadsBefore_);
        pthread_attr_destroy(&threadsBefore_);
    }
    AddressSpaceHeld(const AddressSpaceHeld&) = delete;
    AddressSpaceHeld& operator=(const AddressSpaceHeld&) = delete;

private:
    static rlim_t mappedNow()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            qFatal("cannot read /proc/self/status");
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmSize:"))
                return rlim_t(line.mid(7).trimmed().split(' ').value(0).toULongLong()) << 10;
        }
        qFatal("no VmSize in /proc/self/status");
    }

    rlimit before_{};
    pthread_attr_t threadsBefore_{};
};

} // namespace

class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void yesNoCancelBox_data()
    {
        QTest::addColumn<QString>("how");
        // The numbers are what showMessageBox returns: 6 for Yes, 7 for No and 2 for Cancel.
        // Escape and the close box must give the same 2 as the Cancel button.
        QTest::addColumn<int>("answer");
        QTest::newRow("Enter takes the default, Yes") << "Enter" << 6;
        QTest::newRow("Escape means Cancel") << "Escape" << 2;
        QTest::newRow("No") << "No" << 7;
        QTest::newRow("Cancel") << "Cancel" << 2;
        QTest::newRow("the close box means Cancel") << "close" << 2;
    }

    void yesNoCancelBox()
    {
        QFETCH(QString, how);
        QFETCH(int, answer);
        SeenBox seen;
        const int result = answered(
            [] {
                return showMessageBox(nullptr, "Sair?", MessageButtons::YesNoCancel, MessageIcon::Question);
            },
            [how](QMessageBox* box) {
                // The two key rows go to the box itself, not to a button, so they also prove which
                // button is the default and which one Escape means. The last branch clicks a
                // button directly.
                if (how == "Enter")
                    QTest::keyClick(box, Qt::Key_Return);
                else if (how == "Escape")
                    QTest::keyClick(box, Qt::Key_Escape);
                else if (how == "close")
                    box->close();
                else
                    box->button(how == "No" ? QMessageBox::No : QMessageBox::Cancel)->click();
            },
            seen);
        QCOMPARE(result, answer);
        QCOMPARE(seen.buttonTexts.size(), 3);
        // The ampersand is part of the button's text: it marks the shortcut letter and is not
        // drawn.
        QCOMPARE(seen.defaultButton, QStringLiteral("&Yes"));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.title, QStringLiteral("Tabulix"));
    }

    void okBoxShowsTextAsTyped()
    {
        SeenBox seen;
        // The text holds what could be mistaken for something else: a tag, an ampersand, a percent
        // sign and a line break.
        const QString text = QStringLiteral("<b>Ana</b> & 100%\nsegunda linha");
        const int result = answered([&] { return showMessageBox(nullptr, text); },
                                    [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, seen);
        // The box has only an OK button, so Escape gives OK's number, 1, and not the 2 that means
        // Cancel elsewhere.
        QCOMPARE(result, 1);
        QCOMPARE(seen.text, text);
        // Comparing the text is not enough, since a box returns the string it was given even when
        // it draws it as rich text. The format is what shows that <b> appears as typed.
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.buttonTexts, QStringList{"OK"});
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QCOMPARE(seen.title, QStringLiteral("Tabulix"));
    }

    void criticalBoxWithItsOwnTitle()
    {
        SeenBox seen;
        answered(
            [] {
                return showMessageBox(nullptr, "x", MessageButtons::Ok, MessageIcon::Critical, "Web Access");
            },
            [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); }, seen);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.title, QStringLiteral("Web Access"));
    }

    // A dialog is transient for its owner; minimised alone, it comes back
    // to the front when its owner is activated.
    void aDialogComesBackWithItsOwner()
    {
        QWidget owner;
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QWidget dialog(nullptr, Qt::Dialog);
        // Done before the dialog is shown, yet the next check already reads the dialog's
        // windowHandle(), which is null until a native window exists. The owner has its handle
        // from being shown above.
        makeDialogOf(&dialog, &owner);
        QCOMPARE(dialog.windowHandle()->transientParent(), owner.windowHandle());
        // Set while the dialog is still hidden, because Qt does not apply a change of modality to
        // a visible window until it is hidden and shown again.
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));

        dialog.showMinimized();
        // The window manager minimises and activates in its own time, so these states are waited
        // for, not read once.
        QTRY_VERIFY(dialog.isMinimized());
        owner.activateWindow();
        QTRY_VERIFY(!dialog.isMinimized());
        QTRY_VERIFY(dialog.isActiveWindow());
    }

    void soundsByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("known");
        QTest::newRow("stepClick") << "stepClick" << true;
        QTest::newRow("dieclick") << "dieclick" << true;
        QTest::newRow("FANFARE") << "FANFARE" << true;
        QTest::newRow("missing") << "chime" << false;
        QTest::newRow("empty") << "" << false;
    }

    // A missing sound plays nothing and raises nothing; without a sound
    // server (as here) the call still returns at once.
    void soundsByName()
    {
        QFETCH(QString, name);
        QFETCH(bool, known);
        SoundPlayer player(Assets::sounds());
        QElapsedTimer clock;
        clock.start();
        const bool started = player.play(name);
        QVERIFY(clock.elapsed() < 1000);
        if (!known)
            QVERIFY(!started);
    }

    void dieStripCells_data()
    {
        // Ten cells of 36 columns need 360. At 361 the division 361 / 10 still gives 36, and the
        // column left over belongs to no cell.
        QTest::addColumn<int>("width");
        QTest::newRow("361 columns, the last one dropped") << 361;
        QTest::newRow("360 columns") << 360;
    }

    void dieStripCells()
    {
        QFETCH(int, width);
        QImage strip(width, 34, QImage::Format_RGB32);
        // Each cell gets its own red, from 0 in cell 0 to 180 in cell 9, so a cell cut from the
        // wrong place has the wrong colour.
        for (int cell = 0; cell < 10; ++cell)
            QPainter(&strip).fillRect(cell * 36, 0, 36, 34, QColor(cell * 20, 0, 0));
        const PictureClip clip(QPixmap::fromImage(strip), 1, 10);
        QCOMPARE(clip.cellCount(), 10);
        for (int cell = 0; cell < 10; ++cell) {
            const QImage image = clip.cell(cell).toImage();
            QCOMPARE(image.size(), QSize(36, 34));
            // Opposite corners catch a cut that is off by a single column. Cell 3 covers columns
            // 108 to 143 with red 60; one column further right, its last pixel would be cell 4's
            // red 80.
            QCOMPARE(image.pixelColor(0, 0), QColor(cell * 20, 0, 0));
            QCOMPARE(image.pixelColor(35, 33), QColor(cell * 20, 0, 0));
        }
        // An index outside 0 to 9 gives a null picture, and so does a valid index into a strip
        // that has no picture.
        QVERIFY(clip.cell(10).isNull());
        QVERIFY(clip.cell(-1).isNull());
        QVERIFY(PictureClip(QPixmap(), 1, 10).cell(3).isNull());
    }

    // Links open only web pages and mail: nothing that starts a program or
    // opens a file reaches the opener.
    void desktopOpenRefusesWhatIsNoAddress_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("empty") << "";
        QTest::newRow("a file") << "file:///etc/passwd";
        QTest::newRow("a bare path") << "/usr/bin/xterm";
        QTest::newRow("a script") << "javascript:alert(1)";
        QTest::newRow("an option") << "--help";
        QTest::newRow("not a URL") << "http://exa mple.com/";
    }

    void desktopOpenRefusesWhatIsNoAddress()
    {
        QFETCH(QString, target);
        const StandInOpener opener(0);
        QCOMPARE(answerTo(target), DesktopOpenResult::NotAnAddress);
        QVERIFY(opener.arguments().isEmpty());
    }

    // The opener gets the address as its one argument; its exit status
    // makes the answer.
    void desktopOpenAnswersWhatTheOpenerSays_data()
    {
        QTest::addColumn<QString>("target");
        // Status 0 becomes Opened, while 3, 4 and 32 come back unchanged. A status of 127 and a
        // killed opener both become OpenerFailed.
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("code");
        const QString page = QStringLiteral("https://www.tabulix.example/");
        QTest::newRow("opened") << page << 0 << DesktopOpenResult::Opened;
        QTest::newRow("mail opened") << "mailto:contato@tabulix.example" << 0 << DesktopOpenResult::Opened;
        QTest::newRow("no browser: xdg-open's 3") << page << 3 << 3;
        QTest::newRow("the action failed: 4") << page << 4 << 4;
        QTest::newRow("32 still a code") << page << 32 << 32;
        QTest::newRow("a status beyond the codes") << page << 127 << DesktopOpenResult::OpenerFailed;
        QTest::newRow("killed") << page << StandInOpener::killed << DesktopOpenResult::OpenerFailed;
        QTest::newRow("no opener at all") << page << StandInOpener::none << DesktopOpenResult::NoOpener;
        QTest::newRow("an accent and what a shell would run, passed as they are")
            << "https://www.tabulix.example/p\u00e1gina?a=$(ls);b" << 0 << DesktopOpenResult::Opened;
    }

    void desktopOpenAnswersWhatTheOpenerSays()
    {
        QFETCH(QString, target);
        QFETCH(int, status);
        QFETCH(int, code);
        const StandInOpener opener(status);
        QCOMPARE(answerTo(target), code);
        // With no opener there is nothing to record arguments. Otherwise a list of exactly one
        // entry proves the address was neither split nor joined by options; the accented letter
        // arrives encoded as %C3%A1.
        if (status != StandInOpener::none)
            QCOMPARE(opener.arguments(), QStringList{QUrl(target).toString(QUrl::FullyEncoded)});
    }

    // The window thread never waits for the opener: the call returns at
    // once, events go on, and the answer comes when the opener ends.
    void desktopOpenDoesNotWait()
    {
        // This opener takes about a second to end, which the limits below rely on: the call must
        // return within 500 ms, and the answer may not come before 900 ms.
        const StandInOpener opener(3, 1.0);
        int answer = 0;
        QElapsedTimer clock;
        clock.start();
        openOnDesktop(QStringLiteral("https://www.tabulix.example/"), [&](int code) { answer = code; });
        QVERIFY(clock.elapsed() < 500);
        bool ticked = false;
        // The timer can fire only if the event loop runs. The answer still being 0 afterwards
        // shows that events went on while the opener was working.
        QTimer::singleShot(50, [&] { ticked = true; });
        QTRY_VERIFY(ticked);
        QCOMPARE(answer, 0);
        QTRY_COMPARE_WITH_TIMEOUT(answer, 3, 10000);
        QVERIFY(clock.elapsed() >= 900);
    }

    // A target asked for again while its opener runs opens nothing more and
    // gets no answer of its own; once the opener has ended, it opens again.
    void desktopOpensATargetOnceAtATime()
    {
        const StandInOpener opener(3, StandInOpener::untilReleased);
        const QString page = QStringLiteral("https://www.tabulix.example/");
        const QString otherPage = QStringLiteral("https://jogos.tabulix.example/");
        QList<int> answers;
        const auto open = [&](const QString& target) {
            openOnDesktop(target, [&](int code) { answers << code; });
        };
        for (int press = 0; press < 20; ++press)
            open(page);
        QTRY_COMPARE(opener.runs(), 1);
        open(otherPage);
        QTRY_COMPARE(opener.runs(), 2);
        opener.release();
        QTRY_COMPARE(answers, QList<int>({3, 3}));
        open(page);
        QTRY_COMPARE(answers.size(), 3);
        QCOMPARE(opener.runs(), 3);
    }

    void openerOutputIsBounded_data()
    {
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<QByteArray>("passedOn");
        const QByteArray dropped = "xdg-open: the rest of its output is dropped\n";
        QTest::newRow("a few lines, whole") << QByteArrayList{"one\ntwo\n"} << QByteArray("one\ntwo\n");
        QTest::newRow("lines across chunks")
            << QByteArrayList{"on", "e\ntw", "o\n"} << QByteArray("one\ntwo\n");
        QTest::newRow("from the sixth line on, dropped")
            << QByteArrayList{"1\n2\n3\n4\n5\n6\n7\n", "8\n"} << "1\n2\n3\n4\n5\n" + dropped;
        QTest::newRow("five lines, then more later")
            << QByteArrayList{"1\n2\n3\n4\n5\n", "6\n", "7\n"} << "1\n2\n3\n4\n5\n" + dropped;
        QTest::newRow("a line without end") << QByteArrayList{QByteArray(3000, 'x'), QByteArray(3000, 'y')}
                                            << QByteArray(OutputBudget::bytes, 'x') + "\n" + dropped;
        QTest::newRow("a flood") << QByteArrayList(10000, "spam\n")
                                 << QByteArray("spam\n").repeated(5) + dropped;
    }

    // What an opener prints reaches the game's standard error only up to a
    // few lines, then one line that says the rest is dropped.
    void openerOutputIsBounded()
    {
        QFETCH(QByteArrayList, chunks);
        QFETCH(QByteArray, passedOn);
        OutputBudget budget("xdg-open");
        QByteArray output;
        for (const QByteArray& chunk : chunks)
            output += budget.take(chunk);
        QCOMPARE(output, passedOn);
    }

    void keyCodes_data()
    {
        QTest::addColumn<int>("key");
        // Return and keypad Enter are two keys to Qt but share the code 13. A key without a code
        // gives 0.
        QTest::addColumn<int>("code");
        QTest::newRow("Ctrl") << int(Qt::Key_Control) << 17;
        QTest::newRow("Return") << int(Qt::Key_Return) << 13;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 13;
        QTest::newRow("Shift") << int(Qt::Key_Shift) << 16;
        QTest::newRow("A") << int(Qt::Key_A) << 65;
        QTest::newRow("F4 has no code") << int(Qt::Key_F4) << 0;
    }

    void keyCodes()
    {
        QFETCH(int, key);
        QFETCH(int, code);
        // Shift is held in every row, so the code must come from the key alone: A is 65 with or
        // without it.
        const QKeyEvent event(QEvent::KeyPress, key, Qt::ShiftModifier);
        QCOMPARE(Platform::keyCode(event), code);
    }

    // Every new source starts from the clock, so no two games of two runs
    // play alike: two made one after the other draw differently.
    void aNewSourceIsSeededFromTheClock()
    {
        ClockRandom first;
        ClockRandom second;
        // Both sources are made before either draws, which leaves as little time as possible
        // between their seeds. Three draws are compared as a whole, so one chance match does not
        // fail the test.
        std::array<double, 3> fromFirst{}, fromSecond{};
        for (double& r : fromFirst)
            r = first.next();
        for (double& r : fromSecond)
            r = second.next();
        QVERIFY(fromFirst != fromSecond);
    }

    // Work put off until a window is seen runs once, after its first paint,
    // and never again however often it paints.
    void workAfterTheFirstPaint()
    {
        PaintedWindow window;
        window.resize(120, 80);
        // The -1 cannot be mistaken for a paint count, so the later check also fails if the work
        // never stored one.
        int runs = 0, paintsBefore = -1;
        Platform::afterFirstPaint(window, [&] {
            ++runs;
            paintsBefore = window.paints;
        });
        // Events run here while the window is still hidden, so work that merely waited for the
        // event loop would be caught.
        QTest::qWait(30);
        QCOMPARE(runs, 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs, 1);
        QVERIFY(paintsBefore >= 1);
        // repaint() paints at once, while update() only asks for a paint from the event loop. The
        // wait after them lets that paint happen, along with any wrong second run.
        window.repaint();
        window.update();
        QTest::qWait(30);
        QCOMPARE(runs, 1);
    }

    // Around opaque children the picture is painted piece by piece: every
    // pixel the children leave uncovered shows the picture.
    void windowPictureAroundOpaqueChildren_data()
    {
        QTest::addColumn<QList<QRect>>("children");
        QTest::addColumn<QImage::Format>("format");
        // The backgrounds are pictures of 256 colours, painted a band of rows
        // at a time.
        for (const auto& [format, name] : {std::pair{QImage::Format_RGB32, "true colour"},
                                           std::pair{QImage::Format_Indexed8, "256 colours"}}) {
            QTest::addRow("%s, none", name) << QList<QRect>() << format;
            QTest::addRow("%s, one in the middle", name) << QList<QRect>{{40, 30, 50, 20}} << format;
            // In a window of 200 by 120 the first child fills the top left corner, the second
            // meets it only at the point 30, 12, and the third ends exactly at the right and
            // bottom edges.
            QTest::addRow("%s, touching the edges and each other", name)
                << QList<QRect>{{0, 0, 30, 12}, {30, 12, 25, 40}, {150, 90, 50, 30}, {5, 100, 90, 8}}
                << format;
        }
    }

    void windowPictureAroundOpaqueChildren()
    {
        QFETCH(QList<QRect>, children);
        QFETCH(QImage::Format, format);
        // Converted before it is shown, and the expected image below is made from this same
        // picture. Colours lost in going down to 256 are therefore lost on both sides and cause no
        // difference.
        const QImage picture = patterned({200, 120}).convertToFormat(format);
        PaintedWindow window(picture);
        // Window and picture have the same size, so pixel x, y of one is compared with pixel x, y
        // of the other.
        window.setFixedSize(picture.size());
        for (const QRect& area : children) {
            auto* child = new QLabel(&window);
            child->setGeometry(area);
            // Filling its own background is what makes the label opaque. The label has no text, so
            // its whole area must come out magenta.
            child->setAutoFillBackground(true);
            QPalette palette = child->palette();
            palette.setColor(QPalette::Window, Qt::magenta);
            child->setPalette(palette);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = picture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                // QRect counts its first and last pixels as inside: the child at 40, 30 of size 50
                // by 20 covers columns 40 to 89 and rows 30 to 49. A pixel just outside must
                // already show the picture.
                const bool covered = std::any_of(children.begin(), children.end(),
                                                 [&](const QRect& area) { return area.contains(x, y); });
                const QRgb want = covered ? qRgb(255, 0, 255) : expected.pixel(x, y);
                if (shown.pixel(x, y) != want)
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            }
        }
    }

    // Work started aside runs on a thread of its own; where none can
    // start, on the thread that asks for its result.
    void workAside_data()
    {
        QTest::addColumn<bool>("roomForAThread");
        QTest::newRow("room for a thread") << true;
        QTest::newRow("no room for a thread") << false;
    }

    void workAside()
    {
        QFETCH(bool, roomForAThread);
        std::future<std::thread::id> worker;
        {
            std::optional<AddressSpaceHeld> held;
            if (!roomForAThread)
                held.emplace();
            worker = startAside([] { return std::this_thread::get_id(); });
        }
        QCOMPARE(worker.get() != std::this_thread::get_id(), roomForAThread);
    }

    void chanceStaysInItsRange()
    {
        ClockRandom random;
        // Each starts at the far end of the range, so the first draw replaces both.
        double lowest = 1, highest = 0;
        for (int i = 0; i < 100000; ++i) {
            // Reseeds 100 times in all, the first before any draw, so the range is checked across
            // many seeds and not just one.
            if (i % 1000 == 0)
                random.reseedFromClock();
            const double r = random.next();
            // 1.0 itself must never come out. Scaled to a die as int(r * 6) + 1, the range gives 1
            // to 6, but 1.0 would give 7.
            QVERIFY(r >= 0.0 && r < 1.0);
            lowest = std::min(lowest, r);
            highest = std::max(highest, r);
        }
        // In 100000 even draws about 1000 fall in the lowest hundredth and as many in the highest,
        // so missing either end means the numbers are not spread over the range.
        QVERIFY(lowest < 0.01);
        QVERIFY(highest > 0.99);
    }
};

// Makes the QApplication that the widgets in these tests need before any of them is built, then
// runs the slots.
QTEST_MAIN(PlatformTest)
#include "PlatformTest.moc"
