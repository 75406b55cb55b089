// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Plays the game's embedded sounds by name, without ever waiting: a sound
// that is missing plays nothing, and while one of the game's sounds is still
// sounding a new one is dropped rather than queued. The sounds go into the
// game's own stream on the sound server; without a server, or while it does
// not answer, the game stays silent, and once a server is there again the
// sounds come back by themselves.

#include "platform/sound/SoundStream.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>

class SoundPlayer {
public:
    // The sounds by name, each as its RIFF WAVE file of PCM samples.
    explicit SoundPlayer(const QHash<QString, QByteArray>& waveFiles);

    // Returns whether the sound went into the game's stream. Names are
    // compared without regard to case.
    bool play(const QString& name);
    // Whether the stream is open on a sound server, for sounds to be heard.
    bool connected() const { return stream_.open(); }

private:
    QHash<QString, Frames> sounds_; // by name in small letters
    SoundStream stream_;
    QElapsedTimer clock_;
    qint64 soundingUntilNs_ = 0; // when the last sound played is over
};
