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

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

class SoundPlayer {
public:
    // The sounds are made at this rate, at which most sound servers mix, so
    // that the server need not resample them.
    static constexpr int soundRate = 44100;

    // Makes the stream the sounds play through, on `clock`.
    using StreamMaker = std::function<std::unique_ptr<SoundStream>(SoundClock& clock)>;

    // The sounds by name, each as its RIFF WAVE file of PCM samples, on the
    // player's sound server.
    explicit SoundPlayer(const QHash<QString, QByteArray>& waveFiles);
    // The same through the stream `makeStream` makes, on `clock`.
    SoundPlayer(const QHash<QString, QByteArray>& waveFiles, SoundClock& clock,
                const StreamMaker& makeStream);

    // Returns whether the sound went into the game's stream, to be heard
    // `inMs` from now, or as soon after as the stream can: a picture shown
    // that much later is heard with it. Names are compared without regard
    // to case.
    bool play(const QString& name, int inMs = 0);
    // Whether the stream is open on a sound server, for sounds to be heard.
    bool connected() const { return stream_ && stream_->open(); }

private:
    QHash<QString, Frames> sounds_; // by name in small letters
    SoundClock& clock_;
    std::unique_ptr<SoundStream> stream_; // none without sounds
    qint64 soundingUntilNs_ = 0;          // when the last sound played is over, from its asked-for start
};
