// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Plays the game's embedded sounds by name, without ever waiting: a sound
// that is missing plays nothing, and while one of the game's sounds is still
// sounding a new one is dropped rather than queued.
// Without a sound device, or when the device fails, the game stays silent.

#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QAudioSink;
class QIODevice;

// Uncompressed samples as the WAV file holds them.
struct PcmSound {
    QAudioFormat format;
    QByteArray samples;
};

// Where the embedded sound of a name is stored, or none.
using SoundLookup = std::function<std::optional<QUrl>(const QString& name)>;

class SoundPlayer : public QObject {
public:
    explicit SoundPlayer(SoundLookup lookup, QObject* parent = nullptr);
    ~SoundPlayer() override;
    // Returns whether the sound was handed to the sound device.
    bool play(const QString& name);

private:
    const PcmSound* sound(const QString& name);
    bool open(const QAudioFormat& wanted);
    void close();
    void feed();
    qint64 playingAt() const;
    void onStateChanged();

    SoundLookup lookup_;
    QHash<QString, PcmSound> sounds_; // by lower-case name; no samples when missing
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* stream_ = nullptr; // the sink's, while it is open
    // Positions in the stream, in bytes since it was opened.
    qint64 handedOver_ = 0;   // what the sink has taken
    qint64 soundEnd_ = 0;     // where the last sound ends
    qint64 latencyBytes_ = 0; // how far ahead of the loudspeaker a sound is put
    qint64 lostBytes_ = 0;    // time the stream stood still, waiting for data
    QElapsedTimer streamClock_;
    QByteArray pending_;      // silence and sound up to soundEnd_, waiting for room in the stream
    QTimer feeder_;
    QElapsedTimer sinceHandedOver_; // since the last sound's end was handed over
};
