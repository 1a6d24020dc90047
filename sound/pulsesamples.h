#pragma once

#include "sound/pulseloop.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>

struct pa_context;
struct pa_stream;

// The program's sounds on the desktop's sound server (PulseAudio, or PipeWire's PulseAudio
// service), through the server's client library on the program's own event loop (see
// PulseLoop): nothing here ever waits for the server.
//
// Each clip is uploaded once per connection into the server's sample cache and played from
// there by name: the server mixes whatever sounds at once, and the program sends only a
// short request per cue. A server that keeps no samples gets each sound as a stream of its
// own instead, with a buffer of a few tens of milliseconds. Either way a sound that plays is
// one "sink input" of the server, known by its index: it is stopped by that index, and the
// server says when it has ended.
//
// The connection is made when first asked for, and made again when a later call finds it
// gone (the server restarted, or was not running before).
class PulseSamples
{
  public:
    static constexpr uint32_t kNone = UINT32_MAX;
    // The index of the sound that began, or kNone when it could not be played.
    using Started = std::function<void(uint32_t index)>;

    PulseSamples();
    ~PulseSamples();
    PulseSamples(const PulseSamples&) = delete;
    PulseSamples& operator=(const PulseSamples&) = delete;

    // Whether a connection to the sound server is made or on its way: makes one when there
    // is none. False when no server can be reached now.
    bool reachable();
    bool ready() const;
    // Counts the connections made: a clip uploaded on an earlier one is gone with it.
    int connection() const { return connections_; }

    // Called each time a connection becomes ready.
    void setOnReady(std::function<void()> ready) { onReady_ = std::move(ready); }
    // Called when a connection is lost: every sound of it is over for the program.
    void setOnGone(std::function<void()> gone) { onGone_ = std::move(gone); }
    // Called when a sound of the program's has ended, by its index.
    void setOnEnded(std::function<void(uint32_t)> ended) { onEnded_ = std::move(ended); }

    // Puts `samples` (16-bit mono at `rate`) in the server's cache under `name`; `done`
    // says whether the server kept them. Needs a ready connection.
    void upload(const QString& name, const QByteArray& samples, int rate, std::function<void(bool)> done);
    // Plays the cached sample `name`; `title` is what a desktop mixer shows for it.
    void play(const QString& name, const QString& title, Started started);
    // Plays `samples` as a stream of their own.
    void playStream(const QByteArray& samples, int rate, const QString& title, Started started);
    // Silences the sound of that index at once.
    void stop(uint32_t index);

    struct Request; // one answer awaited from the server

  private:
    static void contextChanged(pa_context* context, void* self);
    void dropConnection();
    Request& request();
    void answered(Request* request);
    // The request failed before the server took it: its caller is told so.
    void refused(Request* request);
    // Runs one call into the library and sends what it queued.
    template <class Call> auto call(Call c);

    std::unique_ptr<PulseLoop> loop_;
    pa_context* context_ = nullptr;
    int connections_ = 0;
    std::unordered_map<Request*, std::unique_ptr<Request>> requests_;
    // Sounds asked to stop whose end the server has not reported yet.
    std::unordered_set<uint32_t> stopping_;
    std::function<void()> onReady_;
    std::function<void()> onGone_;
    std::function<void(uint32_t)> onEnded_;
};
