// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/SoundMixer.h"

#include <algorithm>
#include <cmath>

// Makes sounds at a stream's rate and sums the placed ones into 16-bit samples. place() keeps only
// a pointer and a start frame; mix() reads through those and leaves them in place until
// forgetEndedBy() or clear() drops them.
Frames resampled(const Frames& frames, double fromRate, double toRate)
{
    // Source frames per frame made: 24000 to 48000 gives 0.5, so 100 frames become 200, and frame
    // 3 lies at 1.5, halfway between source frames 1 and 2.
    const double step = fromRate / toRate;
    Frames out(size_t(double(frames.size()) / step));
    for (size_t i = 0; i < out.size(); ++i) {
        const double at = double(i) * step;
        const auto before = size_t(at);
        const float after = before + 1 < frames.size() ? frames[before + 1] : 0.0f;
        out[i] = frames[before] + float(at - double(before)) * (after - frames[before]);
    }
    return out;
}

SoundMixer::SoundMixer() : sum_(sumFrames) { placed_.reserve(maxPlaced); }

bool SoundMixer::place(const Frames& sound, qint64 start)
{
    if (placed_.size() == maxPlaced)
        return false;
    placed_.push_back({&sound, start});
    return true;
}

float SoundMixer::limited(float sum)
{
    const float size = std::abs(sum);
    if (size <= kneeLevel)
        return sum;
    const float room = ceiling - kneeLevel;
    // The curve leaves the knee at slope 1, so there is no kink, and nears the ceiling: a sum of
    // 1.0 becomes 0.75 + 0.23 * tanh(0.25 / 0.23), about 0.93.
    return std::copysign(kneeLevel + room * std::tanh((size - kneeLevel) / room), sum);
}

void SoundMixer::mix(qint64 from, qint16* out, qsizetype count)
{
    for (qsizetype done = 0; done < count; done += qsizetype(sumFrames))
        mixPart(from + done, out + done, std::min(count - done, qsizetype(sumFrames)));
}

void SoundMixer::mixPart(qint64 from, qint16* out, qsizetype count)
{
    const qint64 to = from + count;
    const bool silent = std::none_of(placed_.begin(), placed_.end(), [&](const Placed& p) {
        return p.start < to && p.start + qint64(p.sound->size()) > from;
    });
    if (silent) {
        std::fill(out, out + count, qint16(0));
        return;
    }
    std::fill_n(sum_.begin(), count, 0.0f);
    for (const Placed& p : placed_) {
        // Only the overlap with this part is added; for a sound wholly outside it, end is not
        // beyond begin and the loop does not run.
        const qint64 begin = std::max(from, p.start);
        const qint64 end = std::min(to, p.start + qint64(p.sound->size()));
        for (qint64 frame = begin; frame < end; ++frame)
            sum_[size_t(frame - from)] += (*p.sound)[size_t(frame - p.start)];
    }
    for (qsizetype i = 0; i < count; ++i)
        out[i] = qint16(std::lround(limited(sum_[size_t(i)]) * 32767.0f));
}

void SoundMixer::forgetEndedBy(qint64 frame)
{
    std::erase_if(placed_, [&](const Placed& p) { return p.start + qint64(p.sound->size()) <= frame; });
}

const Frames& ResampledSounds::at(const Frames& sound, int rate)
{
    if (rate == soundRate_)
        return sound;
    // The key is the sound's address, so the sound must stay where it is. Adding to a std::map
    // moves no entry, so references returned earlier stay valid until clear().
    auto made = made_.find({&sound, rate});
    if (made == made_.end())
        made = made_.emplace(std::pair{&sound, rate}, resampled(sound, soundRate_, rate)).first;
    return made->second;
}
