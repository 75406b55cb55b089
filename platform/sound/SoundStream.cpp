// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/SoundStream.h"

#include "platform/sound/PipeWireStream.h"
#include "platform/sound/PulseStream.h"

#include <algorithm>

// Keeps one of two backends as playing_ and steers its connection through patience_. Each attempt
// starts with first_; a handover moves playing_ to handedTo_, and an alarm then leaves first_.
// play() has patience_ judge a running stream before the sound goes to playing_.
SoundStream::SoundStream(SoundClock& clock, int soundRate, std::unique_ptr<SoundBackend> first,
                         std::unique_ptr<SoundBackend> handedTo)
    : clock_(clock), soundRate_(soundRate), first_(std::move(first)), handedTo_(std::move(handedTo)),
      playing_(first_.get()), patience_(clock,
                                        {[this] { giveUp(); },
                                         [this] {
                                             disconnectFromServer();
                                             connectToServer();
                                         },
                                         [this] { playing_->setActive(false); }}),
      leaveFirst_(clock.alarm([this] {
          // Guards the stream in use: first_ is left only while the other backend plays.
          if (playing_ != first_.get())
              first_->disconnectFromServer();
      }))
{
    for (SoundBackend* backend : {first_.get(), handedTo_.get()}) {
        if (!backend)
            continue;
        backend->setEvents({[this] {
                                patience_.opened();
                                patience_.sounding(0); // open long before the first sound
                            },
                            [this, backend](bool wasOpen) { lost(backend, wasOpen); },
                            [this] { return handOver(); }});
    }
    connectToServer();
}

std::unique_ptr<SoundStream> SoundStream::onTheServer(int sampleRate)
{
    SoundClock& clock = SoundClock::system();
    return std::make_unique<SoundStream>(clock, sampleRate, std::make_unique<PulseStream>(clock, sampleRate),
                                         std::make_unique<PipeWireStream>(clock, sampleRate));
}

SoundStream::~SoundStream()
{
    patience_.stop();
    disconnectFromServer();
}

void SoundStream::connectToServer()
{
    playing_ = first_.get();
    // Told before the attempt, so that whatever connectToServer() brings about, a refusal or a
    // handover, is the last that patience_ hears.
    patience_.connecting(first_->openTimeoutMs());
    if (!first_->connectToServer())
        patience_.lost();
}

// Never from within a server's callbacks.
void SoundStream::disconnectFromServer()
{
    leaveFirst_->stop();
    if (handedTo_)
        handedTo_->disconnectFromServer();
    first_->disconnectFromServer();
    playing_ = first_.get();
}

// Told within the first backend's callbacks: it is left a moment later.
bool SoundStream::handOver()
{
    // The second backend is tried last, only if there is one and it was not refused before. On
    // false playing_ is unchanged and the first stream goes on.
    if (!handedTo_ || handOverRefused_ || !handedTo_->connectToServer())
        return false;
    playing_ = handedTo_.get();
    patience_.connecting(handedTo_->openTimeoutMs());
    // With Qt's timers even zero milliseconds waits for the event loop, and by then the callback
    // has returned.
    leaveFirst_->start(0);
    return true;
}

// A stream handed over that never opened, on a server that speaks only the
// first protocol to the game, leaves the first to play for as long as the
// game runs; anything else is tried again later.
void SoundStream::lost(SoundBackend* backend, bool wasOpen)
{
    // After a handover first_ may still report its end; that must not disturb the stream that took
    // over.
    if (backend != playing_)
        return;
    if (backend == handedTo_.get() && !wasOpen) {
        handOverRefused_ = true;
        patience_.stop();
        disconnectFromServer();
        connectToServer();
        return;
    }
    patience_.lost();
}

void SoundStream::giveUp()
{
    // Goes through lost() so that a handed-over stream that timed out before it opened counts as
    // refused, while one that had opened is only tried again.
    if (playing_ == handedTo_.get()) {
        lost(playing_, playing_->open());
        return;
    }
    playing_->disconnectFromServer();
    patience_.lost();
}

bool SoundStream::play(const Frames& sound, int inMs)
{
    if (!playing_->open() || sound.empty())
        return false;
    if (playing_->active()) {
        switch (patience_.judge(playing_->lastAskedNs())) {
        case ServerPatience::Verdict::Answers: break;
        case ServerPatience::Verdict::Late: return false;
        case ServerPatience::Verdict::Lost: giveUp(); return false;
        }
    }
    // With a lead of 40 ms, an inMs of 0 starts in 40 ms and one of 100 in 100 ms.
    const int startsInMs = std::max(inMs, playing_->leadMs());
    if (!playing_->play(sound, clock_.nowNs() + startsInMs * nsPerMs))
        return false;
    // The time from now to the sound's end: starting in 40 ms, 4800 frames at 48000 give 40 + 100
    // = 140 ms.
    patience_.sounding(startsInMs + int(qint64(sound.size()) * 1000 / soundRate_));
    return true;
}
