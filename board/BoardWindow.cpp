// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/BoardWindow.h"

#include "about/AboutWindow.h"
#include "assets/AssetCatalogue.h"
#include "assets/BoardLayout.h"
#include "board/PieceSetHolder.h"
#include "platform/AppInfo.h"
#include "platform/desktop/Aside.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Platform.h"
#include "platform/desktop/WindowFrame.h"
#include "platform/widgets/Contrast.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/PictureBox.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/PixelArt.h"
#include "rules/DieRoll.h"
#include "rules/GameSetup.h"
#include "rules/SquareEffects.h"
#include "rules/TurnEngine.h"
#include "spoken/Announcer.h"
#include "spoken/ShownToReader.h"
#include "spoken/SpokenNames.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>

namespace {

constexpr QSize clientSize{577, 420};
constexpr QPoint screenPosition{33, 29};

const QString exitQuestion =
    QStringLiteral("O jogo ainda está correndo.\nTem certeza que deseja encerrá-lo ?");
const QString hintText = QStringLiteral("\"Ctrl\" lança o dado");
const QString keysText =
    QStringLiteral("Ctrl lança o dado; F2 diz onde está cada jogador; F1 mostra quem fez o jogo; Esc sai");

// Under Wayland the compositor alone decides which window is active, and may
// never activate ours (one without a keyboard never does): there the game is
// set up as soon as the board is shown, as it cannot wait for an activation.
bool activationReported() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

QColor colourOf(Rgb rgb) { return QColor::fromRgb(QRgb(rgb)); }

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText); // names are shown exactly as typed
    label->setText(text);
    label->setGeometry(geometry);
    return label;
}

void paintBackground(QLabel* label, Rgb background)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colourOf(background));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

// Every story of the squares, once each.
QStringList squareStories()
{
    QStringList stories;
    for (int square = 0; square < GameState::squareCount; ++square) {
        if (const auto effect = effectOf(square); effect && !stories.contains(effect->story))
            stories << effect->story;
    }
    return stories;
}

// The panel is small for the longest stories: they are told in the
// window's own font, in its condensed cut, at the largest size at which each
// of them fits whole inside the panel's border with a little black around it.
constexpr int panelMargin = 2;

FontFit messagePanelFontFit(QLabel* panel)
{
    QFont font = panel->font();
    font.setStretch(QFont::SemiCondensed);
    const QSize textArea = panel->contentsRect().size() - QSize(2 * panelMargin, 2 * panelMargin);
    return FontFit(font, squareStories(), textArea);
}

void paintText(QLabel* label, Rgb colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colourOf(colour));
    label->setPalette(palette);
}

// The turn indicator's name in black, or in white on the blue, whichever
// reads better on the player's colour, whatever the desktop's text colour.
void paintTurnIndicator(QLabel* label, Rgb colour)
{
    paintBackground(label, colour);
    paintText(label, readableTextOn(colourOf(colour)).rgb() & 0xFFFFFF);
}

} // namespace

BoardWindow::BoardWindow(QWidget* parent, Pacing pacing, RandomSource* chance)
    : QWidget(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint),
      game_(*this, chance ? *chance : random_), dieStrip_(QPixmap(), 1, 10),
      narration_(game_, [this](const QString& sentence) {
          if (announcer_)
              announcer_->say(sentence);
      })
{
    setObjectName(QStringLiteral("BoardWindow"));
    setWindowTitle(caption());
    // A reader names the board each time it comes back from a box: the
    // title, not the whole caption with the maker's address. It reads the
    // board's keys with it, until the first roll: told again after every
    // box, they would be most of what a roll says.
    setAccessibleName(QString::fromLatin1(AppInfo::title));
    setAccessibleDescription(keysText);
    setWindowIcon(Assets::appIcon());
    setGeometry(QRect(screenPosition, clientSize));
    setFixedSize(clientSize);
    setFocusPolicy(Qt::StrongFocus);

    dieTimer_.setInterval(pacing.dieTick);
    stepTimer_.setInterval(pacing.stepTick);
    dieTimer_.setTimerType(Qt::PreciseTimer);
    stepTimer_.setTimerType(Qt::PreciseTimer);
    connect(&dieTimer_, &QTimer::timeout, this, [this] {
        if (!closing())
            dieTimerTick(game_);
    });
    connect(&stepTimer_, &QTimer::timeout, this, [this] {
        if (!closing())
            stepTimerTick(game_);
    });
}

BoardWindow::~BoardWindow() = default;

QString BoardWindow::caption()
{
    return QString::fromLatin1(AppInfo::title) + QString(13, QLatin1Char(' '))
        + QString::fromLatin1(AppInfo::makerWebAddress);
}

// Nothing here is needed before the players start; made at creation, it
// delayed the start window's first paint, and made in one piece after it, it
// held up the first name box's caret and whatever the players typed.
void BoardWindow::prepareBetweenEvents()
{
    if (!preparation_)
        preparation_ = std::make_unique<StepsBetweenEvents>(preparationSteps());
    preparation_->start();
}

void BoardWindow::prepare()
{
    if (!preparation_)
        preparation_ = std::make_unique<StepsBetweenEvents>(preparationSteps());
    preparation_->finish();
}

bool BoardWindow::prepared() const { return preparation_ && preparation_->done(); }

// Each step takes about a millisecond or less on a desktop machine. The
// board picture, the largest, is decoded aside meanwhile.
QList<std::function<bool()>> BoardWindow::preparationSteps()
{
    const auto once = [](std::function<void()> work) {
        return [work = std::move(work)] {
            work();
            return true;
        };
    };
    return {
        once([this] { decodingBoard_ = startAside(&Assets::boardPicture); }),
        once([this] { dieStrip_ = PictureClip(Assets::dieStrip(), 1, 10); }),
        once([this] { sounds_.emplace(Assets::sounds()); }),
        once([this] { buildSquares(0, 41); }),
        once([this] { buildSquares(41, squareCount); }),
        once([this] { buildPieces(); }),
        once([this] { buildButtons(); }),
        once([this] { buildHintLine(); }),
        once([this] { buildTurnIndicator(); }),
        once([this] { buildMessagePanel(); }),
        [this] { return fitMessagePanelFont(); },
        once([this] { buildRosterFrame(); }),
        once([this] { announcer_ = new Spoken::Announcer(this); }),
        [this] { return takeBoardPicture(); },
        // The board's window on the display, left unmapped until "Iniciar":
        // making it would otherwise hold up the board's showing by a few ms.
        once([this] { winId(); }),
    };
}

// A screen reader heard of the widgets as they were named, while the board
// was hidden; it meets them again, shown.
void BoardWindow::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        prepare();
        Spoken::renewAccessibleObjects(*this);
    }
    QWidget::setVisible(visible);
}

void BoardWindow::buildSquares(int from, int to)
{
    for (int square = from; square < to; ++square) {
        squares_[square] = new PictureBox(this, QRect(squarePositions[square], squareSize(square)));
        squares_[square]->setObjectName(QStringLiteral("squares(%1)").arg(square));
        squares_[square]->setAccessibleName(Spoken::square(square));
        if (const auto effect = effectOf(square))
            squares_[square]->setAccessibleDescription(effect->story);
    }
}

void BoardWindow::buildPieces()
{
    finishCell_ = new PictureBox(this, BoardLayout::finishCell);
    finishCell_->setObjectName(QStringLiteral("finishCell"));
    finishCell_->setAccessibleName(Spoken::finish());
    die_ = new PictureBox(this, BoardLayout::die);
    die_->setObjectName(QStringLiteral("die"));
    die_->setAccessibleName(QStringLiteral("Dado"));
    die_->setAccessibleDescription(hintText);
    constexpr std::array<int, ColourTable::count> pieceSourceTops = {196, 229, 262, 296, 330};
    for (int colour = 1; colour <= ColourTable::count; ++colour) {
        PictureBox*& piece = singlePieces_[colour - 1];
        piece = new PictureBox(this, QRect(576, pieceSourceTops[colour - 1], 32, 32));
        piece->setObjectName(QStringLiteral("singlePieces(%1)").arg(colour));
        piece->setPicture(Assets::singlePiece(colour));
        piece->hide();
    }
}

void BoardWindow::buildButtons()
{
    auto* aboutButton = new PictureButton(Assets::aboutPicture(), Assets::linkCursor(), this);
    aboutButton->setObjectName(QStringLiteral("aboutButton"));
    aboutButton->setAccessibleName(QStringLiteral("Sobre"));
    aboutButton->setAccessibleDescription(QStringLiteral("Mostra quem fez o jogo; tecla F1"));
    aboutButton->setGeometry(BoardLayout::aboutButton);
    connect(aboutButton, &PictureButton::clicked, this, &BoardWindow::openAbout);
    auto* exitButton = new PictureButton(Assets::exitPicture(), Assets::linkCursor(), this);
    exitButton->setObjectName(QStringLiteral("exitButton"));
    Spoken::nameExitButton(exitButton, QStringLiteral("Esc"));
    exitButton->setGeometry(BoardLayout::exitButton);
    connect(exitButton, &PictureButton::clicked, this, [this] { askToExit(ExitQuestion::WhilePlaying); });
}

void BoardWindow::buildHintLine()
{
    QLabel* hintLine = makeLabel(this, "hintLine", hintText, BoardLayout::hintLine);
    hintLine->setFont(fixedPitchFont());
    hintLine->setAlignment(Qt::AlignCenter);
    paintText(hintLine, 0xFFFFFF);
    hintLine->resize(hintLine->sizeHint().width(), 15);
}

void BoardWindow::buildTurnIndicator()
{
    turnIndicator_ = makeLabel(this, "turnIndicator", QString(), BoardLayout::turnIndicator);
    turnIndicator_->setAlignment(Qt::AlignCenter);
    paintTurnIndicator(turnIndicator_, 0xFF0000);
    // With names of their own the two labels announce each change once: a
    // QLabel with an accessible name announces nothing when its text changes.
    turnIndicator_->setAccessibleName(Spoken::turn(QString()));
}

void BoardWindow::buildMessagePanel()
{
    messagePanel_ = makeLabel(this, "messagePanel", QString(), BoardLayout::messagePanel);
    messagePanel_->setAlignment(Qt::AlignCenter);
    messagePanel_->setWordWrap(true);
    messagePanel_->setFrameShape(QFrame::Box);
    messagePanel_->setLineWidth(1);
    paintBackground(messagePanel_, 0x000000);
    paintText(messagePanel_, 0x00FF00);
    messagePanel_->setAccessibleName(Spoken::messagePanel(QString()));
    messagePanel_->setAccessibleDescription(QStringLiteral("O que conta a casa em que a peça parou"));
    messagePanel_->setMargin(panelMargin);
    panelFontFit_ = std::make_unique<FontFit>(messagePanelFontFit(messagePanel_));
}

// A story at a time.
bool BoardWindow::fitMessagePanelFont()
{
    panelFontFit_->checkNext();
    if (!panelFontFit_->done())
        return false;
    messagePanel_->setFont(panelFontFit_->font());
    panelFontFit_.reset();
    return true;
}

// The thread has long finished by now, unless the board is wanted at once;
// a picture that no thread could decode is decoded here and now.
bool BoardWindow::takeBoardPicture()
{
    if (!preparation_->finishing()
        && decodingBoard_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
        return false;
    board_ = decodingBoard_.get();
    update();
    return true;
}

// The roster frame keeps the roster in labels of its own, as the table of the game
// would be shown if it were ever shown; it never is.
void BoardWindow::buildRosterFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Tabela Geral"), this);
    frame->setObjectName(QStringLiteral("rosterFrame"));
    frame->setGeometry(576, 73, 131, 122);

    makeLabel(frame, "rosterHeading", QStringLiteral("Pontos"), QRect(54, 14, 34, 13))
        ->setAlignment(Qt::AlignCenter);
    constexpr std::array<Rgb, GameState::playerCount> initialBackgrounds = {0xC0FFC0, 0xFFFFC0, 0xC0FFFF,
                                                                            0xE0E0E0};
    for (int n = 1; n <= GameState::playerCount; ++n) {
        const int top = 30 + 22 * (n - 1);
        const QByteArray captionName = QStringLiteral("rosterCaptions(%1)").arg(n).toLatin1();
        makeLabel(frame, captionName.constData(), QStringLiteral("Player %1").arg(n), QRect(6, top, 46, 18))
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const QByteArray slotName = QStringLiteral("rosterSlots(%1)").arg(n).toLatin1();
        QLabel* slot =
            makeLabel(frame, slotName.constData(), QStringLiteral("0"), QRect(54, top - 2, 69, 21));
        slot->setFont(fixedPitchFont());
        slot->setFrameShape(QFrame::Box);
        paintText(slot, 0x000000);
        paintBackground(slot, initialBackgrounds[n - 1]);
        rosterSlots_[n - 1] = slot;
    }
    frame->hide();
}

void BoardWindow::showRosterInFrame()
{
    for (int n = 1; n <= GameState::playerCount; ++n) {
        rosterSlots_[n - 1]->setProperty("tag", game_.roster[n].name);
        paintBackground(rosterSlots_[n - 1], game_.roster[n].tint);
    }
}

void BoardWindow::showModally(QWidget* owner)
{
    if (owner)
        makeDialogOf(this, owner);
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    setFocus();
    if (!activationReported())
        beginGame();
}

void BoardWindow::paintEvent(QPaintEvent* event) { paintWindowPicture(this, event, board_); }

void BoardWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        beginGame();
}

// The game is set up once only; coming back from the about window or a
// message box changes nothing.
void BoardWindow::beginGame()
{
    if (setUp_ || closing())
        return;
    setUp_ = true;
    ::setUpGame(game_);
    showRosterInFrame();
}

// Besides Ctrl, which rolls, the two picture buttons have keys of their own
// for players who play by keys alone: Esc for the exit question, F1 for the
// about window, as most desktop programs have them. F2 tells a player who
// cannot see the board where everyone stands; it changes nothing.
void BoardWindow::keyPressEvent(QKeyEvent* event)
{
    if (closing())
        return;
    const bool plain = event->modifiers() == Qt::NoModifier;
    if (event->key() == Qt::Key_Escape && plain)
        askToExit(ExitQuestion::Always);
    else if (event->key() == Qt::Key_F1 && plain)
        openAbout();
    else if (event->key() == Qt::Key_F2 && plain)
        tellStandings();
    else
        dieKeyDown(game_, Platform::keyCode(*event), int(event->modifiers()));
}

void BoardWindow::tellStandings()
{
    if (announcer_)
        announcer_->say(narration_.standings());
}

void BoardWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    Platform::endProgram();
}

// The exit picture ends a finished game without a question; Esc asks even
// then, so that a player who cannot see the board hears where the key led.
void BoardWindow::askToExit(ExitQuestion when)
{
    if ((game_.state.anyoneInGame() || when == ExitQuestion::Always)
        && showMessageBox(this, exitQuestion, MessageButtons::YesNoCancel, MessageIcon::Question)
            != MessageAnswer::Yes)
        return;
    Platform::endProgram();
}

void BoardWindow::openAbout() { showAboutWindow(this); }

void BoardWindow::doShowSquarePicture(int square, const PiecePicture& picture)
{
    const QPixmap pixmap = picture.group == PieceGroup::Single
        ? singlePieces_.at(picture.number - 1)->picture()
        : (pieceSetHolder_ ? pieceSetHolder_->picture(picture) : QPixmap());
    squares_.at(square)->setPicture(pixmap);
    QStringList pieces;
    for (int colour : Spoken::coloursIn(picture))
        pieces << narration_.pieceOf(colour);
    Spoken::setName(squares_.at(square), Spoken::square(square, pieces));
}

void BoardWindow::doClearSquarePicture(int square)
{
    squares_.at(square)->clearPicture();
    Spoken::setName(squares_.at(square), Spoken::square(square));
}

void BoardWindow::doShowFinishPiece(int colour)
{
    finishCell_->setPicture(singlePieces_.at(colour - 1)->picture());
    Spoken::setName(finishCell_, Spoken::finish(narration_.pieceOf(colour)));
    narration_.finishShown();
}

void BoardWindow::doShowDieCell(int cell)
{
    die_->setPicture(dieStrip_.cell(cell));
    Spoken::setName(die_, Spoken::die(cell));
    if (cell >= tumblingCellCount) {
        setAccessibleDescription(QString());
        narration_.faceSettled(cell - dieCellOfFace(0));
    }
}

void BoardWindow::doSetTurnIndicatorColour(Rgb colour) { paintTurnIndicator(turnIndicator_, colour); }

void BoardWindow::doSetTurnIndicatorText(const QString& text)
{
    // A name wider than the box shows from its first letter and ends in
    // "…": centred whole, it would lose both ends. The screen reader hears
    // it whole.
    const int room = turnIndicator_->contentsRect().width();
    turnIndicator_->setText(turnIndicator_->fontMetrics().elidedText(text, Qt::ElideRight, room));
    Spoken::setName(turnIndicator_, Spoken::turn(text));
    narration_.turnShown();
}

void BoardWindow::doSetMessagePanelText(const QString& text)
{
    messagePanel_->setText(text);
    Spoken::setName(messagePanel_, Spoken::messagePanel(text));
    narration_.storyShown(text);
}
void BoardWindow::doShowMessage(const QString& text)
{
    showMessageBox(this, text, MessageButtons::Ok, MessageIcon::None, QString::fromLatin1(AppInfo::title),
                   narration_.messageShown());
}
void BoardWindow::doPlaySound(const QString& name)
{
    if (!soundAhead_.isEmpty() && name == soundAhead_)
        soundAhead_.clear();
    else if (sounds_)
        sounds_->play(name);
}

// The die's next tick comes when its timer says; the walk's next step two
// ticks of the step timer after it starts, right after this.
void BoardWindow::doSoundComesWith(const QString& name, Moment moment)
{
    const int inMs = moment == Moment::NextDieTick ? dieTimer_.remainingTime() : 2 * stepTimer_.interval();
    if (sounds_ && soundAhead_.isEmpty() && sounds_->play(name, inMs))
        soundAhead_ = name;
}
void BoardWindow::doBeep() { Platform::beep(); }

void BoardWindow::doCreatePieceSetHolder()
{
    if (!pieceSetHolder_)
        pieceSetHolder_ = new PieceSetHolder(this);
}

void BoardWindow::doSetDieTimerRunning(bool running)
{
    running ? dieTimer_.start() : dieTimer_.stop();
    if (!running)
        soundAhead_.clear(); // its tick will not come
}
bool BoardWindow::doDieTimerRunning() const { return dieTimer_.isActive(); }
void BoardWindow::doSetStepTimerRunning(bool running) { running ? stepTimer_.start() : stepTimer_.stop(); }
void BoardWindow::doProcessPendingEvents() { Platform::processPendingEvents(); }
void BoardWindow::doWaitForEvents() { Platform::waitForEvents(); }
bool BoardWindow::doClosing() const { return Platform::programEnding(); }
