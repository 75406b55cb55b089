// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The samples of a RIFF WAVE file of uncompressed integer PCM, as a sound
// server takes them.

#include <QByteArray>

#include <optional>

struct PcmSound {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0; // 8 (unsigned), 16 or 32 (signed, little-endian)
    QByteArray samples;    // whole frames only

    qint64 frames() const { return samples.size() / (channels * bitsPerSample / 8); }
    // How long the sound sounds.
    qint64 lengthNs() const { return frames() * 1'000'000'000 / sampleRate; }
};

// The "fmt " and "data" chunks, wherever they lie among the others; none
// for anything else, a broken or empty file included.
std::optional<PcmSound> decodeWave(const QByteArray& file);
