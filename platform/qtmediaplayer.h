#pragma once

#include "platform/mediaplayer.h"

#include <QDir>
#include <QHash>
#include <QPointer>
#include <QSet>

class QSoundEffect;
class QtSoundOutput;

// A cue player on QSoundEffect. Clips are looked up in one folder (beside the executable
// in the program). A QSoundEffect that is reused can fall silent after a few plays, so
// every "Open" starts from a fresh one.
class QtMediaPlayer : public MediaPlayer
{
  public:
    QtMediaPlayer(QtSoundOutput& output, QString name);
    ~QtMediaPlayer() override;

    void setFileName(const QString& fileName) override;
    void command(const QString& command) override;

    void stop();
    bool isPlaying() const;

  private:
    void open();

    QtSoundOutput& output_;
    QString name_;
    QString fileName_;
    QPointer<QSoundEffect> effect_;
};

class QtSoundOutput : public SoundOutput
{
  public:
    explicit QtSoundOutput(QDir clipFolder);
    ~QtSoundOutput() override;

    std::unique_ptr<MediaPlayer> createPlayer(const QString& name) override;
    void stopAll() override;

    // The folder that holds the program's clips: the executable's own folder.
    static QDir defaultClipFolder();
    const QDir& clipFolder() const { return clipFolder_; }
    // Whether a clip can be handed to QSoundEffect at all (see inspectWav).
    bool isPlayable(const QString& path);

  private:
    friend class QtMediaPlayer;
    QDir clipFolder_;
    QSet<QtMediaPlayer*> players_;
    QHash<QString, bool> playable_;
};
