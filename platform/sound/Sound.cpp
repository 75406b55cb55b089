// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/Sound.h"

#include "platform/AppInfo.h"

namespace {

// The server's cache is shared by every program on it: the game's sounds
// are filed under its desktop id.
QByteArray cacheName(const QString& name)
{
    return QByteArray(AppInfo::desktopId) + '.' + name.toLower().toUtf8();
}

QList<SampleCache::Sample> decoded(const QHash<QString, QByteArray>& waveFiles)
{
    QList<SampleCache::Sample> sounds;
    for (auto it = waveFiles.begin(); it != waveFiles.end(); ++it) {
        if (const auto sound = decodeWave(it.value()))
            sounds.append({cacheName(it.key()), it.key().toUtf8(), *sound});
    }
    return sounds;
}

} // namespace

SoundPlayer::SoundPlayer(const QHash<QString, QByteArray>& waveFiles) : cache_(decoded(waveFiles))
{
    clock_.start();
}

bool SoundPlayer::play(const QString& name)
{
    const qsizetype index = cache_.indexOf(cacheName(name));
    if (index < 0 || clock_.nsecsElapsed() < soundingUntilNs_ || !cache_.play(index))
        return false;
    soundingUntilNs_ = clock_.nsecsElapsed() + cache_.sample(index).sound.lengthNs();
    return true;
}
