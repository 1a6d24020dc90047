#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One running Bolicanto keeps a record; another one started meanwhile goes without. The
// keeper is known by a name of its own on the machine (an abstract local socket, which the
// system lets go when the program ends, however it ends); the lock file beside the record is
// the keeper's too. A lock file that no running Bolicanto answers for (its owner killed,
// empty or damaged, from another machine, or naming a process id that the system has given
// again, as in a container) is taken over.
class RecordLock
{
  public:
    enum class Outcome {
        Kept,        // this program keeps the record
        HeldByOther, // another running Bolicanto keeps it
        Unwritable,  // the lock file cannot be made
    };

    explicit RecordLock(const QString& recordFile);
    ~RecordLock();
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

    Outcome take();
    // The lock file's path, for what the operator is told.
    QString lockFile() const { return lockFile_; }

  private:
    QString lockFile_;
    QString name_; // of the keeper's socket
    int socket_ = -1;
    std::unique_ptr<QLockFile> lock_;
};
