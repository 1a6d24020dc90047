#include "sound/pulseloop.h"

#include <pulse/timeval.h>

#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QTimer>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <climits>

struct PulseLoop::Event {
    Event(PulseLoop& owner, void* data) : loop(owner), userdata(data) {}
    virtual ~Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // No callback from now on.
    virtual void silence() = 0;
    // The library's own clean-up for this event, if it asked for one.
    virtual void destroyed() = 0;

    PulseLoop& loop;
    void* userdata;
    bool dead = false;
};

// What the three kinds share: the library's clean-up, called as the event goes.
template <class Self, class Destroy> struct PulseEventOf : PulseLoop::Event {
    using Event::Event;
    void destroyed() final
    {
        if (destroy != nullptr)
            destroy(loop.api(), static_cast<Self*>(this), userdata);
    }
    Destroy destroy = nullptr;
};

// The library names its three kinds of event and leaves them for the loop to define.

struct pa_io_event final : PulseEventOf<pa_io_event, pa_io_event_destroy_cb_t> {
    pa_io_event(PulseLoop& owner, int socket, pa_io_event_flags_t flags, pa_io_event_cb_t cb, void* data)
        : PulseEventOf(owner, data), fd(socket), callback(cb), read(socket, QSocketNotifier::Read),
          write(socket, QSocketNotifier::Write)
    {
        // A socket closed or in error wakes its reader, who then finds out what happened.
        QObject::connect(&read, &QSocketNotifier::activated, [this] { fire(PA_IO_EVENT_INPUT); });
        QObject::connect(&write, &QSocketNotifier::activated, [this] { fire(PA_IO_EVENT_OUTPUT); });
        enable(flags);
    }
    void enable(pa_io_event_flags_t flags)
    {
        read.setEnabled((flags & (PA_IO_EVENT_INPUT | PA_IO_EVENT_HANGUP | PA_IO_EVENT_ERROR)) != 0);
        write.setEnabled((flags & PA_IO_EVENT_OUTPUT) != 0);
    }
    void fire(pa_io_event_flags_t what)
    {
        loop.dispatch(this, [&] { callback(loop.api(), this, fd, what, userdata); });
    }
    void silence() override
    {
        read.setEnabled(false);
        write.setEnabled(false);
    }

    int fd;
    pa_io_event_cb_t callback;
    QSocketNotifier read;
    QSocketNotifier write;
};

namespace {

// The library gives a loop that is not its own its times on the wall clock.
int msUntil(const timeval& when)
{
    timeval wall{};
    const pa_usec_t now = pa_timeval_load(pa_gettimeofday(&wall));
    const pa_usec_t then = pa_timeval_load(&when);
    if (then <= now)
        return 0;
    return static_cast<int>(std::min<pa_usec_t>((then - now + 999) / 1000, INT_MAX));
}

} // namespace

struct pa_time_event final : PulseEventOf<pa_time_event, pa_time_event_destroy_cb_t> {
    pa_time_event(PulseLoop& owner, const timeval* when, pa_time_event_cb_t cb, void* data)
        : PulseEventOf(owner, data), callback(cb)
    {
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        timer.callOnTimeout([this] { fire(); });
        restart(when);
    }
    void restart(const timeval* when)
    {
        if (when == nullptr) {
            timer.stop();
            return;
        }
        at = *when;
        timer.start(msUntil(at));
    }
    void silence() override { timer.stop(); }
    bool due() const { return timer.isActive() && msUntil(at) == 0; }
    void fire()
    {
        timer.stop();
        loop.dispatch(this, [this] { callback(loop.api(), this, &at, userdata); });
    }

    pa_time_event_cb_t callback;
    timeval at{};
    QTimer timer;
};

struct pa_defer_event final : PulseEventOf<pa_defer_event, pa_defer_event_destroy_cb_t> {
    pa_defer_event(PulseLoop& owner, pa_defer_event_cb_t cb, void* data) : PulseEventOf(owner, data), callback(cb)
    {
        // Called at every turn of the loop while enabled (and, usually sooner, as soon as
        // the library's call that enabled it has returned: see PulseLoop::settle).
        timer.setInterval(0);
        timer.callOnTimeout([this] { loop.dispatch(this, [this] { run(); }); });
        timer.start();
    }
    bool enabled() const { return timer.isActive(); }
    void run() { callback(loop.api(), this, userdata); }
    void enable(bool on)
    {
        if (!on)
            timer.stop();
        else if (!timer.isActive())
            timer.start();
    }
    void silence() override { timer.stop(); }

    pa_defer_event_cb_t callback;
    QTimer timer;
};

template <class Kind, class... Made> Kind* PulseLoop::adopt(pa_mainloop_api* api, Made... made)
{
    PulseLoop& loop = *static_cast<PulseLoop*>(api->userdata);
    auto event = std::make_unique<Kind>(loop, made...);
    Kind* kept = event.get();
    loop.live_.push_back(std::move(event));
    return kept;
}

PulseLoop::PulseLoop()
{
    api_.userdata = this;
    api_.io_new = [](pa_mainloop_api* api, int fd, pa_io_event_flags_t flags, pa_io_event_cb_t cb, void* data) {
        return adopt<pa_io_event>(api, fd, flags, cb, data);
    };
    api_.io_enable = [](pa_io_event* e, pa_io_event_flags_t flags) { e->enable(flags); };
    api_.io_free = [](pa_io_event* e) { e->loop.retire(e); };
    api_.io_set_destroy = [](pa_io_event* e, pa_io_event_destroy_cb_t cb) { e->destroy = cb; };

    api_.time_new = [](pa_mainloop_api* api, const timeval* when, pa_time_event_cb_t cb, void* data) {
        return adopt<pa_time_event>(api, when, cb, data);
    };
    api_.time_restart = [](pa_time_event* e, const timeval* when) { e->restart(when); };
    api_.time_free = [](pa_time_event* e) { e->loop.retire(e); };
    api_.time_set_destroy = [](pa_time_event* e, pa_time_event_destroy_cb_t cb) { e->destroy = cb; };

    api_.defer_new = [](pa_mainloop_api* api, pa_defer_event_cb_t cb, void* data) {
        return adopt<pa_defer_event>(api, cb, data);
    };
    api_.defer_enable = [](pa_defer_event* e, int on) { e->enable(on != 0); };
    api_.defer_free = [](pa_defer_event* e) { e->loop.retire(e); };
    api_.defer_set_destroy = [](pa_defer_event* e, pa_defer_event_destroy_cb_t cb) { e->destroy = cb; };

    // The program's loop is not the library's to end.
    api_.quit = [](pa_mainloop_api* /*api*/, int /*retval*/) {};
}

PulseLoop::~PulseLoop() = default;

int PulseLoop::events() const
{
    return static_cast<int>(live_.size());
}

template <class Call> void PulseLoop::dispatch(Event* event, Call call)
{
    if (event->dead)
        return;
    // Whatever the library freed before now is no longer on any call stack: it goes (this
    // event is alive, so not among them).
    if (callbacks_ == 0)
        retired_.clear();
    ++callbacks_;
    call();
    --callbacks_;
    settle();
}

void PulseLoop::settle()
{
    if (callbacks_ > 0)
        return;
    // As the library's own loop does after its sockets and timers: its deferred calls, in
    // the same turn, instead of a turn of the program's loop each. A call the library keeps
    // enabled is left to its timer for the next turn.
    ++callbacks_;
    std::vector<pa_defer_event*> due;
    for (const auto& e : live_)
        if (auto* defer = dynamic_cast<pa_defer_event*>(e.get()); defer != nullptr && defer->enabled())
            due.push_back(defer);
    for (pa_defer_event* defer : due)
        if (!defer->dead && defer->enabled())
            defer->run();
    --callbacks_;
}

void PulseLoop::retire(Event* event)
{
    event->dead = true;
    event->silence();
    event->destroyed();
    const auto found = std::find_if(live_.begin(), live_.end(), [event](const auto& e) { return e.get() == event; });
    if (found == live_.end())
        return;
    // Freed outside any of its callbacks: nothing of it is on the stack. Freed from inside
    // one (its own or another's): kept, silent, until the loop calls the library again.
    std::unique_ptr<Event> freed = std::move(*found);
    live_.erase(found);
    if (callbacks_ > 0)
        retired_.push_back(std::move(freed));
}

void PulseLoop::waitFor(const std::function<bool()>& done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        std::vector<pollfd> watched;
        std::vector<pa_io_event*> sockets;
        for (const auto& e : live_) {
            auto* io = dynamic_cast<pa_io_event*>(e.get());
            if (io == nullptr || io->dead)
                continue;
            short what = 0;
            if (io->read.isEnabled())
                what |= POLLIN;
            if (io->write.isEnabled())
                what |= POLLOUT;
            if (what != 0) {
                watched.push_back({io->fd, what, 0});
                sockets.push_back(io);
            }
        }
        // A few milliseconds at a time, so the library's timers are run near their time.
        const int slice = static_cast<int>(std::min<qint64>(deadline.remainingTime(), 5));
        if (::poll(watched.data(), watched.size(), slice) < 0 && errno != EINTR)
            return;
        for (std::size_t i = 0; i < watched.size(); ++i) {
            const short got = watched[i].revents;
            if ((got & (POLLIN | POLLHUP | POLLERR)) != 0)
                sockets[i]->fire(PA_IO_EVENT_INPUT);
            else if ((got & POLLOUT) != 0)
                sockets[i]->fire(PA_IO_EVENT_OUTPUT);
        }
        std::vector<pa_time_event*> due;
        for (const auto& e : live_)
            if (auto* timer = dynamic_cast<pa_time_event*>(e.get()); timer != nullptr && !timer->dead && timer->due())
                due.push_back(timer);
        for (pa_time_event* timer : due)
            timer->fire();
        settle();
    }
}
