#include "platform/qtmediaplayer.h"

#include "platform/wavinfo.h"

#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QThread>

namespace {

// The sink's own buffer: small, so that a stop is heard at once. The clip is written
// beyond it in one go, which PulseAudio keeps queued.
constexpr int kBufferMs = 100;

std::shared_ptr<const Clip> readClip(const QString& path)
{
    const WavInfo info = inspectWav(path);
    if (!info.playable())
        return nullptr;
    QAudioFormat format;
    format.setSampleRate(info.sampleRate);
    format.setChannelCount(info.channels);
    if (info.format == 3 && info.bitsPerSample == 32)
        format.setSampleFormat(QAudioFormat::Float);
    else if (info.format == 1 && info.bitsPerSample == 8)
        format.setSampleFormat(QAudioFormat::UInt8);
    else if (info.format == 1 && info.bitsPerSample == 16)
        format.setSampleFormat(QAudioFormat::Int16);
    else if (info.format == 1 && info.bitsPerSample == 32)
        format.setSampleFormat(QAudioFormat::Int32);
    else
        return nullptr; // 24-bit and other rare layouts
    auto clip = std::make_shared<Clip>();
    clip->format = format;
    clip->samples = readWavFrames(path, info);
    if (clip->samples.isEmpty())
        return nullptr;
    return clip;
}

} // namespace

QtMediaPlayer::QtMediaPlayer(QtSoundOutput& output) : output_(output)
{
    output_.players_.insert(this);
}

QtMediaPlayer::~QtMediaPlayer()
{
    output_.players_.remove(this);
    stop();
}

void QtMediaPlayer::setFileName(const QString& fileName)
{
    fileName_ = fileName;
}

void QtMediaPlayer::command(const QString& command)
{
    if (command == QLatin1String("Open")) {
        stop();
        // A missing or foreign file only silences its cue; it is not worth a warning on
        // every draw.
        clip_ = fileName_.isEmpty() ? nullptr : output_.clip(output_.clipFolder().filePath(fileName_));
    } else if (command == QLatin1String("Play")) {
        play();
    } else if (command == QLatin1String("Stop")) {
        stop();
    }
    // "Prev" needs nothing: every play starts at the beginning of the clip.
}

void QtMediaPlayer::play()
{
    stop();
    if (!clip_)
        return;
    // Without a sound server there is no device: the cue stays silent.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    auto* sink = new QAudioSink(device, clip_->format, &output_.sinks_);
    sink->setBufferSize(clip_->format.bytesForDuration(kBufferMs * 1000));
    QIODevice* into = sink->start();
    if (!into) {
        output_.retire(sink);
        return;
    }
    into->write(clip_->samples);
    sink_ = sink;
}

void QtMediaPlayer::stop()
{
    if (sink_) {
        output_.retire(sink_.data());
        sink_ = nullptr;
    }
}

bool QtMediaPlayer::isPlaying() const
{
    return sink_ && sink_->state() == QAudio::ActiveState;
}

QtSoundOutput::QtSoundOutput(QDir clipFolder) : clipFolder_(std::move(clipFolder))
{
    sweep_.setSingleShot(true);
    sweep_.callOnTimeout([this] { sweepRetired(); });
}

QtSoundOutput::~QtSoundOutput()
{
    // The sinks are deleted with sinks_; the last one stopped must have had its grace.
    sweep_.stop();
    if (!retired_.empty()) {
        const qint64 left = kRetireMs - retired_.back().since.elapsed();
        if (left > 0)
            QThread::msleep(static_cast<unsigned long>(left));
    }
}

std::unique_ptr<MediaPlayer> QtSoundOutput::createPlayer(const QString& /*name*/)
{
    return std::make_unique<QtMediaPlayer>(*this);
}

void QtSoundOutput::stopAll()
{
    for (QtMediaPlayer* player : std::as_const(players_))
        player->stop();
}

std::shared_ptr<const Clip> QtSoundOutput::clip(const QString& path)
{
    const auto known = clips_.constFind(path);
    if (known != clips_.constEnd())
        return *known;
    std::shared_ptr<const Clip> clip = readClip(path);
    clips_.insert(path, clip);
    return clip;
}

void QtSoundOutput::retire(QAudioSink* sink)
{
    sink->stop(); // silent from now on; only the object waits
    retired_.push_back({sink, {}});
    retired_.back().since.start();
    sweepRetired();
}

void QtSoundOutput::sweepRetired()
{
    while (!retired_.empty() && retired_.front().since.elapsed() >= kRetireMs) {
        // Deleting a sink runs Qt's event loop for a moment: from the loop itself, not from
        // the middle of one of the program's own steps.
        retired_.front().sink->deleteLater();
        retired_.erase(retired_.begin());
    }
    if (!retired_.empty())
        sweep_.start(static_cast<int>(qMax<qint64>(1, kRetireMs - retired_.front().since.elapsed())));
}

QDir QtSoundOutput::defaultClipFolder()
{
    return QDir(QCoreApplication::applicationDirPath());
}
