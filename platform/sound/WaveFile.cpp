// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/WaveFile.h"

#include <QtEndian>

#include <algorithm>

namespace {

// Decodes a WAVE file held in memory by walking its chunks in order, the format chunk giving the
// sound's shape and the first data chunk after it giving the samples and ending the walk.
quint16 le16(const char* p) { return qFromLittleEndian<quint16>(p); }
quint32 le32(const char* p) { return qFromLittleEndian<quint32>(p); }

} // namespace

std::optional<PcmSound> decodeWave(const QByteArray& file)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    // Empty until a format chunk is accepted, so a data chunk that comes earlier is passed over.
    std::optional<PcmSound> sound;
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const char* chunk = file.constData() + at;
        // A length that runs past the end of the file is cut to the bytes present.
        const qsizetype size = std::min<qsizetype>(le32(chunk + 4), file.size() - at - 8);
        const QByteArray id(chunk, 4);
        if (id == "fmt " && size >= 16) {
            const quint16 tag = le16(chunk + 8), channels = le16(chunk + 10), bits = le16(chunk + 22);
            const quint32 rate = le32(chunk + 12);
            if (tag != 1 || channels == 0 || rate == 0 || (bits != 8 && bits != 16 && bits != 32))
                return std::nullopt;
            sound = PcmSound{int(rate), channels, bits, {}};
        } else if (id == "data" && sound) {
            const qsizetype frameBytes = sound->channels * sound->bitsPerSample / 8;
            // A partial last frame is dropped: of 10 bytes in 16-bit stereo, 4 to a frame, 8 are
            // kept.
            sound->samples = file.mid(at + 8, size - size % frameBytes);
            if (sound->samples.isEmpty())
                return std::nullopt;
            return sound;
        }
        at += 8 + size + (size & 1); // chunks are padded to an even length
    }
    return std::nullopt;
}
