#pragma once

#include "sound/mediaplayer.h"
#include "sound/pulsestream.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QTimer>

#include <memory>
#include <vector>

class ServerSoundOutput;

// A clip as the mixer plays it: mono, 16-bit, at ServerSoundOutput::kRate.
struct Clip {
    std::vector<qint16> samples;
};

// A cue player: open() picks the clip (read once per file by the output), play() starts it
// from the beginning in the output's mix, stop() takes it out.
class ServerMediaPlayer : public MediaPlayer
{
  public:
    explicit ServerMediaPlayer(ServerSoundOutput& output);
    ~ServerMediaPlayer() override;

    void setFileName(const QString& fileName) override;
    void open() override;
    void play() override;
    // Every play starts at the beginning of the clip: nothing to do.
    void rewind() override {}
    void stop() override;
    // True from play() until the whole clip has gone to the sound server (or a stop).
    bool isPlaying() const;

  private:
    ServerSoundOutput& output_;
    QString fileName_;
    std::shared_ptr<const Clip> clip_;
};

// Every cue of the program through one audio stream on the sound server. The cues asked for
// in one step of the program are mixed and handed over in one write, whole; a stop, or a
// cue that joins others already sounding, makes the stream anew, so that nothing written
// before is heard after it. The stream is open only while something sounds. A mix is heard
// whole from when the server takes it, however long it took to (the first connection, a
// busy server), unless that is longer than the mix itself: then it is dropped as stale.
// Without a sound server the cues are silent, and sound comes back with the first cue after
// the server does.
class ServerSoundOutput : public SoundOutput
{
  public:
    static constexpr int kRate = 22050;

    explicit ServerSoundOutput(QDir clipFolder);
    ~ServerSoundOutput() override;

    std::unique_ptr<MediaPlayer> createPlayer(const QString& name) override;
    void stopAll() override;
    // Reads every clip of the folder, one per turn of the event loop, into the clips kept
    // for the run: each is read once either way, and a draw then finds its number's clip
    // ready instead of reading the file.
    void readAhead() override;

    // The folder that holds the program's clips: the executable's own folder when they are
    // there (the build tree), else the installed data folder, share/games/bolicanto under
    // the prefix the program was installed in, else the first "games/bolicanto" among the
    // platform's standard data folders.
    static QDir defaultClipFolder();
    // The same search from a given program folder and list of data folders.
    static QDir findClipFolder(const QString& programFolder, const QStringList& dataFolders);
    const QDir& clipFolder() const { return clipFolder_; }
    // The clip in a file, or null when the file cannot be played (see inspectWav). The
    // clips beside the program do not change during a run: each file is read once.
    std::shared_ptr<const Clip> clip(const QString& path);

    // Whether the audio stream is open now, and how many times it has been opened.
    bool streaming() const { return streaming_; }
    int streamOpenings() const { return openings_; }

  private:
    friend class ServerMediaPlayer;

    struct Voice {
        const ServerMediaPlayer* player;
        std::shared_ptr<const Clip> clip;
        std::size_t at;       // where the cue is: the sample it was written from while written
        bool written = false; // in the stream since mixStart_
    };

    void play(const ServerMediaPlayer* player, std::shared_ptr<const Clip> clip);
    void stop(const ServerMediaPlayer* player);
    bool sounding(const ServerMediaPlayer* player) const;
    std::size_t playedSinceMix() const;
    // Mixes every cue from where it is to its end and writes it to a new stream.
    void writeMix();
    // Closes the stream, at once silent; the cues still sounding keep their place.
    void close();

    QDir clipFolder_;
    QHash<QString, std::shared_ptr<const Clip>> clips_;
    std::vector<Voice> voices_;
    std::vector<int> sum_;
    QByteArray mix_;
    PulseStream server_;
    bool streaming_ = false;
    int openings_ = 0;
    QElapsedTimer mixStart_; // since the server took the mix; invalid until then
    int mixMs_ = 0;          // the mix's length
    QTimer writeSoon_;       // the cues of one step go out together
    QTimer ended_;           // closes the stream once the mix has been heard, or never came
    QStringList toRead_;
    QTimer readNext_;
};
