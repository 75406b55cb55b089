// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "start/StartWindow.h"

#include "assets/AssetCatalogue.h"
#include "platform/AppInfo.h"
#include "platform/desktop/Centring.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Platform.h"
#include "platform/desktop/WindowFrame.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/PixelArt.h"
#include "rules/KeyCodes.h"
#include "spoken/Announcer.h"
#include "spoken/SpokenNames.h"
#include "start/ColourRows.h"
#include "start/PlayerNames.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int windowWidth = 349, windowHeight = 249;

// The window was laid out for an 8.25 pt sans serif, 13 pixels from top to
// bottom: DejaVu Sans at 11 pixels measures the same, fits a typical name
// of 24 letters into a name box and the maker's address into the 126 x 13
// of the link (Noto Sans, Plasma's, draws the address 15 pixels high).
QFont startWindowFont() { return layoutFont(11); }

} // namespace

StartWindow::StartWindow(Roster& roster, std::function<void()> showBoard)
    : roster_(roster), showBoard_(std::move(showBoard)), background_(Assets::startPicture())
{
    setObjectName(QStringLiteral("StartWindow"));
    giveBorderWithoutTitleBar(this);
    setFixedSize(windowWidth, windowHeight);
    setWindowTitle(QString::fromLatin1(AppInfo::title)); // for the task bar only: there is no title bar
    setWindowIcon(Assets::appIcon());
    setFont(startWindowFont());
    buildWidgets();
}

StartWindow::~StartWindow() = default;

void StartWindow::buildWidgets()
{
    for (int k = 1; k <= 4; ++k) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("nameBoxes(%1)").arg(k));
        box->setAccessibleDescription(QStringLiteral("Para cima e para baixo trocam a cor"));
        box->setGeometry(173, 134 + 22 * (k - 1), 172, 21);
        box->setValidator(new NameBoxValidator(box));
        QPalette palette = box->palette();
        palette.setColor(QPalette::Text, Qt::black);
        box->setPalette(palette);
        box->installEventFilter(this);
        nameBoxes_.at(k - 1) = box;
    }

    announcer_ = new Spoken::Announcer(this);
    colourRows_ = new ColourRows(this);
    connect(colourRows_, &ColourRows::captionChanged, this, &StartWindow::updateTint);
    for (int k = 1; k <= ColourRows::rowCount; ++k)
        updateTint(k);

    auto* startButton = new QPushButton(QStringLiteral("Iniciar"), this);
    startButton->setObjectName(QStringLiteral("startButton"));
    startButton->setAccessibleDescription(QStringLiteral("Começa o jogo com os jogadores que têm nome"));
    startButton->setGeometry(9, 135, 66, 30);
    QFont bold = font();
    bold.setBold(true);
    startButton->setFont(bold);
    // Its face is a fixed light grey, so its caption is black whatever the
    // desktop's scheme, whose text would be white under a dark one; greyed,
    // as on a light desktop, while the board is in front.
    QPalette buttonPalette = startButton->palette();
    buttonPalette.setColor(QPalette::Button, QColor::fromRgb(0xE0E0E0));
    buttonPalette.setColor(QPalette::ButtonText, Qt::black);
    buttonPalette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor::fromRgb(0x787878));
    startButton->setPalette(buttonPalette);
    // Enter belongs to the name boxes: it only ever moves on to the next one.
    // A button that is not auto-default ignores Enter even when it has the
    // focus, and this window is no dialog, so it has no default button either.
    startButton->setAutoDefault(false);
    startButton->setDefault(false);
    connect(startButton, &QPushButton::clicked, this, &StartWindow::start);

    auto* makerLink = new PictureButton(QPixmap(), Assets::linkCursor(), this);
    makerLink->setObjectName(QStringLiteral("makerLink"));
    makerLink->setAccessibleDescription(QStringLiteral("Abre a página do autor no navegador"));
    makerLink->setGeometry(12, 118, 126, 13);
    makerLink->setTextFormat(Qt::PlainText);
    makerLink->setText(QString::fromLatin1(AppInfo::makerWebAddress));
    QFont underlined = font();
    underlined.setUnderline(true);
    makerLink->setFont(underlined);
    QPalette linkPalette = makerLink->palette();
    linkPalette.setColor(QPalette::WindowText, QColor::fromRgb(0x0000FF));
    makerLink->setPalette(linkPalette);
    makerLink->setAutoFillBackground(false);
    connect(makerLink, &PictureButton::clicked, this, [] {
        // Nothing to tell the players when no browser answers.
        openOnDesktop(QString::fromLatin1(AppInfo::makerWebPage));
    });

    auto* exitPicture = new PictureButton(Assets::exitPicture(), Assets::linkCursor(), this);
    exitPicture->setObjectName(QStringLiteral("exitPicture"));
    Spoken::nameExitButton(exitPicture);
    exitPicture->setGeometry(26, 185, 32, 32);
    exitPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(exitPicture, &PictureButton::clicked, this, [] { Platform::endProgram(); });

    setTabOrder(nameBoxes_[0], nameBoxes_[1]);
    setTabOrder(nameBoxes_[1], nameBoxes_[2]);
    setTabOrder(nameBoxes_[2], nameBoxes_[3]);
    setTabOrder(nameBoxes_[3], startButton);
}

void StartWindow::showCentred()
{
    centreOnScreen(this);
    nameBoxes_[0]->setFocus();
    show();
}

void StartWindow::updateTint(int row)
{
    const int colour = colourRows_->chosenColour(row);
    if (colour == 0)
        return; // halfway through a choice: the next caption change paints it
    QLineEdit* box = nameBoxes_.at(row - 1);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(ColourTable::colour(colour).tint));
    box->setPalette(palette);
    Spoken::setName(box, Spoken::nameBox(row, colour));
}

void StartWindow::start()
{
    if (std::none_of(nameBoxes_.begin(), nameBoxes_.end(),
                     [](const QLineEdit* box) { return holdsPlayer(box->text()); })) {
        showMessageBox(this, QStringLiteral("The game need a player to run"));
        return;
    }
    for (int k = 1; k <= 4; ++k) {
        const QLineEdit* box = nameBoxes_.at(k - 1);
        RosterSlot& slot = roster_[k];
        if (holdsPlayer(box->text())) {
            slot.name = box->text();
            slot.tint = box->palette().color(QPalette::Base).rgb() & 0xFFFFFF;
        } else {
            slot.name.clear();
            // The game setup refills an empty first slot from the later ones
            // before it reads its tint, so only slots 2..4 need the grey.
            if (k > 1)
                slot.tint = ColourTable::emptySlotGrey;
        }
    }
    showBoard_();
}

// The colour of row k by keys: in name box k, Down takes the next colour of
// the swatches, Up the one before, round the five; as a click would, it
// swaps with the row that had it.
void StartWindow::stepColour(int row, int step)
{
    const int old = colourRows_->chosenColour(row);
    const int colour = (old - 1 + step + ColourTable::count) % ColourTable::count + 1;
    int swapped = 0;
    for (int other = 1; other <= ColourRows::rowCount; ++other) {
        if (other != row && colourRows_->chosenColour(other) == colour)
            swapped = other;
    }
    colourRows_->choose(row, colour);
    announcer_->say(Spoken::colourChosen(colour, swapped));
}

bool StartWindow::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = std::find(nameBoxes_.begin(), nameBoxes_.end(), watched);
    if (found == nameBoxes_.end())
        return QWidget::eventFilter(watched, event);
    const int row = int(found - nameBoxes_.begin()) + 1;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (Platform::keyCode(*key) == KeyCode::Enter) {
            const auto next = std::next(found) == nameBoxes_.end() ? nameBoxes_.begin() : std::next(found);
            (*next)->setFocus();
            return true;
        }
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::NoModifier) {
            stepColour(row, key->key() == Qt::Key_Down ? 1 : -1);
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        auto* box = *found;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Tab selects the whole name, which a reader reads out piece by
        // piece as it selects; the caret goes to its end instead, and the
        // reader reads the box once: its player and colour, what it holds.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            QFocusEvent withoutSelection(QEvent::FocusIn, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(box, &withoutSelection);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StartWindow::paintEvent(QPaintEvent* event) { paintWindowPicture(this, event, background_); }
