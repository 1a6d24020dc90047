#include "game/recordbook.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

namespace recordbook {

namespace {

using recordfile::Connection;

Found openToRead(const QString& file, std::unique_ptr<Connection>& connection, QString& error,
                 Connection::Mode mode = Connection::Mode::ReadOnly)
{
    if (!QFileInfo::exists(file))
        return Found::NoRecord;
    connection = std::make_unique<Connection>(file, mode);
    if (!connection->ok()) {
        error = connection->error();
        return Found::Unreadable;
    }
    QSqlQuery q(connection->db());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('partidas', 'sucesos')")) ||
        !q.next()) {
        error = q.lastError().text();
        q.finish();
        // A write cut halfway (a power cut while the record was first made) left its journal
        // behind: it is put back, as the program's next start would, before reading. While
        // the program keeps the record no such journal is ever left to find.
        const QFileInfo journal(file + QStringLiteral("-journal"));
        if (mode == Connection::Mode::ReadOnly && journal.exists() && journal.size() > 0) {
            connection.reset();
            return openToRead(file, connection, error, Connection::Mode::ReadWrite);
        }
        return Found::Unreadable;
    }
    if (q.value(0).toInt() != 2)
        return Found::NoRecord;
    return Found::Yes;
}

} // namespace

Found listGames(const QString& file, QList<RecordedGame>& games, QString& error)
{
    std::unique_ptr<Connection> connection;
    const Found found = openToRead(file, connection, error);
    if (found != Found::Yes)
        return found;
    return recordfile::readGames(connection->db(), std::nullopt, games, error) ? Found::Yes : Found::Unreadable;
}

Found readGame(const QString& file, qint64 id, RecordedGame& game, QString& error)
{
    std::unique_ptr<Connection> connection;
    const Found found = openToRead(file, connection, error);
    if (found != Found::Yes)
        return found == Found::NoRecord ? Found::NoSuchGame : found;
    QList<RecordedGame> games;
    if (!recordfile::readGames(connection->db(), id, games, error))
        return Found::Unreadable;
    if (games.isEmpty())
        return Found::NoSuchGame;
    game = games.first();
    if (!recordfile::readEvents(connection->db(), game)) {
        error = QStringLiteral("no se pueden leer sus sucesos");
        return Found::Unreadable;
    }
    return Found::Yes;
}

Found dayGames(const QString& file, const QDate& day, QList<RecordedGame>& games, QString& error)
{
    std::unique_ptr<Connection> connection;
    const Found found = openToRead(file, connection, error);
    games.clear();
    if (found == Found::NoRecord)
        return Found::Yes;
    if (found != Found::Yes)
        return found;
    QList<RecordedGame> all;
    if (!recordfile::readGames(connection->db(), std::nullopt, all, error))
        return Found::Unreadable;
    for (RecordedGame g : all) {
        if (g.started.toLocalTime().date() != day)
            continue;
        if (!recordfile::readEvents(connection->db(), g)) {
            error = QStringLiteral("no se pueden leer los sucesos de la partida %1").arg(g.id);
            return Found::Unreadable;
        }
        games << g;
    }
    return Found::Yes;
}

} // namespace recordbook
