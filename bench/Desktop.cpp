// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/Desktop.h"

#include <stdexcept>

// Brings up the private desktop step by step, throwing at the first that fails, and gathers in
// env_ what a client needs to reach it. Program copies that environment, starts its process with
// it and kills the process if it still runs at the end. A Desktop must therefore be complete
// before a Program is made from it.
Desktop::Desktop(PulseServer::Kind sound) : sound_(sound)
{
    if (!x_.ready())
        throw std::runtime_error("no X session: " + x_.log().toStdString());
    if (const QString why = sound_.start(); !why.isEmpty())
        throw std::runtime_error("no sound server: " + why.toStdString());
    if (!home_.isValid())
        throw std::runtime_error("no temporary folder");
    env_ = x_.env();
    env_ = sound_.clientEnvironment(env_);
    // A home and runtime folder of the benchmark's own, empty at first, as
    // a new user's: nothing of the machine's user is read.
    env_.insert("HOME", home_.path());
    // Set after the sound server's additions, so this value replaces any runtime folder already
    // there.
    env_.insert("XDG_RUNTIME_DIR", home_.path());
    // The watch needs the display name, so it comes after env_ is filled.
    watch_ = std::make_unique<XWatch>(env_.value("DISPLAY").toLocal8Bit());
}

void Desktop::restartSoundServer()
{
    // env_ is not rebuilt here: programs started later get the same settings as before.
    sound_.stop();
    if (const QString why = sound_.start(); !why.isEmpty())
        throw std::runtime_error("no sound server: " + why.toStdString());
}

Program::Program(const Desktop& desktop, const QString& path)
{
    const bool silent = path.startsWith(silentPrefix);
    QProcessEnvironment env = desktop.env_;
    // Only this program's copy changes. "silent:/opt/game" runs /opt/game, with its sound pointed
    // at a socket name in the private home folder.
    if (silent)
        env.insert("PULSE_SERVER", "unix:" + desktop.home_.filePath("no-sound-server"));
    const QString program = silent ? path.mid(silentPrefix.size()) : path;
    process_.setProcessEnvironment(env);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    // Read before start(), so the cost of creating the process counts as start-up time.
    startedAt_ = Clock::now();
    process_.start(program, {});
    if (!process_.waitForStarted(10000))
        throw std::runtime_error("cannot start " + path.toStdString());
}

Program::~Program()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        // Waits for the killed process to be gone before process_ is destroyed.
        process_.waitForFinished();
    }
}
