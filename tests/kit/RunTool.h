// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A command-line tool run to its end, for the tests that check the game's
// files with the desktop's and the distribution's own tools: its exit code
// (-1 when it crashed or never finished) and everything it printed.

#include <QProcess>
#include <QString>
#include <QStringList>

struct ToolOutcome {
    int exitCode = -1;
    QString output;
};

inline ToolOutcome runTool(const QString& program, const QStringList& arguments,
                           const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                           int timeoutMs = 60000)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {-1,
                program + QStringLiteral(" did not finish:\n")
                    + QString::fromLocal8Bit(process.readAll()).trimmed()};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAll()).trimmed()};
}
