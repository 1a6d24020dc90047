#include "game/recordlock.h"

#include "game/localname.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace {

// The keeper's name for a record: the user's and the file's own, so that two users, or two
// records, never stand in each other's way.
QString keeperName(const QString& recordFile)
{
    const QByteArray path = QFileInfo(recordFile).absoluteFilePath().toUtf8();
    return QStringLiteral("bolicanto-registro-%1-%2")
        .arg(getuid())
        .arg(QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(24)));
}

} // namespace

RecordLock::RecordLock(const QString& recordFile)
    : lockFile_(recordFile + QStringLiteral(".lock")), name_(keeperName(recordFile))
{
}

RecordLock::~RecordLock()
{
    lock_.reset();
    if (socket_ >= 0)
        ::close(socket_);
}

RecordLock::Outcome RecordLock::take()
{
    // The name first: only one program at a time can hold it, and the system lets it go when
    // that program ends, so holding it says no other running Bolicanto keeps this record.
    socket_ = localname::hold(name_.toUtf8());
    if (socket_ < 0)
        return errno == EADDRINUSE ? Outcome::HeldByOther : Outcome::Unwritable;
    lock_ = std::make_unique<QLockFile>(lockFile_);
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return Outcome::Kept;
    if (lock_->error() == QLockFile::LockFailedError) {
        // Nobody running keeps it: whatever the file says, its owner is gone.
        lock_->removeStaleLockFile();
        if (lock_->tryLock(0))
            return Outcome::Kept;
    }
    lock_.reset();
    ::close(socket_);
    socket_ = -1;
    return Outcome::Unwritable;
}
