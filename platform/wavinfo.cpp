/*
 * Walks the RIFF chunks of a WAV file up to the data chunk, noting the sample format and where the
 * samples lie without reading them. A failure leaves its reason in info.error, and fields filled
 * before it keep their values.
 */
#include "platform/wavinfo.h"

#include <QFile>
#include <QtEndian>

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
    while (true) {
        const QByteArray header = file.read(8);
        if (header.size() < 8) {
            info.error = QStringLiteral("no data chunk");
            return info;
        }
        // The unsigned 32-bit size is widened to 64 bits, so body + size cannot overflow.
        const qint64 size = qFromLittleEndian<quint32>(header.constData() + 4);
        const qint64 body = file.pos();
        if (body + size > file.size()) {
            info.error =
                QStringLiteral("cut short: chunk %1 runs past the end").arg(QString::fromLatin1(header.left(4)));
            return info;
        }
        if (header.startsWith("fmt ")) {
            // Sixteen bytes hold every field used here; the seek below counts from body, so a
            // longer chunk is still skipped whole.
            const QByteArray fmt = file.read(qMin<qint64>(size, 16));
            if (fmt.size() < 16) {
                info.error = QStringLiteral("format chunk too short");
                return info;
            }
            info.format = qFromLittleEndian<quint16>(fmt.constData());
            info.channels = qFromLittleEndian<quint16>(fmt.constData() + 2);
            // A rate of 2^31 or more turns negative here and fails the sampleRate check at the
            // data chunk.
            info.sampleRate = static_cast<int>(qFromLittleEndian<quint32>(fmt.constData() + 4));
            info.bitsPerSample = qFromLittleEndian<quint16>(fmt.constData() + 14);
            haveFormat = true;
        } else if (header.startsWith("data")) {
            // Set before the checks, so a rejected format still reports where its data is.
            info.dataOffset = body;
            info.dataBytes = size;
            if (!haveFormat)
                info.error = QStringLiteral("data before the format chunk");
            else if ((info.format != 1 && info.format != 3) || info.channels < 1 || info.sampleRate <= 0 ||
                     info.bitsPerSample <= 0)
                info.error = QStringLiteral("not PCM or float sound");
            else if (size == 0)
                info.error = QStringLiteral("no sound in it");
            return info;
        }
        // Chunks are padded to an even length: a body at 20 with size 5 puts the next header at
        // 26.
        if (!file.seek(body + size + (size & 1))) {
            info.error = QStringLiteral("no data chunk");
            return info;
        }
    }
}
