#include "game/recordlock.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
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
    socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0)
        return Outcome::Unwritable;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = name_.toUtf8();
    // An abstract name: a zero byte first, then the name, in no folder.
    const std::size_t length = std::min(static_cast<std::size_t>(name.size()), sizeof(address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, name.constData(), length);
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    if (::bind(socket_, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
        const bool held = errno == EADDRINUSE;
        ::close(socket_);
        socket_ = -1;
        return held ? Outcome::HeldByOther : Outcome::Unwritable;
    }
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
