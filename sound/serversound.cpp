#include "sound/serversound.h"

#include "sound/wavinfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

// How long after a mix's own length the stream stays open: what the server holds back
// before it plays, with room to spare, so that the end of a cue is never cut.
constexpr int kEndMarginMs = 250;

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

std::shared_ptr<const Clip> readClip(const QString& path)
{
    const WavInfo info = inspectWav(path);
    if (!info.playable())
        return nullptr;
    const bool known =
        (info.format == 1 && (info.bitsPerSample == 8 || info.bitsPerSample == 16 || info.bitsPerSample == 32)) ||
        (info.format == 3 && info.bitsPerSample == 32);
    if (!known || info.channels < 1 || info.sampleRate < 1)
        return nullptr; // 24-bit and other rare layouts
    const QByteArray data = readWavFrames(path, info);
    if (data.isEmpty())
        return nullptr;
    auto clip = std::make_shared<Clip>();
    clip->samples = toMixFormat(data, info);
    if (clip->samples.empty())
        return nullptr;
    return clip;
}

} // namespace

ServerMediaPlayer::ServerMediaPlayer(ServerSoundOutput& output) : output_(output) {}

ServerMediaPlayer::~ServerMediaPlayer()
{
    stop();
}

void ServerMediaPlayer::setFileName(const QString& fileName)
{
    fileName_ = fileName;
}

void ServerMediaPlayer::open()
{
    stop();
    // A missing or foreign file only silences its cue; it is not worth a warning on every
    // draw.
    clip_ = fileName_.isEmpty() ? nullptr : output_.clip(output_.clipFolder().filePath(fileName_));
}

void ServerMediaPlayer::play()
{
    output_.play(this, clip_);
}

void ServerMediaPlayer::stop()
{
    output_.stop(this);
}

bool ServerMediaPlayer::isPlaying() const
{
    return output_.sounding(this);
}

ServerSoundOutput::ServerSoundOutput(QDir clipFolder) : clipFolder_(std::move(clipFolder))
{
    writeSoon_.setSingleShot(true);
    writeSoon_.setInterval(0);
    writeSoon_.callOnTimeout([this] { writeMix(); });
    // A mix's clock runs from when the server takes it, not from when it was asked for.
    server_.setOnStarted([this] {
        mixStart_.start();
        ended_.start(mixMs_ + kEndMarginMs);
    });
    ended_.setSingleShot(true);
    ended_.callOnTimeout([this] {
        if (!mixStart_.isValid())
            voices_.clear(); // never taken: stale now
        close();
    });
    readNext_.setInterval(0);
    readNext_.callOnTimeout([this] {
        if (toRead_.isEmpty()) {
            readNext_.stop();
            return;
        }
        clip(clipFolder_.filePath(toRead_.takeLast()));
    });
}

void ServerSoundOutput::readAhead()
{
    toRead_ = clipFolder_.entryList({QStringLiteral("*.wav")}, QDir::Files);
    readNext_.start();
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
    writeSoon_.stop();
    voices_.clear();
    close();
}

std::shared_ptr<const Clip> ServerSoundOutput::clip(const QString& path)
{
    const auto known = clips_.constFind(path);
    if (known != clips_.constEnd())
        return *known;
    std::shared_ptr<const Clip> clip = readClip(path);
    clips_.insert(path, clip);
    return clip;
}

void ServerSoundOutput::play(const ServerMediaPlayer* player, std::shared_ptr<const Clip> clip)
{
    stop(player);
    if (!clip)
        return;
    voices_.push_back({player, std::move(clip), 0});
    writeSoon_.start();
}

void ServerSoundOutput::stop(const ServerMediaPlayer* player)
{
    const auto found =
        std::find_if(voices_.begin(), voices_.end(), [player](const Voice& v) { return v.player == player; });
    if (found == voices_.end())
        return;
    const bool inStream = found->written;
    voices_.erase(found);
    if (inStream && streaming_) {
        // Nothing written for it may be heard from now on; the others are written again.
        close();
        if (!voices_.empty())
            writeSoon_.start();
    }
}

bool ServerSoundOutput::sounding(const ServerMediaPlayer* player) const
{
    return std::any_of(voices_.begin(), voices_.end(), [this, player](const Voice& v) {
        return v.player == player && (v.written ? v.at + playedSinceMix() : v.at) < v.clip->samples.size();
    });
}

std::size_t ServerSoundOutput::playedSinceMix() const
{
    return streaming_ && mixStart_.isValid() ? static_cast<std::size_t>(mixStart_.nsecsElapsed() * kRate / 1000000000)
                                             : 0;
}

void ServerSoundOutput::writeMix()
{
    close();
    // Nothing is mixed for a server that is not there.
    if (voices_.empty() || !server_.reachable()) {
        voices_.clear();
        return;
    }
    std::size_t length = 0;
    for (const Voice& v : voices_)
        length = std::max(length, v.clip->samples.size() - v.at);
    // The buffers of one mix serve the next: a step allocates nothing.
    sum_.assign(length, 0);
    for (const Voice& v : voices_) {
        const qint16* from = v.clip->samples.data() + v.at;
        const std::size_t n = v.clip->samples.size() - v.at;
        for (std::size_t i = 0; i < n; ++i)
            sum_[i] += from[i];
    }
    mix_.resize(static_cast<qsizetype>(length * sizeof(qint16)));
    auto* out = reinterpret_cast<qint16*>(mix_.data());
    for (std::size_t i = 0; i < length; ++i)
        out[i] = static_cast<qint16>(std::clamp(sum_[i], -32768, 32767));

    if (!server_.play(mix_, kRate)) {
        voices_.clear(); // no sound server, or it refused the stream: these cues stay silent
        return;
    }
    streaming_ = true;
    ++openings_;
    mixStart_.invalidate(); // nothing played until the server has it
    for (Voice& v : voices_)
        v.written = true;
    // A mix the server has not taken by the time it would have ended is stale: it is
    // dropped rather than heard late, over whatever the game has moved on to.
    mixMs_ = static_cast<int>(length * 1000 / kRate);
    ended_.start(mixMs_ + kEndMarginMs);
}

void ServerSoundOutput::close()
{
    ended_.stop();
    if (!streaming_)
        return;
    const std::size_t played = playedSinceMix();
    for (Voice& v : voices_) {
        if (v.written) {
            v.at = std::min(v.at + played, v.clip->samples.size());
            v.written = false;
        }
    }
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.at >= v.clip->samples.size(); }),
        voices_.end());
    streaming_ = false;
    server_.stop();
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
