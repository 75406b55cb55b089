// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game as a blind player meets it: the real program on a real X display,
// with Orca listening over the accessibility bus, played by keys alone from
// the start window to the last piece home. After every roll Orca must have
// said, in this order and once each, the face, the move (with the square's
// story before its result box), and who plays next; what it said is checked
// against the rules of the board: the squares the pieces reach, their
// stories and verdicts. Twice in the game, Orca's flat review reads the
// whole board, line by line, and what it reads must be the board as it
// stands: every piece on its square, the die's face, whose turn it is and
// the story in the message panel.
#include "rules/SquareEffects.h"

#include "ChildProcesses.h"
#include "ScreenReader.h"
#include "XSession.h"

#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <array>
#include <optional>

namespace {

QString gameExecutable()
{
    // The measurement of another build of the game runs the same test on it.
    const QString other = qEnvironmentVariable("TABULIX_GAME_UNDER_TEST");
    return other.isEmpty() ? QStringLiteral(TABULIX_EXECUTABLE) : other;
}

constexpr int patience = 30000; // a loaded machine is slow to speak

// Orca names the role before a notification and ends a sentence with a full
// stop; the story's line breaks become blanks.
QString plain(QString said)
{
    said = said.simplified();
    if (said.startsWith(QLatin1String("notification ")))
        said.remove(0, 13);
    if (said.endsWith(QLatin1Char('.')))
        said.chop(1);
    return said;
}

// What Orca has said, read in order, with the keys that move the game on.
class Listener {
public:
    Listener(const ScreenReader& reader, const XSession& session) : reader_(reader), session_(session) { }

    // The next thing said that matches; null after a long silence.
    std::optional<QString> next(const QRegularExpression& pattern)
    {
        const int at = reader_.waitUntilSaid(
            [&](const QString& said) { return pattern.match(plain(said)).hasMatch(); }, heard_, patience);
        if (at < 0)
            return std::nullopt;
        heard_ = at + 1;
        return plain(reader_.spoken().at(at));
    }
    // The next thing said, but for the board's caption, which Orca says
    // each time the board has the focus back from a message box.
    std::optional<QString> nextUtterance()
    {
        return next(QRegularExpression(QStringLiteral("^(?!Tabulix www\\.)")));
    }
    void key(const QString& name) const { session_.xdotool({"key", name}); }
    void type(const QString& text) const { session_.xdotool({"type", "--delay", "40", text}); }

private:
    const ScreenReader& reader_;
    const XSession& session_;
    int heard_ = 0;
};

// What Orca said in each roll, as the player heard it: every utterance from
// the key that rolled to the next roll's key (or the next review), the
// reader's own words (roles, the board's caption) included.
struct RollSpeech {
    QStringList said;
    bool toldStory = false;
};

int wordsOf(const QStringList& utterances)
{
    int words = 0;
    for (const QString& said : utterances)
        words += int(said.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
    return words;
}

// The sentences of a roll heard more than once.
QStringList repeated(const QStringList& utterances)
{
    QStringList seen, twice;
    for (const QString& said : utterances) {
        const QString sentence = plain(said);
        if (seen.contains(sentence) && !twice.contains(sentence))
            twice << sentence;
        seen << sentence;
    }
    return twice;
}

// How often each part of a turn was heard, over the whole game.
struct Tally {
    int rolls = 0, faces = 0, moves = 0, stories = 0, storySquares = 0, turns = 0, reviews = 0;
};

// The board as Orca's flat review reads it, a line at a time from the top,
// with Orca's own keys of its desktop layout: Orca (Insert) with keypad 7
// goes to the top line, keypad 9 to the next line, keypad minus leaves the
// review, which Orca keeps as it was when it began. The start square is on
// the board's bottom line.
std::optional<QStringList> reviewBoard(Listener& orca)
{
    QStringList lines;
    orca.key("Insert+KP_Home");
    for (;;) {
        const std::optional<QString> line = orca.nextUtterance();
        if (!line || lines.size() > 40)
            return std::nullopt;
        lines << *line;
        if (line->contains(QLatin1String("Partida")))
            break;
        orca.key("KP_Page_Up");
    }
    orca.key("KP_Subtract");
    if (!orca.next(QRegularExpression("^Leaving flat review$")))
        return std::nullopt;
    return lines;
}

// The board as the game stands, as the test follows it.
struct Board {
    QMap<QString, int> squares; // each player's square; past the last once home
    QStringList finished;
    int face = 0;
    QString turn;
    QString story; // in the message panel: the last story of the roll
};

constexpr int lastSquare = 81;
// The two players and the colours they chose, in the game's order of colours.
const QList<std::pair<QString, QString>> players{{"Bia", "verde"}, {"Ana", "magenta"}};

QString squareName(int square)
{
    return square == 0 ? QStringLiteral("Partida") : QStringLiteral("Casa %1").arg(square);
}

// Every square that has pieces, with the pieces as the review names them:
// "Casa 12" -> "verde e magenta"; the finish cell shows the first home.
QMap<QString, QString> piecesOf(const Board& board)
{
    QMap<QString, QStringList> colours;
    for (const auto& [player, colour] : players) {
        if (board.squares.value(player) <= lastSquare)
            colours[squareName(board.squares.value(player))] << colour;
        if (!board.finished.isEmpty() && board.finished.first() == player)
            colours[QStringLiteral("Chegada")] << colour;
    }
    QMap<QString, QString> pieces;
    for (auto square = colours.cbegin(); square != colours.cend(); ++square)
        pieces[square.key()] = square.value().join(QLatin1String(" e "));
    return pieces;
}

QMap<QString, QString> piecesRead(const QString& review)
{
    static const QRegularExpression square(R"(\b(Partida|Chegada|Casa \d+): ([a-z]+(?:(?:, | e )[a-z]+)*))");
    QMap<QString, QString> pieces;
    for (const QRegularExpressionMatch& read : square.globalMatch(review))
        pieces[read.captured(1)] = read.captured(2);
    return pieces;
}

// What the review read against the board: every piece on its square and
// none elsewhere, the die, whose turn it is, the message panel.
void compareReview(const QStringList& lines, const Board& board)
{
    const QString review = lines.join(QLatin1Char(' '));
    const QByteArray said = review.toUtf8();
    QCOMPARE(piecesRead(review), piecesOf(board));
    QVERIFY2(review.contains(QStringLiteral("Dado: %1").arg(board.face)), said.constData());
    QVERIFY2(review.contains("Vez de " + board.turn), said.constData());
    // The panel has a line of its own.
    const QString panel =
        board.story.isEmpty() ? QStringLiteral("Mensagem") : plain("Mensagem: " + board.story);
    QVERIFY2(lines.contains(panel), said.constData());
}

// The game on the reader's desktop; a crashed test takes it along.
void startGame(QProcess& game, const ScreenReader& reader)
{
    game.setProcessEnvironment(reader.env());
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    endWithThisProcess(game);
    game.start(gameExecutable(), {});
}

} // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT

private slots:
    void aWholeGameByKeys()
    {
        XSession session;
        QVERIFY2(session.ready(), qPrintable(session.log()));
        ScreenReader reader(session);
        QVERIFY2(reader.ready(), qPrintable(reader.log()));

        QProcess game;
        startGame(game, reader);
        QVERIFY(game.waitForStarted());
        Listener orca(reader, session);

        QVERIFY2(orca.next(QRegularExpression("^Nome do jogador 1")),
                 qPrintable(reader.spoken().join(" / ")));
        // Names and colours: Ana takes the free magenta, Bia green, which
        // player 4 had, and player 4 her yellow.
        orca.type("Ana");
        orca.key("Down");
        QVERIFY(orca.next(QRegularExpression("^Magenta$")));
        orca.key("Return");
        QVERIFY(orca.next(QRegularExpression("^Nome do jogador 2, amarelo$")));
        orca.type("Bia");
        orca.key("Down");
        QVERIFY(orca.next(QRegularExpression("^Verde, trocada com o jogador 4$")));
        orca.key("Tab");
        QVERIFY(orca.next(QRegularExpression("^Nome do jogador 3, vermelho$")));
        orca.key("Tab");
        QVERIFY(orca.next(QRegularExpression("^Nome do jogador 4, amarelo$")));
        orca.key("Tab");
        QVERIFY(orca.next(QRegularExpression("^Iniciar push button")));
        orca.key("space");

        const QRegularExpression firstTurn("^O jogo começa: vez de (\\w+)$");
        const std::optional<QString> opening = orca.next(firstTurn);
        QVERIFY2(opening, "the first turn was never said");
        QString turn = firstTurn.match(*opening).captured(1);

        // The exit question, answered No: the game goes on.
        orca.key("Escape");
        QVERIFY(orca.next(QRegularExpression("^alert Tabulix$")));
        QVERIFY(orca.next(QRegularExpression("^O jogo ainda está correndo")));
        QVERIFY(orca.next(QRegularExpression("^Sim push button$")));
        orca.key("Tab");
        QVERIFY(orca.next(QRegularExpression("^Não push button$")));
        orca.key("space");
        const QRegularExpression boardAgain("^Tabulix www\\.");
        QVERIFY(orca.next(boardAgain));
        // The about window reads itself out; Tab reaches a link; Esc closes it.
        orca.key("F1");
        QVERIFY(orca.next(QRegularExpression("Software criado e escrito por: .*Edição 2003")));
        orca.key("Tab");
        QVERIFY(orca.next(QRegularExpression("@")));
        orca.key("Escape");
        QVERIFY(orca.next(boardAgain));

        QMap<QString, int> square{{"Ana", 0}, {"Bia", 0}};
        QStringList finished;
        Tally tally;
        // Whether the board was read back with an empty message panel, and
        // with a story in it.
        std::array<bool, 2> reviewed{};
        const QRegularExpression rolled(R"(^(\w+) tirou ([1-6])$)");
        const QRegularExpression moved(R"(^(\w+) (foi|voltou) para a (casa (\d+)|partida)(: (.*))?$)");
        // The roll still being heard: it ends as the next begins.
        QList<RollSpeech> rolls;
        int rollFrom = -1;
        bool storyTold = false;
        const auto endRoll = [&] {
            if (rollFrom >= 0)
                rolls << RollSpeech{reader.spoken().mid(rollFrom), storyTold};
            rollFrom = -1;
        };
        const QRegularExpression turnSaid(
            R"(^(Vez de (\w+)|(\w+) joga de novo|(\w+) perde a vez|Fim do jogo)$)");

        while (finished.size() < 2) {
            QVERIFY2(tally.rolls < 400, "the game never ends");
            endRoll();
            rollFrom = int(reader.spoken().size());
            storyTold = false;
            orca.key("ctrl");
            ++tally.rolls;
            const std::optional<QString> face = orca.nextUtterance();
            QVERIFY2(face,
                     qPrintable(QStringLiteral("nothing said after roll %1: %2")
                                    .arg(tally.rolls)
                                    .arg(reader.spoken().mid(reader.spoken().size() - 8).join(" / "))));
            const QRegularExpressionMatch roll = rolled.match(*face);
            QVERIFY2(
                roll.hasMatch(),
                qPrintable(QStringLiteral("roll %1: \"%2\" before the face").arg(tally.rolls).arg(*face)));
            QCOMPARE(roll.captured(1), turn);
            ++tally.faces;
            const int faceUp = roll.captured(2).toInt();
            int amount = faceUp;
            QString story; // the last one told in this roll stays in the panel

            // The walks of this roll, each said once, until the turn is told.
            for (;;) {
                const std::optional<QString> said = orca.nextUtterance();
                QVERIFY2(said, qPrintable(QStringLiteral("silence in roll %1").arg(tally.rolls)));
                if (const QRegularExpressionMatch walk = moved.match(*said); walk.hasMatch()) {
                    QCOMPARE(walk.captured(1), turn);
                    const int reached = walk.captured(4).isEmpty() ? 0 : walk.captured(4).toInt();
                    QVERIFY2(
                        reached == square[turn] + amount,
                        qPrintable(QStringLiteral("%1 reached %2 from %3 with %4; Orca said: %5")
                                       .arg(turn)
                                       .arg(reached)
                                       .arg(square[turn])
                                       .arg(amount)
                                       .arg(reader.spoken().mid(reader.spoken().size() - 12).join(" / "))));
                    square[turn] = reached;
                    ++tally.moves;
                    const std::optional<SquareEffect> effect = effectOf(reached);
                    QCOMPARE(walk.captured(6), effect ? plain(effect->story) : QString());
                    if (!effect)
                        continue;
                    story = effect->story;
                    ++tally.storySquares;
                    storyTold = true;
                    ++tally.stories;
                    if (effect->kind == SquareEffect::Move)
                        amount = effect->amount;
                    if (effect->verdict.isEmpty())
                        continue;
                    QVERIFY(orca.next(QRegularExpression("^alert Tabulix$")));
                    const std::optional<QString> verdict = orca.nextUtterance();
                    QVERIFY(verdict);
                    QCOMPARE(*verdict, plain(effect->verdict));
                    QVERIFY(orca.next(QRegularExpression("^OK push button$")));
                    orca.key("Return");
                } else if (*said == turn + " chegou ao fim") {
                    QVERIFY(square[turn] + amount > lastSquare);
                    if (finished.isEmpty()) {
                        QVERIFY(orca.next(QRegularExpression("^alert Tabulix$")));
                        const std::optional<QString> winner = orca.nextUtterance();
                        QVERIFY(winner);
                        QVERIFY2(winner->startsWith("O vencedor é: " + turn), qPrintable(*winner));
                        QVERIFY(orca.next(QRegularExpression("^OK push button$")));
                        orca.key("Return");
                    }
                    finished << turn;
                    square[turn] = lastSquare + 1;
                } else if (const QRegularExpressionMatch told = turnSaid.match(*said); told.hasMatch()) {
                    if (told.captured(4).isEmpty()) {
                        ++tally.turns;
                        if (!told.captured(2).isEmpty())
                            turn = told.captured(2);
                        break;
                    }
                }
            }
            // The whole board read back, the first time the panel is empty
            // at the end of a roll and the first time it tells a story.
            if (bool& panelSeen = reviewed.at(story.isEmpty() ? 0 : 1); finished.size() < 2 && !panelSeen) {
                endRoll();
                const std::optional<QStringList> review = reviewBoard(orca);
                QVERIFY2(review,
                         qPrintable("the review read: "
                                    + reader.spoken().mid(reader.spoken().size() - 4).join(" / ")));
                compareReview(*review, Board{square, finished, faceUp, turn, story});
                if (QTest::currentTestFailed())
                    return;
                ++tally.reviews;
                panelSeen = true;
            }
        }
        endRoll();
        std::vector<int> storyWords;
        QStringList saidTwice;
        for (const RollSpeech& roll : rolls) {
            if (roll.toldStory)
                storyWords.push_back(wordsOf(roll.said));
            if (!repeated(roll.said).isEmpty())
                saidTwice << roll.said.join(" / ");
        }
        QVERIFY(!storyWords.empty());
        std::sort(storyWords.begin(), storyWords.end());
        qInfo("words in a roll that tells a story: median %d, fewest %d, most %d, over %d rolls; "
              "%d rolls said something twice",
              storyWords.at(storyWords.size() / 2), storyWords.front(), storyWords.back(),
              int(storyWords.size()), int(saidTwice.size()));
        QVERIFY2(saidTwice.isEmpty(), qPrintable("said twice in a roll: " + saidTwice.join("\n")));
        qInfo("%d rolls: faces heard %d, moves %d, stories %d of %d, turns %d, board reviews %d", tally.rolls,
              tally.faces, tally.moves, tally.stories, tally.storySquares, tally.turns, tally.reviews);
        QCOMPARE(tally.turns, tally.rolls);
        // Nearly half the squares tell a story, and the rest none: a game
        // without both at the end of some roll is not to be met.
        QCOMPARE(tally.reviews, 2);
        game.kill();
        game.waitForFinished();
    }

    // A reader switched on while the game runs finds it: Tab in the start
    // window is heard, tried once a second until it is.
    void aReaderStartedLater()
    {
        XSession session;
        QVERIFY2(session.ready(), qPrintable(session.log()));
        ScreenReader reader(session, ScreenReader::Start::ReaderLater);
        QVERIFY2(reader.ready(), qPrintable(reader.log()));
        QProcess game;
        startGame(game, reader);
        QVERIFY(game.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(session.visibleWindowsOf("^Tabulix$") > 0, patience);
        QTest::qWait(1000); // the start window painted, with nobody listening
        QVERIFY2(reader.startReader(), qPrintable(reader.log()));

        Listener orca(reader, session);
        int tries = 0;
        bool heard = false;
        const QRegularExpression box("^Nome do jogador [1-4], ");
        while (!heard && ++tries <= 10) {
            QTest::qWait(1000);
            session.xdotool({"key", "Tab"});
            heard = reader.waitUntilSaid(
                        [&](const QString& said) { return box.match(plain(said)).hasMatch(); }, 0, 1000)
                >= 0;
        }
        QVERIFY2(heard, qPrintable(reader.spoken().join(" / ")));
        qInfo("the game was heard at the Tab %d seconds after the reader came on", tries);
        game.kill();
        game.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(ScreenReaderTest)
#include "ScreenReaderTest.moc"
