#include "platform/qtmediaplayer.h"

#include "platform/wavinfo.h"

#include <QAudioSink>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QThread>

#include <algorithm>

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(info.dataOffset))
        return nullptr;
    auto clip = std::make_shared<Clip>();
    clip->format = format;
    // Whole frames only: a stray odd byte would shift every later sample.
    const qint64 bytes = info.dataBytes - info.dataBytes % format.bytesPerFrame();
    clip->samples = file.read(bytes);
    if (clip->samples.size() != bytes || bytes == 0)
        return nullptr;
    return clip;
}

} // namespace

QtMediaPlayer::QtMediaPlayer(QtSoundOutput& output, QString name) : output_(output), name_(std::move(name))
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
    auto* sink = new QAudioSink(device, clip_->format);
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
    sweep_.callOnTimeout([this] { deleteRetired(false); });
}

QtSoundOutput::~QtSoundOutput()
{
    // Deleting a sink runs Qt's event loop for a moment: the sweep must not fire then.
    sweep_.stop();
    deleteRetired(true);
    while (!handedToLoop_.empty()) {
        const QPointer<QAudioSink> sink = handedToLoop_.back();
        handedToLoop_.pop_back();
        delete sink.data();
    }
}

std::unique_ptr<MediaPlayer> QtSoundOutput::createPlayer(const QString& name)
{
    return std::make_unique<QtMediaPlayer>(*this, name);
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
    deleteRetired(false);
    retired_.push_back({sink, {}});
    retired_.back().since.start();
    if (!sweep_.isActive())
        sweep_.start(kRetireMs);
}

void QtSoundOutput::deleteRetired(bool waitForAll)
{
    // Oldest first: the list is in the order the sinks were stopped.
    while (!retired_.empty()) {
        const qint64 left = kRetireMs - retired_.front().since.elapsed();
        if (left > 0) {
            if (!waitForAll)
                break;
            QThread::msleep(static_cast<unsigned long>(left));
        }
        QAudioSink* sink = retired_.front().sink;
        retired_.erase(retired_.begin());
        // Deleting a sink runs the event loop inside Qt; from the loop itself that cannot
        // reach into the middle of one of the program's own steps.
        if (waitForAll) {
            delete sink;
        } else {
            sink->deleteLater();
            handedToLoop_.erase(std::remove_if(handedToLoop_.begin(), handedToLoop_.end(),
                                               [](const QPointer<QAudioSink>& gone) { return gone.isNull(); }),
                                handedToLoop_.end());
            handedToLoop_.emplace_back(sink);
        }
    }
    if (!retired_.empty() && !waitForAll)
        sweep_.start(static_cast<int>(qMax<qint64>(1, kRetireMs - retired_.front().since.elapsed())));
}

QDir QtSoundOutput::defaultClipFolder()
{
    return QDir(QCoreApplication::applicationDirPath());
}
