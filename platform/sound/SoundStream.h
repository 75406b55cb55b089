// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game's one playback stream on the player's sound server, into which
// it mixes its sounds itself: the server sees one steady client stream
// however fast the die clicks. It speaks the pulse protocol (PulseStream),
// which PulseAudio and PipeWire's pulse server both speak; where the
// server is PipeWire's, on this machine, that hands the stream over to
// PipeWire's own protocol (PipeWireStream), which costs the game and the
// server less. Whichever plays, the patience with the server is the same
// (ServerPatience):
//  - A server that is missing or refuses fails the attempt at once; one
//    that has not opened the stream in time is given up. Another attempt
//    follows retryMs later, and so on while the game runs; a connection
//    lost later is made again the same way. A PipeWire stream that never
//    opens leaves the pulse protocol's stream to play, from then on.
//  - play() places the sound a lead from its call and resumes the stream;
//    once nothing has sounded for pauseAfterMs the stream is paused again.
//  - While a running stream's server is late, play() refuses; when it is
//    lost the connection is made anew.
// Nothing here waits for the server.

#include "platform/sound/ServerPatience.h"
#include "platform/sound/SoundBackend.h"

#include <memory>

class SoundStream {
public:
    static constexpr int retryMs = ServerPatience::retryMs;
    static constexpr int pauseAfterMs = ServerPatience::pauseAfterMs;

    // Plays sounds made at `soundRate` through `first`; `handedTo`, where
    // there is one, takes over a server that `first` hands over. Connects
    // at once.
    SoundStream(SoundClock& clock, int soundRate, std::unique_ptr<SoundBackend> first,
                std::unique_ptr<SoundBackend> handedTo = nullptr);
    // The pulse protocol and PipeWire's own, on the system's clock, for
    // sounds of mono frames at `sampleRate`.
    static std::unique_ptr<SoundStream> onTheServer(int sampleRate);
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // Starts `sound` `inMs` from now, or a lead from now if that is later;
    // false when there is no usable stream. The sound must outlive its play.
    bool play(const Frames& sound, int inMs = 0);
    // Whether the stream is open, for play() to be heard.
    bool open() const { return playing_->open(); }

private:
    void connectToServer();
    void disconnectFromServer();
    void lost(SoundBackend* backend, bool wasOpen);
    bool handOver();
    void giveUp();

    SoundClock& clock_;
    int soundRate_;
    std::unique_ptr<SoundBackend> first_;
    std::unique_ptr<SoundBackend> handedTo_;
    SoundBackend* playing_;        // one of the two
    bool handOverRefused_ = false; // the other's stream never opened
    ServerPatience patience_;
    std::unique_ptr<SoundAlarm> leaveFirst_; // once the other has taken over
};
