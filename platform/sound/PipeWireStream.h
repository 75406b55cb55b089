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
//    thread through a queue without locks, and returns.
//  - PipeWire's data thread asks for the next frames once a cycle; it takes
//    the sounds from the queue, places each on the frame that will be heard
//    at its moment, by the stream's own timing of that cycle, and mixes.
// Nothing here waits for the server: a server that has not opened the
// stream within openTimeoutMs, or that drops it, is reported through
// failed(); so is one that stops asking for frames for connectTimeoutMs,
// and one that does so for lateAnswerMs refuses sounds meanwhile, so that a
// server that wakes up plays nothing stale.

#include "platform/sound/SoundMixer.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;
struct pw_context;
struct pw_core;
struct pw_core_events;
struct pw_loop;
struct pw_stream;
struct pw_stream_events;
struct spa_hook;

class PipeWireStream : public QObject {
public:
    static constexpr int openTimeoutMs = 2000;
    static constexpr int lateAnswerMs = 500;
    static constexpr int connectTimeoutMs = 5000;
    static constexpr int pauseAfterMs = 1000;
    // The cycle the game asks the graph for: a desktop's usual quantum.
    static constexpr int cycleFrames = 1024;
    // From a call to its sound's start: the cycle that is being made when
    // the call comes, the one after it in which the sound is placed, the
    // sink's own latency of about a cycle, and a margin for a resuming
    // stream's first cycle.
    static constexpr int leadMs = 100;

    // A stream of mono frames, at the rate of PipeWire's graph, of sounds
    // made at `sampleRate`. `failed` is called, never
    // from within PipeWire, once the stream is lost, with whether it had
    // opened.
    PipeWireStream(int sampleRate, std::function<void(bool wasOpen)> failed);
    ~PipeWireStream() override;

    // Connects to the player's PipeWire and opens the stream, paused;
    // whether that could begin.
    bool connectToServer();
    void disconnectFromServer();
    // Whether the stream is open, for play() to be heard.
    bool open() const { return open_; }

    // Starts `sound` a lead from now; false when there is no usable stream.
    // The sound must outlive its play.
    bool play(const Frames& sound);

private:
    struct Waiting {
        const Frames* sound;
        qint64 atNs;
    };

    void fail();
    void setActive(bool active);
    // `sound` at the rate the stream runs at.
    const Frames& atStreamRate(const Frames& sound, int rate);
    bool serverAnswers();
    // The data thread's work for one cycle.
    void process();
    void takeWaiting(qint64 firstFrameHeardNs, int rate);

    static const pw_core_events* coreEvents();
    static const pw_stream_events* streamEvents();

    int sampleRate_;
    std::function<void(bool wasOpen)> failed_;
    pw_loop* loop_ = nullptr;
    pw_context* context_ = nullptr;
    pw_core* core_ = nullptr;
    pw_stream* stream_ = nullptr;
    std::unique_ptr<spa_hook> coreListener_;
    std::unique_ptr<spa_hook> streamListener_;
    std::unique_ptr<QSocketNotifier> loopEvents_;
    bool open_ = false;
    bool active_ = false;
    // The sounds made at the stream's rate, as they are first played; kept
    // while the data thread may play them.
    std::map<const Frames*, Frames> atRate_;
    int connection_ = 0;        // connections made, for a failure to tell its own
    int failedConnection_ = -1; // the last one told as failed
    QTimer openDeadline_;
    QTimer pause_;

    // Written by the window thread, read by the data thread.
    std::array<Waiting, 32> queue_{};
    std::atomic<unsigned> queued_{0}; // sounds put in, ever
    std::atomic<unsigned> taken_{0};  // sounds taken out, ever
    // When the server last asked for frames, or was expected to.
    std::atomic<qint64> answeredNs_{0};
    // The graph's rate, which the stream runs at, once the server has told it.
    std::atomic<int> rate_{0};

    // The data thread's own.
    SoundMixer mixer_;
    qint64 made_ = 0; // frames of the stream made so far
};
