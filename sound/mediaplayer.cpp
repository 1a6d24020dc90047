/*
 * Runs a cue's commands in one fixed order: file name, open, play, rewind.
 */
#include "sound/mediaplayer.h"

namespace cue {

void play(MediaPlayer& player, const QString& fileName)
{
    player.setFileName(fileName);
    player.open();
    player.play();
    player.rewind();
}

void stop(MediaPlayer& player)
{
    player.stop();
}

} // namespace cue
