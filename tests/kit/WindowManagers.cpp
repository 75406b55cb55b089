// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowManagers.h"

#include "Files.h"
#include "XSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include <sys/prctl.h>

namespace {

struct Manager {
    QString name;
    QString program;
    QStringList arguments;
    QString scale = QStringLiteral("1"); // of the whole session, as Plasma sets it for Qt
};

// Each takes the screen over from the running openbox.
const QList<Manager> x11Managers{
    {QStringLiteral("openbox"), {}, {}},
    {QStringLiteral("xfwm4"), QStringLiteral("xfwm4"), {"--replace"}},
    {QStringLiteral("kwin_x11"), QStringLiteral("kwin_x11"), {"--replace"}},
    {QStringLiteral("kwin_x11 at scale 1.5"),
     QStringLiteral("kwin_x11"),
     {"--replace"},
     QStringLiteral("1.5")},
    {QStringLiteral("mutter --x11"), QStringLiteral("mutter"), {"--x11", "--replace"}},
};
const QString waylandName = QStringLiteral("mutter Wayland");

// Started as a child that dies with the test, should the test crash.
void startDying(QProcess& process, const QString& program, const QStringList& arguments)
{
    // The modifier runs in the child between fork and exec, and the setting survives the exec.
    // Linux sends the signal when the thread that started the child ends, so that thread should
    // live as long as the desktop.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(program, arguments);
}

void stopProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // SIGTERM gives the process five seconds to clean up after itself; SIGKILL follows only if it
    // has not ended by then.
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}

bool waitUntil(const std::function<bool()>& condition, QProcess& watched, int ms = 30000)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
        if (condition())
            return true;
        // This wait is also the pause between two questions, and it lets QProcess collect output
        // without an event loop. A false result means either that the process ended or that time
        // ran out.
        if (watched.state() == QProcess::NotRunning || watched.waitForFinished(50))
            return false;
    }
    return false;
}

// KDE's shortcut daemon, which takes Alt+F4 to kwin_x11. Plasma 5's
// (Debian 12) is started by the bus when kwin first asks for it; Plasma 6's
// (Debian 13) lies in a folder of its own and is started by the Plasma
// session, which the test has not, so the bus is told where it is.
QString plasma6ShortcutDaemon()
{
    QStringList candidates{QStringLiteral("/usr/libexec/kglobalacceld")};
    for (const QString& folder :
         QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        candidates << QStringLiteral("/usr/lib/%1/libexec/kglobalacceld").arg(folder);
    for (const QString& candidate : candidates)
        if (QFile::exists(candidate))
            return candidate;
    return {};
}

// A D-Bus session bus of its own, as a desktop has: kwin_x11 and mutter
// want one, and a program that finds none on an X display starts one of
// its own that outlives the test. The services it starts on demand (KDE's
// shortcut daemon) run in `env`, the desktop's.
class SessionBus {
public:
    explicit SessionBus(const QProcessEnvironment& env)
    {
        QStringList arguments{"--session", "--nofork", "--print-address=1"};
        if (const QString daemon = plasma6ShortcutDaemon(); !daemon.isEmpty() && services_.isValid()) {
            const QString config = services_.filePath(QStringLiteral("session.conf"));
            if (writeFile(config,
                          "<busconfig><include>/usr/share/dbus-1/session.conf</include><servicedir>"
                              + services_.path().toUtf8() + "</servicedir></busconfig>\n")
                && writeFile(services_.filePath(QStringLiteral("org.kde.kglobalaccel.service")),
                             "[D-BUS Service]\nName=org.kde.kglobalaccel\nExec=" + daemon.toUtf8() + '\n'))
                arguments = QStringList{"--config-file=" + config, "--nofork", "--print-address=1"};
        }
        daemon_.setProcessEnvironment(env);
        startDying(daemon_, QStringLiteral("dbus-daemon"), arguments);
        if (daemon_.waitForStarted(5000) && daemon_.waitForReadyRead(10000))
            address_ = QString::fromLatin1(daemon_.readLine()).trimmed();
    }
    ~SessionBus() { stopProcess(daemon_); }
    QString address() const { return address_; }

private:
    QTemporaryDir services_;
    QProcess daemon_;
    QString address_;
};

// The name the running window manager gives itself.
QString managerName(const Desktop& desktop)
{
    // The answer ends in something like "window id # 0x200001", so the last word is the window to
    // ask for its name. Without the property there is no "window id" and the result is empty.
    const QString check = desktop.tool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
    const QString window = check.section(QLatin1Char(' '), -1);
    if (!check.contains(QLatin1String("window id")))
        return {};
    // The quotes xprop puts round the name stay on, which does no harm as names are only compared
    // with each other.
    return desktop.tool("xprop", {"-id", window, "_NET_WM_NAME"}).section(QLatin1Char('='), 1).trimmed();
}

class X11Desktop : public Desktop {
public:
    explicit X11Desktop(const Manager& manager)
    {
        if (!session_.ready()) {
            log_ = session_.log();
            return;
        }
        env_ = session_.env();
        if (manager.scale != QLatin1String("1"))
            env_.insert(QStringLiteral("QT_SCALE_FACTOR"), manager.scale);
        bus_ = std::make_unique<SessionBus>(env_);
        env_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_->address());
        if (manager.program.isEmpty()) {
            ready_ = true;
            return;
        }
        process_.setProcessEnvironment(env_);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        const QString before = managerName(*this);
        startDying(process_, manager.program, manager.arguments);
        ready_ = waitUntil(
            [&] {
                const QString now = managerName(*this);
                return !now.isEmpty() && now != before;
            },
            process_);
        // A manager draws its frames a moment after it has claimed the screen.
        QThread::msleep(500);
        if (!ready_)
            log_ = manager.name + QStringLiteral(" did not take the screen: ")
                + QString::fromLocal8Bit(process_.readAll());
    }
    ~X11Desktop() override { stopProcess(process_); }

    bool ready() const override { return ready_; }
    QString log() const override { return log_; }
    QProcessEnvironment env() const override { return env_; }
    QByteArray look(const QRect& area) const override { return session_.look(area); }

private:
    // Members are destroyed in reverse order after the destructor has stopped the manager: the bus
    // goes next, and the X session they depended on last.
    XSession session_;
    std::unique_ptr<SessionBus> bus_;
    QProcess process_;
    QProcessEnvironment env_;
    QString log_;
    bool ready_ = false;
};

// mutter as a Wayland compositor without a screen, in a runtime folder of
// its own, with the X server it starts for X11 programs.
class WaylandDesktop : public Desktop {
public:
    WaylandDesktop()
    {
        // A runtime folder has to belong to its user alone, hence the owner-only permissions. On
        // failure the desktop stays not ready.
        if (!runtime_.isValid()
            || !QFile::setPermissions(runtime_.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return;
        env_ = QProcessEnvironment::systemEnvironment();
        // With these left in, mutter and its clients could find the desktop the tests were started
        // from.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
            env_.remove(QLatin1String(name));
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        bus_ = std::make_unique<SessionBus>(env_);
        env_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_->address());
        compositor_.setProcessEnvironment(env_);
        compositor_.setProcessChannelMode(QProcess::MergedChannels);
        startDying(compositor_, QStringLiteral("mutter"),
                   {"--headless", "--wayland", "--virtual-monitor", "1280x800"});
        static const QRegularExpression publicDisplay(QStringLiteral("Using public X11 display (:\\d+)"));
        QString display;
        const bool up = waitUntil(
            [&] {
                // The output is gathered in log_ and searched as a whole, since the line with the
                // display may come in pieces over several reads.
                log_ += QString::fromLocal8Bit(compositor_.readAll());
                display = publicDisplay.match(log_).captured(1);
                // The display number, the Wayland socket and the key file appear separately, and
                // clients need all three.
                return !display.isEmpty() && QFile::exists(runtime_.filePath(QStringLiteral("wayland-0")))
                    && !authority().isEmpty();
            },
            compositor_);
        if (!up)
            return;
        env_.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
        env_.insert(QStringLiteral("DISPLAY"), display);
        env_.insert(QStringLiteral("XAUTHORITY"), authority());
        env_.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        // Xwayland starts with the first X client.
        ready_ = waitUntil(
            [&] {
                // The first xprop is itself the client that brings Xwayland up; later rounds see
                // the property once mutter has set it.
                return tool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
            },
            compositor_);
    }
    ~WaylandDesktop() override { stopProcess(compositor_); }

    bool ready() const override { return ready_; }
    QString log() const override { return log_ + QString::fromLocal8Bit(compositor_.readAll()); }
    QProcessEnvironment env() const override { return env_; }
    // There are no pictures of this desktop; callers get an empty array whatever the area.
    QByteArray look(const QRect&) const override { return {}; }

private:
    // mutter hands its X server's key to its clients in a file of the runtime folder.
    QString authority() const
    {
        // The file's name begins with a dot, so QDir lists it only with the Hidden flag.
        const QStringList files =
            QDir(runtime_.path())
                .entryList({QStringLiteral(".mutter-Xwaylandauth.*")}, QDir::Files | QDir::Hidden);
        return files.isEmpty() ? QString() : runtime_.filePath(files.first());
    }

    // Declared first and so destroyed last: the folder outlives the compositor and the bus that
    // use it.
    QTemporaryDir runtime_;
    std::unique_ptr<SessionBus> bus_;
    mutable QProcess compositor_;
    QProcessEnvironment env_;
    mutable QString log_;
    bool ready_ = false;
};

} // namespace

qreal Desktop::scale() const
{
    return env().value(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1")).toDouble();
}

QSize Desktop::screenSize() const
{
    const QString info = tool(QStringLiteral("xwininfo"), {"-root"});
    static const QRegularExpression width(QStringLiteral("Width:\\s*(\\d+)")),
        height(QStringLiteral("Height:\\s*(\\d+)"));
    // A capture that does not match converts to 0, so a failed xwininfo gives a size of 0 by 0.
    return {width.match(info).captured(1).toInt(), height.match(info).captured(1).toInt()};
}

QString Desktop::tool(const QString& program, const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(env());
    process.start(program, arguments);
    // Blocks for up to ten seconds. A program that fails or is too slow is not reported as such:
    // the caller gets whatever standard output there was, often none.
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

QStringList desktopNames()
{
    QStringList names;
    for (const Manager& manager : x11Managers)
        names << manager.name;
    return names << waylandName;
}

QStringList programsOf(const QString& desktop)
{
    if (desktop == waylandName)
        return {"mutter", "Xwayland", "dbus-daemon"};
    for (const Manager& manager : x11Managers)
        if (manager.name == desktop)
            return manager.program.isEmpty() ? QStringList{"Xvfb", "openbox"}
                                             : QStringList{"Xvfb", "openbox", manager.program, "dbus-daemon"};
    // An unknown name gives an empty list, just as startDesktop() gives a null pointer.
    return {};
}

std::unique_ptr<Desktop> startDesktop(const QString& name)
{
    // The constructor blocks until the desktop is up or has failed, so a returned desktop may
    // still be unusable; ready() tells which.
    if (name == waylandName)
        return std::make_unique<WaylandDesktop>();
    for (const Manager& manager : x11Managers)
        if (manager.name == name)
            return std::make_unique<X11Desktop>(manager);
    return nullptr;
}
