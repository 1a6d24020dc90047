#include "sound/clipformat.h"

#include "sound/wavinfo.h"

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
    if (info.format == 1 && info.channels == 1 && info.bitsPerSample == 16 && info.sampleRate == kMixRate) {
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
    const double step = double(info.sampleRate) / kMixRate; // source frames per output sample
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

std::vector<qint16> readClip(const QString& path)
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
