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

ToolOutcome runTool(const QString& program, const QStringList& arguments,
                    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                    int timeoutMs = 60000);
