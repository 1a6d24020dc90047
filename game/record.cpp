#include "game/record.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>

#include <cstddef>
#include <optional>

namespace {

// Set in every record this program makes: a file without it is not ours.
constexpr int kFormat = 1;

const char* const kSchema[] = {
    "CREATE TABLE partidas (id INTEGER PRIMARY KEY, comienzo INTEGER NOT NULL, fin INTEGER, final TEXT)",
    "CREATE TABLE sucesos (id INTEGER PRIMARY KEY, partida INTEGER NOT NULL REFERENCES partidas(id), "
    "hora INTEGER NOT NULL, suceso TEXT NOT NULL, valor INTEGER NOT NULL DEFAULT 0, "
    "cantados INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX sucesos_de_partida ON sucesos(partida, id)",
};

// The names the record keeps things by, written and read through the same table.
template <class Value> struct Named {
    Value value;
    const char* name;
};

constexpr Named<RecordedEvent::Kind> kKinds[] = {
    {RecordedEvent::Kind::Number, "numero"},
    {RecordedEvent::Kind::Paused, "pausa"},
    {RecordedEvent::Kind::Resumed, "reanuda"},
    {RecordedEvent::Kind::Pace, "ritmo"},
    {RecordedEvent::Kind::LineClaimed, "linea"},
    {RecordedEvent::Kind::BingoClaimed, "bingo"},
    {RecordedEvent::Kind::LineAccepted, "linea_correcta"},
    {RecordedEvent::Kind::LineRejected, "linea_no_correcta"},
    {RecordedEvent::Kind::BingoAccepted, "bingo_correcto"},
    {RecordedEvent::Kind::BingoRejected, "bingo_no_correcto"},
    {RecordedEvent::Kind::Restored, "recuperada"},
};

constexpr Named<RecordedGame::Ending> kEndings[] = {
    {RecordedGame::Ending::Bingo, "bingo"},
    {RecordedGame::Ending::AllDrawn, "todos"},
    {RecordedGame::Ending::NewGame, "nueva"},
    {RecordedGame::Ending::Left, "salida"},
    {RecordedGame::Ending::Interrupted, "interrumpida"},
    {RecordedGame::Ending::Incomplete, "incompleta"},
};

template <class Value, std::size_t N> QString nameIn(const Named<Value> (&table)[N], Value value)
{
    for (const Named<Value>& entry : table)
        if (entry.value == value)
            return QString::fromLatin1(entry.name);
    return {};
}

template <class Value, std::size_t N> std::optional<Value> valueIn(const Named<Value> (&table)[N], const QString& name)
{
    for (const Named<Value>& entry : table)
        if (name == QLatin1String(entry.name))
            return entry.value;
    return std::nullopt;
}

QString nameOf(RecordedEvent::Kind kind)
{
    return nameIn(kKinds, kind);
}

QString nameOf(RecordedGame::Ending ending)
{
    return nameIn(kEndings, ending);
}

QDateTime fromMs(const QVariant& value)
{
    return value.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(value.toLongLong());
}

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QString uniqueConnection()
{
    return QStringLiteral("bolicanto-record-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// An open database connection that goes with this object (Qt keeps connections by name).
class Connection
{
  public:
    explicit Connection(const QString& file, bool readOnly) : name_(uniqueConnection())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(file);
        if (readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ok_ = db.open();
        if (!ok_)
            error_ = db.lastError().text();
    }
    ~Connection() { QSqlDatabase::removeDatabase(name_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    bool ok() const { return ok_; }
    QString error() const { return error_; }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

  private:
    QString name_;
    bool ok_ = false;
    QString error_;
};

// The games' summary rows, with how many numbers each drew and when it was last written to.
const char* const kGamesQuery = "SELECT p.id, p.comienzo, p.fin, p.final, "
                                "(SELECT COUNT(*) FROM sucesos s WHERE s.partida = p.id AND s.suceso = 'numero'), "
                                "(SELECT MAX(s.hora) FROM sucesos s WHERE s.partida = p.id) "
                                "FROM partidas p";

RecordedGame gameFromRow(const QSqlQuery& q)
{
    RecordedGame g;
    g.id = q.value(0).toLongLong();
    g.started = fromMs(q.value(1));
    g.ended = fromMs(q.value(2));
    g.ending = valueIn(kEndings, q.value(3).toString()).value_or(RecordedGame::Ending::None);
    g.numbers = q.value(4).toInt();
    g.lastEvent = q.value(5).isNull() ? g.started : fromMs(q.value(5));
    return g;
}

// Fills in the events of `g` and what follows from them.
bool readEvents(const QSqlDatabase& db, RecordedGame& g)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT hora, suceso, valor, cantados FROM sucesos WHERE partida = ? ORDER BY id"));
    q.addBindValue(g.id);
    if (!q.exec())
        return false;
    g.events.clear();
    g.order.clear();
    g.lineAccepted = false;
    g.pace = Game::kNormalPace;
    while (q.next()) {
        const std::optional<RecordedEvent::Kind> kind = valueIn(kKinds, q.value(1).toString());
        if (!kind)
            continue;
        RecordedEvent e{fromMs(q.value(0)), *kind, q.value(2).toInt(), q.value(3).toInt()};
        if (e.kind == RecordedEvent::Kind::Number)
            g.order << e.value;
        else if (e.kind == RecordedEvent::Kind::LineAccepted)
            g.lineAccepted = true;
        else if (e.kind == RecordedEvent::Kind::Pace)
            g.pace = e.value;
        g.events << e;
    }
    return true;
}

} // namespace

QString GameRecord::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/partidas.db");
}

GameRecord::GameRecord(Game& game, const QString& file) : game_(game)
{
    // Connected before any window or the sound: each moment is on disk before it is shown
    // or called.
    connect(&game_, &Game::happened, this, &GameRecord::onMoment);
    connect(&game_, &Game::paceChanged, this, &GameRecord::onPace);
    open(file);
}

GameRecord::~GameRecord()
{
    if (db_ && current_ != 0)
        endGame(current_, RecordedGame::Ending::Left, Over::IfOpen);
    closeDb();
}

void GameRecord::closeDb()
{
    if (!db_)
        return;
    db_->close();
    db_.reset();
    QSqlDatabase::removeDatabase(connection_);
}

void GameRecord::open(const QString& file)
{
    const QFileInfo where(file);
    if (!QDir().mkpath(where.absolutePath())) {
        fail(QStringLiteral("no se puede crear la carpeta %1").arg(QDir::toNativeSeparators(where.absolutePath())));
        return;
    }
    // One running Bolicanto keeps the record; another one started meanwhile goes without.
    lock_ = std::make_unique<QLockFile>(file + QStringLiteral(".lock"));
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        const bool held = lock_->error() == QLockFile::LockFailedError;
        lock_.reset();
        fail(held ? QStringLiteral("otro Bolicanto en marcha lo está llevando")
                  : QStringLiteral("no se puede escribir en la carpeta %1")
                        .arg(QDir::toNativeSeparators(where.absolutePath())));
        return;
    }
    QString why;
    if (prepare(file, why))
        return;
    // A file that is not a sound record of ours is kept aside, whole, and a new one begun.
    closeDb();
    if (QFileInfo::exists(file) && why.isEmpty()) {
        moveAside(file);
        if (prepare(file, why))
            return;
    }
    closeDb();
    fail(why.isEmpty() ? QStringLiteral("no se puede abrir %1").arg(QDir::toNativeSeparators(file)) : why);
}

// Opens the file and makes sure it is a record of ours, making the tables of a new one.
// False with `why` empty when the file is damaged or foreign; with a reason otherwise.
bool GameRecord::prepare(const QString& file, QString& why)
{
    connection_ = uniqueConnection();
    db_ = std::make_unique<QSqlDatabase>(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_));
    db_->setDatabaseName(file);
    if (!db_->open()) {
        why = db_->lastError().text();
        return false;
    }
    QSqlQuery q(*db_);
    if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next() || q.value(0).toString() != QLatin1String("ok"))
        return false; // damaged
    q.finish();
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return false;
    const int format = q.value(0).toInt();
    q.finish();
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) || !q.next())
        return false;
    const bool empty = q.value(0).toInt() == 0;
    q.finish();
    if (!empty && format != kFormat)
        return false; // someone else's file
    // Each commit on disk before the call returns, even across a power cut.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.next() ||
        q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        why = QStringLiteral("no se puede escribir en %1").arg(QDir::toNativeSeparators(file));
        return false;
    }
    q.finish();
    if (!run(QStringLiteral("PRAGMA synchronous=FULL")) || !run(QStringLiteral("PRAGMA foreign_keys=ON"))) {
        why = QStringLiteral("no se puede escribir en %1").arg(QDir::toNativeSeparators(file));
        return false;
    }
    if (empty) {
        bool made = db_->transaction();
        for (const char* statement : kSchema)
            made = made && run(QString::fromLatin1(statement));
        made = made && run(QStringLiteral("PRAGMA user_version=%1").arg(kFormat)) && db_->commit();
        if (!made) {
            db_->rollback();
            why = QStringLiteral("no se puede escribir en %1: %2")
                      .arg(QDir::toNativeSeparators(file), db_->lastError().text());
            return false;
        }
    }
    // The last game, if the program ended without ending it.
    if (q.exec(QStringLiteral("SELECT id FROM partidas WHERE id = (SELECT MAX(id) FROM partidas) AND final IS NULL")) &&
        q.next())
        interrupted_ = q.value(0).toLongLong();
    return true;
}

void GameRecord::moveAside(const QString& file)
{
    const QFileInfo info(file);
    const QString aside =
        info.absolutePath() + QStringLiteral("/%1-dañado-%2.%3")
                                  .arg(info.completeBaseName(),
                                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")),
                                       info.suffix());
    for (const QString& part : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(file + part))
            QFile::rename(file + part, aside + part);
    problem_ = QStringLiteral("el registro de partidas estaba dañado: se ha guardado aparte como %1 y se ha empezado "
                              "uno nuevo")
                   .arg(QDir::toNativeSeparators(aside));
    emit trouble(problem_);
}

bool GameRecord::run(const QString& statement, const QVariantList& values)
{
    QSqlQuery q(*db_);
    if (!q.prepare(statement))
        return false;
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec();
}

void GameRecord::fail(const QString& why)
{
    problem_ = QStringLiteral("No se está guardando el registro de partidas: %1.").arg(why);
    closeDb();
    current_ = 0;
    interrupted_ = 0;
    if (told_)
        return;
    told_ = true;
    emit trouble(problem_);
}

bool GameRecord::addEvent(RecordedEvent::Kind kind, int value, int count)
{
    if (!db_ || current_ == 0)
        return false;
    if (run(QStringLiteral("INSERT INTO sucesos (partida, hora, suceso, valor, cantados) VALUES (?, ?, ?, ?, ?)"),
            {current_, nowMs(), nameOf(kind), value, count}))
        return true;
    const QString error = db_->lastError().text();
    // What can still be written says the record of this game stops here.
    const qint64 game = current_;
    run(QStringLiteral("UPDATE partidas SET fin = ?, final = ? WHERE id = ?"),
        {nowMs(), nameOf(RecordedGame::Ending::Incomplete), game});
    fail(QStringLiteral("no se puede escribir en el disco (%1)").arg(error));
    return false;
}

bool GameRecord::endGame(qint64 id, RecordedGame::Ending ending, Over over)
{
    if (!db_)
        return false;
    // A game with all its numbers out has its end already; only a bingo accepted on its last
    // numbers says more.
    const QString statement =
        over == Over::Always ? QStringLiteral("UPDATE partidas SET fin = ?, final = ? WHERE id = ?")
                             : QStringLiteral("UPDATE partidas SET fin = ?, final = ? WHERE id = ? AND final IS NULL");
    if (run(statement, {nowMs(), nameOf(ending), id}))
        return true;
    fail(QStringLiteral("no se puede escribir en el disco (%1)").arg(db_->lastError().text()));
    return false;
}

void GameRecord::onMoment(Game::Moment moment)
{
    if (!db_)
        return;
    switch (moment) {
    case Game::Moment::Waiting:
        break;
    case Game::Moment::Started: {
        // The game found without an end was not continued: a new one is played instead.
        if (interrupted_ != 0)
            closeInterrupted();
        if (current_ != 0 && !endGame(current_, RecordedGame::Ending::NewGame, Over::IfOpen))
            return;
        current_ = 0;
        pace_ = Game::kNormalPace;
        QSqlQuery q(*db_);
        q.prepare(QStringLiteral("INSERT INTO partidas (comienzo) VALUES (?)"));
        q.addBindValue(nowMs());
        if (!q.exec()) {
            fail(QStringLiteral("no se puede escribir en el disco (%1)").arg(q.lastError().text()));
            return;
        }
        current_ = q.lastInsertId().toLongLong();
        break;
    }
    case Game::Moment::Drawn:
        if (game_.cantados() == Game::kNumbers) {
            // The number and the end of the draw in one commit. The game stays on record:
            // a claim on the last numbers may still come.
            if (!db_->transaction()) {
                fail(QStringLiteral("no se puede escribir en el disco (%1)").arg(db_->lastError().text()));
                return;
            }
            if (addEvent(RecordedEvent::Kind::Number, game_.actual(), game_.cantados()) &&
                run(QStringLiteral("UPDATE partidas SET fin = ?, final = ? WHERE id = ?"),
                    {nowMs(), nameOf(RecordedGame::Ending::AllDrawn), current_}) &&
                db_->commit())
                return;
            if (db_)
                db_->rollback();
            fail(QStringLiteral("no se puede escribir en el disco"));
            return;
        }
        addEvent(RecordedEvent::Kind::Number, game_.actual(), game_.cantados());
        break;
    case Game::Moment::Paused:
        addEvent(RecordedEvent::Kind::Paused);
        break;
    case Game::Moment::Resumed:
        addEvent(RecordedEvent::Kind::Resumed);
        break;
    case Game::Moment::LineClaimed:
        addEvent(RecordedEvent::Kind::LineClaimed, 0, game_.cantados());
        break;
    case Game::Moment::BingoClaimed:
        addEvent(RecordedEvent::Kind::BingoClaimed, 0, game_.cantados());
        break;
    case Game::Moment::LineAccepted:
        addEvent(RecordedEvent::Kind::LineAccepted, 0, game_.cantados());
        break;
    case Game::Moment::LineRejected:
        addEvent(RecordedEvent::Kind::LineRejected, 0, game_.cantados());
        break;
    case Game::Moment::BingoAccepted:
        if (addEvent(RecordedEvent::Kind::BingoAccepted, 0, game_.cantados()) &&
            endGame(current_, RecordedGame::Ending::Bingo, Over::Always))
            current_ = 0;
        break;
    case Game::Moment::BingoRejected:
        addEvent(RecordedEvent::Kind::BingoRejected, 0, game_.cantados());
        break;
    case Game::Moment::Restored:
        addEvent(RecordedEvent::Kind::Restored, 0, game_.cantados());
        break;
    }
}

void GameRecord::onPace()
{
    // Only the operator's steps while the draw runs: a new game's normal pace is part of
    // its start.
    if (!db_ || current_ == 0 || !game_.drawRunning() || game_.velocidad() == pace_)
        return;
    pace_ = game_.velocidad();
    addEvent(RecordedEvent::Kind::Pace, pace_);
}

std::optional<RecordedGame> GameRecord::interrupted() const
{
    if (!db_ || interrupted_ == 0)
        return std::nullopt;
    QSqlQuery q(*db_);
    q.prepare(QString::fromLatin1(kGamesQuery) + QStringLiteral(" WHERE p.id = ?"));
    q.addBindValue(interrupted_);
    if (!q.exec() || !q.next())
        return std::nullopt;
    RecordedGame g = gameFromRow(q);
    q.finish();
    if (g.numbers == 0 || !readEvents(*db_, g))
        return std::nullopt;
    return g;
}

bool GameRecord::resume(const RecordedGame& saved)
{
    if (!db_ || saved.id != interrupted_)
        return false;
    // On record again from here: its return is the first thing written.
    current_ = saved.id;
    interrupted_ = 0;
    pace_ = saved.pace;
    if (game_.restore(saved.order, saved.lineAccepted, saved.pace))
        return true;
    current_ = 0;
    interrupted_ = saved.id;
    closeInterrupted();
    return false;
}

void GameRecord::closeInterrupted()
{
    if (db_ && interrupted_ != 0)
        endGame(interrupted_, RecordedGame::Ending::Interrupted, Over::IfOpen);
    interrupted_ = 0;
}

namespace recordbook {

namespace {

Found openToRead(const QString& file, std::unique_ptr<Connection>& connection, QString& error)
{
    if (!QFileInfo::exists(file))
        return Found::NoRecord;
    connection = std::make_unique<Connection>(file, true);
    if (!connection->ok()) {
        error = connection->error();
        return Found::Unreadable;
    }
    QSqlQuery q(connection->db());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('partidas', 'sucesos')")) ||
        !q.next()) {
        error = q.lastError().text();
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
    {
        QSqlQuery q(connection->db());
        if (!q.exec(QString::fromLatin1(kGamesQuery) + QStringLiteral(" ORDER BY p.id"))) {
            error = q.lastError().text();
            return Found::Unreadable;
        }
        while (q.next())
            games << gameFromRow(q);
    }
    return Found::Yes;
}

Found readGame(const QString& file, qint64 id, RecordedGame& game, QString& error)
{
    std::unique_ptr<Connection> connection;
    const Found found = openToRead(file, connection, error);
    if (found != Found::Yes)
        return found == Found::NoRecord ? Found::NoSuchGame : found;
    {
        QSqlQuery q(connection->db());
        q.prepare(QString::fromLatin1(kGamesQuery) + QStringLiteral(" WHERE p.id = ?"));
        q.addBindValue(id);
        if (!q.exec()) {
            error = q.lastError().text();
            return Found::Unreadable;
        }
        if (!q.next())
            return Found::NoSuchGame;
        game = gameFromRow(q);
    }
    if (!readEvents(connection->db(), game)) {
        error = QStringLiteral("no se pueden leer sus sucesos");
        return Found::Unreadable;
    }
    return Found::Yes;
}

} // namespace recordbook
