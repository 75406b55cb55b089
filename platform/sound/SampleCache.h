// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Short sounds kept in the sound server's own sample cache and played there
// by name, through libpulse (PulseAudio, or PipeWire's pulse server). The
// server mixes a sample when asked and streams nothing in between.
//
// Nothing here waits for the server. libpulse runs on the GLib main loop
// that Qt's event dispatcher already runs, so its callbacks arrive on the
// window thread between the window's own events, also inside nested event
// loops and modal boxes.
//  1. On creation the cache connects to the player's sound server. A server
//     that is missing or refuses fails the attempt at once; one that has not
//     answered and taken every sample within connectTimeoutMs is dropped.
//     Another attempt follows retryMs later, and so on while the game runs;
//     a connection that is lost later is made again the same way.
//  2. Connected, it uploads every sample. Each one can be played once its
//     upload has finished; a server restarted with an empty cache gets them
//     all again on the new connection.
//  3. play() sends the request and returns. While an earlier request has
//     gone unanswered for lateAnswerMs nothing more is sent, so a server
//     that wakes up does not play a pile of stale sounds at once; one left
//     unanswered for connectTimeoutMs counts as a lost connection.
// Under an event dispatcher other than GLib's (QT_NO_GLIB=1) libpulse would
// never be called back: the cache then never connects, and plays nothing.

#include "platform/sound/WaveFile.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include <deque>

struct pa_context;
struct pa_glib_mainloop;
struct pa_operation;
struct pa_stream;

class SampleCache : public QObject {
public:
    struct Sample {
        QByteArray name;  // the name it has in the server's cache
        QByteArray title; // what a volume mixer calls it while it plays
        PcmSound sound;
    };

    static constexpr int connectTimeoutMs = 5000;
    static constexpr int retryMs = 2000;
    static constexpr int lateAnswerMs = 500;

    explicit SampleCache(QList<Sample> samples);
    ~SampleCache() override;

    // The sample of that name, or -1.
    qsizetype indexOf(const QByteArray& name) const;
    const Sample& sample(qsizetype index) const { return samples_[index]; }

    // Asks the server to play samples[index] on its default sink; false when
    // there is no usable server or it does not have the sample yet.
    bool play(qsizetype index);

private:
    struct Upload {
        pa_stream* stream = nullptr;
        qsizetype written = 0;
        bool done = false;
    };
    struct Request {
        pa_operation* operation;
        QElapsedTimer sent;
    };

    void connectToServer();
    void disconnectFromServer();
    void lose();
    void upload(qsizetype index);
    qsizetype uploadOf(const pa_stream* stream) const;
    void uploadSettled(qsizetype index, bool cached);
    bool serverAnswers();

    static void onContextState(pa_context* context, void* self);
    static void onUploadState(pa_stream* stream, void* self);
    static void onUploadWritable(pa_stream* stream, size_t bytes, void* self);

    QList<Sample> samples_;
    QList<Upload> uploads_; // one for each sample
    pa_glib_mainloop* mainloop_ = nullptr;
    pa_context* context_ = nullptr;
    bool usable_ = false; // connected, and not given up
    qsizetype uploading_ = 0;
    std::deque<Request> unanswered_;
    QTimer connectDeadline_;
    QTimer retry_;
};
