// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/Centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

namespace {

QMargins frameOf(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The window's own area goes where the frame given puts it; the window
// manager frames it where it stands.
void placeInMiddle(QWidget& window, const QMargins& frame)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    const QSize outer = window.size().grownBy(frame);
    const int top = (area.height() - outer.height()) / 2;
    const int left = (area.width() - outer.width()) / 2;
    window.setGeometry(QRect(area.topLeft() + QPoint(left + frame.left(), top + frame.top()), window.size()));
}

// A window is framed once it is shown: at once on some platforms, on X11
// when the window manager has reparented it into its frame, which moves it.
// So the frame is looked at just after the showing and then at every move,
// until there is one.
class CentringOnceFramed : public QObject {
public:
    CentringOnceFramed(QWidget& window, const QMargins& assumed)
        : QObject(&window), window_(window), assumed_(assumed)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_) {
            if (event->type() == QEvent::Show) {
                shown_ = true;
                QMetaObject::invokeMethod(this, &CentringOnceFramed::centreByRealFrame, Qt::QueuedConnection);
            } else if (shown_ && event->type() == QEvent::Move) {
                centreByRealFrame();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void centreByRealFrame()
    {
        const QMargins frame = frameOf(window_);
        if (frame.isNull())
            return;
        window_.removeEventFilter(this);
        if (frame != assumed_)
            placeInMiddle(window_, frame);
        deleteLater();
    }

    QWidget& window_;
    const QMargins assumed_;
    bool shown_ = false;
};

} // namespace

void centreOnScreen(QWidget* window, const QWidget* framedAlike)
{
    const QMargins assumed = framedAlike ? frameOf(*framedAlike) : QMargins();
    placeInMiddle(*window, assumed);
    new CentringOnceFramed(*window, assumed);
}
