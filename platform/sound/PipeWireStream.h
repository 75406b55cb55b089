// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game's stream spoken to PipeWire in its own protocol, for a desktop
// whose sound server PipeWire is. Its pulse server wakes the game once a
// cycle of its graph over a socket, for frames it then copies; a stream of
// its own shares its buffers with the server and is woken by it once a
// cycle, which costs the game and the server a fraction of that.
//
// Two threads meet here, and neither waits for the other:
//  - The window thread runs PipeWire's main loop between its own events:
//    connecting, the stream's state, pausing and resuming, and faults.
//    play() hands a sound and the moment it is to be heard to the data
//    thread (CycleMix), and returns.
//  - PipeWire's data thread asks for the next frames once a cycle; it
//    places each sound on the frame that will be heard at its moment, by
//    the stream's own timing of that cycle, and mixes.

#include "platform/sound/CycleMix.h"
#include "platform/sound/SoundBackend.h"
#include "platform/sound/SoundMixer.h"

#include <QObject>

#include <atomic>
#include <memory>

class QSocketNotifier;
class SoundClock;
struct pw_context;
struct pw_core;
struct pw_core_events;
struct pw_loop;
struct pw_stream;
struct pw_stream_events;
struct spa_hook;

class PipeWireStream : public QObject, public SoundBackend {
public:
    // A server that has not opened the stream by then speaks PipeWire's
    // protocol to no one who plays sound: the pulse protocol is tried.
    static constexpr int openWithinMs = 2000;
    // The cycle the game asks the graph for: a desktop's usual quantum.
    static constexpr int cycleFrames = 1024;
    // From a call to its sound's start, at the least: the cycle that is
    // being made when the call comes and the sink's own latency of about a
    // cycle, at 1024 frames and 48 kHz. The board places a click a die tick
    // (50 ms) ahead, for the moment its frame shows, so the lead must not
    // be longer.
    static constexpr int soundLeadMs = 50;

    // A stream of mono frames, at the rate of PipeWire's graph, of sounds
    // made at `sampleRate`.
    PipeWireStream(SoundClock& clock, int sampleRate);
    ~PipeWireStream() override;

    bool connectToServer() override;
    void disconnectFromServer() override;
    bool open() const override { return open_; }
    void setActive(bool active) override;
    bool active() const override { return active_; }
    bool play(const Frames& sound, qint64 heardAtNs) override;
    qint64 lastAskedNs() const override { return askedNs_.load(); }
    int leadMs() const override { return soundLeadMs; }
    int openTimeoutMs() const override { return openWithinMs; }

private:
    void fail();
    // The data thread's work for one cycle.
    void process();

    static const pw_core_events* coreEvents();
    static const pw_stream_events* streamEvents();

    SoundClock& clock_;
    int sampleRate_;
    pw_loop* loop_ = nullptr;
    pw_context* context_ = nullptr;
    pw_core* core_ = nullptr;
    pw_stream* stream_ = nullptr;
    std::unique_ptr<spa_hook> coreListener_;
    std::unique_ptr<spa_hook> streamListener_;
    std::unique_ptr<QSocketNotifier> loopEvents_;
    bool open_ = false;
    bool active_ = false;
    // Kept while the data thread may play them.
    ResampledSounds atRate_;
    int connection_ = 0;        // connections made, for a failure to tell its own
    int failedConnection_ = -1; // the last one told as failed

    CycleMix mix_;
    // When the server last asked for frames, or was to begin asking;
    // written by the data thread too.
    std::atomic<qint64> askedNs_{0};
    // The graph's rate, which the stream runs at, once the server has told it.
    std::atomic<int> rate_{0};
};
