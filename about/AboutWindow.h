// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// AboutWindow, the about window: the game's title and version, the maker's
// credits, a short notice and three links (two web pages and the e-mail
// address).
//
// The board window calls showAboutWindow(), which builds a new window (its
// load: centring, icon, title and version), shows it modally and returns
// once it has closed; the window is destroyed then, so the next opening
// starts again with no link underlined. While it is open:
//   - a move over a link underlines it; a move over the background (bands
//     and lines included) or over any other text clears every underline; moves
//     over the icon, the title and the OK button change nothing;
//   - a click on a link hands the link's tag to the opener and clears every
//     underline; when the opener answers with a failure later, a "Web
//     Access" box reports it, if the window is still open;
//   - Tab takes the keyboard from OK to the three links, and Space opens the
//     link that has it, as a click does, once however long it is held; a
//     link that has the keyboard is underlined, as under the pointer;
//   - OK, Enter, Escape and the title bar's close button close it;
//   - its texts are told to a screen reader as it opens;
//   - each activation puts the screen-wide pointer back to normal.

#include "platform/desktop/Desktop.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
namespace Spoken {
class Announcer;
}

// Opens a link's target on the desktop and answers later with a result
// code: above 32 means it opened.
using LinkOpener = std::function<void(const QString& target, DesktopAnswer answer)>;

// title's caption: "Tabulix 1.0", and " (Build 007)" after it for a
// revision other than 0.
QString versionCaption(const QString& title, int major, int minor, int revision);

class AboutWindow : public QDialog {
    Q_OBJECT

public:
    // Without an opener the links open through the desktop.
    explicit AboutWindow(QWidget* owner = nullptr, LinkOpener opener = {});
    ~AboutWindow() override;

    // The about window that is open now, or null.
    static AboutWindow* current();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildWidgets();
    void underlineLink(int index);
    void clearLinkUnderlines();
    void openLink(int index);
    void reportOpening(int code);

    LinkOpener opener_;
    Spoken::Announcer* announcer_ = nullptr;
    bool told_ = false;
    std::array<QLabel*, 8> texts_{};
    std::array<QLabel*, 3> links_{};
};

// Creates the about window afresh, shows it modally over owner and returns
// when it has closed.
void showAboutWindow(QWidget* owner);
