#pragma once

#include <QString>
#include <memory>

// One player per sound cue, driven like the classic multimedia control: a file name and
// its four commands ("Open", "Play", "Prev", "Stop"). Nothing is ever read back from a player.
class MediaPlayer
{
  public:
    virtual ~MediaPlayer() = default;
    virtual void setFileName(const QString& fileName) = 0;
    // "Open": the clip of the file name, ready to play (again, if it was open already).
    virtual void open() = 0;
    // "Play": the clip heard from its beginning.
    virtual void play() = 0;
    // "Prev": back to the beginning for the next play, without cutting the clip that has
    // just started.
    virtual void rewind() = 0;
    // "Stop": silences the clip; nothing on an idle or unopened player.
    virtual void stop() = 0;
};

// Makes the players and can silence all of them at once when the program ends.
class SoundOutput
{
  public:
    virtual ~SoundOutput() = default;
    // name is how the program calls the player ("sonBombo", "sonCantar(7)"); it is only
    // used to tell players apart.
    virtual std::unique_ptr<MediaPlayer> createPlayer(const QString& name) = 0;
    virtual void stopAll() = 0;
    // Asked once the program is idle after start-up: an output that reads its clips may
    // read them now, a little at a time, so that a draw does not wait for its file.
    virtual void readAhead() {}
};

namespace cue {
// Plays a clip from its beginning on its own player: the same four steps every time.
void play(MediaPlayer& player, const QString& fileName);
void stop(MediaPlayer& player);
} // namespace cue
