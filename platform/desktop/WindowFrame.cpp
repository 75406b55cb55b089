// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>

namespace {

// Brings the dialog back whenever its owner becomes the active window while
// the dialog is minimised.
class BackWithOwner : public QObject {
public:
    BackWithOwner(QWidget& dialog, QWidget& owner) : QObject(&dialog), dialog_(dialog)
    {
        owner.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && dialog_.isVisible() && dialog_.isMinimized()) {
            dialog_.setWindowState(dialog_.windowState() & ~Qt::WindowMinimized);
            dialog_.raise();
            dialog_.activateWindow();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& dialog_;
};

// The Motif window manager hints, which X11 window managers read for the
// decorations and functions a window wants.
namespace Motif {
constexpr quint32 functionsGiven = 1 << 0, decorationsGiven = 1 << 1;
constexpr quint32 move = 1 << 2, close = 1 << 5;
constexpr quint32 border = 1 << 1;
} // namespace Motif

void askForBorderOnly(xcb_connection_t* connection, xcb_window_t window)
{
    static const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (!atom)
        return;
    const std::array<quint32, 5> hints{Motif::functionsGiven | Motif::decorationsGiven,
                                       Motif::move | Motif::close, Motif::border, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom->atom, atom->atom, 32, hints.size(),
                        hints.data());
    xcb_flush(connection);
    std::free(atom);
}

} // namespace

void makeDialogOf(QWidget* dialog, QWidget* owner)
{
    dialog->winId();
    owner->winId();
    dialog->windowHandle()->setTransientParent(owner->windowHandle());
    new BackWithOwner(*dialog, *owner);
}

void giveBorderWithoutTitleBar(QWidget* window)
{
    // Qt asks X11 for no decorations at all when a window customises its
    // title bar away; the hint written over Qt's, once the window exists,
    // asks for the border. The offscreen platform answers for X11 too, but
    // without a connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection =
        QGuiApplication::platformName() == QLatin1String("xcb") && x11 ? x11->connection() : nullptr;
    window->setWindowFlags(Qt::Window | (connection ? Qt::CustomizeWindowHint : Qt::FramelessWindowHint));
    if (connection)
        askForBorderOnly(connection, xcb_window_t(window->winId()));
}
