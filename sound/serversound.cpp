#include "sound/serversound.h"

#include <cstdio>

#include "sound/wavinfo.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

// One sample of a frame as a value from -1 to 1.
double sampleAt(const char* frame, int channel, const WavInfo& info)
{
    const int bytes = info.bitsPerSample / 8;
    const char* at = frame + channel * bytes;
    if (info.format == 3)
        return static_cast<double>(qFromLittleEndian<float>(at));
    switch (info.bitsPerSample) {
    case 8:
        return (static_cast<unsigned char>(*at) - 128) / 128.0;
    case 16:
        return qFromLittleEndian<qint16>(at) / 32768.0;
    default:
        return qFromLittleEndian<qint32>(at) / 2147483648.0;
    }
}

// The file's frames as the mixer plays them: channels averaged, the rate changed by linear
// interpolation (after averaging the samples a step covers when it goes down).
std::vector<qint16> toMixFormat(const QByteArray& data, const WavInfo& info)
{
    // The program's own clips are already in the mix format: taken as they are, sample for
    // sample, which also spares a draw the conversion of its number's clip.
    if (info.format == 1 && info.channels == 1 && info.bitsPerSample == 16 &&
        info.sampleRate == ServerSoundOutput::kRate) {
        std::vector<qint16> same(static_cast<std::size_t>(data.size() / 2));
        for (std::size_t i = 0; i < same.size(); ++i)
            same[i] = qFromLittleEndian<qint16>(data.constData() + 2 * i);
        return same;
    }
    const int frameBytes = info.channels * (info.bitsPerSample / 8);
    const qint64 frames = data.size() / frameBytes;
    std::vector<double> mono(static_cast<std::size_t>(frames));
    for (qint64 i = 0; i < frames; ++i) {
        double sum = 0;
        for (int c = 0; c < info.channels; ++c)
            sum += sampleAt(data.constData() + i * frameBytes, c, info);
        mono[static_cast<std::size_t>(i)] = sum / info.channels;
    }
    const double step = double(info.sampleRate) / ServerSoundOutput::kRate; // source frames per output sample
    if (step > 1.0) {
        const auto width = static_cast<std::size_t>(std::ceil(step));
        std::vector<double> smooth(mono.size());
        double sum = 0;
        for (std::size_t i = 0; i < mono.size(); ++i) {
            sum += mono[i];
            if (i >= width)
                sum -= mono[i - width];
            smooth[i] = sum / static_cast<double>(std::min(i + 1, width));
        }
        mono.swap(smooth);
    }
    const auto outCount = static_cast<std::size_t>(std::floor(double(frames) / step));
    std::vector<qint16> out(outCount);
    for (std::size_t i = 0; i < outCount; ++i) {
        const double at = double(i) * step;
        const auto k = static_cast<std::size_t>(at);
        const double a = mono[k];
        const double b = k + 1 < mono.size() ? mono[k + 1] : a;
        const double v = a + (b - a) * (at - double(k));
        out[i] = static_cast<qint16>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    }
    return out;
}

} // namespace

std::vector<qint16> ServerSoundOutput::readClip(const QString& path)
{
    const WavInfo info = inspectWav(path);
    if (!info.playable())
        return {};
    const bool known =
        (info.format == 1 && (info.bitsPerSample == 8 || info.bitsPerSample == 16 || info.bitsPerSample == 32)) ||
        (info.format == 3 && info.bitsPerSample == 32);
    if (!known || info.channels < 1 || info.sampleRate < 1)
        return {}; // 24-bit and other rare layouts
    const QByteArray data = readWavFrames(path, info);
    if (data.isEmpty())
        return {};
    return toMixFormat(data, info);
}

ServerMediaPlayer::ServerMediaPlayer(ServerSoundOutput& output) : output_(output)
{
    output_.players_.push_back(this);
}

ServerMediaPlayer::~ServerMediaPlayer()
{
    output_.stop(this);
    output_.forget(this);
}

void ServerMediaPlayer::setFileName(const QString& fileName)
{
    fileName_ = fileName;
}

void ServerMediaPlayer::open()
{
    stop();
    openFile_ = fileName_;
}

void ServerMediaPlayer::play()
{
    output_.play(this);
}

void ServerMediaPlayer::stop()
{
    output_.stop(this);
}

ServerSoundOutput::ServerSoundOutput(QDir clipFolder) : clipFolder_(std::move(clipFolder))
{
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
        for (ServerMediaPlayer* player : players_)
            if (player->waiting_)
                upload(player->openFile_);
        if (readAhead_)
            uploadAll();
    });
    server_.setOnGone([this] {
        // Every cue of that connection is over, and its clips went with it.
        for (ServerMediaPlayer* player : players_) {
            player->playing_ = false;
            player->waiting_ = false;
            player->index_ = PulseSamples::kNone;
        }
        toUpload_.clear();
    });
    server_.setOnEnded([this](uint32_t index) {
        for (ServerMediaPlayer* player : players_) {
            if (player->index_ == index) {
                player->index_ = PulseSamples::kNone;
                player->playing_ = false;
            }
        }
    });
}

ServerSoundOutput::~ServerSoundOutput()
{
    stopAll();
}

std::unique_ptr<MediaPlayer> ServerSoundOutput::createPlayer(const QString& /*name*/)
{
    return std::make_unique<ServerMediaPlayer>(*this);
}

void ServerSoundOutput::stopAll()
{
    for (ServerMediaPlayer* player : players_)
        stop(player);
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

void ServerSoundOutput::forget(ServerMediaPlayer* player)
{
    players_.erase(std::remove(players_.begin(), players_.end(), player), players_.end());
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

void ServerSoundOutput::play(ServerMediaPlayer* player)
{
    stop(player);
    if (player->openFile_.isEmpty() || clips_.value(player->openFile_).unplayable)
        return;
    if (!server_.reachable()) {
        tellHearing(false);
        return;
    }
    player->ticket_ = ++tickets_;
    player->playing_ = true;
    player->asked_.start();
    const ClipState& clip = clips_[player->openFile_];
    if (server_.ready() && clip.uploadedOn == server_.connection()) {
        start(player);
        return;
    }
    // Its clip goes first; the cue follows as soon as the server has it.
    player->waiting_ = true;
    if (server_.ready())
        upload(player->openFile_);
}

void ServerSoundOutput::stop(ServerMediaPlayer* player)
{
    if (player->index_ != PulseSamples::kNone)
        server_.stop(player->index_);
    player->index_ = PulseSamples::kNone;
    player->ticket_ = 0; // an answer still to come for it is a cue to stop
    player->playing_ = false;
    player->waiting_ = false;
}

void ServerSoundOutput::upload(const QString& file)
{
    ClipState& clip = clips_[file];
    const int connection = server_.connection();
    if (clip.unplayable || clip.uploadedOn == connection || clip.uploadingOn == connection)
        return;
    const std::vector<qint16> samples = readClip(clipFolder_.filePath(file));
    if (samples.empty()) {
        // A missing or foreign file only silences its cue; it is not worth a warning on
        // every draw.
        clip.unplayable = true;
        for (ServerMediaPlayer* player : players_)
            if (player->waiting_ && player->openFile_ == file)
                stop(player);
        return;
    }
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
    for (ServerMediaPlayer* player : players_)
        if (player->waiting_ && player->openFile_ == file)
            start(player, kept ? QByteArray() : sound);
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
        // One clip per idle turn; the next goes when the server has this one.
        if (clips_.value(file).uploadingOn == server_.connection())
            return;
    }
}

void ServerSoundOutput::start(ServerMediaPlayer* player, const QByteArray& streamed)
{
    player->waiting_ = false;
    const quint64 ticket = player->ticket_;
    const QString title = QFileInfo(player->openFile_).completeBaseName();
    auto answer = [this, player, ticket](uint32_t index) { started(player, ticket, index); };
    if (streamed.isEmpty())
        server_.play(sampleName(player->openFile_), title, answer);
    else
        server_.playStream(streamed, kRate, title, answer);
}

void ServerSoundOutput::started(ServerMediaPlayer* player, quint64 ticket, uint32_t index)
{
    const bool live = std::find(players_.begin(), players_.end(), player) != players_.end();
    if (!live || player->ticket_ != ticket || ticket == 0) {
        server_.stop(index); // stopped, or played again, while it was on its way
        return;
    }
    if (index == PulseSamples::kNone) {
        player->playing_ = false;
        // The server lost the clip (it may have been removed from its cache): the next cue
        // uploads it again.
        clips_[player->openFile_].uploadedOn = 0;
        return;
    }
    if (player->asked_.elapsed() > clips_.value(player->openFile_).ms) {
        server_.stop(index); // later than its own length: stale
        player->playing_ = false;
        return;
    }
    player->index_ = index;
    ++cuesStarted_;
}

QDir ServerSoundOutput::findClipFolder(const QString& programFolder, const QStringList& dataFolders)
{
    // One clip stands for all: a folder that holds the drum holds the rest.
    const QString marker = QStringLiteral("Bombo.wav");
    const QDir beside(programFolder);
    QStringList candidates{beside.absolutePath(),
                           beside.absoluteFilePath(QStringLiteral("../../share/games/bolicanto"))};
    for (const QString& data : dataFolders)
        candidates << QDir(data).absoluteFilePath(QStringLiteral("games/bolicanto"));
    for (const QString& folder : candidates)
        if (QFileInfo::exists(QDir(folder).absoluteFilePath(marker)))
            return QDir(QDir::cleanPath(folder));
    // None: the program stays silent, as with any missing clip.
    return beside;
}

QDir ServerSoundOutput::defaultClipFolder()
{
    return findClipFolder(QCoreApplication::applicationDirPath(),
                          QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
}
