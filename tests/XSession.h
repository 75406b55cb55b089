#pragma once
// An X server of its own (Xvfb on a display number it picks itself) with
// openbox on it, for the length of one test, and the few X tools the tests
// use on it.

#include <QtEndian>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QThread>

class XSession {
public:
    XSession()
    {
        server_.setProgram(QStringLiteral("Xvfb"));
        server_.setArguments({"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        server_.start();
        if (!server_.waitForStarted(5000) || !server_.waitForReadyRead(10000))
            return;
        display_ = QStringLiteral(":") + QString::fromLatin1(server_.readLine()).trimmed();
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("DISPLAY", display_);
        env_.remove("QT_QPA_PLATFORM");
        manager_.setProcessEnvironment(env_);
        manager_.start(QStringLiteral("openbox"), {});
        // The window manager is up once it has claimed the screen.
        for (int i = 0; i < 100 && !ready_; ++i) {
            ready_ = tool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
            if (!ready_)
                QThread::msleep(50);
        }
    }
    ~XSession()
    {
        manager_.kill();
        manager_.waitForFinished();
        server_.kill();
        server_.waitForFinished();
    }
    bool ready() const { return ready_; }
    const QProcessEnvironment& env() const { return env_; }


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

private:
    QProcess server_;
    QProcess manager_;
    QProcessEnvironment env_;
    QString display_;
    bool ready_ = false;
};
