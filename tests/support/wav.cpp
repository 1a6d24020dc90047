/*
 * Reads, builds and measures 16-bit WAV sound for the tests. Tones from sineTone go through
 * wavBytes into memory or through writeWav to disk, and readWav brings a file back as the samples
 * of its first channel. The level functions work on any block of such samples and share toDb, so
 * their results can be compared directly.
 */
#include "support/wav.h"

#include "sound/wavinfo.h"

#include <QFile>
#include <QtEndian>
#include <cmath>

namespace {

// Zero has no logarithm, so silence gets a floor of -200. Half of full scale, 16384, gives about
// -6.02 dB.
double toDb(double linear)
{
    return linear <= 0.0 ? -200.0 : 20.0 * std::log10(linear / 32768.0);
}

} // namespace

WavClip readWav(const QString& path)
{
    WavClip clip;
    // The header fields are copied before any check, so a clip that is turned down still tells
    // what it was.
    const WavInfo info = inspectWav(path);
    clip.format = info.format;
    clip.channels = info.channels;
    clip.sampleRate = info.sampleRate;
    clip.bitsPerSample = info.bitsPerSample;
    if (!info.playable()) {
        clip.error = info.error;
        return clip;
    }
    if (info.format != 1 || info.bitsPerSample != 16) {
        clip.error = QStringLiteral("not 16-bit PCM");
        return clip;
    }
    const QByteArray data = readWavFrames(path, info);
    if (data.isEmpty()) {
        clip.error = QStringLiteral("cannot be read");
        return clip;
    }
    // A frame holds one 2-byte sample per channel: 8 bytes of stereo make 2 frames, read at
    // offsets 0 and 4. An incomplete last frame is dropped by the division.
    const qsizetype frames = data.size() / (2 * info.channels);
    clip.samples.resize(frames);
    for (qsizetype i = 0; i < frames; ++i)
        clip.samples[i] = qFromLittleEndian<qint16>(data.constData() + i * 2 * info.channels);
    return clip;
}

QByteArray wavBytes(const QVector<qint16>& samples, int sampleRate)
{
    const quint32 dataSize = static_cast<quint32>(samples.size() * 2);
    QByteArray out;
    out.reserve(static_cast<qsizetype>(44 + dataSize));
    auto put32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto put16 = [&out](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    out.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes, hence 36 and not 44. Three samples give a
    // data size of 6, a RIFF size of 42 and 50 bytes in all.
    put32(36 + dataSize);
    out.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(static_cast<quint32>(sampleRate));
    put32(static_cast<quint32>(sampleRate * 2));
    put16(2);
    put16(16);
    out.append("data");
    put32(dataSize);
    for (const qint16 s : samples)
        put16(static_cast<quint16>(s));
    return out;
}

bool writeWav(const QString& path, const QVector<qint16>& samples, int sampleRate)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wavBytes(samples, sampleRate)) > 0;
}

QVector<qint16> sineTone(double frequency, double seconds, int sampleRate, double amplitude)
{
    const int count = static_cast<int>(seconds * sampleRate);
    // At 22050 Hz the ramp is 110 samples. Below 200 Hz it is 0 and neither branch is taken, so
    // nothing is divided by zero.
    const int ramp = sampleRate / 200;
    QVector<qint16> out(count);
    for (int i = 0; i < count; ++i) {
        double envelope = 1.0;
        if (i < ramp)
            envelope = double(i) / ramp;
        else if (count - i < ramp)
            envelope = double(count - i) / ramp;
        out[i] =
            static_cast<qint16>(amplitude * envelope * 32767.0 * std::sin(2.0 * M_PI * frequency * i / sampleRate));
    }
    return out;
}

namespace level {

double peakDb(const qint16* samples, int count)
{
    // Widening to int first lets -32768 become 32768, which a qint16 cannot hold.
    int peak = 0;
    for (int i = 0; i < count; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    return toDb(peak);
}

double rmsDb(const qint16* samples, int count)
{
    if (count <= 0)
        return -200.0;
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += double(samples[i]) * samples[i];
    return toDb(std::sqrt(sum / count));
}

double toneDb(const qint16* samples, int count, double frequency, int sampleRate)
{
    if (count <= 0)
        return -200.0;
    const double w = 2.0 * M_PI * frequency / sampleRate;
    const double coeff = 2.0 * std::cos(w);
    double s1 = 0.0;
    double s2 = 0.0;
    for (int i = 0; i < count; ++i) {
        const double s0 = samples[i] + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // Rounding can leave this slightly below zero when the tone is absent, so it is clamped before
    // the root.
    const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    // A full-scale sine gives amplitude count/2 in Goertzel's output; scale back to RMS.
    const double amplitude = 2.0 * std::sqrt(std::max(0.0, power)) / count;
    return toDb(amplitude / std::sqrt(2.0));
}

} // namespace level
