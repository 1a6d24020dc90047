#pragma once

#include "platform/mediaplayer.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <memory>
#include <vector>

class QAudioSink;
class QtSoundOutput;

// A clip read into memory, ready to hand to an audio sink.
struct Clip {
    QAudioFormat format;
    QByteArray samples;
};

// A cue player on QAudioSink. "Open" picks the clip (read once per file by the output),
// "Play" opens a fresh sink and writes the whole clip to it at once, "Stop" closes it.
// Writing everything up front keeps Qt's own feeding machinery (a chain of queued calls
// and a timer) out of the way: nothing of the player runs between "Play" and "Stop".
class QtMediaPlayer : public MediaPlayer
{
  public:
    explicit QtMediaPlayer(QtSoundOutput& output);
    ~QtMediaPlayer() override;

    void setFileName(const QString& fileName) override;
    void command(const QString& command) override;

    void stop();
    bool isPlaying() const;

  private:
    void play();

    QtSoundOutput& output_;
    QString fileName_;
    std::shared_ptr<const Clip> clip_;
    QPointer<QAudioSink> sink_;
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
    // The clip in a file, or null when the file cannot be played (see inspectWav). The
    // clips beside the program do not change during a run: each file is read once.
    std::shared_ptr<const Clip> clip(const QString& path);

    // How long a stopped sink is kept before it is deleted. Qt 6.4's PulseAudio sink asks
    // the server to drain when its data runs out, and the answer can arrive after the
    // stream is closed; it is then written into the sink object, which must still exist.
    // The answer comes within one round trip to the sound server.
    static constexpr int kRetireMs = 500;
    // Sinks stopped and waiting out kRetireMs.
    int retiredCount() const { return static_cast<int>(retired_.size()); }

  private:
    friend class QtMediaPlayer;
    void retire(QAudioSink* sink);
    void sweepRetired();

    struct Retired {
        QAudioSink* sink;
        QElapsedTimer since;
    };

    QDir clipFolder_;
    QSet<QtMediaPlayer*> players_;
    QHash<QString, std::shared_ptr<const Clip>> clips_;
    // Parent of every sink: whatever the event loop has not deleted yet goes with it.
    QObject sinks_;
    std::vector<Retired> retired_; // oldest first
    QTimer sweep_;
};
