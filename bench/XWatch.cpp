// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/XWatch.h"

#include "bench/ProcessFacts.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// xcb replies are allocated with malloc and belong to the caller. A failed request gives null,
// which passes through here without a call to free, so callers can test the result.
template <typename Reply>
Owned<Reply> owned(Reply* reply)
{
    return Owned<Reply>(reply, &std::free);
}

} // namespace

// The pointers lead into the map itself, so they are to be used only while the watch's lock is
// held.
std::vector<const WatchedWindow*> shownWindowsOf(const Windows& windows, qint64 pid)
{
    std::vector<const WatchedWindow*> shown;
    for (const auto& [id, window] : windows) {
        if (window.pid == pid && window.shown)
            shown.push_back(&window);
    }
    // Dereferencing mapped is sound because handle() sets it whenever it sets shown, and
    // watchWindow() clears both together.
    std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return *a->mapped < *b->mapped; });
    return shown;
}

// Asks for mapped rather than shown, so a window that has since been unmapped or destroyed is
// still found.
const WatchedWindow* windowOf(const Windows& windows, qint64 pid, QSize size)
{
    const WatchedWindow* first = nullptr;
    for (const auto& [id, window] : windows) {
        if (window.pid == pid && window.mapped && window.size == size
            && (!first || *window.mapped < *first->mapped))
            first = &window;
    }
    return first;
}

XWatch::XWatch(const QByteArray& display)
{
    int screenNumber = 0;
    connection_ = xcb_connect(display.constData(), &screenNumber);
    // xcb_connect reports failure through the connection's error state, not through a null
    // pointer.
    if (xcb_connection_has_error(connection_))
        throw std::runtime_error("cannot connect to X display " + display.toStdString());
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // The iterator starts at screen 0, so a display name ending in .1 takes one step.
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    root_ = screens.data->root;

    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (!damage || !damage->present)
        throw std::runtime_error("the X display has no DAMAGE extension");
    // The server assigns extension event numbers at run time, so the base has to be added; that is
    // also why handle() tests for this event before its switch.
    damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    // DAMAGE expects the client to negotiate a version before its other requests. The reply itself
    // is only freed.
    owned(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));

    const char pidName[] = "_NET_WM_PID";
    // The 0 has the server create the atom if no client has named it yet; the length leaves out
    // the terminating null.
    pidAtom_ = owned(xcb_intern_atom_reply(
                         connection_, xcb_intern_atom(connection_, 0, sizeof pidName - 1, pidName), nullptr))
                   ->atom;
    // Selected on the root, this reports the creation of its direct children. Windows that already
    // exist are not looked up, so the watch must be there before the program starts.
    const quint32 mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    // Started last, since run() and handle() read the connection, root and event number without a
    // lock.
    thread_ = std::thread([this] { run(); });
}

XWatch::~XWatch()
{
    // run() sees the flag within about one 20 ms poll. The connection may be closed only after the
    // join, as the thread still uses it.
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
    xcb_disconnect(connection_);
}

bool XWatch::waitFor(const std::function<bool(const Windows&)>& ready, Clock::duration timeout) const
{
    std::unique_lock lock(mutex_);
    // The predicate is tested before the first wait, so a condition that already holds returns at
    // once. It must not call waitFor() or inspect() itself: the mutex is not recursive and would
    // deadlock.
    return changed_.wait_for(lock, timeout, [&] { return ready(windows_); });
}

std::optional<WatchedWindow> XWatch::waitForPaint(qint64 pid, QSize size, Clock::duration timeout) const
{
    std::optional<WatchedWindow> painted;
    waitFor(
        [&](const Windows& windows) {
            const WatchedWindow* window = windowOf(windows, pid, size);
            // Copied under the lock, so the caller gets a snapshot that later events do not
            // change.
            if (window && window->paintedWhole)
                painted = *window;
            return painted.has_value();
        },
        timeout);
    return painted;
}

std::optional<Clock::time_point> XWatch::waitForFocusedPaint(quint32 window, QRect area,
                                                             Clock::duration timeout) const
{
    std::optional<Clock::time_point> painted;
    waitFor(
        [&](const Windows& windows) {
            // Throws std::out_of_range for an id that was never watched; a destroyed window keeps
            // its entry and is still found.
            const WatchedWindow& watched = windows.at(window);
            if (!watched.focused)
                return false;
            for (const Drawn& d : watched.drawn) {
                if (d.at >= *watched.focused && d.area.intersects(area)) {
                    painted = d.at;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return painted;
}

// Events are read the moment they arrive, and stamped then.
void XWatch::run()
{
    pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
    while (!stopping_ && !xcb_connection_has_error(connection_)) {
        // The timeout lets the loop look at stopping_ even when no event arrives.
        poll(&descriptor, 1, 20);
        bool any = false;
        // Drained until null: waiting for a reply in handle() can move events into xcb's own
        // queue, where poll() on the socket would not see them.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            handle(event);
            std::free(event);
            any = true;
        }
        if (any)
            changed_.notify_all();
    }
}

void XWatch::handle(xcb_generic_event_t* event)
{
    // Taken before any lock or round trip to the server, so that neither delays the stamp.
    const Clock::time_point now = Clock::now();
    // The top bit marks events sent by another client with SendEvent; 0x93 becomes 0x13, the same
    // type as one from the server.
    const quint8 type = event->response_type & 0x7f;
    if (type == damageEvent_) {
        const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
        std::lock_guard lock(mutex_);
        const auto found = windows_.find(damage->drawable);
        if (found == windows_.end())
            return;
        WatchedWindow& window = found->second;
        const QRect area(damage->area.x, damage->area.y, damage->area.width, damage->area.height);
        window.drawn.push_back({now, area});
        // Runs until paintedWhole is first set; after that only the drawn list goes on growing.
        if (window.mapped && !window.paintedWhole) {
            window.drawnSinceMapped += area;
            if (window.drawnSinceMapped.contains(QRect(QPoint(), window.size))) {
                window.paintedWhole = now;
                window.cpuMsAtPaint = ProcessFacts::cpuMs(window.pid);
            }
        }
        return;
    }
    switch (type) {
    case XCB_CREATE_NOTIFY: {
        const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
        if (created->parent == root_)
            watchWindow(created->window, QSize(created->width, created->height));
        break;
    }
    case XCB_MAP_NOTIFY: {
        const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
        if (mapped->event != mapped->window)
            break; // the root's copy of a frame's map; the window's own comes too
        // Both calls wait for an answer from the server, so they come before the lock, which would
        // otherwise hold up every waitFor() and inspect() meanwhile.
        const qint64 pid = pidOf(mapped->window);
        const QPoint origin = originOf(mapped->window);
        std::lock_guard lock(mutex_);
        const auto found = windows_.find(mapped->window);
        if (found == windows_.end())
            break;
        WatchedWindow& window = found->second;
        window.pid = pid;
        window.origin = origin;
        window.shown = true;
        // Only the first map is stamped; mapping again renews the pid, origin and shown.
        if (!window.mapped)
            window.mapped = now;
        break;
    }
    case XCB_UNMAP_NOTIFY: {
        const auto* unmapped = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
        std::lock_guard lock(mutex_);
        if (const auto found = windows_.find(unmapped->window); found != windows_.end())
            found->second.shown = false;
        break;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto* configured = reinterpret_cast<xcb_configure_notify_event_t*>(event);
        std::lock_guard lock(mutex_);
        // Only the size is taken; origin stays as it was at the last map.
        if (const auto found = windows_.find(configured->window); found != windows_.end())
            found->second.size = QSize(configured->width, configured->height);
        break;
    }
    case XCB_FOCUS_IN: {
        const auto* focused = reinterpret_cast<xcb_focus_in_event_t*>(event);
        // Not the passing focus of a grab, nor the pointer's.
        if (focused->mode == XCB_NOTIFY_MODE_GRAB || focused->mode == XCB_NOTIFY_MODE_UNGRAB
            || focused->detail == XCB_NOTIFY_DETAIL_POINTER)
            break;
        std::lock_guard lock(mutex_);
        if (const auto found = windows_.find(focused->event);
            found != windows_.end() && !found->second.focused)
            found->second.focused = now;
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* destroyed = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
        std::lock_guard lock(mutex_);
        // The entry is kept, so its draws can still be read by id after the window has gone.
        if (const auto found = windows_.find(destroyed->window); found != windows_.end())
            found->second.shown = false;
        break;
    }
    default: break;
    }
}

// Asked before the window is mapped, so nothing drawn into it is missed:
// a program draws only once its window is on the screen.
void XWatch::watchWindow(quint32 window, QSize size)
{
    // Event masks are kept per client, so this does not disturb what the program selected on its
    // own window.
    const quint32 mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE;
    xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
    // At the raw level each drawing is reported without the damage having to be subtracted first;
    // other levels fall silent until it is.
    xcb_damage_create(connection_, xcb_generate_id(connection_), window,
                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // Without the flush the requests could sit in xcb's buffer while the window is mapped and
    // drawn.
    xcb_flush(connection_);
    // The server hands the ids of a client that has gone to the next one:
    // a new window under an old id starts afresh.
    std::lock_guard lock(mutex_);
    WatchedWindow& watched = windows_[window];
    watched = WatchedWindow();
    watched.id = window;
    watched.size = size;
}

qint64 XWatch::pidOf(quint32 window)
{
    const auto reply = owned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    // One 32-bit item was asked for, so a proper value is exactly 4 bytes; a missing property or a
    // window already gone gives 0.
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return 0;
    return *static_cast<const quint32*>(xcb_get_property_value(reply.get()));
}

QPoint XWatch::originOf(quint32 window)
{
    const auto reply = owned(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    // A window that vanished before the request gives no reply, and its origin falls back to (0,
    // 0).
    return reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint();
}
