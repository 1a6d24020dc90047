#pragma once

#include <pulse/mainloop-api.h>

#include <functional>
#include <memory>
#include <vector>

// The sound server's client library run by Qt's own event loop, in the thread that makes
// this object: its sockets are watched by socket notifiers and its timers are Qt timers.
// No thread of its own, no lock, no wake-up passed between threads: what the server sends
// is read when the program's loop next turns, with whatever else it does then, and whatever
// event dispatcher the application runs.
class PulseLoop
{
  public:
    PulseLoop();
    ~PulseLoop();
    PulseLoop(const PulseLoop&) = delete;
    PulseLoop& operator=(const PulseLoop&) = delete;

    pa_mainloop_api* api() { return &api_; }

    // How many of the library's sockets, timers and deferred calls are alive now.
    int events() const;
    // Runs now the deferred calls the library has enabled (it enables one to send what a
    // call has queued), as its own loop would before it next waits: called after a call
    // into the library, and by the loop after each of its callbacks. Does nothing from inside
    // one of the library's callbacks.
    void settle();
    // Runs the library's own sockets, timers and deferred calls, and nothing else of the
    // program's, until `done` says so or `ms` milliseconds have passed: for the last words
    // with the server as the program ends, when its own loop no longer turns.
    void waitFor(const std::function<bool()>& done, int ms);

    struct Event; // one socket watch, timer or deferred call

    // Calls the library back for `event`, unless it was freed meanwhile.
    template <class Call> void dispatch(Event* event, Call call);

  private:
    // The library frees an event, perhaps from inside a callback: the event is kept, silent,
    // until no callback runs.
    void retire(Event* event);
    // A new event of the library's, kept until it frees it.
    template <class Kind, class... Made> static Kind* adopt(pa_mainloop_api* api, Made... made);

    pa_mainloop_api api_{};
    std::vector<std::unique_ptr<Event>> live_;
    std::vector<std::unique_ptr<Event>> retired_;
    int callbacks_ = 0; // how deep in the library's callbacks the loop is
};
