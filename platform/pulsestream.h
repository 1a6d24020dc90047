#pragma once

#include <QByteArray>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// One playback stream at a time on the desktop's sound server, through its own client
// library. A sound is handed over whole, in one write, into a stream whose buffer holds all
// of it: while it plays nothing of ours runs, and no request comes back for more. The
// connection is made when the first sound is asked for, and made again when a later sound
// finds it gone (the server restarted, or it was not running before): nothing polls while
// nothing sounds.
class PulseStream
{
  public:
    PulseStream();
    ~PulseStream();
    PulseStream(const PulseStream&) = delete;
    PulseStream& operator=(const PulseStream&) = delete;

    // Whether the sound server can be reached now: connects when there is no connection
    // (the server restarted, or was not running before). Cheap once connected.
    bool reachable();
    // Plays `samples` (16-bit mono at `rate`) from their start, instead of whatever this
    // stream was playing. False when there is no sound server to play them.
    bool play(const QByteArray& samples, int rate);
    // Silent at once.
    void stop();

  private:
    // The loop's own thread, started with the first sound.
    bool started();
    // With the loop locked: a ready connection, made anew if there is none.
    bool connected();
    void dropConnection();
    void dropStream();

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
};
