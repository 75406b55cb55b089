// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Sound.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// How far ahead of the loudspeaker the stream is kept filled, as asked of
// the server: the window thread may stall about this long without a gap in
// the fanfare, and every sound is heard about twice this long after it is
// asked for.
constexpr int bufferMs = 60;
// The stream is topped up this often, well within the buffer.
constexpr int feedMs = 10;
// An idle game keeps no stream open on the sound server: it closes soon
// after the last click of a turn, and the next roll opens it again.
constexpr int idleCloseMs = 500;

quint16 le16(const char* p) { return qFromLittleEndian<quint16>(p); }
quint32 le32(const char* p) { return qFromLittleEndian<quint32>(p); }

// The "fmt " and "data" chunks of a RIFF WAVE file of integer PCM, wherever
// they are among the others.
std::optional<PcmSound> decodeWav(const QByteArray& file)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<QAudioFormat> format;
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const char* chunk = file.constData() + at;
        const qsizetype size = std::min<qsizetype>(le32(chunk + 4), file.size() - at - 8);
        const QByteArray id(chunk, 4);
        if (id == "fmt " && size >= 16) {
            const quint16 tag = le16(chunk + 8), channels = le16(chunk + 10), bits = le16(chunk + 22);
            const quint32 rate = le32(chunk + 12);
            if (tag != 1 || channels == 0 || rate == 0 || (bits != 8 && bits != 16 && bits != 32))
                return std::nullopt;
            format.emplace();
            format->setSampleRate(int(rate));
            format->setChannelCount(channels);
            format->setSampleFormat(bits == 8    ? QAudioFormat::UInt8
                                    : bits == 16 ? QAudioFormat::Int16
                                                 : QAudioFormat::Int32);
        } else if (id == "data" && format) {
            const qsizetype whole = size - size % format->bytesPerFrame();
            return PcmSound{*format, file.mid(at + 8, whole)};
        }
        at += 8 + size + (size & 1); // chunks are padded to an even length
    }
    return std::nullopt;
}

// The sound in another format, for a device that does not take the sound's
// own: each channel of the target hears the mean of the source's channels,
// resampled by linear interpolation.
QByteArray convert(const PcmSound& sound, const QAudioFormat& to)
{
    const QAudioFormat& from = sound.format;
    const int inFrames = int(from.framesForBytes(sound.samples.size()));
    const auto mono = [&](int frame) {
        const char* p = sound.samples.constData() + qsizetype(frame) * from.bytesPerFrame();
        float sum = 0;
        for (int c = 0; c < from.channelCount(); ++c)
            sum += from.normalizedSampleValue(p + c * from.bytesPerSample());
        return sum / from.channelCount();
    };
    const int outFrames = int(qint64(inFrames) * to.sampleRate() / from.sampleRate());
    QByteArray out(qsizetype(outFrames) * to.bytesPerFrame(), Qt::Uninitialized);
    char* p = out.data();
    for (int i = 0; i < outFrames; ++i) {
        const double at = double(i) * from.sampleRate() / to.sampleRate();
        const int left = int(at);
        const float value = std::lerp(mono(left), mono(std::min(left + 1, inFrames - 1)), float(at - left));
        for (int c = 0; c < to.channelCount(); ++c, p += to.bytesPerSample()) {
            switch (to.sampleFormat()) {
            case QAudioFormat::UInt8:
                *reinterpret_cast<quint8*>(p) = quint8(std::lround(value * 127) + 128);
                break;
            case QAudioFormat::Int16:
                qToUnaligned(qint16(std::lround(value * 32767)), p);
                break;
            case QAudioFormat::Int32:
                qToUnaligned(qint32(std::lround(value * 2147483647.0)), p);
                break;
            default:
                qToUnaligned(value, p);
                break;
            }
        }
    }
    return out;
}

// Whole frames, in 64 bits: QAudioFormat's own conversion stops at 2 GB.
qint64 bytesAt(const QAudioFormat& format, qint64 usecs)
{
    return usecs * format.sampleRate() / 1000000 * format.bytesPerFrame();
}

QByteArray silence(const QAudioFormat& format, qsizetype bytes)
{
    return QByteArray(bytes, format.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : char(0));
}

} // namespace

SoundPlayer::SoundPlayer(SoundLookup lookup, QObject* parent) : QObject(parent), lookup_(std::move(lookup))
{
    feeder_.setTimerType(Qt::PreciseTimer);
    feeder_.setInterval(feedMs);
    connect(&feeder_, &QTimer::timeout, this, &SoundPlayer::feed);
}

SoundPlayer::~SoundPlayer() { close(); }

// The stream, once open, runs without a break: silence between the sounds
// keeps the server from waiting to prebuffer again, so a sound shorter than
// the server's prebuffering is heard at once and in full. Each sound is put
// a fixed distance ahead of where the loudspeaker is in the stream, so all
// of them are heard the same time after they are asked for; the device is
// busy while the new sound would begin before the last one has ended.
bool SoundPlayer::play(const QString& name)
{
    const PcmSound* wanted = sound(name);
    if (!wanted || (!sink_ && !open(wanted->format)))
        return false;
    const QAudioFormat format = sink_->format();
    const qint64 start = playingAt() + latencyBytes_;
    if (start < soundEnd_)
        return false;
    pending_ += silence(format, std::max<qint64>(start - (handedOver_ + pending_.size()), 0));
    pending_ += wanted->format == format ? wanted->samples : convert(*wanted, format);
    soundEnd_ = handedOver_ + pending_.size();
    feed();
    return true;
}

// The stream plays at its own rate from the moment it was opened, less what
// the server did not play while the stream ran dry.
qint64 SoundPlayer::playingAt() const
{
    return bytesAt(sink_->format(), streamClock_.nsecsElapsed() / 1000) - lostBytes_;
}

const PcmSound* SoundPlayer::sound(const QString& name)
{
    const QString key = name.toLower();
    auto it = sounds_.find(key);
    if (it == sounds_.end()) {
        // Decoded once and kept, so that a click starts without reading.
        PcmSound decoded;
        if (const auto url = lookup_(name)) {
            QFile file(QLatin1Char(':') + url->path());
            if (file.open(QIODevice::ReadOnly))
                decoded = decodeWav(file.readAll()).value_or(PcmSound{});
        }
        it = sounds_.insert(key, decoded);
    }
    return it->samples.isEmpty() ? nullptr : &*it;
}

bool SoundPlayer::open(const QAudioFormat& wanted)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    const QAudioFormat format = device.isFormatSupported(wanted) ? wanted : device.preferredFormat();
    sink_ = std::make_unique<QAudioSink>(device, format);
    sink_->setBufferSize(bytesAt(format, bufferMs * 1000));
    connect(sink_.get(), &QAudioSink::stateChanged, this, &SoundPlayer::onStateChanged);
    stream_ = sink_->start();
    if (!stream_) {
        close();
        return false;
    }
    // What the server grants may differ from what was asked for. The buffer
    // is refilled only as the server asks, so it may run a little beyond
    // its size: twice the size keeps every sound behind it.
    latencyBytes_ = 2 * sink_->bufferSize();
    streamClock_.start();
    sinceHandedOver_.start();
    feeder_.start();
    return true;
}

void SoundPlayer::close()
{
    feeder_.stop();
    pending_.clear();
    handedOver_ = soundEnd_ = lostBytes_ = 0;
    stream_ = nullptr;
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
        sink_.reset();
    }
}

// Fills the room in the stream: first with what is left of the last sound,
// then with silence.
void SoundPlayer::feed()
{
    if (pending_.isEmpty() && sinceHandedOver_.hasExpired(idleCloseMs)) {
        close();
        return;
    }
    // Handed over less than the clock says was played: the window thread
    // was held up too long and the server waited, and so must the clock.
    lostBytes_ += std::max<qint64>(playingAt() - handedOver_, 0);
    const QAudioFormat format = sink_->format();
    qsizetype room = sink_->bytesFree();
    room -= room % format.bytesPerFrame();
    if (!pending_.isEmpty()) {
        const qint64 taken = std::max<qint64>(stream_->write(pending_.constData(), std::min(room, pending_.size())), 0);
        pending_.remove(0, taken);
        handedOver_ += taken;
        room -= taken;
        sinceHandedOver_.start();
    }
    if (pending_.isEmpty() && room > 0)
        handedOver_ += std::max<qint64>(stream_->write(silence(format, room)), 0);
}

// A device that fails is given up; the next sound tries a new one.
void SoundPlayer::onStateChanged()
{
    if (sink_->state() == QAudio::StoppedState && sink_->error() != QAudio::NoError)
        QTimer::singleShot(0, this, [this, failed = sink_.get()] {
            if (sink_.get() == failed)
                close();
        });
}
