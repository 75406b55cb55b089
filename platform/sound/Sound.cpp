// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/Sound.h"

#include "platform/sound/WaveFile.h"

#include <QtEndian>

namespace {

// One sample of the file at full scale +-1: 8-bit samples are unsigned
// around 128, the wider ones signed.
float sampleAt(const char* at, int bits)
{
    // Dividing by the negative extreme keeps positive peaks just under 1: byte 0 gives -1, 128
    // gives 0 and 255 gives 127/128.
    switch (bits) {
    case 8: return (float(quint8(*at)) - 128.0f) / 128.0f;
    case 16: return float(qFromLittleEndian<qint16>(at)) / 32768.0f;
    default: return float(qFromLittleEndian<qint32>(at)) / 2147483648.0f;
    }
}

// The channels of every frame averaged into one, at the stream's rate.
Frames monoFrames(const PcmSound& sound)
{
    const int bytes = sound.bitsPerSample / 8;
    Frames frames(size_t(sound.frames()));
    const char* at = sound.samples.constData();
    for (float& frame : frames) {
        float sum = 0;
        // The samples of a frame lie side by side, so `at` runs on across frames and is never
        // reset: 16-bit stereo moves it 4 bytes a frame.
        for (int channel = 0; channel < sound.channels; ++channel, at += bytes)
            sum += sampleAt(at, sound.bitsPerSample);
        frame = sum / float(sound.channels);
    }
    return resampled(frames, sound.sampleRate, SoundPlayer::soundRate);
}

QHash<QString, Frames> decoded(const QHash<QString, QByteArray>& waveFiles)
{
    QHash<QString, Frames> sounds;
    for (auto it = waveFiles.begin(); it != waveFiles.end(); ++it) {
        // A file that does not decode is left out, so play() later finds no such name and returns
        // false.
        if (const std::optional<PcmSound> sound = decodeWave(it.value()))
            sounds.insert(it.key().toLower(), monoFrames(*sound));
    }
    return sounds;
}

} // namespace

SoundPlayer::SoundPlayer(const QHash<QString, QByteArray>& waveFiles)
    : SoundPlayer(waveFiles, SoundClock::system(),
                  [](SoundClock&) { return SoundStream::onTheServer(soundRate); })
{
}

SoundPlayer::SoundPlayer(const QHash<QString, QByteArray>& waveFiles, SoundClock& clock,
                         const StreamMaker& makeStream)
    : sounds_(decoded(waveFiles)), clock_(clock)
{
    if (!sounds_.isEmpty())
        stream_ = makeStream(clock_);
}

bool SoundPlayer::play(const QString& name, int inMs)
{
    const auto sound = sounds_.constFind(name.toLower());
    const qint64 startNs = clock_.nowNs() + inMs * nsPerMs;
    // The order matters: stream_ is null when there are no sounds, and the failed lookup returns
    // before it is used. The stream is asked last, so a sound dropped for overlapping never
    // reaches it.
    if (sound == sounds_.cend() || startNs < soundingUntilNs_ || !stream_->play(*sound, inMs))
        return false;
    // Reached only once the stream took the sound, so a refusal blocks nothing after it. 22050
    // frames at 44100 a second hold off others for half a second from startNs.
    soundingUntilNs_ = startNs + qint64(sound->size()) * nsPerSecond / soundRate;
    return true;
}
