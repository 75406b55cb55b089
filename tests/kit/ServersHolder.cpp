// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts one of the kit's servers, says "ready" once it is up and then waits
// to be killed: the stand-in for a test that dies while its servers run.
//
//   tabulix-servers-holder x-session | pulse-server | recorder

#include "SoundServers.h"
#include "XSession.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QString what = QCoreApplication::arguments().value(1);
    std::unique_ptr<XSession> session;
    std::unique_ptr<PulseServer> pulse;
    std::unique_ptr<Recorder> recorder;
    if (what == QLatin1String("x-session")) {
        session = std::make_unique<XSession>();
        if (!session->ready())
            return std::fprintf(stderr, "%s", qPrintable(session->log())), 1;
    } else if (what == QLatin1String("pulse-server") || what == QLatin1String("recorder")) {
        pulse = std::make_unique<PulseServer>();
        if (const QString problem = pulse->start(); !problem.isEmpty())
            return std::fprintf(stderr, "%s\n", qPrintable(problem)), 1;
        if (what == QLatin1String("recorder")) {
            recorder = std::make_unique<Recorder>(*pulse);
            if (!recorder->start())
                return std::fprintf(stderr, "parec did not record\n"), 1;
        }
    } else {
        return std::fprintf(stderr, "usage: %s x-session | pulse-server | recorder\n", argv[0]), 2;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
