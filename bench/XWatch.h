// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Watches an X display from a connection and a thread of its own: every
// window created on it, when it is mapped, and what is drawn into it,
// rectangle by rectangle, through the DAMAGE extension, as a player sees it
// arrive on the screen. A window counts as painted whole once the rectangles
// drawn into it since it was mapped cover it; what the program had spent of
// CPU time by then is read at once, as wall times on a busy machine vary.
// It also sees when a window is first given the keyboard's focus.

#include "bench/Clock.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <xcb/xcb.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct Drawn {
    Clock::time_point at;
    QRect area; // in the window's own coordinates
};

struct WatchedWindow {
    quint32 id = 0;
    qint64 pid = 0; // its _NET_WM_PID, read when it is mapped
    QSize size;
    QPoint origin; // on the screen, read when it is mapped
    bool shown = false;
    std::optional<Clock::time_point> mapped, paintedWhole;
    std::optional<Clock::time_point> focused; // first given the keyboard's focus
    double cpuMsAtPaint = 0;                  // the process's CPU time when it was painted whole
    QRegion drawnSinceMapped;
    std::vector<Drawn> drawn;
};

using Windows = std::map<quint32, WatchedWindow>;

// The windows of one process that are on the screen now, oldest first.
std::vector<const WatchedWindow*> shownWindowsOf(const Windows& windows, qint64 pid);
// The first window of that process that was ever mapped with that size.
const WatchedWindow* windowOf(const Windows& windows, qint64 pid, QSize size);

class XWatch {
public:
    // Throws when the display cannot be reached or has no DAMAGE.
    explicit XWatch(const QByteArray& display);
    ~XWatch();
    XWatch(const XWatch&) = delete;
    XWatch& operator=(const XWatch&) = delete;

    // Waits until `ready` holds, at most `timeout`; `ready` sees the windows
    // under the watch's lock, and is asked again after each batch of events.
    bool waitFor(const std::function<bool(const Windows&)>& ready, Clock::duration timeout) const;
    // The first window of that process and size once it is painted whole,
    // or none within `timeout`.
    std::optional<WatchedWindow> waitForPaint(qint64 pid, QSize size, Clock::duration timeout) const;
    // When that window first drew into `area` once it had the focus: a text
    // box there shows its caret then. None within `timeout`.
    std::optional<Clock::time_point> waitForFocusedPaint(quint32 window, QRect area,
                                                         Clock::duration timeout) const;
    // Runs `look` on the windows under the lock, and returns what it returns.
    template <typename Look>
    auto inspect(Look look) const
    {
        std::lock_guard lock(mutex_);
        return look(windows_);
    }

private:
    void run();
    void handle(xcb_generic_event_t* event);
    void watchWindow(quint32 window, QSize size);
    qint64 pidOf(quint32 window);
    QPoint originOf(quint32 window);

    xcb_connection_t* connection_ = nullptr;
    quint32 root_ = 0;
    quint32 pidAtom_ = 0;
    quint8 damageEvent_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    Windows windows_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
