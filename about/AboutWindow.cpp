// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "about/AboutWindow.h"

#include "assets/AssetCatalogue.h"
#include "platform/AppInfo.h"
#include "platform/desktop/Centring.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Platform.h"
#include "platform/desktop/WindowFrame.h"
#include "platform/widgets/Contrast.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/PixelArt.h"
#include "spoken/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

constexpr QSize clientSize{335, 343};
const QColor linkColour{0x00, 0x00, 0xFF};
const QString webAccessTitle = QStringLiteral("Web Access");

const QString editionLine = QStringLiteral("|--- Edição 2003 ---|");
const QString otherSoftwareLine = QStringLiteral("Lá há outros softwares de minha autoria e muito mais =)");
const QString notice =
    QStringLiteral("Este jogo é software livre: copie-o, altere-o e distribua-o nos termos da "
                   "Licença Pública Geral GNU, versão 3 ou (a seu critério) qualquer versão "
                   "posterior. Ele é oferecido como está, sem garantia de espécie alguma. Dúvidas, "
                   "sugestões e relatos de erros podem ser enviados ao endereço acima. Divirta-se!");

AboutWindow* openWindow = nullptr;

// The picture is made once for every opening: Qt keeps what it makes of a
// window icon for as long as it runs, one set for every picture it is given,
// so a fresh copy at each opening would stay behind each time.
const QPixmap& windowPicture()
{
    static const QPixmap picture = Assets::aboutPicture();
    return picture;
}

// The window was laid out for Tahoma and Arial at 8.25 pt and Verdana at
// 8.25 and 11.25 pt, none of which a free desktop has. DejaVu Sans stands
// in: its condensed cut for the narrow Tahoma and Arial, its normal cut for
// the wide Verdana, at the same pixel sizes (8.25 pt is 11 px at 96 dpi,
// 11.25 pt is 15 px).
enum class Width { Narrow, Wide }; // Tahoma and Arial; Verdana

QFont sansFont(Width width, bool bold = false, int pixelSize = 11)
{
    QFont font = layoutFont(pixelSize);
    font.setStretch(width == Width::Wide ? QFont::Unstretched : QFont::SemiCondensed);
    font.setBold(bold);
    return font;
}

// Its labels are black, its links blue and the maker's name a black copy
// over a white one whatever the desktop's scheme. Where the desktop's text
// field colour, the window's ground, is too dark for black text (a dark
// scheme), the window takes the colours of a light desktop instead, ground,
// bands, lines and button alike, so that every text keeps the contrast it
// has there. Elsewhere it keeps the desktop's palette untouched: a palette
// of its own at every opening would make the style draw the OK button
// afresh each time and keep every drawing in Qt's picture cache.
bool needsLightColours(const QPalette& desktop)
{
    return contrastRatio(desktop.color(QPalette::Base), Qt::black) < readableContrast;
}

const QPalette& lightColours()
{
    static const QPalette light(QColor::fromRgb(0xEFEFEF));
    return light;
}

// The bands and lines are painted rectangles that take no mouse events, so
// a move over them reaches the window as a move over its background.
void addFill(QWidget* parent, const char* name, const QRect& geometry, QPalette::ColorRole colour)
{
    auto* fill = new QWidget(parent);
    fill->setObjectName(QLatin1String(name));
    fill->setGeometry(geometry);
    fill->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = fill->palette();
    palette.setColor(QPalette::Window, palette.color(colour));
    fill->setPalette(palette);
    fill->setAutoFillBackground(true);
}

// The window's texts and links, labels to the eye. A screen reader reads a
// window's labels out as it opens, but only those of three words or more,
// and twice: the window tells its texts itself, whole and once, so they are
// paragraphs to the reader, and the links are links, named by their text,
// with their hint said as Tab reaches them.
class AboutText : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;
};

class AboutLink : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;
};

class AboutLabelInterface : public QAccessibleWidget {
public:
    AboutLabelInterface(QLabel* label, QAccessible::Role role) : QAccessibleWidget(label, role) { }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? static_cast<const QLabel*>(object())->text()
                                         : QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* aboutLabelInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String(AboutText::staticMetaObject.className()))
        return new AboutLabelInterface(static_cast<QLabel*>(object), QAccessible::Paragraph);
    if (className == QLatin1String(AboutLink::staticMetaObject.className()))
        return new AboutLabelInterface(static_cast<QLabel*>(object), QAccessible::Link);
    return nullptr;
}

// A transparent plain-text label sized to its text.
template <typename Label = AboutText>
Label* addLabel(QWidget* parent, const QString& name, const QString& text, QPoint topLeft, const QFont& font)
{
    auto* label = new Label(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    label->move(topLeft);
    label->adjustSize();
    return label;
}

void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

QString versionCaption(const QString& title, int major, int minor, int revision)
{
    QString caption =
        title + QLatin1Char(' ') + QString::number(major) + QLatin1Char('.') + QString::number(minor);
    if (revision != 0)
        caption += QStringLiteral(" (Build %1)").arg(revision, 3, 10, QLatin1Char('0'));
    return caption;
}

AboutWindow::AboutWindow(QWidget* owner, LinkOpener opener)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      opener_(opener ? std::move(opener) : LinkOpener(openOnDesktop))
{
    static const bool linksAreLinks = [] {
        QAccessible::installFactory(aboutLabelInterface);
        return true;
    }();
    Q_UNUSED(linksAreLinks);
    setObjectName(QStringLiteral("AboutWindow"));
    setFixedSize(clientSize);
    setWindowTitle(QStringLiteral("Sobre ") + QLatin1String(AppInfo::makerName));
    setFont(sansFont(Width::Narrow));
    if (needsLightColours(palette()))
        setPalette(lightColours());
    // Only the window, the links and the other texts track the mouse: a
    // plain move over the icon, the title or the OK button, which do not, ends there and
    // leaves the underlines alone.
    setMouseTracking(true);
    buildWidgets();
    if (owner)
        makeDialogOf(this, owner);
    // Until it is framed, it borrows the frame of the board that opens it.
    centreOnScreen(this, owner);
    openWindow = this;
}

AboutWindow::~AboutWindow()
{
    if (openWindow == this)
        openWindow = nullptr;
}

AboutWindow* AboutWindow::current() { return openWindow; }

// Creation order is drawing order: the bands at the back, the lines over
// them, then the picture and the labels (the black name over its white
// copy), and the button above everything.
void AboutWindow::buildWidgets()
{
    addFill(this, "bands(1)", QRect(-4, -3, 55, 311), QPalette::Button);
    addFill(this, "bands(0)", QRect(1, 305, 370, 43), QPalette::Button);
    addFill(this, "shadowLines(1)", QRect(QPoint(50, -17), QPoint(50, 306)), QPalette::Dark);
    addFill(this, "shadowLines(0)", QRect(QPoint(-1, 306), QPoint(369, 306)), QPalette::Dark);
    addFill(this, "highlightLine", QRect(QPoint(-1, 307), QPoint(369, 307)), QPalette::Light);

    const QPixmap& picture = windowPicture();
    setWindowIcon(picture);
    auto* icon = new PixelArtLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setAccessibleName(QLatin1String(AppInfo::title));
    icon->setGeometry(9, 12, 32, 32);
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icon->setPixmap(picture);

    const QString makerName = QLatin1String(AppInfo::makerName);
    const QCursor linkPointer = Assets::aboutLinkCursor();
    const QFont nameFont = sansFont(Width::Wide, true, 15);
    addLabel(this, QStringLiteral("title"),
             versionCaption(QLatin1String(AppInfo::title), AppInfo::versionMajor, AppInfo::versionMinor,
                            AppInfo::versionRevision),
             {62, 8}, sansFont(Width::Narrow, true));
    const auto addStatic = [&](int index, const QString& text, QPoint topLeft, const QFont& font) {
        QLabel* label = addLabel(this, QStringLiteral("texts(%1)").arg(index), text, topLeft, font);
        setTextColour(label, Qt::black);
        label->setMouseTracking(true);
        label->installEventFilter(this);
        texts_.at(index) = label;
        return label;
    };
    const auto addLink = [&](int index, const QString& text, const QString& target, QPoint topLeft,
                             Width width) {
        QLabel* link = addLabel<AboutLink>(this, QStringLiteral("links(%1)").arg(index), text, topLeft,
                                           sansFont(width, true));
        setTextColour(link, linkColour);
        link->setProperty("tag", target);
        link->setCursor(linkPointer);
        link->setMouseTracking(true);
        link->installEventFilter(this);
        link->setFocusPolicy(Qt::TabFocus);
        link->setAccessibleDescription(QStringLiteral("Espaço abre o link"));
        links_.at(index) = link;
    };

    addStatic(2, QStringLiteral("Software criado e escrito por:"), {62, 31}, font());
    QLabel* whiteName = addStatic(3, makerName, {117, 51}, nameFont);
    setTextColour(whiteName, Qt::white);
    whiteName->setAlignment(Qt::AlignHCenter);
    addStatic(5, makerName, {116, 50}, nameFont)->setAlignment(Qt::AlignHCenter);
    addStatic(4, editionLine, {145, 68}, font())->setAlignment(Qt::AlignHCenter);
    addStatic(0, QStringLiteral("Contato:"), {62, 89}, font());
    const QString email = QLatin1String(AppInfo::makerEmail);
    addLink(1, email, QStringLiteral("mailto:") + email, {110, 89}, Width::Narrow);
    addStatic(6, QStringLiteral("Programação, desenhos e sons: ") + makerName, {62, 105}, font());
    QLabel* noticeLabel = addStatic(1, notice, {62, 125}, sansFont(Width::Narrow));
    noticeLabel->setWordWrap(true);
    noticeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    noticeLabel->resize(268, 115);
    addLink(2, QLatin1String(AppInfo::makerSecondWebAddress), QLatin1String(AppInfo::makerSecondWebPage),
            {107, 246}, Width::Wide);
    addLink(0, QLatin1String(AppInfo::makerWebAddress), QLatin1String(AppInfo::makerWebPage), {107, 265},
            Width::Wide);
    // One pixel smaller than the other lines: at 11 px the line would run past
    // the window's right edge.
    addStatic(7, otherSoftwareLine, {62, 285}, sansFont(Width::Narrow, false, 10))->resize(282, 17);

    announcer_ = new Spoken::Announcer(this); // nothing to see: below the button
    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(240, 314, 88, 24);
    okButton->setFont(sansFont(Width::Narrow, true));
    okButton->setDefault(true);
    okButton->setFocus();
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(okButton, links_[1]);
    setTabOrder(links_[1], links_[2]);
    setTabOrder(links_[2], links_[0]);
}

bool AboutWindow::event(QEvent* event)
{
    // Whoever left the pointer busy, over the about window it is the normal
    // one; a busy pointer set twice needs two restores.
    if (event->type() == QEvent::WindowActivate) {
        while (QApplication::overrideCursor())
            Platform::setBusyPointer(false);
        // A screen reader says only the focused OK of a window like this one:
        // the window reads itself out once, in the order of its lines.
        if (!std::exchange(told_, true)) {
            QStringList lines;
            for (const QLabel* label : findChildren<QLabel*>()) {
                if (label != texts_.at(3) && !label->text().isEmpty())
                    lines << label->text();
            }
            announcer_->say(lines.join(QStringLiteral(" ")));
        }
    }
    return QDialog::event(event);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The labels ignore mouse moves, so a move that is not taken here goes
    // on to the window and counts as a move over its background.
    const auto link = std::find(links_.begin(), links_.end(), watched);
    if (link != links_.end()) {
        const int index = int(link - links_.begin());
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::FocusIn) {
            underlineLink(index);
            return event->type() == QEvent::MouseMove;
        }
        if (event->type() == QEvent::FocusOut)
            clearLinkUnderlines();
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            // A held Space opens the link once, not once a key repeat.
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
                openLink(index);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* release = static_cast<QMouseEvent*>(event);
            if (release->button() == Qt::LeftButton
                && (*link)->rect().contains(release->position().toPoint()))
                openLink(index);
            return true;
        }
    } else if (event->type() == QEvent::MouseMove
               && std::find(texts_.begin(), texts_.end(), watched) != texts_.end()) {
        clearLinkUnderlines();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The window in the classic window colour, the white of text fields on most
// themes, so that the two bands in the button face stand out. It is painted
// rather than set in the window's palette (see needsLightColours).
void AboutWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
}

void AboutWindow::mouseMoveEvent(QMouseEvent*) { clearLinkUnderlines(); }

void AboutWindow::underlineLink(int index)
{
    QLabel* link = links_.at(index);
    QFont font = link->font();
    if (font.underline())
        return;
    font.setUnderline(true);
    link->setFont(font);
}

void AboutWindow::clearLinkUnderlines()
{
    for (QLabel* link : links_) {
        QFont font = link->font();
        if (!font.underline())
            continue;
        font.setUnderline(false);
        link->setFont(font);
    }
}

void AboutWindow::openLink(int index)
{
    // The desktop answers once it has tried; the window may be gone by then.
    opener_(links_.at(index)->property("tag").toString(), [window = QPointer<AboutWindow>(this)](int code) {
        if (window)
            window->reportOpening(code);
    });
    clearLinkUnderlines();
}

void AboutWindow::reportOpening(int code)
{
    if (code <= DesktopOpenResult::LastFailure)
        showMessageBox(this, QStringLiteral("Unable to open document (%1)").arg(code), MessageButtons::Ok,
                       MessageIcon::Critical, webAccessTitle);
}

void showAboutWindow(QWidget* owner)
{
    AboutWindow window(owner);
    window.exec();
}

#include "AboutWindow.moc"
