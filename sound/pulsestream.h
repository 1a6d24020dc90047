#pragma once

#include "sound/pulseloop.h"

#include <QByteArray>

#include <functional>
#include <memory>

struct pa_context;
struct pa_stream;

// One playback stream at a time on the desktop's sound server, through its own client
// library, run by the program's own event loop (see PulseLoop): nothing here ever waits for
// the server. A sound is handed over whole, in one write, into a stream whose buffer holds
// all of it, as soon as the server has made the stream: while it plays nothing of ours runs,
// and no request comes back for more. The connection is made when the first sound is asked
// for, and made again when a later sound finds it gone (the server restarted, or it was not
// running before): nothing polls while nothing sounds.
class PulseStream
{
  public:
    PulseStream();
    ~PulseStream();
    PulseStream(const PulseStream&) = delete;
    PulseStream& operator=(const PulseStream&) = delete;

    // Whether a connection to the sound server is made or on its way: makes one when there
    // is none (the server restarted, or was not running before). False when no server can be
    // reached now.
    bool reachable();
    // Plays `samples` (16-bit mono at `rate`) from their start, instead of whatever this
    // stream was playing, as soon as the server is ready for them (within a round trip to
    // it). False when there is no sound server to play them.
    bool play(const QByteArray& samples, int rate);
    // Silent at once; a sound asked for and not yet handed over is dropped.
    void stop();
    // Called when a sound asked for with play() has been handed over, the moment it begins
    // to sound: a slow server (the first connection, a busy machine) makes it later than the
    // play() call.
    void setOnStarted(std::function<void()> started) { started_ = std::move(started); }

  private:
    static void contextChanged(pa_context* context, void* self);
    static void streamChanged(pa_stream* stream, void* self);
    // With a ready connection and a sound waiting: a stream for it.
    void openStream();
    void dropConnection();
    void dropStream();

    std::unique_ptr<PulseLoop> loop_;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    QByteArray waiting_; // the sound to write once its stream is ready
    int rate_ = 0;
    std::function<void()> started_;
};
