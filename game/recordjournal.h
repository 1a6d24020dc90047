#pragma once

#include <QSqlDatabase>
#include <QString>

// The record's journal (its "-wal" file), where every write lands before it reaches the record
// itself. Something outside the program may remove it or empty it while a game is played:
// removed, what it held is still in the program's hands and is put into the record; emptied,
// putting it back would write blank pages over the record, so the record is closed as it was
// before.
class RecordJournal
{
  public:
    enum class State { Sound, Removed, Emptied };

    explicit RecordJournal(const QString& recordFile);
    QString file() const { return file_; }
    // How the journal looks on disk now, after a write.
    State look() const;
    // After Removed: everything the journal held goes into the record, and a journal of its
    // own is made again on disk. False when that cannot be done.
    static bool remake(QSqlDatabase db);
    // After Emptied: the connection will close without putting the journal into the record.
    static bool leaveUnread(const QSqlDatabase& db);

  private:
    QString file_;
};
