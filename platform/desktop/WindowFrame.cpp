// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/WindowFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace {

// Brings the dialog back whenever its owner becomes the active window while
// the dialog is minimised. A Wayland compositor never tells the game that it
// minimised a window, so there the dialog is brought to the front at every
// activation of its owner, which takes no input meanwhile anyway.
class BackWithOwner : public QObject {
public:
    BackWithOwner(QWidget& dialog, QWidget& owner) : QObject(&dialog), dialog_(dialog)
    {
        owner.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && dialog_.isVisible()
            && (dialog_.isMinimized() || minimisingUnseen())) {
            dialog_.setWindowState(dialog_.windowState() & ~Qt::WindowMinimized);
            dialog_.raise();
            dialog_.activateWindow();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool minimisingUnseen()
    {
        return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    }

    QWidget& dialog_;
};

// Paints the border over whatever the window has painted: the window's own
// paint handler runs first, then the border goes round it.
class ThinBorder : public QObject {
public:
    explicit ThinBorder(QWidget& window) : QObject(&window), window_(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &window_ || event->type() != QEvent::Paint)
            return QObject::eventFilter(watched, event);
        window_.removeEventFilter(this);
        static_cast<QObject&>(window_).event(event);
        window_.installEventFilter(this);
        // Each line a logical pixel thick and reaching a pixel past the
        // edge, where the painter clips it: on a scaled screen a line drawn
        // on the last logical pixel misses the window's outermost screen
        // pixels (at 1.5 the last of them lies partly past its logical size).
        QPainter painter(&window_);
        const QRect area = window_.rect();
        for (const QRect& edge : {QRect(area.left() - 1, area.top() - 1, area.width() + 2, 2),
                                  QRect(area.left() - 1, area.bottom(), area.width() + 2, 2),
                                  QRect(area.left() - 1, area.top() - 1, 2, area.height() + 2),
                                  QRect(area.right(), area.top() - 1, 2, area.height() + 2)})
            painter.fillRect(edge, thinBorderColour);
        return true;
    }

private:
    QWidget& window_;
};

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
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    new ThinBorder(*window);
}
