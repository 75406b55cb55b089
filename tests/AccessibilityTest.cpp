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
#include "board/TurnNarration.h"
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
#include <QRegularExpression>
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
        // A new game: Blue, Yellow, Red, Green.
        const QStringList newGameColours{"azul", "amarelo", "vermelho", "verde"};
        for (int k = 1; k <= 4; ++k) {
            QTest::addRow("name box %d", k)
                << start << QStringLiteral("nameBoxes(%1)").arg(k)
                << QStringLiteral("Nome do jogador %1, ").arg(k) + newGameColours[k - 1]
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
        const QString linkHint = QStringLiteral("Espaço abre o link");
        QTest::newRow("about e-mail")
            << about << "links(1)" << QString::fromLatin1(AppInfo::makerEmail) << linkHint;
        QTest::newRow("about second page")
            << about << "links(2)" << QString::fromLatin1(AppInfo::makerSecondWebAddress) << linkHint;
        QTest::newRow("about page") << about << "links(0)" << QString::fromLatin1(AppInfo::makerWebAddress)
                                    << linkHint;
    }

    // The about window's links are links to a reader; its texts are
    // paragraphs, which a reader leaves to the window to read out.
    void aboutLinksAreLinks()
    {
        AboutWindow about;
        for (int k = 0; k < 3; ++k) {
            auto* link = about.findChild<QWidget*>(QStringLiteral("links(%1)").arg(k));
            QVERIFY(link);
            QCOMPARE(QAccessible::queryAccessibleInterface(link)->role(), QAccessible::Link);
        }
        const auto texts = about.findChildren<QLabel*>(QRegularExpression(R"(^(texts\(\d\)|title)$)"));
        QCOMPARE(texts.size(), 9);
        for (QLabel* text : texts)
            QCOMPARE(QAccessible::queryAccessibleInterface(text)->role(), QAccessible::Paragraph);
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
    // swatches that changed say so, once each, and the two name boxes take
    // their new colours; nothing else.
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
        QCOMPARE(announcements.size(), 6);
        QCOMPARE(announcedBy(swatch(1, 3)), QStringList{"Verde, escolhida"});
        QCOMPARE(announcedBy(swatch(4, 3)), QStringList{"Verde"});
        QCOMPARE(announcedBy(start.findChild<QWidget*>("nameBoxes(1)")),
                 QStringList{"Nome do jogador 1, verde"});
        QCOMPARE(announcedBy(start.findChild<QWidget*>("nameBoxes(4)")),
                 QStringList{"Nome do jogador 4, azul"});
    }

    void squaresSayWhoStandsOnThem_data()
    {
        QTest::addColumn<int>("square");
        QTest::addColumn<PiecePicture>("picture");
        QTest::addColumn<QString>("name");
        QTest::newRow("one piece") << 12 << PiecePicture{PieceGroup::Single, ColourTable::Red}
                                   << "Casa 12: Ana, vermelho";
        QTest::newRow("two") << 12 << *pictureOfColourSet({true, false, false, true, false})
                             << "Casa 12: Ana, vermelho, e Caio, azul";
        QTest::newRow("three") << 40 << *pictureOfColourSet({true, false, true, false, true})
                               << "Casa 40: Ana, vermelho, <i>Bia</i>, verde, e Dani, magenta";
        // Yellow is nobody's in this game.
        QTest::newRow("four") << 81 << *pictureOfColourSet({false, true, true, true, true})
                              << "Casa 81: amarelo, <i>Bia</i>, verde, Caio, azul, e Dani, magenta";
        QTest::newRow("the start square")
            << 0 << PiecePicture{PieceGroup::Single, ColourTable::Green} << "Partida: <i>Bia</i>, verde";
    }

    // A piece arrives, and leaves; the pieces are named by who plays them,
    // names as typed.
    void squaresSayWhoStandsOnThem()
    {
        QFETCH(int, square);
        QFETCH(PiecePicture, picture);
        QFETCH(QString, name);
        BoardWindow board;
        board.prepare();
        writeRoster(board.roster(), {"Ana", "<i>Bia</i>", "Caio", "Dani"},
                    {ColourTable::Red, ColourTable::Green, ColourTable::Blue, ColourTable::Magenta});
        board.show();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        board.createPieceSetHolder();
        announcements.clear();
        auto* widget = board.findChild<QWidget*>(QStringLiteral("squares(%1)").arg(square));
        const QString empty = Spoken::square(square);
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
        // A square with a verdict has its box say the roll first.
        const QStringList said = announcer->recentSentences().mid(saidBefore);
        const QString first = !boxes.seen.isEmpty() ? boxes.seen.first().spokenName
                                                    : (said.isEmpty() ? QString() : said.first());
        QVERIFY2(first.startsWith(Spoken::rolled(QStringLiteral("Ana"), face) + QStringLiteral(": casa ")
                                  + QString::number(face)),
                 qPrintable(first + " | " + said.join(" | ")));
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

    // A turn told from what the board shows, by a small script: "start"
    // begins the game with player 1, "roll n f" has player n roll face f,
    // "at s" puts the roller's piece on square s, "story s" shows square
    // s's story, "box" shows a message box (heard as "box: " and its name),
    // "home" takes the roller's piece home, "turn n" hands the turn to
    // player n, "standings" is F2.
    void aRollIsToldInOneAnnouncement_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("heard");
        const QString ana = QStringLiteral("<b>Ana</b>");
        QTest::newRow("a plain square")
            << QStringList{"start", "roll 1 3", "at 3", "turn 2"}
            << QStringList{"O jogo começa: vez de " + ana + ".", ana + " tirou 3: casa 3. Vez de Bia."};
        // The box is heard with the face and the square as its name, and
        // tells the verdict: the story is not said on top.
        QTest::newRow("a verdict") << QStringList{"start", "roll 1 1", "at 58", "story 58", "box", "turn 1"}
                                   << QStringList{"O jogo começa: vez de " + ana + ".",
                                                  "box: " + ana + " tirou 1: casa 58.",
                                                  ana + " joga de novo."};
        QTest::newRow("walk again") << QStringList{"start",    "roll 1 3", "at 17",
                                                   "story 17", "at 20",    "turn 2"}
                                    << QStringList{"O jogo começa: vez de " + ana + ".",
                                                   ana + " tirou 3: casa 17. " + effectOf(17)->story
                                                       + " Casa 20. Vez de Bia."};
        QTest::newRow("sent back, and a turn missed")
            << QStringList{"start", "roll 1 2", "at 60", "story 60", "box", "at 55", "turn 3"}
            << QStringList{"O jogo começa: vez de " + ana + ".", "box: " + ana + " tirou 2: casa 60.",
                           "Casa 55. Bia perde a vez. Vez de Caio."};
        QTest::newRow("the winner, then the last one home")
            << QStringList{"start", "roll 1 3", "home", "box",    "turn 2",   "roll 2 6",
                           "at 6",  "story 6",  "box",  "turn 3", "standings"}
            << QStringList{"O jogo começa: vez de " + ana + ".",
                           "box: " + ana + " tirou 3: chegou ao fim.",
                           "Vez de Bia.",
                           "box: Bia tirou 6: casa 6.",
                           "Vez de Caio.",
                           "standings: " + ana
                               + ", vermelho: chegou em primeiro. Bia, verde: casa 6. Caio, "
                                 "azul: partida. Vez de Caio."};
        QTest::newRow("the end") << QStringList{"start",    "roll 1 3", "home",     "box",
                                                "turn 2",   "roll 2 5", "home",     "turn 3",
                                                "roll 3 4", "home",     "standings"}
                                 << QStringList{
                                        "O jogo começa: vez de " + ana + ".",
                                        "box: " + ana + " tirou 3: chegou ao fim.",
                                        "Vez de Bia.",
                                        "Bia tirou 5: chegou ao fim. Vez de Caio.",
                                        "Caio tirou 4: chegou ao fim. Fim do jogo.",
                                        "standings: " + ana
                                            + ", vermelho: chegou em primeiro. Bia, verde: chegou em "
                                              "segundo. Caio, azul: chegou em terceiro. Fim do jogo."};
    }

    void aRollIsToldInOneAnnouncement()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, heard);
        RecordingBoard view;
        FixedRandom chance;
        Game game(view, chance);
        writeRoster(game.roster, {"<b>Ana</b>", "Bia", "Caio"},
                    {ColourTable::Red, ColourTable::Green, ColourTable::Blue});
        for (int n = 1; n <= 3; ++n)
            game.state.player(n).colour = quint8(ColourTable::colourOfTint(game.roster[n].tint));
        QStringList said;
        TurnNarration narration(game, [&](const QString& announcement) { said << announcement; });
        for (const QString& line : script) {
            const QStringList step = line.split(QLatin1Char(' '));
            const int value = step.size() > 1 ? step.at(1).toInt() : 0;
            if (step[0] == "start") {
                game.state.currentPlayer = 1;
                narration.turnShown();
            } else if (step[0] == "roll") {
                game.state.currentPlayer = quint8(value);
                narration.faceSettled(step.at(2).toInt());
            } else if (step[0] == "at") {
                game.state.current().square = quint8(value);
            } else if (step[0] == "story") {
                narration.storyShown(effectOf(value)->story);
            } else if (step[0] == "box") {
                said << "box: " + narration.messageShown();
            } else if (step[0] == "home") {
                game.state.current().square = quint8(game.state.lastSquare + 1);
                narration.finishShown();
                game.state.current().colour = 0;
            } else if (step[0] == "turn") {
                game.state.currentPlayer = quint8(value);
                narration.turnShown();
            } else if (step[0] == "standings") {
                said << "standings: " + narration.standings();
            }
        }
        QCOMPARE(said, heard);
    }

    // The board is named shortly, with its keys until the first roll; F2
    // tells where everyone stands and changes nothing in the game.
    void theBoardSaysItsKeysAndTheStandings()
    {
        // Ana begins, and rolls a 2: a square without a box.
        FixedRandom chance;
        chance.numbers = {0.0, 0.0, 0.25};
        BoardWindow board(nullptr, Pacing{1, 1}, &chance);
        board.prepare();
        writeRoster(board.roster(), {"Ana", "Bia"}, {ColourTable::Red, ColourTable::Blue});
        board.showModally();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        QCOMPARE(nameOf(&board), QStringLiteral("Tabulix"));
        QVERIFY2(descriptionOf(&board).contains(QLatin1String("F2")), qPrintable(descriptionOf(&board)));
        auto* announcer = board.findChild<Spoken::Announcer*>();
        QVERIFY(announcer);
        const GameState before = board.game().state;
        QTest::keyClick(&board, Qt::Key_F2);
        QCOMPARE(announcer->recentSentences().last(),
                 QStringLiteral("Ana, vermelho: partida. Bia, azul: partida. Vez de Ana."));
        QCOMPARE(board.game().state.players, before.players);
        QCOMPARE(board.game().state.currentPlayer, before.currentPlayer);
        QTest::keyClick(&board, Qt::Key_Control);
        QTRY_VERIFY(!board.dieTimerRunning() && board.game().state.rollEnabled);
        QCOMPARE(board.game().state.player(1).square, 2);
        QCOMPARE(descriptionOf(&board), QString());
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
