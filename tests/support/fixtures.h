#pragma once

#include <QDir>
#include <QString>

// Copies every clip in `from` into `to`, damaged as `damage` says: "intact", "absent",
// "empty", "truncated" (the first third: a header promising sound that is not there),
// "garbage" (not a WAV at all) or "mixed" (each clip one of those in turn). Returns how
// many clips were read, or -1 if one could not be read or written.
int copyClipsDamaged(const QDir& from, const QDir& to, const QString& damage);

// Peak resident memory of this process so far, in kB (-1 where /proc cannot tell).
qint64 peakResidentKb();
