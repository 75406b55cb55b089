// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int sampleRate = 11025;
constexpr double twoPi = 2 * std::numbers::pi;

// A sound as it is shaped: one value per sample, -1 .. 1.
using Signal = std::vector<double>;

int samplesIn(double seconds) { return int(std::lround(seconds * sampleRate)); }

void appendLE(QByteArray& bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

// The one way every sound is written down: a canonical 44-byte header and
// 8-bit unsigned samples, 128 being silence.
QByteArray waveFile(const Signal& signal)
{
    const auto dataSize = quint32(signal.size());
    const quint32 padding = dataSize % 2; // RIFF chunks have an even length
    QByteArray bytes;
    bytes.append("RIFF");
    appendLE(bytes, 36 + dataSize + padding, 4);
    bytes.append("WAVEfmt ");
    appendLE(bytes, 16, 4); // size of the format block
    appendLE(bytes, 1, 2);  // PCM
    appendLE(bytes, 1, 2);  // one channel
    appendLE(bytes, sampleRate, 4);
    appendLE(bytes, sampleRate, 4); // bytes per second
    appendLE(bytes, 1, 2);          // bytes per sample frame
    appendLE(bytes, 8, 2);          // bits per sample
    bytes.append("data");
    appendLE(bytes, dataSize, 4);
    for (double value : signal)
        bytes.append(char(std::clamp(128 + int(std::lround(127 * value)), 0, 255)));
    if (padding)
        bytes.append(char(128));
    return bytes;
}

// A square wave built from its odd harmonics only as far as the sample rate
// carries them, each one softened, so that the beeps sound bright but neither
// buzz with aliases nor bite the ear.
double softSquare(double frequency, double t)
{
    double value = 0;
    for (int h = 1; h * frequency < 0.45 * sampleRate; h += 2)
        value += std::exp(-0.15 * (h - 1)) * std::sin(twoPi * h * frequency * t) / h;
    return value;
}

// One note of the fanfare at nearly full strength, faded in and out over a
// few milliseconds so that the notes join without clicks; the whole fanfare
// is brought down to the desktop's level afterwards.
void appendNote(Signal& signal, double frequency, int length)
{
    Signal note(length);
    for (int n = 0; n < length; ++n)
        note[n] = softSquare(frequency, double(n) / sampleRate);
    const double peak = std::abs(*std::max_element(
        note.begin(), note.end(), [](double a, double b) { return std::abs(a) < std::abs(b); }));
    const int ramp = samplesIn(0.004);
    for (int n = 0; n < length; ++n) {
        const int edge = std::min(n, length - 1 - n);
        const double envelope = edge >= ramp ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * edge / ramp);
        signal.push_back(0.92 * envelope * note[n] / peak);
    }
}

// A struck resonance: it swells to its peak at `peakAt`, where the wave is at
// its crest, and then rings away with the time constant `decay`.
Signal click(int length, double frequency, double peak, double peakAt, double decay)
{
    Signal signal;
    for (int n = 0; n < length; ++n) {
        const double t = double(n) / sampleRate;
        const double envelope =
            t < peakAt ? std::sin(0.5 * std::numbers::pi * t / peakAt) : std::exp(-(t - peakAt) / decay);
        signal.push_back(peak * envelope * std::cos(twoPi * frequency * (t - peakAt)));
    }
    return signal;
}

} // namespace

QByteArray recordFanfare()
{
    constexpr int length = 16704;
    Signal signal;
    for (double frequency : {1570.0, 1770.0, 1980.0})
        appendNote(signal, frequency, samplesIn(0.060));

    // The trill slows down a little as it goes on, from 60 to 90 ms a note.
    for (int note = 0; int(signal.size()) < length; ++note) {
        const double seconds = std::min(0.060 + 0.002 * note, 0.090);
        const int room = length - int(signal.size());
        appendNote(signal, note % 2 ? 2350.0 : 2100.0, std::min(samplesIn(seconds), room));
    }

    // Full strength until 0.8 s, then the trill dies away to silence.
    const int fadeStart = samplesIn(0.8);
    for (int n = fadeStart; n < length; ++n) {
        const double left = double(length - 1 - n) / (length - 1 - fadeStart);
        signal[n] *= left * left;
    }

    // As loud as the desktop's own event sounds: an RMS of -18 dBFS over the
    // whole fanfare, which leaves its peaks far below full scale.
    double power = 0;
    for (double value : signal)
        power += value * value;
    const double gain = std::pow(10.0, -18.0 / 20) / std::sqrt(power / double(signal.size()));
    for (double& value : signal)
        value *= gain;
    return waveFile(signal);
}

QByteArray recordStepClick()
{
    // A bright ring, at -6.5 dBFS at 1 ms, the desktop's level for a click,
    // under two steps of the 8-bit scale by 16 ms.
    return waveFile(click(213, 2600.0, 0.47, 0.001, 0.0035));
}

QByteArray recordDieClick()
{
    // Lower and shorter than a step: a dull knock at half a step's strength,
    // gone by 7 ms.
    return waveFile(click(142, 1100.0, 0.235, 0.001, 0.0016));
}
