#pragma once

#include "sound/clipformat.h"
#include "sound/mediaplayer.h"
#include "sound/pulsesamples.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class ServerSoundOutput;

// A cue player: open() picks the clip, play() starts it from the beginning on the sound
// server, stop() silences it. A handle on its cue, which the output keeps.
class ServerMediaPlayer : public MediaPlayer
{
  public:
    explicit ServerMediaPlayer(ServerSoundOutput& output);
    ~ServerMediaPlayer() override;
    ServerMediaPlayer(const ServerMediaPlayer&) = delete;
    ServerMediaPlayer& operator=(const ServerMediaPlayer&) = delete;

    void setFileName(const QString& fileName) override;
    void open() override;
    void play() override;
    // Every play starts at the beginning of the clip: nothing to do.
    void rewind() override {}
    void stop() override;
    // True from play() until the server says the cue has ended (or a stop).
    bool isPlaying() const;

  private:
    ServerSoundOutput& output_;
    int cue_; // the output's name for this player's cue
};

// Every cue of the program on the desktop's sound server. Each clip is uploaded into the
// server's sample cache once per connection — all of them while the program waits after
// start-up, or one just before its first cue — and played from there: the server mixes the
// cues that sound together. The program keeps no clip: it reads a file to upload it and lets
// it go. A cue that reaches the server later than its own length is dropped as stale rather
// than heard over whatever the game has moved on to. Without a sound server the cues are
// silent, and sound comes back with the first cue after the server does.
class ServerSoundOutput : public SoundOutput
{
  public:
    // The rate clips are converted to before they are uploaded.
    static constexpr int kRate = kMixRate;
    // How long the uploads ahead wait for one clip's file before they go on to the next.
    static constexpr int kReadPatience = 1000; // milliseconds

    explicit ServerSoundOutput(QDir clipFolder);
    ~ServerSoundOutput() override;

    std::unique_ptr<MediaPlayer> createPlayer(const QString& name) override;
    void stopAll() override;
    // Connects and uploads every clip of the folder, one at a time in idle turns, and again
    // whenever the server comes back.
    void readAhead() override;

    const QDir& clipFolder() const { return clipFolder_; }
    // How many clips the server holds from this connection.
    int clipsOnServer() const;
    // Whether the server took clips into its cache on this connection (false with none yet,
    // or when it refused them and cues go as streams).
    bool cacheRefused() const { return refusedOn_ == server_.connection(); }
    // How many cues the server has started playing.
    int cuesStarted() const { return cuesStarted_; }
    // Told once when a cue finds no sound server to reach (false), and once when the voice
    // can be heard again after that (true). By default, a line on standard error.
    void setOnHearing(std::function<void(bool heard)> told) { onHearing_ = std::move(told); }
    // Told once when not one number's clip can be played (all ninety missing or damaged): the
    // game goes on without a voice for its numbers. A line on standard error says it too.
    void setOnNoNumbers(std::function<void()> told) { onNoNumbers_ = std::move(told); }

    // A player's cue, by the name the output gave it (see ServerMediaPlayer).
    int addCue();
    void removeCue(int cue);
    void setFileName(int cue, const QString& fileName);
    void open(int cue);
    void play(int cue);
    void stop(int cue);
    bool isPlaying(int cue) const;

  private:
    // One player's cue: the clip it plays and where its play stands.
    struct Cue {
        QString fileName; // as set
        QString openFile; // as opened: what play() plays
        bool playing = false;
        bool waiting = false; // for its clip to reach the server
        quint64 ticket = 0;   // this play's, so that the answer to an earlier one is told apart
        uint32_t index = PulseSamples::kNone;
        QElapsedTimer asked;
    };
    struct ClipState {
        int uploadedOn = 0;  // the connection that holds it
        int uploadingOn = 0; // the connection it is on its way to
        bool unplayable = false;
        bool reading = false; // its file being read, off the interface's thread
        qint64 ms = 0;        // its length
    };
    // Where the threads that read clips hand them back; none once the output is gone.
    struct Reads {
        std::mutex mutex;
        ServerSoundOutput* output = nullptr;
    };

    void stop(Cue& cue);
    // Reads the clip and sends it to the server, unless it is there or on its way.
    void upload(const QString& file);
    void clipRead(const QString& file, const std::vector<qint16>& samples);
    void uploaded(const QString& file, int connection, bool kept, const QByteArray& sound);
    void start(int id, Cue& cue, const QByteArray& streamed = QByteArray());
    // Tells, once each time it changes, whether the voice can be heard.
    void tellHearing(bool heard);
    void started(int id, quint64 ticket, uint32_t index);
    void uploadAll();
    void uploadNext();
    QString sampleName(const QString& file) const;

    QDir clipFolder_;
    QString samplePrefix_;
    QHash<QString, ClipState> clips_;
    std::shared_ptr<Reads> reads_ = std::make_shared<Reads>();
    std::map<int, Cue> cues_; // in the order the players were made
    int lastCue_ = 0;
    quint64 tickets_ = 0;
    int refusedOn_ = -1;
    int cuesStarted_ = 0;
    bool readAhead_ = false;
    bool unheardSaid_ = false;
    std::function<void(bool)> onHearing_;
    std::function<void()> onNoNumbers_;
    QStringList toUpload_;
    QTimer uploadNext_;
    PulseSamples server_;
};
