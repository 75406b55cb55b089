// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The test kit's own promise: the servers a test starts end with it, also
// when the test is killed outright and has no chance to stop them.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>

namespace {

// The processes whose parent is `parent`, from /proc.
QList<qint64> childrenOf(qint64 parent)
{
    QList<qint64> children;
    const QStringList entries = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isProcess = false;
        const qint64 pid = entry.toLongLong(&isProcess);
        if (!isProcess)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks and brackets.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == parent)
            children.append(pid);
    }
    return children;
}

// Gone, or dead and waiting for a parent that may never reap it.
bool ended(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

} // namespace

class KitTest : public QObject {
    Q_OBJECT

private slots:
    void serversEndWithTheTest_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("processes");
        QTest::newRow("X session: Xvfb and openbox") << "x-session" << 2;
        QTest::newRow("sound server") << "pulse-server" << 1;
        QTest::newRow("sound server and recorder") << "recorder" << 2;
    }
    void serversEndWithTheTest()
    {
        QFETCH(QString, server);
        QFETCH(int, processes);
        QProcess holder;
        holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        holder.start(QStringLiteral(TABULIX_SERVERS_HOLDER), {server});
        QVERIFY(holder.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(holder.canReadLine() || holder.state() == QProcess::NotRunning, 60000);
        QCOMPARE(holder.readLine().trimmed(), "ready");
        const QList<qint64> servers = childrenOf(holder.processId());
        QCOMPARE(servers.size(), processes);

        ::kill(pid_t(holder.processId()), SIGKILL);
        QVERIFY(holder.waitForFinished());
        for (const qint64 pid : servers)
            QTRY_VERIFY2_WITH_TIMEOUT(ended(pid), qPrintable(QStringLiteral("%1 still runs").arg(pid)),
                                      10000);
    }
};

QTEST_GUILESS_MAIN(KitTest)
#include "KitTest.moc"
