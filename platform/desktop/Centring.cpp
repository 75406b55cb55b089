// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/Centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

QMargins frameAsQtHasIt(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

using XReply = std::unique_ptr<void, decltype(&std::free)>;

// The frame the X11 window manager says it gave the window
// (_NET_FRAME_EXTENTS), in logical pixels; none off X11, or before it says.
QMargins frameTheManagerGave(const QWidget& window)
{
    // Qt's offscreen platform answers to the X11 interface too, without a
    // connection of its own.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || QGuiApplication::platformName() != QLatin1String("xcb") || !x11->connection())
        return {};
    xcb_connection_t* connection = x11->connection();
    static constexpr char name[] = "_NET_FRAME_EXTENTS";
    const XReply atomReply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr),
        &std::free);
    const auto* atom = static_cast<const xcb_intern_atom_reply_t*>(atomReply.get());
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    const XReply propertyReply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, xcb_window_t(window.winId()), atom->atom,
                                                XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    auto* property = static_cast<xcb_get_property_reply_t*>(propertyReply.get());
    if (!property || property->format != 32 || xcb_get_property_value_length(property) != 16)
        return {};
    const auto* sides =
        static_cast<const uint32_t*>(xcb_get_property_value(property)); // left, right, top, bottom
    const qreal ratio = window.devicePixelRatioF();
    const auto logical = [ratio](uint32_t pixels) { return qRound(pixels / ratio); };
    return {logical(sides[0]), logical(sides[2]), logical(sides[1]), logical(sides[3])};
}

// Qt's account of the frame, or where it has none, the window manager's
// own: under KWin at a scale of 1.5, Qt's stays empty now and then.
QMargins frameOf(const QWidget& window)
{
    const QMargins fromQt = frameAsQtHasIt(window);
    return fromQt.isNull() ? frameTheManagerGave(window) : fromQt;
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
