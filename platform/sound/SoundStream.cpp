// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/SoundStream.h"

#include "platform/AppInfo.h"

#include <QAbstractEventDispatcher>

#include <pulse/context.h>
#include <pulse/glib-mainloop.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>
#include <pulse/timeval.h>

#include <algorithm>
#include <memory>

namespace {

using Properties = std::unique_ptr<pa_proplist, decltype(&pa_proplist_free)>;

// What a desktop's volume mixer shows: the game's name and icon, and that
// its sounds are a game's, by which the server's stream restore keeps the
// volume the player set. The icon is the one installed under the desktop
// id, as for the menu entry.
Properties gameProperties()
{
    Properties properties(pa_proplist_new(), &pa_proplist_free);
    pa_proplist_sets(properties.get(), PA_PROP_APPLICATION_NAME, AppInfo::title);
    pa_proplist_sets(properties.get(), PA_PROP_APPLICATION_ID, AppInfo::desktopId);
    pa_proplist_sets(properties.get(), PA_PROP_APPLICATION_ICON_NAME, AppInfo::desktopId);
    pa_proplist_sets(properties.get(), PA_PROP_MEDIA_ROLE, "game");
    return properties;
}

// libpulse is called back from the GLib main loop, which only Qt's GLib
// event dispatcher runs.
bool eventsRunThroughGlib()
{
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    return dispatcher && dispatcher->inherits("QEventDispatcherGlib");
}

} // namespace

SoundStream::SoundStream(int sampleRate) : sampleRate_(sampleRate)
{
    connectDeadline_.setSingleShot(true);
    connectDeadline_.setInterval(connectTimeoutMs);
    connect(&connectDeadline_, &QTimer::timeout, this, &SoundStream::lose);
    retry_.setSingleShot(true);
    retry_.setInterval(retryMs);
    connect(&retry_, &QTimer::timeout, this, [this] {
        disconnectFromServer();
        connectToServer();
    });
    pause_.setSingleShot(true);
    connect(&pause_, &QTimer::timeout, this, [this] { setPaused(true); });
    if (sampleRate_ <= 0 || !eventsRunThroughGlib())
        return;
    mainloop_ = pa_glib_mainloop_new(nullptr); // the default context, Qt's
    connectToServer();
}

SoundStream::~SoundStream()
{
    disconnectFromServer();
    if (mainloop_)
        pa_glib_mainloop_free(mainloop_);
}

void SoundStream::connectToServer()
{
    context_ =
        pa_context_new_with_proplist(pa_glib_mainloop_get_api(mainloop_), nullptr, gameProperties().get());
    if (!context_) {
        lose();
        return;
    }
    pa_context_set_state_callback(context_, &SoundStream::onContextState, this);
    connectDeadline_.start();
    // Starting a server of its own would fork and wait for it; the desktop
    // starts the player's server, and a later attempt finds it.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        lose();
}

// Never called from inside a libpulse callback: the context and the stream
// are still in use there.
void SoundStream::disconnectFromServer()
{
    open_ = false;
    connectDeadline_.stop();
    pause_.stop();
    mixer_.clear();
    if (stream_) {
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
}

// The connection is given up now and made anew later.
void SoundStream::lose()
{
    open_ = false;
    connectDeadline_.stop();
    mixer_.clear();
    if (!retry_.isActive())
        retry_.start();
}

void SoundStream::onContextState(pa_context* context, void* self)
{
    auto* stream = static_cast<SoundStream*>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY: stream->openStream(); break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED: stream->lose(); break;
    default: break;
    }
}

// Paused from the start: the board is open long before its first sound.
void SoundStream::openStream()
{
    pa_sample_spec format{};
    format.format = PA_SAMPLE_S16NE;
    format.rate = uint32_t(sampleRate_);
    format.channels = 1;
    Properties properties = gameProperties();
    pa_proplist_sets(properties.get(), PA_PROP_MEDIA_NAME, AppInfo::title);
    stream_ = pa_stream_new_with_proplist(context_, AppInfo::title, &format, nullptr, properties.get());
    if (!stream_) {
        lose();
        return;
    }
    pa_stream_set_state_callback(stream_, &SoundStream::onStreamState, this);
    pa_stream_set_write_callback(stream_, &SoundStream::onWritable, this);
    pa_buffer_attr buffer{};
    buffer.maxlength = uint32_t(-1);
    buffer.tlength = uint32_t(pa_usec_to_bytes(latencyMs * PA_USEC_PER_MSEC, &format));
    // A server asks for frames in steps of minreq and starts playing once
    // prebuf is there: a prebuf of the whole buffer can wait for ever on a
    // server that has filled it but for less than one step.
    buffer.prebuf = uint32_t(pa_usec_to_bytes(requestMs * PA_USEC_PER_MSEC, &format));
    buffer.minreq = buffer.prebuf;
    buffer.fragsize = uint32_t(-1);
    const auto flags = pa_stream_flags_t(PA_STREAM_START_CORKED | PA_STREAM_INTERPOLATE_TIMING
                                         | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_ADJUST_LATENCY);
    paused_ = true;
    written_ = 0;
    if (pa_stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) < 0)
        lose();
}

void SoundStream::onStreamState(pa_stream* stream, void* self)
{
    auto* sound = static_cast<SoundStream*>(self);
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        sound->open_ = true;
        sound->connectDeadline_.stop();
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED: sound->lose(); break;
    default: break;
    }
}

// The server asks for the next frames as it plays: the mix is made then.
void SoundStream::onWritable(pa_stream* stream, size_t bytes, void* self)
{
    auto* sound = static_cast<SoundStream*>(self);
    sound->asked_.start();
    std::vector<qint16> frames(bytes / sizeof(qint16));
    if (frames.empty())
        return;
    sound->mixer_.mix(sound->written_, frames.data(), qsizetype(frames.size()));
    if (pa_stream_write(stream, frames.data(), frames.size() * sizeof(qint16), nullptr, 0, PA_SEEK_RELATIVE)
        == 0)
        sound->written_ += qint64(frames.size());
}

qint64 SoundStream::framesIn(quint64 us) const { return qint64(us * quint64(sampleRate_) / PA_USEC_PER_SEC); }

// The frame that the listener hears now: where the server read at its last
// timing, less what its sink still holds, and on by the clock while it
// plays. libpulse's own smoothed clock takes a while to settle after each
// resume; this one is right from the first timing after it. None before.
std::optional<qint64> SoundStream::playingFrame() const
{
    const pa_timing_info* timing = pa_stream_get_timing_info(stream_);
    if (!timing || timing->read_index_corrupt)
        return std::nullopt;
    qint64 frame = timing->read_index / qint64(sizeof(qint16)) - framesIn(timing->sink_usec);
    if (timing->playing)
        frame += framesIn(pa_timeval_age(&timing->timestamp));
    return std::min(frame, written_);
}

void SoundStream::setPaused(bool paused)
{
    if (!open_ || paused == paused_)
        return;
    paused_ = paused;
    if (!paused)
        asked_.start(); // the server is to ask for frames from now on
    if (pa_operation* operation = pa_stream_cork(stream_, paused ? 1 : 0, nullptr, nullptr))
        pa_operation_unref(operation);
    // libpulse's clock of the stream stands still until the server says
    // that it plays again.
    if (pa_operation* operation = pa_stream_update_timing_info(stream_, nullptr, nullptr))
        pa_operation_unref(operation);
}

// Whether the server keeps asking for frames while the stream runs.
bool SoundStream::serverAnswers()
{
    if (paused_)
        return true;
    const qint64 waited = asked_.elapsed();
    if (waited >= connectTimeoutMs)
        lose();
    if (waited < lateAnswerMs)
        return true;
    mixer_.clear();
    return false;
}

bool SoundStream::play(const Frames& sound)
{
    if (!open_ || sound.empty() || !serverAnswers())
        return false;
    const std::optional<qint64> playing = playingFrame();
    const qint64 start =
        playing ? std::max(written_, *playing + framesIn(leadMs * PA_USEC_PER_MSEC)) : written_;
    mixer_.place(sound, start);
    setPaused(false);
    pause_.start(leadMs + int(qint64(sound.size()) * 1000 / sampleRate_) + pauseAfterMs);
    return true;
}
