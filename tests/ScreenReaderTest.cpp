// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game as a blind player meets it: the real program on a real X display,
// with Orca listening over the accessibility bus, played by keys alone from
// the start window to the last piece home. Each roll must be told once, in
// order: the face and where the piece went, a story that has it walk on, the
// box of a verdict named with the roll so far, who misses a turn and who
// plays next; what Orca said is checked against the rules of the board: the
// squares the pieces reach, their stories and verdicts. Every roll's words
// are counted, and none may say a sentence twice. Twice in the game, Orca's
// flat review reads the whole board, line by line, and what it reads must be
// the board as it stands: every piece on its square by player and colour,
// the die's face, whose turn it is and the story in the message panel; F2
// then says where everyone stands.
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
#include <tuple>

namespace {

QString gameExecutable()
{
    // The measurement of another build of the game runs the same test on it.
    const QString other = qEnvironmentVariable("TABULIX_GAME_UNDER_TEST");
    return other.isEmpty() ? QStringLiteral(TABULIX_EXECUTABLE) : other;
}

constexpr int patience = 30000; // a loaded machine is slow to speak

// Orca names the role before a notification (Orca 48 as an utterance of its
// own) and ends a sentence with a full stop; the story's line breaks become
// blanks. A button is a "push button" to Orca 43, a "button" to Orca 48.
QString plain(QString said)
{
    said = said.simplified();
    if (said.startsWith(QLatin1String("notification ")))
        said.remove(0, 13);
    if (said.endsWith(QLatin1Char('.')))
        said.chop(1);
    return said;
}

// One announcement of the game, or the name of a box that shows, as Orca
// said it, read from the front a sentence at a time.
class Announcement {
public:
    Announcement(QString text, bool box) : rest_(std::move(text)), box_(box) { }

    bool isBox() const { return box_; }
    bool done() const { return rest_.isEmpty(); }
    const QString& rest() const { return rest_; }

    // What `pattern` matches at the front, taken with the stop after it.
    std::optional<QRegularExpressionMatch> take(const QRegularExpression& pattern)
    {
        QRegularExpressionMatch match = pattern.match(rest_, 0, QRegularExpression::NormalMatch,
                                                      QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            return std::nullopt;
        drop(match.capturedLength());
        return match;
    }
    bool takeText(const QString& text)
    {
        if (!rest_.startsWith(text))
            return false;
        drop(text.size());
        return true;
    }

private:
    void drop(qsizetype length)
    {
        rest_.remove(0, length);
        if (rest_.startsWith(QLatin1Char('.')))
            rest_.remove(0, 1);
        rest_ = rest_.trimmed();
    }

    QString rest_;
    bool box_;
};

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
    // The next thing said, but for the board's name and, until the first
    // roll, its keys, which Orca says each time the board has the focus
    // back from a box or the about window, and for Orca 48's word before a
    // notification.
    std::optional<QString> nextUtterance()
    {
        return next(QRegularExpression(QStringLiteral("^(?!Tabulix$|notification$|Ctrl lança o dado; F2 )")));
    }
    // The next announcement, or the name of a box as it shows.
    std::optional<Announcement> nextAnnouncement()
    {
        std::optional<QString> said = nextUtterance();
        if (!said)
            return std::nullopt;
        const bool box = said->startsWith(QLatin1String("alert "));
        return Announcement(box ? said->mid(6) : *said, box);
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

// The sentences of a roll heard more than once. The board's name and the
// OK button are Orca's own, said as each box shows and closes.
QStringList repeated(const QStringList& utterances)
{
    static const QRegularExpression readersOwn(QStringLiteral("^(Tabulix|OK (push )?button)$"));
    QStringList seen, twice;
    for (const QString& said : utterances) {
        const QString sentence = plain(said);
        if (readersOwn.match(sentence).hasMatch())
            continue;
        if (seen.contains(sentence) && !twice.contains(sentence))
            twice << sentence;
        seen << sentence;
    }
    return twice;
}

// How often each part of a turn was heard, over the whole game.
struct Tally {
    int rolls = 0, faces = 0, moves = 0, stories = 0, verdicts = 0, storySquares = 0, turns = 0, reviews = 0;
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

// Every square that has pieces, with the pieces as the review names them,
// by player and colour: "Casa 12" -> "Bia, verde, e Ana, magenta"; the
// finish cell shows the first home.
QMap<QString, QString> piecesOf(const Board& board)
{
    QMap<QString, QStringList> named;
    for (const auto& [player, colour] : players) {
        const QString piece = player + ", " + colour;
        if (board.squares.value(player) <= lastSquare)
            named[squareName(board.squares.value(player))] << piece;
        if (!board.finished.isEmpty() && board.finished.first() == player)
            named[QStringLiteral("Chegada")] << piece;
    }
    QMap<QString, QString> pieces;
    for (auto square = named.cbegin(); square != named.cend(); ++square)
        pieces[square.key()] = square.value().join(QLatin1String(", e "));
    return pieces;
}

QMap<QString, QString> piecesRead(const QString& review)
{
    static const QRegularExpression square(
        R"(\b(Partida|Chegada|Casa \d+): (\w+, [a-z]+(?:,(?: e)? \w+, [a-z]+)*))");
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

// What F2 says of the board: each player in the roster's order (Ana first)
// with colour and square, or place of arrival, then whose turn it is.
QString standingsOf(const Board& board)
{
    static const QStringList places{"primeiro", "segundo"};
    QStringList sentences;
    for (const QString& player : {QStringLiteral("Ana"), QStringLiteral("Bia")}) {
        QString colour;
        for (const auto& [name, its] : players) {
            if (name == player)
                colour = its;
        }
        const qsizetype place = board.finished.indexOf(player);
        QString where =
            place >= 0 ? "chegou em " + places.at(place) : squareName(board.squares.value(player));
        where[0] = where[0].toLower();
        sentences << player + ", " + colour + ": " + where;
    }
    sentences << "Vez de " + board.turn;
    return sentences.join(QLatin1String(". "));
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
        QVERIFY(orca.next(QRegularExpression("^Nome do jogador 2, amarelo\\b")));
        orca.type("Bia");
        orca.key("Down");
        QVERIFY(orca.next(QRegularExpression("^Verde, trocada com o jogador 4$")));
        orca.key("Tab");
        QVERIFY(orca.next(QRegularExpression("^Nome do jogador 3, vermelho\\b")));
        orca.key("Tab");
        QVERIFY(orca.next(QRegularExpression("^Nome do jogador 4, amarelo\\b")));
        orca.key("Tab");
        QVERIFY(orca.next(QRegularExpression("^Iniciar (push )?button")));
        const int boardShown = int(reader.spoken().size());
        orca.key("space");
        // The board, as it shows, says its keys.
        const QRegularExpression keys("^Ctrl lança o dado; F2 diz onde está cada jogador");
        QVERIFY2(reader.waitUntilSaid([&](const QString& said) { return keys.match(plain(said)).hasMatch(); },
                                      boardShown, patience)
                     >= 0,
                 qPrintable(reader.spoken().mid(boardShown).join(" / ")));

        const QRegularExpression firstTurn("^O jogo começa: vez de (\\w+)$");
        const std::optional<QString> opening = orca.next(firstTurn);
        QVERIFY2(opening, "the first turn was never said");
        QString turn = firstTurn.match(*opening).captured(1);

        // The exit question, answered No: the game goes on.
        orca.key("Escape");
        QVERIFY(orca.next(QRegularExpression("^alert Tabulix$")));
        QVERIFY(orca.next(QRegularExpression("^O jogo ainda está correndo")));
        QVERIFY(orca.next(QRegularExpression("^Sim (push )?button$")));
        orca.key("Tab");
        QVERIFY(orca.next(QRegularExpression("^Não (push )?button$")));
        orca.key("space");
        const QRegularExpression boardAgain("^Tabulix$");
        QVERIFY(orca.next(boardAgain));
        // The about window reads itself out, once; Tab reaches a link,
        // which is said to be one, with its hint; Esc closes it.
        const int beforeAbout = int(reader.spoken().size());
        orca.key("F1");
        QVERIFY(orca.next(QRegularExpression("Software criado e escrito por: .*Edição 2003")));
        orca.key("Tab");
        QVERIFY(orca.next(QRegularExpression("@\\S+ link$")));
        QVERIFY(orca.next(QRegularExpression("^Espaço abre o link$")));
        const QStringList aboutSaid = reader.spoken().mid(beforeAbout);
        QCOMPARE(aboutSaid.filter("Software criado e escrito por").size(), 1);
        orca.key("Escape");
        QVERIFY(orca.next(boardAgain));

        QMap<QString, int> square{{"Ana", 0}, {"Bia", 0}};
        QStringList finished;
        Tally tally;
        // Whether the board was read back with an empty message panel, and
        // with a story in it.
        std::array<bool, 2> reviewed{};
        // The roll still being heard: it ends as the next begins.
        QList<RollSpeech> rolls;
        int rollFrom = -1;
        bool storyTold = false;
        const auto endRoll = [&] {
            if (rollFrom >= 0)
                rolls << RollSpeech{reader.spoken().mid(rollFrom), storyTold};
            rollFrom = -1;
        };
        const auto heardLately = [&] { return reader.spoken().mid(reader.spoken().size() - 12).join(" / "); };
        const QRegularExpression rolled(R"((\w+) tirou ([1-6]): )");
        const QRegularExpression whereAfterFace(R"((casa (\d+)|partida|(chegou ao fim)))");
        const QRegularExpression whereAlone(R"((Casa (\d+)|Partida|\w+ (chegou ao fim)))");
        const QRegularExpression missed(R"((\w+) perde a vez)");
        const QRegularExpression turnSaid(R"(Vez de (\w+)|(\w+) joga de novo|Fim do jogo)");

        while (finished.size() < 2) {
            QVERIFY2(tally.rolls < 400, "the game never ends");
            endRoll();
            rollFrom = int(reader.spoken().size());
            storyTold = false;
            orca.key("ctrl");
            ++tally.rolls;
            std::optional<Announcement> said = orca.nextAnnouncement();
            QVERIFY2(
                said,
                qPrintable(
                    QStringLiteral("nothing said after roll %1: %2").arg(tally.rolls).arg(heardLately())));
            const std::optional<QRegularExpressionMatch> roll = said->take(rolled);
            QVERIFY2(
                roll,
                qPrintable(
                    QStringLiteral("roll %1: \"%2\" before the face").arg(tally.rolls).arg(said->rest())));
            QCOMPARE(roll->captured(1), turn);
            ++tally.faces;
            const int faceUp = roll->captured(2).toInt();
            int amount = faceUp;
            QString story; // the last one told in this roll stays in the panel

            // The walks of this roll, each said once: where the piece went,
            // the story of a square that has the piece walk on, or the box
            // of its verdict, which a walk may follow.
            for (bool afterFace = true;; afterFace = false) {
                if (said->done())
                    said = orca.nextAnnouncement();
                QVERIFY2(said, qPrintable(QStringLiteral("silence in roll %1").arg(tally.rolls)));
                const std::optional<QRegularExpressionMatch> walk =
                    said->take(afterFace ? whereAfterFace : whereAlone);
                QVERIFY2(walk,
                         qPrintable(QStringLiteral("roll %1: \"%2\" for the move; heard: %3")
                                        .arg(tally.rolls)
                                        .arg(said->rest(), heardLately())));
                if (!walk->captured(3).isEmpty()) {
                    QVERIFY(square[turn] + amount > lastSquare);
                    if (finished.isEmpty()) {
                        QVERIFY2(said->isBox() && said->done(), qPrintable(said->rest()));
                        const std::optional<QString> winner = orca.nextUtterance();
                        QVERIFY(winner);
                        QVERIFY2(winner->startsWith("O vencedor é: " + turn), qPrintable(*winner));
                        QVERIFY(orca.next(QRegularExpression("^OK (push )?button$")));
                        orca.key("Return");
                    }
                    finished << turn;
                    square[turn] = lastSquare + 1;
                    break;
                }
                const int reached = walk->captured(2).isEmpty() ? 0 : walk->captured(2).toInt();
                QVERIFY2(reached == square[turn] + amount,
                         qPrintable(QStringLiteral("%1 reached %2 from %3 with %4; Orca said: %5")
                                        .arg(turn)
                                        .arg(reached)
                                        .arg(square[turn])
                                        .arg(amount)
                                        .arg(heardLately())));
                square[turn] = reached;
                ++tally.moves;
                const std::optional<SquareEffect> effect = effectOf(reached);
                if (!effect)
                    break;
                story = effect->story;
                ++tally.storySquares;
                storyTold = true;
                if (effect->kind == SquareEffect::Move)
                    amount = effect->amount;
                if (effect->verdict.isEmpty()) {
                    // No box: the story is told, and the piece walks on.
                    QVERIFY2(said->takeText(effect->story.simplified()), qPrintable(said->rest()));
                    ++tally.stories;
                    continue;
                }
                // The box is heard with the roll so far as its name, then
                // its verdict, which the story would only say again.
                QVERIFY2(said->isBox() && said->done(), qPrintable(said->rest()));
                const std::optional<QString> verdict = orca.nextUtterance();
                QVERIFY(verdict);
                QCOMPARE(*verdict, plain(effect->verdict));
                ++tally.verdicts;
                QVERIFY(orca.next(QRegularExpression("^OK (push )?button$")));
                orca.key("Return");
                if (effect->kind != SquareEffect::Move)
                    break;
            }
            // Who misses a turn, and who plays next, end the roll.
            if (said->done())
                said = orca.nextAnnouncement();
            QVERIFY2(said, qPrintable(QStringLiteral("the turn untold in roll %1").arg(tally.rolls)));
            while (said->take(missed)) { }
            const std::optional<QRegularExpressionMatch> told = said->take(turnSaid);
            QVERIFY2(told && said->done(),
                     qPrintable(
                         QStringLiteral("roll %1: \"%2\" for the turn").arg(tally.rolls).arg(said->rest())));
            ++tally.turns;
            if (!told->captured(1).isEmpty())
                turn = told->captured(1);
            // The whole board read back, the first time the panel is empty
            // at the end of a roll and the first time it tells a story.
            if (bool& panelSeen = reviewed.at(story.isEmpty() ? 0 : 1); finished.size() < 2 && !panelSeen) {
                endRoll();
                const std::optional<QStringList> review = reviewBoard(orca);
                QVERIFY2(review,
                         qPrintable("the review read: "
                                    + reader.spoken().mid(reader.spoken().size() - 4).join(" / ")));
                const Board board{square, finished, faceUp, turn, story};
                compareReview(*review, board);
                if (QTest::currentTestFailed())
                    return;
                // Where everyone stands, on one key.
                orca.key("F2");
                const std::optional<QString> standings = orca.nextUtterance();
                QVERIFY(standings);
                QCOMPARE(*standings, standingsOf(board));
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
        qInfo("%d rolls: faces heard %d, moves %d, stories %d and verdicts %d of %d, turns %d, board reviews "
              "%d",
              tally.rolls, tally.faces, tally.moves, tally.stories, tally.verdicts, tally.storySquares,
              tally.turns, tally.reviews);
        QCOMPARE(tally.turns, tally.rolls);
        // Nearly half the squares tell a story, and the rest none: a game
        // without both at the end of some roll is not to be met.
        QCOMPARE(tally.reviews, 2);
        // Over, the board still asks before it goes.
        orca.key("Escape");
        QVERIFY(orca.next(QRegularExpression("^alert Tabulix$")));
        QVERIFY(orca.next(QRegularExpression("^O jogo ainda está correndo")));
        game.kill();
        game.waitForFinished();
    }

    // Tab and Shift+Tab through the name boxes, filled and empty: each box
    // is heard once, with its player, colour and what it holds.
    void theNameBoxesByTab()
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
        // The reader echoes the word typed as the next key ends it.
        orca.type("Caio");
        orca.key("Tab");
        QVERIFY(orca.next(QRegularExpression("^Nome do jogador 2")));
        QTest::qWait(1500);
        // A new game's colours: blue, yellow, red, green; whether the box
        // holds Caio.
        const QList<std::tuple<QString, QString, bool>> moves{
            {"shift+Tab", "Nome do jogador 1, azul", true},
            {"Tab", "Nome do jogador 2, amarelo", false},
            {"Tab", "Nome do jogador 3, vermelho", false},
            {"shift+Tab", "Nome do jogador 2, amarelo", false},
            {"shift+Tab", "Nome do jogador 1, azul", true},
        };
        for (const auto& [key, box, holdsCaio] : moves) {
            const int from = int(reader.spoken().size());
            orca.key(key);
            QVERIFY(orca.next(QRegularExpression("^" + QRegularExpression::escape(box) + "\\b")));
            // Qt 6.4 gives the reader the name without its last letter.
            if (holdsCaio)
                QVERIFY(orca.next(QRegularExpression("^Caio?\\.?$")));
            // Whatever else the reader says of the box, which must not be
            // the box again: a silence is only heard by listening a while.
            QTest::qWait(1500);
            const QStringList said = reader.spoken().mid(from);
            const QByteArray heard = said.join(" / ").toUtf8();
            QVERIFY2(said.filter(QRegularExpression("jogador \\d")).size() == 1, heard.constData());
            QVERIFY2(said.filter(QRegularExpression("^Caio?\\.?$")).size() == (holdsCaio ? 1 : 0),
                     heard.constData());
            QVERIFY2(said.filter("selected").isEmpty(), heard.constData());
        }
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
