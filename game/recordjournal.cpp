#include "game/recordjournal.h"

#include <QFile>
#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

namespace {

// The first four bytes of a journal, in either byte order of its checksums.
constexpr quint32 kMagicLow = 0x377f0682;
constexpr quint32 kMagicHigh = 0x377f0683;

} // namespace

RecordJournal::RecordJournal(const QString& recordFile) : file_(recordFile + QStringLiteral("-wal")) {}

RecordJournal::State RecordJournal::look() const
{
    QFile f(file_);
    if (!f.exists())
        return State::Removed;
    if (!f.open(QIODevice::ReadOnly))
        return State::Sound; // nothing seen wrong
    const QByteArray head = f.read(4);
    if (head.isEmpty())
        return State::Sound; // not written yet, or put into the record whole
    if (head.size() < 4)
        return State::Emptied;
    const quint32 magic = (quint32(quint8(head[0])) << 24) | (quint32(quint8(head[1])) << 16) |
                          (quint32(quint8(head[2])) << 8) | quint32(quint8(head[3]));
    return magic == kMagicLow || magic == kMagicHigh ? State::Sound : State::Emptied;
}

bool RecordJournal::remake(QSqlDatabase db)
{
    QSqlQuery q(db);
    // The removed file is still open: its pages go into the record, and switching the journal
    // off and on again makes a new one where the old one was, from the next write on.
    return q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) &&
           q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) && q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) &&
           q.next() && q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
}

bool RecordJournal::leaveUnread(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    if (connection == nullptr)
        return false;
    // Nor put into it meanwhile, whatever is still written before the connection closes.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    int set = 0;
    return sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &set) == SQLITE_OK && set == 1;
}
