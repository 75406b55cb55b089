// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/PipeWireStream.h"

#include "platform/AppInfo.h"
#include "platform/sound/ServerPatience.h"
#include "platform/sound/SoundClock.h"

#include <QSocketNotifier>

#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>

#include <algorithm>

#include <unistd.h>

namespace {

// What a desktop's volume mixer shows of the game's connection and its
// stream: the game's name and icon, and that its sounds are a game's, by
// which the session manager keeps the volume the player set. A mixer tells
// the game's stream from another program's by its process, as it does a
// stream through libpulse.
pw_properties* gameProperties()
{
    pw_properties* properties =
        pw_properties_new(PW_KEY_APP_NAME, AppInfo::title, PW_KEY_APP_ID, AppInfo::desktopId,
                          PW_KEY_APP_ICON_NAME, AppInfo::desktopId, PW_KEY_MEDIA_ROLE, "Game", nullptr);
    pw_properties_setf(properties, PW_KEY_APP_PROCESS_ID, "%d", int(getpid()));
    return properties;
}

} // namespace

PipeWireStream::PipeWireStream(SoundClock& clock, int sampleRate)
    : clock_(clock), sampleRate_(sampleRate), coreListener_(std::make_unique<spa_hook>()),
      streamListener_(std::make_unique<spa_hook>()), atRate_(sampleRate)
{
}

PipeWireStream::~PipeWireStream()
{
    PipeWireStream::disconnectFromServer();
    loopEvents_.reset();
    if (context_)
        pw_context_destroy(context_);
    if (loop_) {
        pw_loop_leave(loop_);
        pw_loop_destroy(loop_);
    }
}

const pw_core_events* PipeWireStream::coreEvents()
{
    static const pw_core_events events = [] {
        pw_core_events e{};
        e.version = PW_VERSION_CORE_EVENTS;
        // An error about the connection itself: the server is gone, or
        // refused the game.
        e.error = [](void* self, uint32_t id, int /*seq*/, int /*res*/, const char* /*message*/) {
            if (id == PW_ID_CORE)
                static_cast<PipeWireStream*>(self)->fail();
        };
        return e;
    }();
    return &events;
}

const pw_stream_events* PipeWireStream::streamEvents()
{
    static const pw_stream_events events = [] {
        pw_stream_events e{};
        e.version = PW_VERSION_STREAM_EVENTS;
        e.state_changed = [](void* self, pw_stream_state /*old*/, pw_stream_state state,
                             const char* /*error*/) {
            auto* stream = static_cast<PipeWireStream*>(self);
            if (state == PW_STREAM_STATE_ERROR || state == PW_STREAM_STATE_UNCONNECTED)
                stream->fail();
        };
        // The stream opens as its format is settled, and with it the rate.
        e.param_changed = [](void* self, uint32_t id, const spa_pod* param) {
            auto* stream = static_cast<PipeWireStream*>(self);
            spa_audio_info_raw format{};
            if (id != SPA_PARAM_Format || !param || spa_format_audio_raw_parse(param, &format) < 0
                || format.rate == 0)
                return;
            stream->rate_.store(int(format.rate));
            if (!stream->open_) {
                stream->open_ = true;
                stream->events_.opened();
            }
        };
        e.process = [](void* self) { static_cast<PipeWireStream*>(self)->process(); };
        return e;
    }();
    return &events;
}

bool PipeWireStream::connectToServer()
{
    if (!loop_) {
        pw_init(nullptr, nullptr);
        loop_ = pw_loop_new(nullptr);
        if (!loop_)
            return false;
        // PipeWire's main loop runs between the window's events, on its thread.
        pw_loop_enter(loop_);
        loopEvents_ = std::make_unique<QSocketNotifier>(pw_loop_get_fd(loop_), QSocketNotifier::Read);
        connect(loopEvents_.get(), &QSocketNotifier::activated, this, [this] { pw_loop_iterate(loop_, 0); });
        // The context is kept from one connection to the next: making it
        // reads the client's configuration and loads its modules.
        context_ = pw_context_new(loop_, gameProperties(), 0);
    }
    if (!context_)
        return false;
    // Connecting does not wait for the server: the socket is not blocking,
    // and the server's answers come through the loop.
    core_ = pw_context_connect(context_, nullptr, 0);
    if (!core_)
        return false;
    *coreListener_ = {};
    pw_core_add_listener(core_, coreListener_.get(), coreEvents(), this);

    pw_properties* properties = gameProperties();
    pw_properties_set(properties, PW_KEY_MEDIA_TYPE, "Audio");
    pw_properties_set(properties, PW_KEY_MEDIA_CATEGORY, "Playback");
    pw_properties_set(properties, PW_KEY_MEDIA_NAME, AppInfo::title);
    pw_properties_setf(properties, PW_KEY_NODE_LATENCY, "%d/%d", cycleFrames, sampleRate_);
    stream_ = pw_stream_new(core_, AppInfo::title, properties);
    if (!stream_) {
        disconnectFromServer();
        return false;
    }
    *streamListener_ = {};
    pw_stream_add_listener(stream_, streamListener_.get(), streamEvents(), this);

    uint8_t buffer[256];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    spa_audio_info_raw format{};
    format.format = SPA_AUDIO_FORMAT_S16;
    // No rate: the stream takes the graph's, so that nothing resamples it on
    // the way, in this process (a desktop mixes at 48 kHz, the sounds are
    // made at 44.1).
    format.channels = 1;
    format.position[0] = SPA_AUDIO_CHANNEL_MONO;
    const spa_pod* params[] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &format)};
    // The server settles the format as the stream first runs; it is paused
    // a while after, as after every sound, for the board is open long before
    // its first sound. The frames are made on the data thread, as the
    // server asks for them.
    const auto flags =
        pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS | PW_STREAM_FLAG_RT_PROCESS);
    active_ = true;
    askedNs_.store(clock_.nowNs());
    if (pw_stream_connect(stream_, PW_DIRECTION_OUTPUT, PW_ID_ANY, flags, params, 1) < 0) {
        disconnectFromServer();
        return false;
    }
    return true;
}

// Never called from within PipeWire: the stream and the core are in use
// there. Once the stream is gone the data thread touches nothing of it.
void PipeWireStream::disconnectFromServer()
{
    open_ = false;
    active_ = false;
    ++connection_;
    if (stream_) {
        spa_hook_remove(streamListener_.get());
        pw_stream_destroy(stream_);
        stream_ = nullptr;
    }
    if (core_) {
        spa_hook_remove(coreListener_.get());
        pw_core_disconnect(core_);
        core_ = nullptr;
    }
    mix_.reset();
    atRate_.clear();
    rate_.store(0);
}

// Told once a connection, after PipeWire's callback has returned.
void PipeWireStream::fail()
{
    if (!core_ || failedConnection_ == connection_)
        return;
    failedConnection_ = connection_;
    const bool wasOpen = open_;
    open_ = false;
    QMetaObject::invokeMethod(
        this,
        [this, connection = connection_, wasOpen] {
            if (connection == connection_)
                events_.lost(wasOpen);
        },
        Qt::QueuedConnection);
}

void PipeWireStream::setActive(bool active)
{
    if (!open_ || active == active_)
        return;
    active_ = active;
    if (active)
        askedNs_.store(clock_.nowNs()); // the server is to ask for frames from now on
    pw_stream_set_active(stream_, active);
}

bool PipeWireStream::play(const Frames& sound, qint64 heardAtNs)
{
    const int rate = rate_.load();
    if (!open_ || rate <= 0 || !mix_.put(atRate_.at(sound, rate), heardAtNs))
        return false;
    setActive(true);
    return true;
}

// On the data thread, once a cycle of the server's graph.
void PipeWireStream::process()
{
    pw_buffer* buffer = pw_stream_dequeue_buffer(stream_);
    if (!buffer)
        return;
    spa_data& data = buffer->buffer->datas[0];
    auto* out = static_cast<qint16*>(data.data);
    const int rate = rate_.load();
    if (out && rate > 0) {
        auto frames = qint64(data.maxsize / sizeof(qint16));
        if (buffer->requested > 0)
            frames = std::min(frames, qint64(buffer->requested));
        // When the first of these frames will be heard: the cycle's time,
        // and the delay the server tells from there to the speaker.
        pw_time time{};
        pw_stream_get_time_n(stream_, &time, sizeof time);
        const qint64 now = clock_.nowNs();
        qint64 heardNs = time.now > 0 ? time.now : now;
        if (time.rate.denom > 0)
            heardNs += time.delay * nsPerSecond * time.rate.num / time.rate.denom;
        heardNs += qint64(time.buffered) * nsPerSecond / rate;
        // A server that stopped asking for a while does not finish what it
        // played before.
        const qint64 lateNs = ServerPatience::lateAnswerMs * nsPerMs;
        const bool afterSilence = now - askedNs_.load() >= lateNs;
        askedNs_.store(now);
        mix_.make(out, frames, heardNs, rate, lateNs, afterSilence);
        data.chunk->offset = 0;
        data.chunk->stride = sizeof(qint16);
        data.chunk->size = uint32_t(frames * qint64(sizeof(qint16)));
    }
    pw_stream_queue_buffer(stream_, buffer);
}
