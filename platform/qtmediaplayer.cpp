#include "platform/qtmediaplayer.h"

#include "platform/wavinfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

QtMediaPlayer::QtMediaPlayer(QtSoundOutput& output, QString name) : output_(output), name_(std::move(name))
{
    output_.players_.insert(this);
}

QtMediaPlayer::~QtMediaPlayer()
{
    output_.players_.remove(this);
    delete effect_.data();
}

void QtMediaPlayer::setFileName(const QString& fileName)
{
    fileName_ = fileName;
}

void QtMediaPlayer::command(const QString& command)
{
    if (command == QLatin1String("Open")) {
        open();
    } else if (command == QLatin1String("Play")) {
        if (effect_)
            effect_->play(); // queued by QSoundEffect until the clip has loaded
    } else if (command == QLatin1String("Stop")) {
        stop();
    }
    // "Prev" needs nothing: every play of a fresh QSoundEffect starts at the beginning.
}

void QtMediaPlayer::stop()
{
    if (effect_)
        effect_->stop();
}

bool QtMediaPlayer::isPlaying() const
{
    // A clip that never loaded (unreadable, cut short) can still report the play it has
    // queued; only a loaded clip can be sounding.
    return effect_ && effect_->isLoaded() && effect_->isPlaying();
}

void QtMediaPlayer::open()
{
    delete effect_.data();
    effect_ = nullptr;
    if (fileName_.isEmpty())
        return;
    const QString path = output_.clipFolder().filePath(fileName_);
    // A missing or foreign file only silences its cue; it is not worth a warning on every draw.
    if (!output_.isPlayable(path))
        return;
    effect_ = new QSoundEffect;
    effect_->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

QtSoundOutput::QtSoundOutput(QDir clipFolder) : clipFolder_(std::move(clipFolder)) {}

QtSoundOutput::~QtSoundOutput() = default;

std::unique_ptr<MediaPlayer> QtSoundOutput::createPlayer(const QString& name)
{
    return std::make_unique<QtMediaPlayer>(*this, name);
}

void QtSoundOutput::stopAll()
{
    for (QtMediaPlayer* player : std::as_const(players_))
        player->stop();
}

bool QtSoundOutput::isPlayable(const QString& path)
{
    // The clips beside the program do not change during a run: each file is read once.
    const auto known = playable_.constFind(path);
    if (known != playable_.constEnd())
        return *known;
    const bool playable = inspectWav(path).playable();
    playable_.insert(path, playable);
    return playable;
}

QDir QtSoundOutput::defaultClipFolder()
{
    return QDir(QCoreApplication::applicationDirPath());
}
