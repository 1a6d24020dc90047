#include "sound/mediaplayer.h"

namespace cue {

void play(MediaPlayer& player, const QString& fileName)
{
    player.setFileName(fileName);
    player.command(QStringLiteral("Open"));
    player.command(QStringLiteral("Play"));
    player.command(QStringLiteral("Prev"));
}

void stop(MediaPlayer& player)
{
    player.command(QStringLiteral("Stop"));
}

} // namespace cue
