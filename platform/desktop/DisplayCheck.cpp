// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/DisplayCheck.h"

#include "platform/AppInfo.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QString>
#include <QStringList>

#include <dirent.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

QtMessageHandler passOn = nullptr;
QList<HeldMessage> held;
std::atomic<bool> threadFailed = false; // from any thread

// The fewest bits a pixel that Qt's painting works with.
constexpr int shallowestDepth = 16;

[[noreturn]] void giveUp(const QString& reason)
{
    const QString line = QLatin1String(AppInfo::title) + QStringLiteral(": ") + reason + QLatin1Char('\n');
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

// The display settings Qt went by, as the player gave them.
QString displaySettings()
{
    QStringList settings;
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (qEnvironmentVariableIsSet(name))
            settings << QLatin1String(name) + QLatin1Char('=') + qEnvironmentVariable(name);
    }
    return settings.isEmpty() ? QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set")
                              : settings.join(QStringLiteral(", "));
}

// Opening a display maps Qt's platform plugin and the libraries beneath it,
// some tens of megabytes of address space. Without that much room before
// the application object, the game does not try: Qt's X11 plugin and the
// X library beneath it, short of memory half-way, wait for ever on answers
// they lost. Without it left when opening failed, the display was not what
// failed.
constexpr size_t roomToOpenADisplay = 64; // MB
// The windows, their pictures and the session bus take some more once the
// display is open: without it the game would not get far (Qt's D-Bus code,
// for one, crashes when memory runs out while it connects).
constexpr size_t roomToBuildTheWindows = 16; // MB

bool addressSpaceShort(size_t megabytes)
{
    const size_t room = megabytes << 20;
    void* probe = mmap(nullptr, room, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (probe == MAP_FAILED)
        return true;
    munmap(probe, room);
    return false;
}

[[noreturn]] void giveUpForWantOfMemory()
{
    QString limit;
    rlimit addressSpace{};
    if (getrlimit(RLIMIT_AS, &addressSpace) == 0 && addressSpace.rlim_cur != RLIM_INFINITY)
        limit = QStringLiteral(": its address space is limited to %1 MB").arg(addressSpace.rlim_cur >> 20);
    giveUp(QStringLiteral("not enough memory or threads to start the game%1; close other programs, "
                          "or raise the limit, and start it again")
               .arg(limit));
}

// While the application object is being made, a fatal message means that
// no display could be opened, or that memory ran out before one could.
void holdOrExplain(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(QLatin1String("QThread::start: Thread creation error")))
        threadFailed = true;
    if (type == QtFatalMsg) {
        if (addressSpaceShort(roomToOpenADisplay))
            giveUpForWantOfMemory();
        giveUp(QStringLiteral("no display could be opened (%1); start the game on a desktop, "
                              "or set DISPLAY or WAYLAND_DISPLAY to a display that is running")
                   .arg(displaySettings()));
    }
    held.append({type, context.file, context.function, context.category, context.line, text});
}

void checkDepth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->depth() >= shallowestDepth)
        return;
    giveUp(QStringLiteral("the display (%1) shows %2 bits a pixel, and the game draws only on %3 or more; "
                          "start it on a display of 16 or 24 bits")
               .arg(displaySettings())
               .arg(screen->depth())
               .arg(shallowestDepth));
}

// The game holds some fifteen descriptors on a desktop with sound and a
// screen reader, and an opener three more while it runs. Short of them, Qt
// and GLib fail deep inside, and the start window maps but never paints.
constexpr rlim_t descriptorsNeeded = 32;
// Where the soft limit is short of that but the hard limit allows more, the
// soft limit goes up to Linux's usual one, which the browsers that the links
// start inherit too.
constexpr rlim_t usualDescriptorLimit = 1024;

// The descriptors open now, not counting the one that reads them.
rlim_t descriptorsOpen()
{
    DIR* folder = opendir("/proc/self/fd");
    if (!folder)
        return 3;
    rlim_t open = 0;
    while (const dirent* entry = readdir(folder))
        open += entry->d_name[0] != '.';
    closedir(folder);
    return open - 1;
}

void checkDescriptors()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    const rlim_t wanted = descriptorsOpen() + descriptorsNeeded;
    if (limit.rlim_cur >= wanted)
        return;
    if (limit.rlim_max >= wanted) {
        limit.rlim_cur = std::min(limit.rlim_max, std::max(wanted, usualDescriptorLimit));
        if (setrlimit(RLIMIT_NOFILE, &limit) == 0)
            return;
    }
    giveUp(
        QStringLiteral("too few file descriptors to start the game: it may open %1 files, and it needs %2; "
                       "raise the limit (ulimit -n) and start it again")
            .arg(limit.rlim_cur)
            .arg(wanted));
}

// Asking for a connection by name makes Qt's D-Bus thread and nothing more.
// Made later, by the X11 plugin inside the application object (Qt 6.8) or by
// the accessibility bridge while the first window is built (Qt 6.4), a
// thread that failed would leave the game waiting for ever on its answer.
void startBusThread()
{
    const QDBusConnection none(QStringLiteral("tabulix-start-up"));
    Q_UNUSED(none);
}

void passOnHeld()
{
    if (!passOn)
        return;
    qInstallMessageHandler(passOn);
    for (const HeldMessage& message : std::exchange(held, {})) {
        const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                         message.category.constData());
        passOn(message.type, context, message.text);
    }
    passOn = nullptr;
}

} // namespace

DisplayCheck::DisplayCheck()
{
    checkDescriptors();
    // The game's few threads share one heap. A heap of a thread's own
    // reserves 64 MB of address space at once, which, under a limit, left
    // too little for the window thread: the font library crashed while the
    // board was being made.
    mallopt(M_ARENA_MAX, 1);
    passOn = qInstallMessageHandler(holdOrExplain);
    startBusThread();
    if (threadFailed || addressSpaceShort(roomToOpenADisplay))
        giveUpForWantOfMemory();
}

DisplayCheck::~DisplayCheck() { passOnHeld(); }

void DisplayCheck::displayOpened()
{
    if (!passOn)
        return;
    checkDepth();
    if (threadFailed || addressSpaceShort(roomToBuildTheWindows))
        giveUpForWantOfMemory();
    passOnHeld();
}
