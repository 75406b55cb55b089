// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One playback stream of the game's own on the player's sound server,
// through libpulse (PulseAudio, or PipeWire's pulse server), into which the
// game mixes its sounds itself: the server sees one steady client stream
// however fast the die clicks. Where the pulse server is PipeWire's, on
// this machine, the stream is PipeWire's own instead (PipeWireStream),
// which costs the game and the server less.
//
// Nothing here waits for the server. libpulse runs on the GLib main loop
// that Qt's event dispatcher already runs, so its callbacks arrive on the
// window thread between the window's own events, also inside nested event
// loops and modal boxes.
//  1. On creation the game connects to the player's sound server and asks
//     which one it is; then it opens its stream, paused (corked). A server
//     that is missing or refuses fails the attempt at once; one that has
//     not opened the stream within connectTimeoutMs is dropped. Another
//     attempt follows retryMs later, and so on while the game runs; a
//     connection lost later is made again the same way. On PipeWire the
//     pulse connection is left once PipeWire's own stream is on its way;
//     if that stream never opens, the game keeps to libpulse from then on.
//  2. Through libpulse, play() notes the moment a lead after the call,
//     resumes the stream if it was paused, and returns. The sound is placed on the frame that
//     will be heard at that moment, by the stream's clock: the server's
//     timing, asked for as the stream resumes, and on by the time since.
//     Until that first answer the sound waits, so that the first sound after
//     a pause starts as late after its call as every other one.
//  3. The server asks for frames well ahead of their playing, and gets them
//     as the mix stands then. A sound that starts within frames already
//     written has them written again, from its start frame on: the server
//     takes them in place of those it holds and has not yet played. So
//     every sound starts the same time after it was asked for, however the
//     server spaces its asking.
//  4. Once nothing has sounded for pauseAfterMs the stream is paused again,
//     so an idle board costs the server nothing: while it is paused the
//     game asks the server nothing, nor the server the game.
//  5. A running stream is asked for frames several times a buffer's length.
//     While it has gone unasked for lateAnswerMs the server is taken to be
//     frozen: play() refuses and what was waiting is dropped, so a server
//     that wakes up does not play stale sounds; unasked for connectTimeoutMs
//     counts as a lost connection.
// Under an event dispatcher other than GLib's (QT_NO_GLIB=1) libpulse would
// never be called back: the stream then never connects, and plays nothing.

#include "platform/sound/PipeWireStream.h"
#include "platform/sound/SoundMixer.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

struct pa_context;
struct pa_operation;
struct pa_server_info;
struct pa_glib_mainloop;
struct pa_stream;

class SoundStream : public QObject {
public:
    // The same patience with the server, whichever stream plays.
    static constexpr int connectTimeoutMs = PipeWireStream::connectTimeoutMs;
    static constexpr int retryMs = 2000;
    static constexpr int lateAnswerMs = PipeWireStream::lateAnswerMs;
    // What the server keeps buffered, and how much it asks for at a time.
    // PipeWire's pulse server runs a cycle of its graph per request, and
    // PulseAudio's sink takes the frames in larger steps from a larger
    // buffer: against 100 ms asked for 10 ms at a time, this shape wakes
    // the game and the server a fifth less on PulseAudio and halves
    // PipeWire's cost.
    static constexpr int bufferMs = 150;
    static constexpr int requestMs = 25;
    // From a call to its sound's start: beyond the frames the server holds
    // of the stream (half the buffer and a request) by a margin for a late
    // clock, so that a sound is mostly written once, in the frames the
    // server asks for next. Frames written again are frames the server
    // asks for again: a lead of 85 ms here cost both sides more than the
    // smaller buffer, and now and then lost a die click on PipeWire.
    static constexpr int leadMs = bufferMs / 2 + requestMs + 25;
    static constexpr int pauseAfterMs = PipeWireStream::pauseAfterMs;
    // Frames the server may take for playing between its last timing and a
    // write's arrival, beyond what the timing shows.
    static constexpr int guardMs = 5;
    // How soon the server is asked again whether a resumed stream plays,
    // and how often the clock is checked against the server's while it does.
    static constexpr int startingTimingMs = 5;
    static constexpr int clockCheckMs = 1000;
    // The server's answers scatter: PipeWire's pulse server tells its place
    // in whole cycles of its graph (256 frames here), and a busy machine
    // delays them. Following every answer moved a roll's clicks by up to a
    // cycle at each check; the clock follows only a server that has skipped
    // or drifted further than this, as a card's clock does over minutes.
    static constexpr int clockSlackMs = 20;

    // A stream of mono frames at `sampleRate`; none for a rate of 0.
    explicit SoundStream(int sampleRate);
    ~SoundStream() override;

    // Starts `sound` a lead from now; false when there is no usable stream.
    // The sound must outlive its play.
    bool play(const Frames& sound);
    // Whether the stream is open, for play() to be heard.
    bool open() const { return open_ || (pipeWirePlays_ && pipeWire_->open()); }

private:
    // A sound asked for, and the moment it is to be heard.
    struct Waiting {
        const Frames* sound;
        quint64 atUs;
    };
    // A frame of the stream and the moment the server was at it.
    struct FrameAt {
        qint64 frame;
        quint64 atUs;
    };

    void connectToServer();
    void disconnectFromServer();
    void leavePulse();
    void lose();
    void askWhichServer();
    void openStream();
    void pipeWireFailed(bool wasOpen);
    void setPaused(bool paused);
    bool serverAnswers();
    qint64 framesIn(qint64 us) const;
    void askForTiming();
    void placeWaiting();
    // Where the stream is at `us`, on from where it was at a known moment.
    qint64 frameAt(const FrameAt& known, quint64 us) const;
    qint64 frameHeardAt(quint64 us) const;
    qint64 firstFrameNotTaken() const;
    bool write(qint64 from, qint64 count);
    void forgetTiming();

    static void onContextState(pa_context* context, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onWritable(pa_stream* stream, size_t bytes, void* self);
    static void onTiming(pa_stream* stream, int success, void* self);
    static void onServerInfo(pa_context* context, const pa_server_info* info, void* self);

    int sampleRate_;
    SoundMixer mixer_;
    pa_glib_mainloop* mainloop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::unique_ptr<PipeWireStream> pipeWire_;
    bool pipeWirePlays_ = false;   // in place of the stream through libpulse, on this connection
    bool pipeWireRefused_ = false; // its stream never opened: libpulse's plays from then on
    bool open_ = false;
    bool paused_ = true;
    qint64 written_ = 0; // frames handed to the server on this stream
    std::vector<qint16> out_;
    std::vector<Waiting> waiting_;   // asked for before the clock ran
    std::optional<FrameAt> heard_;   // the stream's clock, since it last resumed
    FrameAt serverRead_{};           // where the server read, at its last timing
    qint64 takenAhead_ = 0;          // the most frames the server held for playing
    pa_operation* timing_ = nullptr; // the question in flight
    QElapsedTimer asked_;            // since the server last asked for frames, or was expected to
    QTimer connectDeadline_;
    QTimer retry_;
    QTimer pause_;
    QTimer timingAgain_;
};
