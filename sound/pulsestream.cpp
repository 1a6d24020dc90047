#include "sound/pulsestream.h"

#include <pulse/pulseaudio.h>

namespace {

constexpr const char* kName = "Bolicanto";

bool failed(pa_context* context)
{
    return !PA_CONTEXT_IS_GOOD(pa_context_get_state(context));
}

} // namespace

PulseStream::PulseStream() = default;

PulseStream::~PulseStream()
{
    dropStream();
    dropConnection();
}

bool PulseStream::reachable()
{
    if (context_ != nullptr && !failed(context_))
        return true;
    dropStream();
    dropConnection();
    if (!loop_)
        loop_ = std::make_unique<PulseLoop>();
    context_ = pa_context_new(loop_->api(), kName);
    if (context_ == nullptr)
        return false;
    pa_context_set_state_callback(context_, contextChanged, this);
    // No server started on our behalf: without one, the program is silent.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 || failed(context_)) {
        dropConnection();
        return false;
    }
    return true;
}

bool PulseStream::play(const QByteArray& samples, int rate)
{
    stop();
    if (samples.isEmpty() || !reachable())
        return false;
    waiting_ = samples;
    rate_ = rate;
    if (pa_context_get_state(context_) == PA_CONTEXT_READY)
        openStream();
    loop_->settle(); // the connection's or the new stream's requests go now
    return true;
}

void PulseStream::stop()
{
    waiting_.clear();
    dropStream();
    if (loop_)
        loop_->settle();
}

void PulseStream::contextChanged(pa_context* context, void* self)
{
    auto& me = *static_cast<PulseStream*>(self);
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY && me.stream_ == nullptr && !me.waiting_.isEmpty())
        me.openStream();
    else if (!PA_CONTEXT_IS_GOOD(state))
        me.waiting_.clear(); // the server went away: the next sound connects again
}

void PulseStream::streamChanged(pa_stream* stream, void* self)
{
    auto& me = *static_cast<PulseStream*>(self);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_READY && !me.waiting_.isEmpty()) {
        // The whole sound in one write; the library keeps its own copy.
        pa_stream_write(stream, me.waiting_.constData(), static_cast<size_t>(me.waiting_.size()), nullptr, 0,
                        PA_SEEK_RELATIVE);
        me.waiting_.clear();
        if (me.started_)
            me.started_();
    } else if (!PA_STREAM_IS_GOOD(state)) {
        me.waiting_.clear();
    }
}

void PulseStream::openStream()
{
    const pa_sample_spec format{PA_SAMPLE_S16LE, static_cast<uint32_t>(rate_), 1};
    stream_ = pa_stream_new(context_, kName, &format, nullptr);
    if (stream_ == nullptr) {
        waiting_.clear();
        return;
    }
    // A buffer the size of the whole sound: it goes in at once, starts as soon as it is in,
    // and the server asks for nothing more until it has played it all.
    const auto bytes = static_cast<uint32_t>(waiting_.size());
    pa_buffer_attr buffer{};
    buffer.maxlength = bytes;
    buffer.tlength = bytes;
    buffer.prebuf = bytes;
    buffer.minreq = bytes;
    buffer.fragsize = static_cast<uint32_t>(-1);
    pa_stream_set_state_callback(stream_, streamChanged, this);
    if (pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0)
        stop();
}

void PulseStream::dropConnection()
{
    if (context_ == nullptr)
        return;
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
}

void PulseStream::dropStream()
{
    if (stream_ == nullptr)
        return;
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
}
