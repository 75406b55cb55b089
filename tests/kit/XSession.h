// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// An X server of its own (Xvfb on a display number it picks itself) with
// openbox on it, for the length of one test, and the few X tools the tests
// use on it.

#include <QElapsedTimer>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QtEndian>

class XSession {
public:
    // A loaded machine can take its time to bring up the server and the
    // window manager, and a server can die on a display number another test
    // has just taken: each try waits long, and a failed one is made again.
    XSession()
    {
        for (int attempt = 0; attempt < 3 && !ready_; ++attempt) {
            if (attempt > 0)
                stop();
            ready_ = start();
        }
    }
    ~XSession() { stop(); }
    bool ready() const { return ready_; }
    const QProcessEnvironment& env() const { return env_; }
    qint64 serverPid() const { return server_.processId(); }

    // What an X tool prints, run on this display.
    QString tool(const QString& program, const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(env_);
        process.start(program, arguments);
        process.waitForFinished(10000);
        return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }
    void xdotool(const QStringList& arguments) const { tool("xdotool", arguments); }
    void click(QPoint at) const
    {
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }
    int visibleWindowsOf(const QString& title) const
    {
        return int(tool("xdotool", {"search", "--onlyvisible", "--name", title})
                       .split('\n', Qt::SkipEmptyParts)
                       .size());
    }
    QString windowOf(const QString& title) const
    {
        return tool("xdotool", {"search", "--name", title}).section('\n', 0, 0);
    }
    // The pixels the screen shows in a rectangle, from an X window dump:
    // a big-endian header, a colour map, then the rows of the screen.
    QByteArray look(const QRect& area) const
    {
        QProcess grab;
        grab.setProcessEnvironment(env_);
        grab.start("xwd", {"-root", "-silent"});
        grab.waitForFinished(5000);
        const QByteArray dump = grab.readAllStandardOutput();
        if (dump.size() < 100)
            return {};
        auto field = [&](int offset) { return qFromBigEndian<quint32>(dump.constData() + offset); };
        const quint32 headerSize = field(0), bitsPerPixel = field(44), bytesPerLine = field(48),
                      colours = field(76);
        const qsizetype pixels = qsizetype(headerSize) + qsizetype(colours) * 12;
        QByteArray region;
        for (int y = area.top(); y <= area.bottom(); ++y)
            region += dump.mid(pixels + y * bytesPerLine + area.left() * (bitsPerPixel / 8),
                               area.width() * (bitsPerPixel / 8));
        return region;
    }

    // What went wrong when the session is not ready: the servers' own words.
    QString log() const { return log_; }

private:
    bool start()
    {
        server_.setProgram(QStringLiteral("Xvfb"));
        server_.setArguments({"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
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
    void stop()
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

    QProcess server_;
    QProcess manager_;
    QProcessEnvironment env_;
    QString display_;
    QString log_;
    bool ready_ = false;
};
