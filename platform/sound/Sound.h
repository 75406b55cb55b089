// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Plays the game's embedded sounds by name, without ever waiting: a sound
// that is missing plays nothing, and while one of the game's sounds is still
// sounding a new one is dropped rather than queued. The sound server keeps
// the sounds in its sample cache and plays them there; without a server,
// or while it does not answer, the game stays silent, and once a server is
// there again the sounds come back by themselves.

#include "platform/sound/SampleCache.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>

class SoundPlayer {
public:
    // The sounds by name, each as its RIFF WAVE file of PCM samples.
    explicit SoundPlayer(const QHash<QString, QByteArray>& waveFiles);

    // Returns whether the sound server was asked to play the sound. Names
    // are compared without regard to case.
    bool play(const QString& name);

private:
    SampleCache cache_;
    QElapsedTimer clock_;
    qint64 soundingUntilNs_ = 0; // when the last sound played is over
};
