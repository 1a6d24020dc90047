#include "sound/serversound.h"

#include "game/game.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <thread>

ServerMediaPlayer::ServerMediaPlayer(ServerSoundOutput& output) : output_(output), cue_(output.addCue()) {}

ServerMediaPlayer::~ServerMediaPlayer()
{
    output_.removeCue(cue_);
}

void ServerMediaPlayer::setFileName(const QString& fileName)
{
    output_.setFileName(cue_, fileName);
}

void ServerMediaPlayer::open()
{
    output_.open(cue_);
}

void ServerMediaPlayer::play()
{
    output_.play(cue_);
}

void ServerMediaPlayer::stop()
{
    output_.stop(cue_);
}

bool ServerMediaPlayer::isPlaying() const
{
    return output_.isPlaying(cue_);
}

ServerSoundOutput::ServerSoundOutput(QDir clipFolder) : clipFolder_(std::move(clipFolder))
{
    reads_->output = this;
    // The server's cache is shared by every program: our names say whose clips they are,
    // and from which folder.
    samplePrefix_ = QStringLiteral("bolicanto-%1-")
                        .arg(QString::fromLatin1(
                            QCryptographicHash::hash(clipFolder_.absolutePath().toUtf8(), QCryptographicHash::Sha1)
                                .toHex()
                                .left(8)));
    uploadNext_.setSingleShot(true);
    uploadNext_.setInterval(0);
    uploadNext_.callOnTimeout([this] { uploadNext(); });
    onHearing_ = [](bool heard) {
        std::fputs(heard ? "bolicanto: la voz vuelve a oírse / the voice can be heard again.\n"
                         : "bolicanto: no se oye la voz: no se llega a ningún servidor de sonido (PulseAudio o "
                           "PipeWire) / the voice cannot be heard: no sound server (PulseAudio or PipeWire) can "
                           "be reached.\n",
                   stderr);
    };
    server_.setOnReady([this] {
        tellHearing(true);
        // The cues that wait go first, then the rest, if they were asked for.
        for (const auto& [id, cue] : cues_)
            if (cue.waiting)
                upload(cue.openFile);
        if (readAhead_)
            uploadAll();
    });
    server_.setOnGone([this] {
        // Every cue of that connection is over, and its clips went with it.
        for (auto& [id, cue] : cues_) {
            cue.playing = false;
            cue.waiting = false;
            cue.index = PulseSamples::kNone;
        }
        toUpload_.clear();
    });
    server_.setOnEnded([this](uint32_t index) {
        for (auto& [id, cue] : cues_) {
            if (cue.index == index) {
                cue.index = PulseSamples::kNone;
                cue.playing = false;
            }
        }
    });
}

ServerSoundOutput::~ServerSoundOutput()
{
    stopAll();
    // A read still under way finds no output to hand its clip to.
    const std::lock_guard<std::mutex> hold(reads_->mutex);
    reads_->output = nullptr;
}

std::unique_ptr<MediaPlayer> ServerSoundOutput::createPlayer(const QString& /*name*/)
{
    return std::make_unique<ServerMediaPlayer>(*this);
}

void ServerSoundOutput::stopAll()
{
    for (auto& [id, cue] : cues_)
        stop(cue);
}

int ServerSoundOutput::addCue()
{
    cues_.emplace(++lastCue_, Cue());
    return lastCue_;
}

void ServerSoundOutput::removeCue(int cue)
{
    stop(cue);
    cues_.erase(cue);
}

void ServerSoundOutput::setFileName(int cue, const QString& fileName)
{
    cues_.at(cue).fileName = fileName;
}

void ServerSoundOutput::open(int cue)
{
    Cue& c = cues_.at(cue);
    stop(c);
    c.openFile = c.fileName;
}

bool ServerSoundOutput::isPlaying(int cue) const
{
    return cues_.at(cue).playing;
}

void ServerSoundOutput::readAhead()
{
    readAhead_ = true;
    // Without a ready connection yet, the upload starts once the server answers.
    if (server_.reachable() && server_.ready())
        uploadAll();
}

void ServerSoundOutput::uploadAll()
{
    toUpload_ = clipFolder_.entryList({QStringLiteral("*.wav")}, QDir::Files);
    uploadNext_.start();
}

int ServerSoundOutput::clipsOnServer() const
{
    return static_cast<int>(std::count_if(clips_.begin(), clips_.end(), [this](const ClipState& clip) {
        return clip.uploadedOn == server_.connection();
    }));
}

QString ServerSoundOutput::sampleName(const QString& file) const
{
    // The server takes only letters, digits, dots, dashes and underscores in a name: any
    // other byte of the file name is spelled out in hex.
    return samplePrefix_ + QString::fromLatin1(file.toUtf8().toPercentEncoding({}, "_~", '_'));
}

void ServerSoundOutput::tellHearing(bool heard)
{
    // Said once, not at every cue; again only after the other has been said.
    if (unheardSaid_ != heard)
        return;
    unheardSaid_ = !heard;
    if (onHearing_)
        onHearing_(heard);
}

void ServerSoundOutput::play(int id)
{
    Cue& cue = cues_.at(id);
    stop(cue);
    if (cue.openFile.isEmpty() || clips_.value(cue.openFile).unplayable)
        return;
    if (!server_.reachable()) {
        tellHearing(false);
        return;
    }
    cue.ticket = ++tickets_;
    cue.playing = true;
    cue.asked.start();
    const ClipState& clip = clips_[cue.openFile];
    if (server_.ready() && clip.uploadedOn == server_.connection()) {
        start(id, cue);
        return;
    }
    // Its clip goes first; the cue follows as soon as the server has it.
    cue.waiting = true;
    if (server_.ready())
        upload(cue.openFile);
}

void ServerSoundOutput::stop(int id)
{
    stop(cues_.at(id));
}

void ServerSoundOutput::stop(Cue& cue)
{
    if (cue.index != PulseSamples::kNone)
        server_.stop(cue.index);
    cue.index = PulseSamples::kNone;
    cue.ticket = 0; // an answer still to come for it is a cue to stop
    cue.playing = false;
    cue.waiting = false;
}

void ServerSoundOutput::upload(const QString& file)
{
    ClipState& clip = clips_[file];
    const int connection = server_.connection();
    if (clip.unplayable || clip.reading || clip.uploadedOn == connection || clip.uploadingOn == connection)
        return;
    // Read on a thread of its own: a file that blocks when it is opened (a pipe, a share that
    // hangs) holds up nothing but its own cue, which stays silent.
    clip.reading = true;
    std::thread([reads = reads_, file, path = clipFolder_.filePath(file)] {
        std::vector<qint16> samples = readClip(path);
        const std::lock_guard<std::mutex> hold(reads->mutex);
        if (reads->output != nullptr)
            QMetaObject::invokeMethod(
                &reads->output->uploadNext_,
                [output = reads->output, file, samples = std::move(samples)] { output->clipRead(file, samples); },
                Qt::QueuedConnection);
    }).detach();
}

void ServerSoundOutput::clipRead(const QString& file, const std::vector<qint16>& samples)
{
    ClipState& clip = clips_[file];
    clip.reading = false;
    if (samples.empty()) {
        // A missing or foreign file only silences its cue; it is not worth a warning on
        // every draw. No number at all to be heard is said, once.
        clip.unplayable = true;
        for (auto& [id, cue] : cues_)
            if (cue.waiting && cue.openFile == file)
                stop(cue);
        static const QRegularExpression numberClip(QStringLiteral("^\\d\\d\\.wav$"));
        const auto unplayableNumbers =
            std::count_if(clips_.keyValueBegin(), clips_.keyValueEnd(), [](const auto& entry) {
                return entry.second.unplayable && numberClip.match(entry.first).hasMatch();
            });
        if (numberClip.match(file).hasMatch() && unplayableNumbers == Game::kNumbers) {
            std::fputs("bolicanto: no se puede oír ningún número: ninguna de sus grabaciones se puede leer / no "
                       "number can be heard: none of their recordings can be read.\n",
                       stderr);
            if (onNoNumbers_)
                onNoNumbers_();
        }
        if (readAhead_ && !toUpload_.isEmpty())
            uploadNext_.start();
        return;
    }
    // The server may have gone meanwhile: the cues that wait ask again once it is back.
    if (!server_.reachable() || !server_.ready())
        return;
    const int connection = server_.connection();
    clip.ms = static_cast<qint64>(samples.size()) * 1000 / kRate;
    QByteArray sound(static_cast<qsizetype>(samples.size() * sizeof(qint16)), Qt::Uninitialized);
    for (std::size_t i = 0; i < samples.size(); ++i)
        qToLittleEndian(samples[i], sound.data() + 2 * i);
    if (refusedOn_ == connection) {
        uploaded(file, connection, false, sound);
        return;
    }
    clip.uploadingOn = connection;
    server_.upload(sampleName(file), sound, kRate,
                   [this, file, connection, sound](bool kept) { uploaded(file, connection, kept, sound); });
}

void ServerSoundOutput::uploaded(const QString& file, int connection, bool kept, const QByteArray& sound)
{
    ClipState& clip = clips_[file];
    clip.uploadingOn = 0;
    if (connection != server_.connection())
        return;
    if (kept)
        clip.uploadedOn = connection;
    else
        refusedOn_ = connection; // a server without a cache: each cue goes as a stream
    for (auto& [id, cue] : cues_)
        if (cue.waiting && cue.openFile == file)
            start(id, cue, kept ? QByteArray() : sound);
    if (readAhead_ && !toUpload_.isEmpty())
        uploadNext_.start();
}

void ServerSoundOutput::uploadNext()
{
    while (!toUpload_.isEmpty()) {
        const QString file = toUpload_.takeFirst();
        const ClipState& clip = clips_.value(file);
        if (clip.uploadedOn == server_.connection() || clip.uploadingOn == server_.connection())
            continue;
        upload(file);
        // One clip at a time; the next goes when the server has this one, or when this one's
        // file has not been read in a while (one that blocks holds up no other).
        if (clips_.value(file).reading) {
            QTimer::singleShot(kReadPatience, &uploadNext_, [this, file] {
                if (clips_.value(file).reading)
                    uploadNext_.start();
            });
            return;
        }
        if (clips_.value(file).uploadingOn == server_.connection())
            return;
    }
}

void ServerSoundOutput::start(int id, Cue& cue, const QByteArray& streamed)
{
    cue.waiting = false;
    const quint64 ticket = cue.ticket;
    const QString title = QFileInfo(cue.openFile).completeBaseName();
    auto answer = [this, id, ticket](uint32_t index) { started(id, ticket, index); };
    if (streamed.isEmpty())
        server_.play(sampleName(cue.openFile), title, answer);
    else
        server_.playStream(streamed, kRate, title, answer);
}

void ServerSoundOutput::started(int id, quint64 ticket, uint32_t index)
{
    const auto found = cues_.find(id);
    if (found == cues_.end() || found->second.ticket != ticket || ticket == 0) {
        server_.stop(index); // stopped, or played again, while it was on its way
        return;
    }
    Cue& cue = found->second;
    if (index == PulseSamples::kNone) {
        cue.playing = false;
        // The server lost the clip (it may have been removed from its cache): the next cue
        // uploads it again.
        clips_[cue.openFile].uploadedOn = 0;
        return;
    }
    if (cue.asked.elapsed() > clips_.value(cue.openFile).ms) {
        server_.stop(index); // later than its own length: stale
        cue.playing = false;
        return;
    }
    cue.index = index;
    ++cuesStarted_;
}
