/*
 * Helpers for tests that need damaged sound files or a reading of memory use. Both report failure
 * as -1 and leave it to the caller to check.
 */
#include "support/fixtures.h"

#include <QFile>
#include <QStringList>

int copyClipsDamaged(const QDir& from, const QDir& to, const QString& damage)
{
    static const QStringList kKinds{QStringLiteral("absent"), QStringLiteral("empty"), QStringLiteral("truncated"),
                                    QStringLiteral("garbage"), QStringLiteral("intact")};
    const QStringList names = from.entryList({QStringLiteral("*.wav")}, QDir::Files);
    for (int i = 0; i < names.size(); ++i) {
        // "mixed" goes by position in the name-sorted list: clip 0 is absent, 1 empty, 2
        // truncated, 3 garbage, 4 intact, and clip 5 is absent again.
        const QString kind = damage == QLatin1String("mixed") ? kKinds.at(i % kKinds.size()) : damage;
        if (kind == QLatin1String("absent"))
            continue;
        QFile original(from.filePath(names.at(i)));
        if (!original.open(QIODevice::ReadOnly))
            return -1;
        QByteArray bytes = original.readAll();
        if (kind == QLatin1String("empty"))
            bytes.clear();
        else if (kind == QLatin1String("truncated"))
            bytes.truncate(bytes.size() / 3);
        else if (kind == QLatin1String("garbage"))
            bytes = QByteArray("ID3\x04 not a wave file, but an mp3 tag and some text").repeated(20);
        QFile copy(to.filePath(names.at(i)));
        // A short write, as on a full disk, counts as a failure too.
        if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size())
            return -1;
    }
    return static_cast<int>(names.size());
}

qint64 peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // VmHWM is the kernel's high-water mark, so it does not fall when memory is freed. From
    // "VmHWM: 5120 kB" the prefix of 6 characters is cut, the spaces trimmed and the first word,
    // 5120, taken.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}
