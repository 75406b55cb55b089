// The desktop services the game stands on: message boxes, sounds, desktop
// links, the die strip's cells, key codes and chance.
#include "platform/ClockRandom.h"
#include "platform/Desktop.h"
#include "platform/MessageBox.h"
#include "platform/PictureClip.h"
#include "platform/PixelArt.h"
#include "platform/Platform.h"
#include "platform/Sound.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

struct SeenBox {
    QString title, text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
};

// Runs `answer` on the next message box, remembering what it showed.
int answered(std::function<int()> show, std::function<void(QMessageBox*)> answer, SeenBox& seen)
{
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.format = box->textFormat();
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        answer(box);
    });
    return show();
}

// A window that counts its paints and shows a picture behind its children.
class PaintedWindow : public QWidget {
public:
    explicit PaintedWindow(QPixmap picture = QPixmap()) : picture_(std::move(picture)) {}
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        paintWindowPicture(this, event, picture_);
    }

private:
    QPixmap picture_;
};

// A picture in which no two neighbouring pixels are alike.
QPixmap patterned(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x + y) * 5 % 256));
    }
    return QPixmap::fromImage(image);
}

} // namespace

class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void yesNoCancelBox_data()
    {
        QTest::addColumn<QString>("how");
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
            [] { return showMessageBox(nullptr, "Sair?", MessageButtons::YesNoCancel, MessageIcon::Question); },
            [how](QMessageBox* box) {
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
        QCOMPARE(seen.buttons.size(), 3);
        QCOMPARE(seen.defaultButton, QStringLiteral("&Yes"));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.title, QStringLiteral("Tabulix"));
    }

    void okBoxShowsTextAsTyped()
    {
        SeenBox seen;
        const QString text = QStringLiteral("<b>Ana</b> & 100%\nsegunda linha");
        const int result = answered([&] { return showMessageBox(nullptr, text); },
                                    [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, seen);
        QCOMPARE(result, 1);
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.buttons, QStringList{"OK"});
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QCOMPARE(seen.title, QStringLiteral("Tabulix"));
    }

    void criticalBoxWithItsOwnTitle()
    {
        SeenBox seen;
        answered([] { return showMessageBox(nullptr, "x", MessageButtons::Ok, MessageIcon::Critical, "Web Access"); },
                 [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); }, seen);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.title, QStringLiteral("Web Access"));
    }

    void soundsByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("known");
        QTest::newRow("Som1") << "Som1" << true;
        QTest::newRow("som2") << "som2" << true;
        QTest::newRow("SOM0") << "SOM0" << true;
        QTest::newRow("missing") << "Som9" << false;
        QTest::newRow("empty") << "" << false;
    }

    // A missing sound plays nothing and raises nothing; without a sound
    // device (as here) the call still returns at once.
    void soundsByName()
    {
        QFETCH(QString, name);
        QFETCH(bool, known);
        SoundPlayer player;
        QElapsedTimer clock;
        clock.start();
        const bool started = player.play(name);
        QVERIFY(clock.elapsed() < 1000);
        if (!known)
            QVERIFY(!started);
    }

    void dieStripCells_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("361 columns, the last one dropped") << 361;
        QTest::newRow("360 columns") << 360;
    }

    void dieStripCells()
    {
        QFETCH(int, width);
        QImage strip(width, 34, QImage::Format_RGB32);
        for (int cell = 0; cell < 10; ++cell)
            QPainter(&strip).fillRect(cell * 36, 0, 36, 34, QColor(cell * 20, 0, 0));
        const PictureClip clip(QPixmap::fromImage(strip), 1, 10);
        QCOMPARE(clip.cellCount(), 10);
        for (int cell = 0; cell < 10; ++cell) {
            const QImage image = clip.cell(cell).toImage();
            QCOMPARE(image.size(), QSize(36, 34));
            QCOMPARE(image.pixelColor(0, 0), QColor(cell * 20, 0, 0));
            QCOMPARE(image.pixelColor(35, 33), QColor(cell * 20, 0, 0));
        }
        QVERIFY(clip.cell(10).isNull());
        QVERIFY(clip.cell(-1).isNull());
        QVERIFY(PictureClip(QPixmap(), 1, 10).cell(3).isNull());
    }

    // Links open only web pages and mail: nothing that starts a program or
    // opens a file.
    void desktopOpenRefusesWhatIsNoAddress_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("empty") << "";
        QTest::newRow("a file") << "file:///etc/passwd";
        QTest::newRow("a bare path") << "/usr/bin/xterm";
        QTest::newRow("a script") << "javascript:alert(1)";
        QTest::newRow("not a URL") << "http://exa mple.com/";
    }

    void desktopOpenRefusesWhatIsNoAddress()
    {
        QFETCH(QString, target);
        QCOMPARE(openOnDesktop(target), DesktopOpenResult::NotAnAddress);
    }

    void keyCodes_data()
    {
        QTest::addColumn<int>("key");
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
        const QKeyEvent event(QEvent::KeyPress, key, Qt::ShiftModifier);
        QCOMPARE(Platform::keyCode(event), code);
    }

    // Work put off until a window is seen runs once, after its first paint,
    // and never again however often it paints.
    void workAfterTheFirstPaint()
    {
        PaintedWindow window;
        window.resize(120, 80);
        int runs = 0, paintsBefore = -1;
        Platform::afterFirstPaint(window, [&] {
            ++runs;
            paintsBefore = window.paints;
        });
        QTest::qWait(30);
        QCOMPARE(runs, 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs, 1);
        QVERIFY(paintsBefore >= 1);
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
        QTest::newRow("none") << QList<QRect>();
        QTest::newRow("one in the middle") << QList<QRect>{{40, 30, 50, 20}};
        QTest::newRow("touching the edges and each other")
            << QList<QRect>{{0, 0, 30, 12}, {30, 12, 25, 40}, {150, 90, 50, 30}, {5, 100, 90, 8}};
    }

    void windowPictureAroundOpaqueChildren()
    {
        QFETCH(QList<QRect>, children);
        const QPixmap picture = patterned({200, 120});
        PaintedWindow window(picture);
        window.setFixedSize(picture.size());
        for (const QRect& area : children) {
            auto* child = new QLabel(&window);
            child->setGeometry(area);
            child->setAutoFillBackground(true);
            QPalette palette = child->palette();
            palette.setColor(QPalette::Window, Qt::magenta);
            child->setPalette(palette);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = picture.toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const bool covered = std::any_of(children.begin(), children.end(),
                                                 [&](const QRect& area) { return area.contains(x, y); });
                const QRgb want = covered ? qRgb(255, 0, 255) : expected.pixel(x, y);
                if (shown.pixel(x, y) != want)
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            }
        }
    }

    void chanceStaysInItsRange()
    {
        ClockRandom random;
        double lowest = 1, highest = 0;
        for (int i = 0; i < 100000; ++i) {
            if (i % 1000 == 0)
                random.reseedFromClock();
            const double r = random.next();
            QVERIFY(r >= 0.0 && r < 1.0);
            lowest = std::min(lowest, r);
            highest = std::max(highest, r);
        }
        QVERIFY(lowest < 0.01);
        QVERIFY(highest > 0.99);
    }
};

QTEST_MAIN(PlatformTest)
#include "PlatformTest.moc"
