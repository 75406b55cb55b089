// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A stand-in for the desktop's opener: an executable named xdg-open in a
// folder of its own, put first on this process's PATH for as long as it
// lives. It writes down the arguments it was given, waits if asked to, and
// then ends with the exit status it was given, or is killed by a signal.
// Or no opener at all: the empty folder alone on the PATH.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

class StandInOpener {
public:
    static constexpr int killed = -1; // the status that stands for a crash
    static constexpr int none = -2;   // no opener on the PATH

    explicit StandInOpener(int status, double secondsBeforeEnding = 0) : path_(qgetenv("PATH"))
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
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "printf '%s\\n' \"$@\" > '%1'\n"
                                    "sleep %2\n"
                                    "%3\n")
                         .arg(folder_.filePath("arguments"))
                         .arg(secondsBeforeEnding)
                         .arg(ending)
                         .toLocal8Bit());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", folder_.path().toLocal8Bit() + ':' + path_);
    }
    ~StandInOpener() { qputenv("PATH", path_); }

    // The arguments of its last run, one per line; empty before any run.
    QStringList arguments() const
    {
        QFile file(folder_.filePath("arguments"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir folder_;
    QByteArray path_;
};
