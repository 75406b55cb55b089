// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game's stream spoken to the sound server in the pulse protocol,
// through libpulse (PulseAudio, or PipeWire's pulse server).
//
// libpulse runs on the GLib main loop that Qt's event dispatcher already
// runs, so its callbacks arrive on the window thread between the window's
// own events, also inside nested event loops and modal boxes.
//  1. The game connects and asks which server it is: one that PipeWire's
//     own protocol plays better is handed over; otherwise the stream is
//     opened, paused (corked).
//  2. play() resumes the stream if it was paused and notes the moment the
//     sound is to be heard. The sound is placed on the frame that will be
//     heard at that moment, by the stream's clock (StreamClock): the
//     server's timing, asked for as the stream resumes and now and then
//     while it plays. Until that first answer the sound waits, so that the
//     first sound after a pause starts as late after its call as every
//     other one.
//  3. The server asks for frames well ahead of their playing, and gets them
//     as the mix stands then. A sound that starts within frames already
//     written has them written again, from its start frame on: the server
//     takes them in place of those it holds and has not yet played. So
//     every sound starts the same time after it was asked for, however the
//     server spaces its asking.
// Under an event dispatcher other than GLib's (QT_NO_GLIB=1) libpulse would
// never be called back: the stream then never connects, and plays nothing.

#include "platform/sound/SoundBackend.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/StreamClock.h"

#include <QTimer>

#include <vector>

class SoundClock;
struct pa_context;
struct pa_operation;
struct pa_server_info;
struct pa_glib_mainloop;
struct pa_stream;

class PulseStream : public SoundBackend {
public:
    // What the server keeps buffered, and how much it asks for at a time.
    // PipeWire's pulse server runs a cycle of its graph per request and
    // PulseAudio's sink takes the frames in steps, so a few large requests
    // wake the game and the server least (bench/README.md, "One shape on
    // both servers").
    static constexpr int bufferMs = 150;
    static constexpr int requestMs = 25;
    // From a call to its sound's start, at the least. The board places a
    // click a die tick (50 ms) ahead, for the moment its frame shows, so
    // the lead must not be longer; it lies within the frames the server
    // holds, which are then written again from the sound's start, and
    // beyond what the sink has taken (StreamClock).
    static constexpr int soundLeadMs = 50;
    // Frames the server may take for playing between its last timing and a
    // write's arrival, beyond what the timing shows.
    static constexpr int guardMs = 5;
    // How soon the server is asked again whether a resumed stream plays,
    // and how often the clock is checked against the server's while it does.
    static constexpr int startingTimingMs = 5;
    static constexpr int clockCheckMs = 1000;
    // PipeWire's pulse server tells its place in whole cycles of its
    // graph; see StreamClock.
    static constexpr int clockSlackMs = 20;

    // A stream of mono frames at `sampleRate`.
    PulseStream(SoundClock& clock, int sampleRate);
    ~PulseStream() override;

    bool connectToServer() override;
    void disconnectFromServer() override;
    bool open() const override { return open_; }
    void setActive(bool active) override;
    bool active() const override { return !paused_; }
    bool play(const Frames& sound, qint64 heardAtNs) override;
    qint64 lastAskedNs() const override { return askedNs_; }
    int leadMs() const override { return soundLeadMs; }
    int openTimeoutMs() const override;

private:
    // A sound asked for, and the moment it is to be heard.
    struct Waiting {
        const Frames* sound;
        qint64 atUs;
    };

    void lose();
    void askWhichServer();
    void openStream();
    void askForTiming();
    void placeWaiting();
    bool write(qint64 from, qint64 count);
    void forgetTiming();
    // The moment `ns` on the sound clock, on the clock of the server's
    // timings.
    qint64 timingUs(qint64 ns) const;

    static void onContextState(pa_context* context, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onWritable(pa_stream* stream, size_t bytes, void* self);
    static void onTiming(pa_stream* stream, int success, void* self);
    static void onServerInfo(pa_context* context, const pa_server_info* info, void* self);

    SoundClock& clock_;
    int sampleRate_;
    SoundMixer mixer_;
    pa_glib_mainloop* mainloop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    bool open_ = false;
    bool paused_ = true;
    qint64 written_ = 0; // frames handed to the server on this stream
    std::vector<qint16> out_;
    std::vector<Waiting> waiting_;   // asked for before the clock ran
    StreamClock heard_;              // since the stream last resumed
    pa_operation* timing_ = nullptr; // the question in flight
    qint64 askedNs_ = 0;             // when the server last asked for frames, or was to
    QTimer timingAgain_;
};
