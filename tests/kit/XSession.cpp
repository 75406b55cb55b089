// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "XSession.h"

#include "ChildProcesses.h"

#include <QElapsedTimer>
#include <QtEndian>

XSession::XSession(int depth) : depth_(depth)
{
    for (int attempt = 0; attempt < 3 && !ready_; ++attempt) {
        if (attempt > 0)
            stop();
        ready_ = start();
    }
}

XSession::~XSession() { stop(); }

QString XSession::tool(const QString& program, const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(env_);
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

void XSession::click(QPoint at) const
{
    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

int XSession::visibleWindowsOf(const QString& title) const
{
    return int(
        tool("xdotool", {"search", "--onlyvisible", "--name", title}).split('\n', Qt::SkipEmptyParts).size());
}

QString XSession::windowOf(const QString& title) const
{
    return tool("xdotool", {"search", "--name", title}).section('\n', 0, 0);
}

// An X window dump is a big-endian header, a colour map, then the rows of
// the screen.
QByteArray XSession::look(const QRect& area) const
{
    QProcess grab;
    grab.setProcessEnvironment(env_);
    grab.start("xwd", {"-root", "-silent"});
    grab.waitForFinished(5000);
    const QByteArray dump = grab.readAllStandardOutput();
    if (dump.size() < 100)
        return {};
    auto field = [&](int offset) { return qsizetype(qFromBigEndian<quint32>(dump.constData() + offset)); };
    const qsizetype headerSize = field(0), bytesPerPixel = field(44) / 8, bytesPerLine = field(48),
                    colours = field(76);
    const qsizetype pixels = headerSize + colours * 12;
    QByteArray region;
    for (int y = area.top(); y <= area.bottom(); ++y)
        region +=
            dump.mid(pixels + y * bytesPerLine + area.left() * bytesPerPixel, area.width() * bytesPerPixel);
    return region;
}

bool XSession::start()
{
    // Told to end when the test goes, the server takes its lock and socket
    // files with it, as when stop() asks.
    endWithThisProcess(server_, SIGTERM);
    endWithThisProcess(manager_, SIGTERM);
    server_.setProgram(QStringLiteral("Xvfb"));
    server_.setArguments(
        {"-displayfd", "1", "-screen", "0", QStringLiteral("1024x768x%1").arg(depth_), "-nolisten", "tcp"});
    server_.start();
    if (!server_.waitForStarted(10000) || !server_.waitForReadyRead(30000)) {
        log_ += QStringLiteral("Xvfb gave no display number: ") + server_.readAllStandardError() + '\n';
        return false;
    }
    display_ = QStringLiteral(":") + QString::fromLatin1(server_.readLine()).trimmed();
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("DISPLAY", display_);
    env_.remove("QT_QPA_PLATFORM");
    manager_.setProcessEnvironment(env_);
    manager_.start(QStringLiteral("openbox"), {});
    // The window manager is up once it has claimed the screen.
    QElapsedTimer waited;
    waited.start();
    // Waiting on the process between looks is what notices its end.
    bool ended = false;
    while (waited.elapsed() < 30000 && !ended) {
        if (tool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"))
            return true;
        ended = manager_.waitForFinished(50);
    }
    log_ += QStringLiteral("openbox did not take display %1 (%2): ")
                .arg(display_, ended ? "it ended" : "no answer in 30 s")
        + manager_.readAllStandardError() + '\n';
    return false;
}

// Asked to end, the server takes its lock and socket files with it.
void XSession::stop()
{
    for (QProcess* process : {&manager_, &server_}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished();
        }
    }
}
