// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows as a screen reader meets them, through Qt's accessibility
// interface: every widget a player meets has a Portuguese name, and the
// names that follow the game (the swatches, the squares, the die, whose turn
// it is, the story of a square) are announced once each time they change.
#include "about/AboutWindow.h"
#include "assets/AssetCatalogue.h"
#include "board/BoardWindow.h"
#include "platform/AppInfo.h"
#include "platform/widgets/PictureBox.h"
#include "platform/widgets/PictureClip.h"
#include "rules/SquareEffects.h"
#include "spoken/Announcer.h"
#include "spoken/SpokenNames.h"
#include "start/StartWindow.h"

#include "MessageBoxes.h"
#include "RecordingBoard.h"
#include "Rosters.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>

// A screen reader switches Qt's accessibility on through the platform;
// without one the test does it the same way.
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

struct Announcement {
    const QObject* object;
    QString name;
};

// What a screen reader was told: the NameChanged events, each with the name
// the widget had when it was sent.
QList<Announcement> announcements;
// The notifications shown, as a reader reads them: the object, whose role
// and name it asks for when it gets to the event.
QList<QPointer<QObject>> notificationsShown;

void record(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::ObjectShow) {
        if (QAccessibleInterface* shown = event->accessibleInterface();
            shown && shown->role() == QAccessible::Notification)
            notificationsShown.append(event->object());
    }
    if (event->type() != QAccessible::NameChanged)
        return;
    QAccessibleInterface* widget = event->accessibleInterface();
    announcements.append({event->object(), widget ? widget->text(QAccessible::Name) : QString()});
}

QStringList announcedBy(const QObject* object)
{
    QStringList names;
    for (const Announcement& a : announcements) {
        if (a.object == object)
            names << a.name;
    }
    return names;
}

QString nameOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

QString descriptionOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

// Every widget that shows, down the accessible tree, with a role a screen
// reader speaks (plain panels are only painted bands) and no name.
QStringList unnamed(QAccessibleInterface* node)
{
    QStringList found;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child || child->state().invisible)
            continue;
        if (child->role() != QAccessible::Client && child->text(QAccessible::Name).trimmed().isEmpty())
            found << child->object()->objectName();
        found << unnamed(child);
    }
    return found;
}

using Window = std::function<std::unique_ptr<QWidget>()>;

} // namespace

Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(PiecePicture)

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QAccessible::installUpdateHandler(record);
        QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
    }

    void names_data()
    {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");

        static Roster roster;
        const Window start = [] { return std::make_unique<StartWindow>(roster, [] {}); };
        for (int k = 1; k <= 4; ++k) {
            QTest::addRow("name box %d", k) << start << QStringLiteral("nameBoxes(%1)").arg(k)
                                            << QStringLiteral("Nome do jogador %1").arg(k)
                                            << QStringLiteral("Para cima e para baixo trocam a cor");
        }
        // A new game: Blue, Yellow, Red, Green.
        QTest::newRow("row 1, blue") << start << "colourRows(1,4)"
                                     << "Azul, escolhida"
                                     << "Cor do jogador 1";
        QTest::newRow("row 1, red") << start << "colourRows(1,1)"
                                    << "Vermelho"
                                    << "Cor do jogador 1";
        QTest::newRow("row 2, yellow") << start << "colourRows(2,2)"
                                       << "Amarelo, escolhida"
                                       << "Cor do jogador 2";
        QTest::newRow("row 4, magenta") << start << "colourRows(4,5)"
                                        << "Magenta"
                                        << "Cor do jogador 4";
        QTest::newRow("start button") << start << "startButton"
                                      << "Iniciar"
                                      << "Começa o jogo com os jogadores que têm nome";
        QTest::newRow("start exit") << start << "exitPicture"
                                    << "Sair"
                                    << "Encerra o jogo";
        QTest::newRow("start link") << start << "makerLink" << QString::fromLatin1(AppInfo::makerWebAddress)
                                    << "Abre a página do autor no navegador";

        const Window board = [] {
            auto board = std::make_unique<BoardWindow>();
            board->prepare();
            return board;
        };
        QTest::newRow("board exit") << board << "exitButton"
                                    << "Sair"
                                    << "Encerra o jogo; tecla Esc";
        QTest::newRow("board about") << board << "aboutButton"
                                     << "Sobre"
                                     << "Mostra quem fez o jogo; tecla F1";
        QTest::newRow("turn indicator") << board << "turnIndicator"
                                        << "Vez" << QString();
        QTest::newRow("message panel") << board << "messagePanel"
                                       << "Mensagem"
                                       << "O que conta a casa em que a peça parou";
        QTest::newRow("die") << board << "die"
                             << "Dado"
                             << "\"Ctrl\" lança o dado";
        QTest::newRow("start square") << board << "squares(0)"
                                      << "Partida" << QString();
        QTest::newRow("the finish") << board << "finishCell"
                                    << "Chegada" << QString();
        // A square that tells a story describes it; a plain one has nothing
        // to tell.
        const auto firstSquare = [](bool withStory) {
            int square = 1;
            while (bool(effectOf(square)) != withStory)
                ++square;
            return square;
        };
        for (const bool withStory : {false, true}) {
            const int square = firstSquare(withStory);
            QTest::addRow("square %d", square)
                << board << QStringLiteral("squares(%1)").arg(square) << QStringLiteral("Casa %1").arg(square)
                << (withStory ? effectOf(square)->story : QString());
        }

        const Window about = [] { return std::make_unique<AboutWindow>(); };
        QTest::newRow("about picture") << about << "icon"
                                       << "Tabulix" << QString();
        QTest::newRow("about OK") << about << "okButton"
                                  << "OK" << QString();
    }

    void names()
    {
        QFETCH(Window, window);
        QFETCH(QString, widget);
        QFETCH(QString, name);
        QFETCH(QString, description);
        const std::unique_ptr<QWidget> shown = window();
        auto* found = shown->findChild<QWidget*>(widget);
        QVERIFY2(found, qPrintable(widget));
        QCOMPARE(nameOf(found), name);
        QCOMPARE(descriptionOf(found), description);
    }

    void everyWidgetShownHasAName_data()
    {
        QTest::addColumn<Window>("window");
        static Roster roster;
        QTest::newRow("start") << Window([] { return std::make_unique<StartWindow>(roster, [] {}); });
        QTest::newRow("board") << Window([] { return std::make_unique<BoardWindow>(); });
        QTest::newRow("about") << Window([] { return std::make_unique<AboutWindow>(); });
    }

    void everyWidgetShownHasAName()
    {
        QFETCH(Window, window);
        const std::unique_ptr<QWidget> shown = window();
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        QCOMPARE(unnamed(QAccessible::queryAccessibleInterface(shown.get())), QStringList());
    }

    // Row 1 takes Green from row 4, which gets row 1's Blue: the four
    // swatches that changed say so, once each, and no other.
    void swatchesFollowTheChoice()
    {
        Roster roster;
        StartWindow start(roster, [] {});
        start.show();
        QVERIFY(QTest::qWaitForWindowExposed(&start));
        announcements.clear();
        QTest::mouseClick(start.findChild<QWidget*>("colourRows(1,3)"), Qt::LeftButton);

        const auto swatch = [&](int row, int colour) {
            return start.findChild<QWidget*>(QStringLiteral("colourRows(%1,%2)").arg(row).arg(colour));
        };
        QCOMPARE(nameOf(swatch(1, 3)), QStringLiteral("Verde, escolhida"));
        QCOMPARE(nameOf(swatch(1, 4)), QStringLiteral("Azul"));
        QCOMPARE(nameOf(swatch(4, 4)), QStringLiteral("Azul, escolhida"));
        QCOMPARE(nameOf(swatch(4, 3)), QStringLiteral("Verde"));
        QCOMPARE(announcements.size(), 4);
        QCOMPARE(announcedBy(swatch(1, 3)), QStringList{"Verde, escolhida"});
        QCOMPARE(announcedBy(swatch(4, 3)), QStringList{"Verde"});
    }

    void squaresSayWhoStandsOnThem_data()
    {
        QTest::addColumn<int>("square");
        QTest::addColumn<PiecePicture>("picture");
        QTest::addColumn<QString>("name");
        QTest::newRow("one piece") << 12 << PiecePicture{PieceGroup::Single, ColourTable::Red}
                                   << "Casa 12: vermelho";
        QTest::newRow("two") << 12 << *pictureOfColourSet({true, false, false, true, false})
                             << "Casa 12: vermelho e azul";
        QTest::newRow("three") << 40 << *pictureOfColourSet({true, false, true, false, true})
                               << "Casa 40: vermelho, verde e magenta";
        QTest::newRow("four") << 81 << *pictureOfColourSet({false, true, true, true, true})
                              << "Casa 81: amarelo, verde, azul e magenta";
        QTest::newRow("the start square")
            << 0 << PiecePicture{PieceGroup::Single, ColourTable::Green} << "Partida: verde";
    }

    // A piece arrives, and leaves.
    void squaresSayWhoStandsOnThem()
    {
        QFETCH(int, square);
        QFETCH(PiecePicture, picture);
        QFETCH(QString, name);
        BoardWindow board;
        board.prepare();
        board.createPieceSetHolder();
        announcements.clear();
        auto* widget = board.findChild<QWidget*>(QStringLiteral("squares(%1)").arg(square));
        const QString empty = nameOf(widget);
        board.showSquarePicture(square, picture);
        QCOMPARE(nameOf(widget), name);
        board.clearSquarePicture(square);
        QCOMPARE(nameOf(widget), empty);
        QCOMPARE(announcedBy(widget), (QStringList{name, empty}));
    }

    // Named while the board was hidden, its widgets were met by a screen
    // reader as hidden, and would stay so: the shown board gives each of
    // them a new accessible object, and no object, theirs or another's,
    // answers to a number the reader knew from then.
    void theShownBoardIsMetAnew()
    {
        BoardWindow board;
        board.prepare();
        const QList<QWidget*> widgets = board.findChildren<QWidget*>();
        QSet<QAccessible::Id> hidden;
        for (QWidget* widget : widgets)
            hidden << QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget));
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        for (QWidget* widget : widgets)
            QVERIFY(!hidden.contains(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget))));
        for (QAccessible::Id number : hidden) {
            const QAccessibleInterface* object = QAccessible::accessibleInterface(number);
            QVERIFY2(!object, object ? object->object()->metaObject()->className() : "");
        }
    }

    void theFinishAndTheDie()
    {
        BoardWindow board;
        board.prepare();
        announcements.clear();
        board.showFinishPiece(ColourTable::Yellow);
        QCOMPARE(announcedBy(board.findChild<QWidget*>("finishCell")), QStringList{"Chegada: amarelo"});
        // The tumbling die is announced once, not at every tick.
        for (int cell : {0, 1, 2, 3, 0, 1, 9})
            board.showDieCell(cell);
        QCOMPARE(announcedBy(board.findChild<QWidget*>("die")), (QStringList{"Dado: rolando", "Dado: 6"}));
        board.showDieCell(4);
        QCOMPARE(nameOf(board.findChild<QWidget*>("die")), QStringLiteral("Dado: 1"));
    }

    // What the narration says of a roll is the face the die shows, for
    // every face: the die's chance is fixed so that it settles on `face`.
    void theSpokenFaceIsTheShownFace_data()
    {
        QTest::addColumn<int>("face");
        for (int face = 1; face <= 6; ++face)
            QTest::addRow("%d", face) << face;
    }

    void theSpokenFaceIsTheShownFace()
    {
        QFETCH(int, face);
        FixedRandom chance;
        chance.numbers.assign(64, (face - 1 + 0.5) / 6.0); // every draw: the countdown, the face
        BoardWindow board(nullptr, Pacing{1, 1}, &chance);
        board.prepare();
        writeRoster(board.roster(), {"Ana"}, {ColourTable::Red});
        const MessageBoxAnswerer boxes; // square 4's box
        board.showModally();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        auto* announcer = board.findChild<Spoken::Announcer*>();
        QVERIFY(announcer);
        const qsizetype saidBefore = announcer->recentSentences().size();
        QTest::keyClick(&board, Qt::Key_Control);
        QTRY_VERIFY_WITH_TIMEOUT(!board.dieTimerRunning() && board.game().state.rollEnabled, 5000);

        const PictureClip strip(Assets::dieStrip(), 1, 10);
        const auto* die = board.findChild<PictureBox*>("die");
        QCOMPARE(die->picture().toImage(), strip.cell(face + 3).toImage()); // faces 1..6 are cells 4..9
        QCOMPARE(int(board.game().state.player(1).square), face);
        const QStringList said = announcer->recentSentences().mid(saidBefore);
        QVERIFY2(!said.isEmpty() && said.first().startsWith(Spoken::rolled(QStringLiteral("Ana"), face)),
                 qPrintable(said.join(" | ")));
        QCOMPARE(nameOf(board.findChild<QWidget*>("die")), QStringLiteral("Dado: %1").arg(face));
    }

    // A game played through the window: whose turn it is and the story of
    // the square are announced with what the labels show, names exactly as
    // typed.
    void theTurnAndTheStoryAreAnnounced()
    {
        BoardWindow board(nullptr, Pacing{1, 1});
        board.prepare(); // as the program does while the start window is up
        const QStringList names{"<b>Ana</b>", "Bia"};
        writeRoster(board.roster(), names, {ColourTable::Red, ColourTable::Blue});
        QTimer boxCloser;
        connect(&boxCloser, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok)->click();
        });
        boxCloser.start(2);
        announcements.clear();
        board.showModally();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        auto* indicator = board.findChild<QLabel*>("turnIndicator");
        auto* panel = board.findChild<QLabel*>("messagePanel");
        QCOMPARE(
            announcedBy(indicator),
            QStringList{QStringLiteral("Vez de ") + board.roster()[board.game().state.currentPlayer].name});

        // Plays until a square has told its story and the turn has passed.
        const auto storyTold = [&] {
            return std::any_of(announcements.begin(), announcements.end(), [&](const Announcement& a) {
                return a.object == panel && a.name != QLatin1String("Mensagem");
            });
        };
        const auto enough = [&] { return storyTold() && announcedBy(indicator).size() >= 2; };
        for (int rolls = 0; rolls < 200 && !enough() && board.game().state.anyoneInGame(); ++rolls) {
            QTest::keyClick(&board, Qt::Key_Control);
            QTRY_VERIFY_WITH_TIMEOUT((!board.dieTimerRunning() && board.game().state.rollEnabled)
                                         || !board.game().state.anyoneInGame(),
                                     5000);
            QCOMPARE(nameOf(indicator), QStringLiteral("Vez de ") + indicator->text());
            QCOMPARE(nameOf(panel),
                     panel->text().isEmpty() ? QStringLiteral("Mensagem")
                                             : QStringLiteral("Mensagem: ") + panel->text());
        }
        QVERIFY(storyTold());
        QStringList turns = announcedBy(indicator);
        QVERIFY2(turns.size() >= 2, qPrintable(turns.join(", ")));
        for (const QString& turn : turns)
            QVERIFY2(turn == "Vez de <b>Ana</b>" || turn == "Vez de Bia", qPrintable(turn));
        for (int i = 1; i < turns.size(); ++i)
            QVERIFY2(turns[i] != turns[i - 1], "the same turn announced twice in a row");
        // Every story the panel told is one of the squares' own.
        for (const QString& told : announcedBy(panel)) {
            if (told == QLatin1String("Mensagem"))
                continue;
            bool known = false;
            for (int square = 0; square < 82 && !known; ++square) {
                const auto effect = effectOf(square);
                known = effect && told == QStringLiteral("Mensagem: ") + effect->story;
            }
            QVERIFY2(known, qPrintable(told));
        }
    }

    // Each sentence is a notification of its own that a reader hears of as
    // it shows and that keeps its sentence, however late the reader reads
    // it; only the oldest go, many turns later.
    void eachSentenceShowsAsANotification()
    {
        QWidget window;
        window.show();
        auto* announcer = new Spoken::Announcer(&window);
        notificationsShown.clear();
        QStringList said;
        for (int n = 1; n <= 40; ++n) {
            said << QStringLiteral("Ana tirou %1").arg(n % 6 + 1);
            announcer->say(said.last());
        }
        QCOMPARE(notificationsShown.size(), said.size());
        QStringList read;
        for (const QPointer<QObject>& shown : notificationsShown) {
            if (shown)
                read << QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Name);
        }
        QCOMPARE(read, said.mid(said.size() - read.size()));
        QVERIFY(read.size() >= 16);
        QCOMPARE(announcer->recentSentences(), read);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
