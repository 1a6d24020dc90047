#include "platform/pulsestream.h"

#include <pulse/pulseaudio.h>

namespace {

constexpr const char* kName = "Bolicanto";

// A state callback for a context or a stream: wakes whoever waits on the loop.
template <class Object> void wakeWaiter(Object* /*changed*/, void* loop)
{
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

// With the loop locked, waits for a context or a stream to be ready: true once it is, false
// once it has failed. libpulse answers within a round trip.
enum class Readiness { Waiting, Ready, Failed };
template <class Check> bool awaitReady(pa_threaded_mainloop* loop, Check check)
{
    for (Readiness now = check(); now != Readiness::Ready; now = check()) {
        if (now == Readiness::Failed)
            return false;
        pa_threaded_mainloop_wait(loop);
    }
    return true;
}

Readiness readiness(pa_context* context)
{
    const pa_context_state_t state = pa_context_get_state(context);
    return state == PA_CONTEXT_READY   ? Readiness::Ready
           : PA_CONTEXT_IS_GOOD(state) ? Readiness::Waiting
                                       : Readiness::Failed;
}

Readiness readiness(pa_stream* stream)
{
    const pa_stream_state_t state = pa_stream_get_state(stream);
    return state == PA_STREAM_READY   ? Readiness::Ready
           : PA_STREAM_IS_GOOD(state) ? Readiness::Waiting
                                      : Readiness::Failed;
}

// Holds the loop's lock for a scope: libpulse's objects are touched only under it.
class Locked
{
  public:
    explicit Locked(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
    ~Locked() { pa_threaded_mainloop_unlock(loop_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

  private:
    pa_threaded_mainloop* loop_;
};

} // namespace

PulseStream::PulseStream() = default;

PulseStream::~PulseStream()
{
    if (loop_ == nullptr)
        return;
    {
        const Locked lock(loop_);
        dropStream();
        dropConnection();
    }
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

bool PulseStream::connected()
{
    if (context_ != nullptr && pa_context_get_state(context_) == PA_CONTEXT_READY)
        return true;
    dropStream();
    dropConnection();
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), kName);
    if (context_ == nullptr)
        return false;
    pa_context_set_state_callback(context_, wakeWaiter<pa_context>, loop_);
    // No server started on our behalf: without one, the program is silent.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        dropConnection();
        return false;
    }
    if (awaitReady(loop_, [this] { return readiness(context_); }))
        return true;
    dropConnection();
    return false;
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

bool PulseStream::started()
{
    if (loop_ != nullptr)
        return true;
    loop_ = pa_threaded_mainloop_new();
    if (loop_ != nullptr && pa_threaded_mainloop_start(loop_) >= 0)
        return true;
    if (loop_ != nullptr)
        pa_threaded_mainloop_free(loop_);
    loop_ = nullptr;
    return false;
}

bool PulseStream::reachable()
{
    if (!started())
        return false;
    const Locked lock(loop_);
    return connected();
}

bool PulseStream::play(const QByteArray& samples, int rate)
{
    if (!started())
        return false;
    const Locked lock(loop_);
    dropStream();
    if (samples.isEmpty() || !connected())
        return false;
    const pa_sample_spec format{PA_SAMPLE_S16LE, static_cast<uint32_t>(rate), 1};
    stream_ = pa_stream_new(context_, kName, &format, nullptr);
    if (stream_ == nullptr)
        return false;
    // A buffer the size of the whole sound: it goes in at once, starts as soon as it is in,
    // and the server asks for nothing more until it has played it all.
    const auto bytes = static_cast<uint32_t>(samples.size());
    pa_buffer_attr buffer{};
    buffer.maxlength = bytes;
    buffer.tlength = bytes;
    buffer.prebuf = bytes;
    buffer.minreq = bytes;
    buffer.fragsize = static_cast<uint32_t>(-1);
    pa_stream_set_state_callback(stream_, wakeWaiter<pa_stream>, loop_);
    // One round trip to the server; then the sound goes in whole.
    if (pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0 ||
        !awaitReady(loop_, [this] { return readiness(stream_); }) ||
        pa_stream_write(stream_, samples.constData(), static_cast<size_t>(samples.size()), nullptr, 0,
                        PA_SEEK_RELATIVE) < 0) {
        dropStream();
        return false;
    }
    return true;
}

void PulseStream::stop()
{
    if (loop_ == nullptr)
        return;
    const Locked lock(loop_);
    dropStream();
}
