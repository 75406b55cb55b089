// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/PulseStream.h"

#include "platform/AppInfo.h"
#include "platform/sound/ServerPatience.h"
#include "platform/sound/SoundClock.h"

#include <QAbstractEventDispatcher>

#include <pulse/context.h>
#include <pulse/glib-mainloop.h>
#include <pulse/introspect.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>
#include <pulse/timeval.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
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

// The clock of the server's timing answers: the time of day.
qint64 nowUs()
{
    timeval now{};
    return qint64(pa_timeval_load(pa_gettimeofday(&now)));
}

} // namespace

PulseStream::PulseStream(SoundClock& clock, int sampleRate)
    : clock_(clock), sampleRate_(sampleRate), heard_(sampleRate, clockSlackMs, guardMs)
{
    timingAgain_.setSingleShot(true);
    QObject::connect(&timingAgain_, &QTimer::timeout, [this] { askForTiming(); });
    if (eventsRunThroughGlib())
        mainloop_ = pa_glib_mainloop_new(nullptr); // the default context, Qt's
}

PulseStream::~PulseStream()
{
    PulseStream::disconnectFromServer();
    if (mainloop_)
        pa_glib_mainloop_free(mainloop_);
}

int PulseStream::openTimeoutMs() const { return ServerPatience::connectTimeoutMs; }

bool PulseStream::connectToServer()
{
    if (!mainloop_)
        return false;
    context_ =
        pa_context_new_with_proplist(pa_glib_mainloop_get_api(mainloop_), nullptr, gameProperties().get());
    if (!context_)
        return false;
    pa_context_set_state_callback(context_, &PulseStream::onContextState, this);
    // Starting a server of its own would fork and wait for it; the desktop
    // starts the player's server, and a later attempt finds it.
    return pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
}

void PulseStream::disconnectFromServer()
{
    open_ = false;
    mixer_.clear();
    forgetTiming();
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

// Told from within libpulse's callbacks: the stream is left as it is, to be
// disconnected when the connection is made anew.
void PulseStream::lose()
{
    const bool wasOpen = open_;
    open_ = false;
    mixer_.clear();
    waiting_.clear();
    timingAgain_.stop();
    events_.lost(wasOpen);
}

void PulseStream::onContextState(pa_context* context, void* self)
{
    auto* stream = static_cast<PulseStream*>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY: stream->askWhichServer(); break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED: stream->lose(); break;
    default: break;
    }
}

// PipeWire's pulse server names itself so; the game then plays through
// PipeWire's own protocol, on the same machine, if it can.
void PulseStream::askWhichServer()
{
    if (pa_operation* operation = pa_context_get_server_info(context_, &PulseStream::onServerInfo, this))
        pa_operation_unref(operation);
    else
        openStream();
}

void PulseStream::onServerInfo(pa_context* context, const pa_server_info* info, void* self)
{
    auto* sound = static_cast<PulseStream*>(self);
    const bool pipeWire = info && info->server_name && std::strstr(info->server_name, "PipeWire")
        && pa_context_is_local(context) == 1;
    if (!pipeWire || !sound->events_.handOver())
        sound->openStream();
}

// Paused from the start: the board is open long before its first sound.
void PulseStream::openStream()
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
    pa_stream_set_state_callback(stream_, &PulseStream::onStreamState, this);
    pa_stream_set_write_callback(stream_, &PulseStream::onWritable, this);
    pa_buffer_attr buffer{};
    buffer.maxlength = uint32_t(-1);
    buffer.tlength = uint32_t(pa_usec_to_bytes(bufferMs * PA_USEC_PER_MSEC, &format));
    // A server asks for frames in steps of minreq and starts playing once
    // prebuf is there: a prebuf of the whole buffer can wait for ever on a
    // server that has filled it but for less than one step.
    buffer.prebuf = uint32_t(pa_usec_to_bytes(requestMs * PA_USEC_PER_MSEC, &format));
    buffer.minreq = buffer.prebuf;
    buffer.fragsize = uint32_t(-1);
    // The game asks for the stream's timing itself, as it resumes: libpulse's
    // own updates would wake both sides while the stream is paused.
    const auto flags = pa_stream_flags_t(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
    paused_ = true;
    written_ = 0;
    heard_ = StreamClock(sampleRate_, clockSlackMs, guardMs);
    if (pa_stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) < 0)
        lose();
}

void PulseStream::onStreamState(pa_stream* stream, void* self)
{
    auto* sound = static_cast<PulseStream*>(self);
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        sound->open_ = true;
        sound->events_.opened();
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED: sound->lose(); break;
    default: break;
    }
}

// The server asks for the next frames as it plays: the mix is made then. A
// server that stopped asking for a while does not finish what it played
// before.
void PulseStream::onWritable(pa_stream* /*stream*/, size_t bytes, void* self)
{
    auto* sound = static_cast<PulseStream*>(self);
    const qint64 now = sound->clock_.nowNs();
    if (now - sound->askedNs_ >= ServerPatience::lateAnswerMs * nsPerMs) {
        sound->mixer_.clear();
        sound->waiting_.clear();
    }
    sound->askedNs_ = now;
    const auto frames = qint64(bytes / sizeof(qint16));
    if (frames > 0 && sound->write(sound->written_, frames))
        sound->written_ += frames;
}

// The frames from `from` on as the mix stands, to that place in the
// server's buffer: new frames after the last ones, frames written again at
// their place from the stream's start. PipeWire's pulse server, as libpulse,
// counts frames written again at such a place as frames it asked for; at a
// place given back from the last frames it would count them as frames still
// owed, and ask for fewer new ones until its buffer ran dry.
bool PulseStream::write(qint64 from, qint64 count)
{
    out_.resize(size_t(count));
    mixer_.mix(from, out_.data(), count);
    const bool again = from < written_;
    return pa_stream_write(stream_, out_.data(), out_.size() * sizeof(qint16), nullptr,
                           again ? from * qint64(sizeof(qint16)) : 0,
                           again ? PA_SEEK_ABSOLUTE : PA_SEEK_RELATIVE)
        == 0;
}

qint64 PulseStream::timingUs(qint64 ns) const { return nowUs() + (ns - clock_.nowNs()) / 1000; }

void PulseStream::askForTiming()
{
    if (!timing_)
        timing_ = pa_stream_update_timing_info(stream_, &PulseStream::onTiming, this);
}

// The server's answer sets the stream's clock: where it read at that
// moment, less what its sink still held, was heard then. Until the server
// says that the stream plays it is asked again. Once the clock runs, a later
// answer moves it only when it is more than clockSlackMs off.
void PulseStream::onTiming(pa_stream* stream, int success, void* self)
{
    auto* sound = static_cast<PulseStream*>(self);
    pa_operation_unref(sound->timing_);
    sound->timing_ = nullptr;
    const pa_timing_info* timing = pa_stream_get_timing_info(stream);
    if (!sound->open_ || sound->paused_ || !success || !timing || timing->read_index_corrupt)
        return;
    if (!timing->playing) {
        sound->timingAgain_.start(startingTimingMs);
        return;
    }
    sound->heard_.take({qint64(timing->read_index) / qint64(sizeof(qint16)),
                        sound->heard_.framesIn(qint64(timing->sink_usec)),
                        qint64(pa_timeval_load(&timing->timestamp))});
    sound->placeWaiting();
    sound->timingAgain_.start(clockCheckMs);
}

// Sounds placed within frames already written have those written again from
// their start on; the server keeps its place at the end of them.
void PulseStream::placeWaiting()
{
    if (!heard_.running() || waiting_.empty())
        return;
    const qint64 earliest = heard_.firstFrameNotTaken(nowUs());
    mixer_.forgetEndedBy(earliest);
    qint64 from = written_;
    for (const Waiting& waiting : waiting_) {
        const qint64 start = std::max(heard_.frameHeardAt(waiting.atUs), earliest);
        mixer_.place(*waiting.sound, start);
        from = std::min(from, start);
    }
    waiting_.clear();
    if (from < written_)
        write(from, written_ - from);
}

void PulseStream::setActive(bool active)
{
    const bool paused = !active;
    if (!open_ || paused == paused_)
        return;
    paused_ = paused;
    forgetTiming();
    if (!paused)
        askedNs_ = clock_.nowNs(); // the server is to ask for frames from now on
    if (pa_operation* operation = pa_stream_cork(stream_, paused ? 1 : 0, nullptr, nullptr))
        pa_operation_unref(operation);
    // The clock stood still while the stream was paused; the answer comes
    // after the server has resumed it.
    if (!paused)
        askForTiming();
}

// Nothing said about the stream's clock before now holds any more.
void PulseStream::forgetTiming()
{
    heard_.forget();
    waiting_.clear();
    timingAgain_.stop();
    if (timing_) {
        pa_operation_cancel(timing_);
        pa_operation_unref(timing_);
        timing_ = nullptr;
    }
}

bool PulseStream::play(const Frames& sound, qint64 heardAtNs)
{
    if (!open_)
        return false;
    setActive(true);
    waiting_.push_back({&sound, timingUs(heardAtNs)});
    placeWaiting();
    return true;
}
