#include "sound/pulsesamples.h"

#include <pulse/pulseaudio.h>

#include <QCoreApplication>

namespace {

constexpr const char* kName = "Bolicanto";
constexpr const char* kId = "example.bolicanto.Bolicanto";
// How much a stream of the fallback keeps ahead of what is heard: enough for a busy machine,
// little enough that the sink is not kept waking every half millisecond.
constexpr int kStreamLatencyMs = 50;
// How long the program, as it ends, waits for the server to end the sounds it stopped.
constexpr int kLastWordsMs = 250;

// A context still connecting counts as good; one that failed, was terminated or was never
// connected does not.
bool failed(pa_context* context)
{
    return !PA_CONTEXT_IS_GOOD(pa_context_get_state(context));
}

// What a desktop mixer shows of the program: its name and icon, and what is playing.
pa_proplist* properties(const QString& title = QString())
{
    // The caller owns the list and frees it after the library call it was made for.
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, kName);
    pa_proplist_sets(props, PA_PROP_APPLICATION_ID, kId);
    pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, kId);
    pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "game");
    if (!title.isEmpty())
        pa_proplist_sets(props, PA_PROP_MEDIA_NAME, title.toUtf8().constData());
    return props;
}

// A stream of mono 16-bit samples at `rate`, shown by the mixer as `title`.
pa_stream* monoStream(pa_context* context, const char* name, const QString& title, int rate)
{
    const pa_sample_spec format{PA_SAMPLE_S16LE, static_cast<uint32_t>(rate), 1};
    pa_proplist* props = properties(title);
    pa_stream* stream = pa_stream_new_with_proplist(context, name, &format, nullptr, props);
    pa_proplist_free(props);
    return stream;
}

} // namespace

struct PulseSamples::Request {
    PulseSamples* owner = nullptr;
    std::function<void(bool)> uploaded;
    Started started;
    QByteArray data; // what the stream writes once the server has made it
    pa_stream* stream = nullptr;
    uint32_t index = kNone;

    static void uploadChanged(pa_stream* stream, void* self);
    static void streamChanged(pa_stream* stream, void* self);
    static void drained(pa_stream* stream, int success, void* self);
    static void played(pa_context* context, uint32_t index, void* self);
    static void killed(pa_context* context, int success, void* self);
    void closeStream();
};

template <class Call> auto PulseSamples::call(Call c)
{
    // Settling in a destructor covers every way out of c(), early returns included, and comes
    // after its result is made. Inside a library callback settle() does nothing, and the loop
    // settles when that callback returns.
    struct Settle {
        PulseLoop& loop;
        ~Settle() { loop.settle(); }
    } settle{*loop_};
    return c();
}

PulseSamples::PulseSamples() : loop_(std::make_unique<PulseLoop>()) {}

PulseSamples::~PulseSamples()
{
    onReady_ = nullptr;
    onGone_ = nullptr;
    onEnded_ = nullptr;
    // PipeWire's PulseAudio service (0.3.65, Debian 12's) crashes when a client goes while a
    // sound it stopped is still being taken down: the desktop would lose its sound. The
    // program goes once the server has ended them, or after a moment if it does not answer.
    if (ready() && !stopping_.empty())
        loop_->waitFor([this] { return stopping_.empty() || !ready(); }, kLastWordsMs);
    dropConnection();
}

bool PulseSamples::ready() const
{
    return context_ != nullptr && pa_context_get_state(context_) == PA_CONTEXT_READY;
}

bool PulseSamples::reachable()
{
    // True while the connection is still being made, so ready() may yet be false after this.
    if (context_ != nullptr && !failed(context_))
        return true;
    // A lost context is left in place by contextChanged(), which runs inside the library's own
    // callback; it is released here, before the new one.
    dropConnection();
    return call([this] {
        pa_proplist* props = properties();
        context_ = pa_context_new_with_proplist(loop_->api(), kName, props);
        pa_proplist_free(props);
        if (context_ == nullptr)
            return false;
        // Counted before the outcome is known, so an attempt that fails below changes the number
        // too.
        ++connections_;
        pa_context_set_state_callback(context_, contextChanged, this);
        // No server started on our behalf: without one, the program is silent.
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 || failed(context_)) {
            dropConnection();
            return false;
        }
        return true;
    });
}

void PulseSamples::contextChanged(pa_context* context, void* self)
{
    auto& me = *static_cast<PulseSamples*>(self);
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY) {
        pa_context_set_subscribe_callback(
            context,
            [](pa_context*, pa_subscription_event_type_t type, uint32_t index, void* owner) {
                auto& samples = *static_cast<PulseSamples*>(owner);
                if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) != PA_SUBSCRIPTION_EVENT_SINK_INPUT ||
                    (type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) != PA_SUBSCRIPTION_EVENT_REMOVE)
                    return;
                samples.stopping_.erase(index);
                if (samples.onEnded_)
                    samples.onEnded_(index);
            },
            self);
        if (pa_operation* op = pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SINK_INPUT, nullptr, nullptr))
            pa_operation_unref(op);
        if (me.onReady_)
            me.onReady_();
    } else if (!PA_CONTEXT_IS_GOOD(state) && me.onGone_) {
        me.onGone_();
    }
}

void PulseSamples::dropConnection()
{
    if (context_ == nullptr)
        return;
    for (auto& [at, request] : requests_)
        request->closeStream();
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_set_subscribe_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
    // No answer comes after the disconnection: the requests can go.
    requests_.clear();
    stopping_.clear();
}

PulseSamples::Request& PulseSamples::request()
{
    // Held by pointer so that the address given to the library stays valid when the map grows.
    auto made = std::make_unique<Request>();
    made->owner = this;
    Request& r = *made;
    requests_.emplace(&r, std::move(made));
    return r;
}

// The request is destroyed here: whatever is needed afterwards must be moved out of it first.
void PulseSamples::answered(Request* request)
{
    request->closeStream();
    requests_.erase(request);
}

void PulseSamples::refused(Request* request)
{
    // The callbacks outlive the request this way, and run last, when the map is already in order,
    // since they may make new requests.
    auto uploaded = std::move(request->uploaded);
    auto started = std::move(request->started);
    answered(request);
    if (uploaded)
        uploaded(false);
    if (started)
        started(kNone);
}

void PulseSamples::Request::closeStream()
{
    if (stream == nullptr)
        return;
    // Without this, disconnecting would call the state callback again for a request that is on its
    // way out.
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    stream = nullptr;
}

void PulseSamples::upload(const QString& name, const QByteArray& samples, int rate, std::function<void(bool)> done)
{
    if (!ready() || samples.isEmpty())
        return;
    call([&] {
        Request& r = request();
        r.uploaded = std::move(done);
        r.data = samples;
        r.stream = monoStream(context_, name.toUtf8().constData(), name, rate);
        if (r.stream != nullptr) {
            pa_stream_set_state_callback(r.stream, Request::uploadChanged, &r);
            if (pa_stream_connect_upload(r.stream, static_cast<size_t>(samples.size())) >= 0)
                return;
        }
        refused(&r);
    });
}

void PulseSamples::Request::uploadChanged(pa_stream* stream, void* self)
{
    auto* r = static_cast<Request*>(self);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_READY) {
        // In two writes, never one: a clip that comes in a single block of the client's
        // shared memory is kept by PulseAudio's cache as that very block, which then stays
        // in the program's memory for as long as the server keeps the clip; one that comes
        // in pieces the server gathers into memory of its own. The library copies what is
        // written, so ours can go.
        const auto size = static_cast<size_t>(r->data.size());
        constexpr size_t kFrame = 2; // one 16-bit mono sample: no write may split one
        const size_t first = size >= 2 * kFrame ? size / 2 / kFrame * kFrame : size;
        pa_stream_write(stream, r->data.constData(), first, nullptr, 0, PA_SEEK_RELATIVE);
        if (first < size)
            pa_stream_write(stream, r->data.constData() + first, size - first, nullptr, 0, PA_SEEK_RELATIVE);
        r->data = QByteArray();
        pa_stream_finish_upload(stream);
    } else if (state == PA_STREAM_TERMINATED || state == PA_STREAM_FAILED) {
        // A finished upload ends its stream; a refused one fails it.
        auto uploaded = std::move(r->uploaded);
        r->owner->answered(r);
        if (uploaded)
            uploaded(state == PA_STREAM_TERMINATED);
    }
}

void PulseSamples::play(const QString& name, const QString& title, Started started)
{
    // started is called before play() returns here, and likewise when the library refuses at once
    // below, so the caller's own state must be in place beforehand.
    if (!ready()) {
        started(kNone);
        return;
    }
    call([&] {
        Request& r = request();
        r.started = std::move(started);
        pa_proplist* props = properties(title);
        // The name must be the one given to upload() on this same connection. The operation is
        // released straight away, which does not cancel it: played() still gets the answer.
        pa_operation* op = pa_context_play_sample_with_proplist(context_, name.toUtf8().constData(), nullptr,
                                                                PA_VOLUME_NORM, props, Request::played, &r);
        pa_proplist_free(props);
        if (op != nullptr) {
            pa_operation_unref(op);
            return;
        }
        refused(&r);
    });
}

void PulseSamples::Request::played(pa_context* /*context*/, uint32_t index, void* self)
{
    auto* r = static_cast<Request*>(self);
    auto answer = std::move(r->started);
    r->owner->answered(r);
    // The server answers with an invalid index when it could not play the sample, for instance
    // under a name it does not hold.
    answer(index == PA_INVALID_INDEX ? kNone : index);
}

void PulseSamples::playStream(const QByteArray& samples, int rate, const QString& title, Started started)
{
    if (!ready() || samples.isEmpty()) {
        started(kNone);
        return;
    }
    call([&] {
        Request& r = request();
        r.started = std::move(started);
        r.data = samples;
        r.stream = monoStream(context_, kName, title, rate);
        // Room for the whole sound, written at once; a latency of tens of milliseconds,
        // never the sink's minimum.
        const auto bytesPerMs = static_cast<uint32_t>(rate) * 2 / 1000;
        pa_buffer_attr buffer{};
        buffer.maxlength = static_cast<uint32_t>(samples.size());
        buffer.tlength = bytesPerMs * kStreamLatencyMs;
        buffer.prebuf = static_cast<uint32_t>(-1);
        buffer.minreq = static_cast<uint32_t>(-1);
        buffer.fragsize = static_cast<uint32_t>(-1);
        if (r.stream != nullptr) {
            pa_stream_set_state_callback(r.stream, Request::streamChanged, &r);
            if (pa_stream_connect_playback(r.stream, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) >= 0)
                return;
        }
        refused(&r);
    });
}

void PulseSamples::Request::streamChanged(pa_stream* stream, void* self)
{
    auto* r = static_cast<Request*>(self);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    // Emptied data marks the sound as written, so it cannot be sent twice.
    if (state == PA_STREAM_READY && !r->data.isEmpty()) {
        pa_stream_write(stream, r->data.constData(), static_cast<size_t>(r->data.size()), nullptr, 0, PA_SEEK_RELATIVE);
        r->data = QByteArray();
        r->index = pa_stream_get_index(stream);
        // The drain is answered once the server has played all that was written; until then the
        // request stays alive to keep the stream open.
        if (pa_operation* op = pa_stream_drain(stream, Request::drained, r))
            pa_operation_unref(op);
        if (auto answer = std::move(r->started))
            answer(r->index);
    } else if (!PA_STREAM_IS_GOOD(state)) {
        // Refused, or stopped by its index.
        r->owner->refused(r);
    }
}

void PulseSamples::Request::drained(pa_stream* /*stream*/, int /*success*/, void* self)
{
    // Heard to its end: the stream goes, and with it the sound's index, which the server
    // reports as ended.
    auto* r = static_cast<Request*>(self);
    r->owner->answered(r);
}

void PulseSamples::stop(uint32_t index)
{
    if (!ready() || index == kNone)
        return;
    call([&] {
        Request& r = request();
        r.index = index;
        if (pa_operation* op = pa_context_kill_sink_input(context_, index, Request::killed, &r)) {
            pa_operation_unref(op);
            stopping_.insert(index);
            return;
        }
        answered(&r);
    });
}

void PulseSamples::Request::killed(pa_context* /*context*/, int success, void* self)
{
    auto* r = static_cast<Request*>(self);
    // A sound that had already ended: no end of it is coming.
    if (success == 0)
        r->owner->stopping_.erase(r->index);
    r->owner->answered(r);
}
