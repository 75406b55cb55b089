// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RunTool.h"

// Runs a program and blocks until it ends or the time is up, with its error output merged into the
// rest. A program that cannot be started also takes the timeout branch.
ToolOutcome runTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
                    int timeoutMs)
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
    // The exit code means nothing after a crash, so -1 replaces it.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAll()).trimmed()};
}
