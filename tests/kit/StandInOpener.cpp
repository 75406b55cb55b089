// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StandInOpener.h"

#include <QFile>

StandInOpener::StandInOpener(int status, double secondsBeforeEnding) : path_(qgetenv("PATH"))
{
    if (status == none) {
        qputenv("PATH", folder_.path().toLocal8Bit());
        return;
    }
    QFile script(folder_.filePath("xdg-open"));
    if (!script.open(QIODevice::WriteOnly))
        return;
    const QString ending =
        status == killed ? QStringLiteral("kill -KILL $$") : QStringLiteral("exit %1").arg(status);
    // A held opener gives up when the stand-in and its folder are gone.
    const QString wait = secondsBeforeEnding < 0
        ? QStringLiteral("while [ -d '%1' ] && [ ! -e '%1/released' ]; do sleep 0.01; done")
              .arg(folder_.path())
        : QStringLiteral("sleep %1").arg(secondsBeforeEnding);
    script.write(QStringLiteral("#!/bin/sh\n"
                                "echo >> '%1'\n"
                                "printf '%s\\n' \"$@\" > '%2'\n"
                                "%3\n"
                                "%4\n")
                     .arg(folder_.filePath("runs"), folder_.filePath("arguments"), wait, ending)
                     .toLocal8Bit());
    // Closing flushes the script; Linux also refuses to execute a file still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", folder_.path().toLocal8Bit() + ':' + path_);
}

StandInOpener::~StandInOpener() { qputenv("PATH", path_); }

void StandInOpener::release() const
{
    QFile released(folder_.filePath("released"));
    released.open(QIODevice::WriteOnly);
}

QStringList StandInOpener::arguments() const
{
    QFile file(folder_.filePath("arguments"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Empty arguments are dropped, and one holding a line break comes back as two.
    return QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

int StandInOpener::runs() const
{
    QFile file(folder_.filePath("runs"));
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
}
