#pragma once

#include <pulse/mainloop-api.h>

#include <QTimer>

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

    struct Event; // one socket watch, timer or deferred call

  private:
    // The library frees an event from inside its own callback: the event is kept, silent,
    // until the loop turns again.
    void retire(Event* event);
    // A new event of the library's, kept until it frees it.
    template <class Kind, class... Made> static Kind* adopt(pa_mainloop_api* api, Made... made);

    pa_mainloop_api api_{};
    std::vector<std::unique_ptr<Event>> live_;
    std::vector<std::unique_ptr<Event>> retired_;
    QTimer bury_;
};
