// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One playback stream of the game's own on the player's sound server,
// through libpulse (PulseAudio, or PipeWire's pulse server), into which the
// game mixes its sounds itself: the server sees one steady client stream
// however fast the die clicks.
//
// Nothing here waits for the server. libpulse runs on the GLib main loop
// that Qt's event dispatcher already runs, so its callbacks arrive on the
// window thread between the window's own events, also inside nested event
// loops and modal boxes.
//  1. On creation the stream connects to the player's sound server and
//     opens, paused (corked). A server that is missing or refuses fails the
//     attempt at once; one that has not opened the stream within
//     connectTimeoutMs is dropped. Another attempt follows retryMs later,
//     and so on while the game runs; a connection lost later is made again
//     the same way.
//  2. play() places the sound leadMs after the moment of the call on the
//     stream's own clock, resumes the stream if it was paused, and returns.
//     The server asks for the frames as it plays them, so every sound starts
//     the same time after it was asked for.
//  3. Once nothing has sounded for pauseAfterMs the stream is paused again,
//     so an idle board costs the server nothing.
//  4. A running stream is asked for frames several times a buffer's length.
//     While it has gone unasked for lateAnswerMs the server is taken to be
//     frozen: play() refuses and what was waiting is dropped, so a server
//     that wakes up does not play stale sounds; unasked for connectTimeoutMs
//     counts as a lost connection.
// Under an event dispatcher other than GLib's (QT_NO_GLIB=1) libpulse would
// never be called back: the stream then never connects, and plays nothing.

#include "platform/sound/SoundMixer.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <optional>

struct pa_context;
struct pa_glib_mainloop;
struct pa_stream;

class SoundStream : public QObject {
public:
    static constexpr int connectTimeoutMs = 5000;
    static constexpr int retryMs = 2000;
    static constexpr int lateAnswerMs = 500;
    // What the server keeps buffered, and from a call to its sound's start:
    // the lead leaves room for the buffer and the server's own latency. A
    // buffer of 100 ms lets both servers wake for the stream a few times
    // a beat of the die only; 40 ms cost them twice as much.
    static constexpr int latencyMs = 100;
    static constexpr int requestMs = 10;
    static constexpr int leadMs = 140;
    static constexpr int pauseAfterMs = 1000;

    // A stream of mono frames at `sampleRate`; none for a rate of 0.
    explicit SoundStream(int sampleRate);
    ~SoundStream() override;

    // Starts `sound` leadMs from now; false when there is no usable stream.
    // The sound must outlive its play.
    bool play(const Frames& sound);
    // Whether the stream is open, for play() to be heard.
    bool open() const { return open_; }

private:
    void connectToServer();
    void disconnectFromServer();
    void lose();
    void openStream();
    void setPaused(bool paused);
    bool serverAnswers();
    qint64 framesIn(quint64 us) const;
    std::optional<qint64> playingFrame() const;

    static void onContextState(pa_context* context, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onWritable(pa_stream* stream, size_t bytes, void* self);

    int sampleRate_;
    SoundMixer mixer_;
    pa_glib_mainloop* mainloop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    bool open_ = false;
    bool paused_ = true;
    qint64 written_ = 0;  // frames handed to the server on this stream
    QElapsedTimer asked_; // since the server last asked for frames, or was expected to
    QTimer connectDeadline_;
    QTimer retry_;
    QTimer pause_;
};
