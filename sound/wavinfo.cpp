/*
 * Locates the sound in a WAV file and then fetches it, in two independent steps that each open the
 * file. inspectWav walks the chunks up to the first data chunk and leaves either a layout or a
 * reason for refusal in the WavInfo. readWavFrames trusts that offset and size, so it needs the
 * WavInfo made from the same path.
 */
#include "sound/wavinfo.h"

#include <QFile>
#include <QtEndian>

namespace {

// What sound cards play. A header outside it is damaged: taken at its word, a rate of 1 Hz
// would turn a second of sound into hours of it.
constexpr int kLowestRate = 8000;
constexpr int kHighestRate = 192000;
constexpr int kMostChannels = 8;

} // namespace

WavInfo inspectWav(const QString& path)
{
    WavInfo info;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        info.error = QStringLiteral("cannot be opened");
        return info;
    }
    const QByteArray riff = file.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE") {
        info.error = QStringLiteral("not a RIFF/WAVE file");
        return info;
    }
    bool haveFormat = false;
    // Each pass consumes at least the 8 header bytes, so the walk ends even on chunks of size 0.
    while (true) {
        char header[8];
        if (file.read(header, sizeof header) != sizeof header) {
            info.error = QStringLiteral("no data chunk");
            return info;
        }
        const QByteArray id(header, 4);
        // Widened to 64 bits so that body + size cannot overflow, even for a size near 4 GiB.
        const qint64 size = qFromLittleEndian<quint32>(header + 4);
        const qint64 body = file.pos();
        if (body + size > file.size()) {
            info.error = QStringLiteral("cut short: chunk %1 runs past the end").arg(QString::fromLatin1(id));
            return info;
        }
        if (id == "fmt ") {
            char fmt[16];
            if (size < 16 || file.read(fmt, sizeof fmt) != sizeof fmt) {
                info.error = QStringLiteral("format chunk too short");
                return info;
            }
            info.format = qFromLittleEndian<quint16>(fmt);
            info.channels = qFromLittleEndian<quint16>(fmt + 2);
            // A stored rate of 2^31 or more turns negative here and is refused by the sampleRate
            // <= 0 test.
            info.sampleRate = static_cast<int>(qFromLittleEndian<quint32>(fmt + 4));
            info.bitsPerSample = qFromLittleEndian<quint16>(fmt + 14);
            haveFormat = true;
        } else if (id == "data") {
            // Filled in even when a test below refuses the file: check playable() before using
            // them.
            info.dataOffset = body;
            info.dataBytes = size;
            if (!haveFormat)
                info.error = QStringLiteral("data before the format chunk");
            else if ((info.format != 1 && info.format != 3) || info.channels < 1 || info.sampleRate <= 0 ||
                     info.bitsPerSample <= 0)
                info.error = QStringLiteral("not PCM or float sound");
            else if (info.sampleRate < kLowestRate || info.sampleRate > kHighestRate)
                info.error = QStringLiteral("implausible sample rate: %1 Hz").arg(info.sampleRate);
            else if (info.channels > kMostChannels)
                info.error = QStringLiteral("implausible number of channels: %1").arg(info.channels);
            else if (size == 0)
                info.error = QStringLiteral("no sound in it");
            return info;
        }
        // Chunks are padded to an even length: a 5-byte body at 20 puts the next header at 26.
        // Counting from body also skips format bytes beyond the 16 read.
        if (!file.seek(body + size + (size & 1))) {
            info.error = QStringLiteral("no data chunk");
            return info;
        }
    }
}

QByteArray readWavFrames(const QString& path, const WavInfo& info)
{
    // Bits round up to whole bytes: 12-bit stereo gives 2 * 2 = 4. The test for zero protects the
    // remainder below.
    const int frameBytes = info.channels * ((info.bitsPerSample + 7) / 8);
    if (!info.playable() || frameBytes <= 0)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(info.dataOffset))
        return {};
    // A stray byte past the last whole frame would shift every later sample.
    const qint64 bytes = info.dataBytes - info.dataBytes % frameBytes;
    // With 4-byte frames, 1003 data bytes become a read of 1000; a shorter read yields nothing
    // rather than part of the sound.
    QByteArray frames = file.read(bytes);
    return frames.size() == bytes ? frames : QByteArray();
}
