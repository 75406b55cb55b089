// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/SampleCache.h"

#include "platform/AppInfo.h"

#include <QAbstractEventDispatcher>

#include <pulse/context.h>
#include <pulse/glib-mainloop.h>
#include <pulse/proplist.h>
#include <pulse/scache.h>
#include <pulse/stream.h>

#include <algorithm>
#include <memory>

namespace {

using Properties = std::unique_ptr<pa_proplist, decltype(&pa_proplist_free)>;

// What a desktop's volume mixer shows: the game's name and icon, and that
// its sounds are a game's. The icon is the one installed under the desktop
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

Properties soundProperties(const SampleCache::Sample& sample)
{
    Properties properties = gameProperties();
    pa_proplist_sets(properties.get(), PA_PROP_MEDIA_NAME, sample.title.constData());
    return properties;
}

pa_sample_spec sampleFormatOf(const PcmSound& sound)
{
    pa_sample_spec format{};
    format.format = sound.bitsPerSample == 8 ? PA_SAMPLE_U8
        : sound.bitsPerSample == 16          ? PA_SAMPLE_S16LE
                                             : PA_SAMPLE_S32LE;
    format.rate = uint32_t(sound.sampleRate);
    format.channels = uint8_t(std::min(sound.channels, 255));
    return format;
}

// libpulse is called back from the GLib main loop, which only Qt's GLib
// event dispatcher runs.
bool eventsRunThroughGlib()
{
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    return dispatcher && dispatcher->inherits("QEventDispatcherGlib");
}

} // namespace

SampleCache::SampleCache(QList<Sample> samples) : samples_(std::move(samples)), uploads_(samples_.size())
{
    connectDeadline_.setSingleShot(true);
    connectDeadline_.setInterval(connectTimeoutMs);
    connect(&connectDeadline_, &QTimer::timeout, this, &SampleCache::lose);
    retry_.setSingleShot(true);
    retry_.setInterval(retryMs);
    connect(&retry_, &QTimer::timeout, this, [this] {
        disconnectFromServer();
        connectToServer();
    });
    if (samples_.isEmpty() || !eventsRunThroughGlib())
        return;
    mainloop_ = pa_glib_mainloop_new(nullptr); // the default context, Qt's
    connectToServer();
}

SampleCache::~SampleCache()
{
    disconnectFromServer();
    if (mainloop_)
        pa_glib_mainloop_free(mainloop_);
}

void SampleCache::connectToServer()
{
    context_ =
        pa_context_new_with_proplist(pa_glib_mainloop_get_api(mainloop_), nullptr, gameProperties().get());
    if (!context_) {
        lose();
        return;
    }
    pa_context_set_state_callback(context_, &SampleCache::onContextState, this);
    connectDeadline_.start();
    // Starting a server of its own would fork and wait for it; the desktop
    // starts the player's server, and a later attempt finds it.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        lose();
}

// Never called from inside a libpulse callback: the context and the
// streams are still in use there.
void SampleCache::disconnectFromServer()
{
    usable_ = false;
    connectDeadline_.stop();
    for (Upload& upload : uploads_) {
        if (upload.stream) {
            pa_stream_set_state_callback(upload.stream, nullptr, nullptr);
            pa_stream_set_write_callback(upload.stream, nullptr, nullptr);
            pa_stream_unref(upload.stream);
        }
        upload = Upload{};
    }
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
    }
    for (const Request& request : unanswered_)
        pa_operation_unref(request.operation);
    unanswered_.clear();
    if (context_) {
        pa_context_unref(context_);
        context_ = nullptr;
    }
}

// The connection is given up now and made anew later.
void SampleCache::lose()
{
    usable_ = false;
    connectDeadline_.stop();
    if (!retry_.isActive())
        retry_.start();
}

void SampleCache::onContextState(pa_context* context, void* self)
{
    auto* cache = static_cast<SampleCache*>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        cache->usable_ = true;
        cache->uploading_ = cache->samples_.size();
        for (qsizetype index = 0; index < cache->samples_.size(); ++index)
            cache->upload(index);
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED: cache->lose(); break;
    default: break;
    }
}

void SampleCache::upload(qsizetype index)
{
    const Sample& sample = samples_[index];
    const pa_sample_spec format = sampleFormatOf(sample.sound);
    pa_stream* stream = nullptr;
    if (pa_sample_spec_valid(&format))
        stream = pa_stream_new_with_proplist(context_, sample.name.constData(), &format, nullptr,
                                             soundProperties(sample).get());
    if (!stream) {
        uploadSettled(index, false);
        return;
    }
    uploads_[index].stream = stream;
    pa_stream_set_state_callback(stream, &SampleCache::onUploadState, this);
    pa_stream_set_write_callback(stream, &SampleCache::onUploadWritable, this);
    if (pa_stream_connect_upload(stream, size_t(sample.sound.samples.size())) < 0)
        uploadSettled(index, false);
}

qsizetype SampleCache::uploadOf(const pa_stream* stream) const
{
    const auto it = std::find_if(uploads_.begin(), uploads_.end(),
                                 [stream](const Upload& upload) { return upload.stream == stream; });
    return it == uploads_.end() ? -1 : it - uploads_.begin();
}

// The server asks for the samples as it has room for them.
void SampleCache::onUploadWritable(pa_stream* stream, size_t bytes, void* self)
{
    auto* cache = static_cast<SampleCache*>(self);
    const qsizetype index = cache->uploadOf(stream);
    if (index < 0)
        return;
    Upload& upload = cache->uploads_[index];
    const QByteArray& samples = cache->samples_[index].sound.samples;
    const qsizetype length = std::min<qsizetype>(qsizetype(bytes), samples.size() - upload.written);
    if (length > 0
        && pa_stream_write(stream, samples.constData() + upload.written, size_t(length), nullptr, 0,
                           PA_SEEK_RELATIVE)
            < 0)
        return; // the stream fails, and says so
    upload.written += std::max<qsizetype>(length, 0);
    if (upload.written == samples.size()) {
        pa_stream_set_write_callback(stream, nullptr, nullptr);
        pa_stream_finish_upload(stream);
    }
}

// A finished upload ends the stream: the sample is in the cache.
void SampleCache::onUploadState(pa_stream* stream, void* self)
{
    auto* cache = static_cast<SampleCache*>(self);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state != PA_STREAM_TERMINATED && state != PA_STREAM_FAILED)
        return;
    const qsizetype index = cache->uploadOf(stream);
    if (index < 0)
        return;
    cache->uploadSettled(index, state == PA_STREAM_TERMINATED);
}

void SampleCache::uploadSettled(qsizetype index, bool cached)
{
    Upload& upload = uploads_[index];
    if (upload.stream) {
        // libpulse holds the stream for the length of its own callback.
        pa_stream_set_state_callback(upload.stream, nullptr, nullptr);
        pa_stream_set_write_callback(upload.stream, nullptr, nullptr);
        pa_stream_unref(upload.stream);
        upload.stream = nullptr;
    }
    upload.done = cached;
    if (--uploading_ == 0)
        connectDeadline_.stop();
}

qsizetype SampleCache::indexOf(const QByteArray& name) const
{
    const auto it = std::find_if(samples_.begin(), samples_.end(),
                                 [&name](const Sample& sample) { return sample.name == name; });
    return it == samples_.end() ? -1 : it - samples_.begin();
}

bool SampleCache::play(qsizetype index)
{
    if (!usable_ || index < 0 || index >= samples_.size() || !uploads_[index].done || !serverAnswers())
        return false;
    pa_operation* operation = pa_context_play_sample_with_proplist(
        context_, samples_[index].name.constData(), nullptr, PA_VOLUME_INVALID,
        soundProperties(samples_[index]).get(), nullptr, nullptr);
    if (!operation)
        return false;
    unanswered_.push_back({operation, {}});
    unanswered_.back().sent.start();
    return true;
}

// Whether the server keeps up with what it is asked: it answers a request
// to play within a millisecond or two when it is well.
bool SampleCache::serverAnswers()
{
    while (!unanswered_.empty()
           && pa_operation_get_state(unanswered_.front().operation) != PA_OPERATION_RUNNING) {
        pa_operation_unref(unanswered_.front().operation);
        unanswered_.pop_front();
    }
    if (unanswered_.empty())
        return true;
    const qint64 waited = unanswered_.front().sent.elapsed();
    if (waited >= connectTimeoutMs)
        lose();
    return waited < lateAnswerMs;
}
