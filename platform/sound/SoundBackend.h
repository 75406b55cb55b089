// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One way of speaking to the player's sound server: the pulse protocol
// through libpulse (PulseStream), or PipeWire's own (PipeWireStream). Each
// keeps one playback stream into which the game mixes its sounds, and
// tells what happens to it; what to make of that (how long to wait, when to
// try again, when to pause) is decided once for both, in SoundStream.
//
// Nothing here waits for the server, and the events are told on the window
// thread.

#include "platform/sound/SoundMixer.h"

#include <functional>

class SoundBackend {
public:
    struct Events {
        std::function<void()> opened;
        // The stream is gone, or never came; whether it had opened. Told
        // also from within the server's own callbacks: the stream may not be
        // disconnected from there.
        std::function<void(bool wasOpen)> lost;
        // The server is one that another backend speaks better: whether it
        // takes over, in which case this one is left.
        std::function<bool()> handOver;
    };

    virtual ~SoundBackend() = default;
    void setEvents(Events events) { events_ = std::move(events); }

    // Begins connecting and opening the stream, paused; whether it could
    // begin.
    virtual bool connectToServer() = 0;
    // Never from within the server's callbacks.
    virtual void disconnectFromServer() = 0;
    virtual bool open() const = 0;
    // Resumes or pauses the open stream.
    virtual void setActive(bool active) = 0;
    virtual bool active() const = 0;
    // Places `sound` to be heard at `heardAtNs` on the sound clock, or as
    // soon after as the stream allows; the sound must outlive its play.
    virtual bool play(const Frames& sound, qint64 heardAtNs) = 0;
    // When the server last asked for frames, or, since the stream resumed,
    // was to begin asking, on the sound clock.
    virtual qint64 lastAskedNs() const = 0;
    // The shortest time from now at which a sound can be placed exactly.
    virtual int leadMs() const = 0;
    // How long the server may take to open the stream.
    virtual int openTimeoutMs() const = 0;

protected:
    Events events_;
};
