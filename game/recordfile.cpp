/*
 * Stores games in an SQLite database and reads them back as RecordedGame values. A file is opened
 * through Connection; openToWrite has inspect say what the file is, and migrate then runs the
 * steps it still lacks. The tables kKinds and kEndings turn enum values into the words stored in
 * the rows and back, so writing and reading agree. Reading takes two stages: readGames makes the
 * summaries with their ids, then readEvents uses an id to replay that game's events and load its
 * sale and winners. The write functions run single statements and open no transaction of their
 * own.
 */
#include "game/recordfile.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <cstddef>
#include <functional>

namespace recordfile {

namespace {

// Format 1: the games and what happened in each.
bool toFormat1(QSqlQuery& q)
{
    // Rows of `sucesos` are read back by id, not by time, so the ids carry the order of events.
    // The index on (partida, id) finds one game's events already in that order.
    return q.exec(QStringLiteral("CREATE TABLE partidas (id INTEGER PRIMARY KEY, comienzo INTEGER NOT NULL, fin "
                                 "INTEGER, final TEXT)")) &&
           q.exec(QStringLiteral("CREATE TABLE sucesos (id INTEGER PRIMARY KEY, partida INTEGER NOT NULL REFERENCES "
                                 "partidas(id), hora INTEGER NOT NULL, suceso TEXT NOT NULL, valor INTEGER NOT NULL "
                                 "DEFAULT 0, cantados INTEGER NOT NULL DEFAULT 0)")) &&
           q.exec(QStringLiteral("CREATE INDEX sucesos_de_partida ON sucesos(partida, id)"));
}

// Format 2: the file says it is ours, so that a record of a later format is known for a
// newer program's and left alone, never taken for someone else's file.
bool toFormat2(QSqlQuery& q)
{
    return q.exec(QStringLiteral("PRAGMA application_id=%1").arg(kApplicationId));
}

// Format 3: numbered cards. Each series with its secret, each card with its cells (27,
// row by row, 0 where empty) and its security code; and a text with an event, for what
// the check of a claimed card found.
bool toFormat3(QSqlQuery& q)
{
    // The column `texto` is added without a default, so events written before this format hold
    // NULL there and read back with empty words.
    return q.exec(QStringLiteral("CREATE TABLE series (id INTEGER PRIMARY KEY, nombre TEXT NOT NULL UNIQUE, tiras "
                                 "INTEGER NOT NULL, creada INTEGER NOT NULL, secreto BLOB NOT NULL)")) &&
           q.exec(QStringLiteral("CREATE TABLE cartones (serie INTEGER NOT NULL REFERENCES series(id), numero INTEGER "
                                 "NOT NULL, casillas TEXT NOT NULL, codigo TEXT NOT NULL, PRIMARY KEY (serie, numero)) "
                                 "WITHOUT ROWID")) &&
           q.exec(QStringLiteral("ALTER TABLE sucesos ADD COLUMN texto TEXT"));
}

// Format 4: each game's sale (the cards sold, their price, the prizes' shares or amounts,
// the jackpot before and after) and its winners with what each was paid.
bool toFormat4(QSqlQuery& q)
{
    // `prima_despues` is the one column of `ventas` that may be NULL: writeSale leaves it so, and
    // writeJackpotAfter fills it in later. With `partida` as the primary key, a second sale for
    // the same game is refused.
    return q.exec(QStringLiteral(
               "CREATE TABLE ventas (partida INTEGER PRIMARY KEY REFERENCES partidas(id), serie TEXT NOT NULL, "
               "primero INTEGER NOT NULL, ultimo INTEGER NOT NULL, precio INTEGER NOT NULL, porcentajes INTEGER NOT "
               "NULL, parte_linea INTEGER NOT NULL, parte_bingo INTEGER NOT NULL, fijo_linea INTEGER NOT NULL, "
               "fijo_bingo INTEGER NOT NULL, prima INTEGER NOT NULL, prima_antes INTEGER NOT NULL, prima_base INTEGER "
               "NOT NULL, prima_bolas INTEGER NOT NULL, prima_parte INTEGER NOT NULL, prima_despues INTEGER, moneda "
               "TEXT NOT "
               "NULL DEFAULT '€')")) &&
           q.exec(QStringLiteral("CREATE TABLE ganadores (id INTEGER PRIMARY KEY, partida INTEGER NOT NULL REFERENCES "
                                 "partidas(id), premio TEXT NOT NULL, carton INTEGER NOT NULL, importe INTEGER NOT "
                                 "NULL, cantados INTEGER NOT NULL)")) &&
           q.exec(QStringLiteral("CREATE INDEX ganadores_de_partida ON ganadores(partida, id)"));
}

// Step k makes format k + 1 from format k.
const std::function<bool(QSqlQuery&)> kSteps[] = {toFormat1, toFormat2, toFormat3, toFormat4};
// migrate indexes kSteps up to kFormat - 1, so a format raised without its step would read past
// the end of the array; this stops the build instead.
static_assert(std::size(kSteps) == kFormat, "a step for every format");

// One row of a table that pairs an enum value with the word stored for it.
template <class Value> struct Named {
    Value value;
    const char* name;
};

// These words are in the files already written. If one is changed here, events stored under the
// old word are no longer recognised and readEvents passes over them. A new kind needs its row
// here, or nameOf gives an empty name for it.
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
    {RecordedEvent::Kind::OfferUnanswered, "sin_respuesta"},
    {RecordedEvent::Kind::RecordCut, "registro_cortado"},
    {RecordedEvent::Kind::CardChecked, "carton_comprobado"},
    {RecordedEvent::Kind::DrumGame, "bombo"},
    {RecordedEvent::Kind::TakenBack, "retirada"},
};

// Ending::None has no row: a game without an ending has no word stored, and readGames turns a
// missing or unknown word back into None.
constexpr Named<RecordedGame::Ending> kEndings[] = {
    {RecordedGame::Ending::Bingo, "bingo"},
    {RecordedGame::Ending::AllDrawn, "todos"},
    {RecordedGame::Ending::NewGame, "nueva"},
    {RecordedGame::Ending::Left, "salida"},
    {RecordedGame::Ending::Interrupted, "interrumpida"},
    {RecordedGame::Ending::Incomplete, "incompleta"},
};

// Takes the array by reference so that N is deduced and the loop covers the whole table, whatever
// its length.
template <class Value, std::size_t N> QString nameIn(const Named<Value> (&table)[N], Value value)
{
    for (const Named<Value>& entry : table)
        if (entry.value == value)
            return QString::fromLatin1(entry.name);
    // A value without a row gives a null string, as nameOf(Ending::None) does.
    return {};
}

// The reverse of nameIn. The match is exact, case included, and the empty text of a NULL column
// matches no row.
template <class Value, std::size_t N> std::optional<Value> valueIn(const Named<Value> (&table)[N], const QString& name)
{
    for (const Named<Value>& entry : table)
        if (name == QLatin1String(entry.name))
            return entry.value;
    return std::nullopt;
}

// Times are stored as milliseconds since the epoch. NULL becomes an invalid QDateTime rather than
// 1970, so a game with no end can be told from one with an end.
QDateTime fromMs(const QVariant& value)
{
    return value.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(value.toLongLong());
}

// One number of a pragma or a count; nullopt if it cannot be read.
std::optional<int> single(const QSqlDatabase& db, const QString& statement)
{
    QSqlQuery q(db);
    // A statement that runs but gives no row counts as unreadable too, just like one that fails.
    if (!q.exec(statement) || !q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

} // namespace

// The tests go from the most general to the most particular: damage, emptiness, our application
// id, then the older mark of format 1. An empty `{}` is Found's default, Foreign with format 0, so
// whatever passes none of them is refused.
Found inspect(const QSqlDatabase& db)
{
    {
        QSqlQuery q(db);
        // quick_check answers with a single row "ok" when it finds nothing wrong, and with
        // descriptions of the problems otherwise, so the first row is enough.
        if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next() || q.value(0).toString() != QLatin1String("ok"))
            return {}; // damaged
    }
    const std::optional<int> format = single(db, QStringLiteral("PRAGMA user_version"));
    const std::optional<int> application = single(db, QStringLiteral("PRAGMA application_id"));
    const std::optional<int> objects = single(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    if (!format || !application || !objects)
        return {};
    // This comes before the application id is looked at, because a new file has 0 there and would
    // otherwise end up as Foreign. Format 0 makes migrate start from the first step.
    if (*objects == 0)
        return {Shape::Empty, 0};
    // With kFormat at 4, a file marked 3 is Ours and goes on to be migrated, while one marked 5 is
    // Newer.
    if (*application == kApplicationId)
        return {*format > kFormat ? Shape::Newer : Shape::Ours, *format};
    // Format 1 did not say it was ours: its format and its two tables do.
    const std::optional<int> tables = single(
        db,
        QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN ('partidas', 'sucesos')"));
    // `tables` is an optional: if the count could not be read, comparing it with 2 is false and
    // the file falls through to Foreign.
    if (*application == 0 && *format == 1 && tables == 2)
        return {Shape::Ours, 1};
    return {};
}

// The steps and the new format number are committed together, so a failure halfway leaves the file
// in the format it had, and a later call can start again from the same `from`.
bool migrate(QSqlDatabase& db, int from, QString& error)
{
    if (from >= kFormat)
        return true;
    if (!db.transaction()) {
        error = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    bool made = true;
    // From format 2 this runs kSteps[2] and kSteps[3], which make formats 3 and 4; from 0 it runs
    // all four. The first step that fails ends the loop.
    for (int format = from; made && format < kFormat; ++format)
        made = kSteps[format](q);
    made = made && q.exec(QStringLiteral("PRAGMA user_version=%1").arg(kFormat));
    if (made && db.commit())
        return true;
    // A failed statement leaves its error in `q`. If the statements went well and the commit
    // failed, `q` has no error and the reason is in the database. It is read before the rollback,
    // which could replace it.
    error = q.lastError().isValid() ? q.lastError().text() : db.lastError().text();
    db.rollback();
    return false;
}

QString nameOf(RecordedEvent::Kind kind)
{
    return nameIn(kKinds, kind);
}

QString nameOf(RecordedGame::Ending ending)
{
    return nameIn(kEndings, ending);
}

std::optional<RecordedGame::Ending> endingNamed(const QString& name)
{
    return valueIn(kEndings, name);
}

// Gives nullopt for a word not in the table. readEvents then skips the row instead of failing, so
// one unknown event does not make the game unreadable.
std::optional<RecordedEvent::Kind> kindNamed(const QString& name)
{
    return valueIn(kKinds, name);
}

QString cannotWrite(const QString& reason)
{
    return QStringLiteral("no se puede escribir en el disco (%1)").arg(reason);
}

// The name has a fresh UUID because Qt replaces a connection when another is added under the same
// name; two Connections on one file must not disturb each other. The options are set before
// open(), since they have no effect on a connection already open. A failed open does not throw:
// callers ask ok().
Connection::Connection(const QString& file, Mode mode)
    : name_(QStringLiteral("bolicanto-record-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(file);
    if (mode == Mode::ReadOnly)
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    ok_ = db.open();
    if (!ok_)
        error_ = db.lastError().text();
}

Connection::~Connection()
{
    {
        // The inner scope ends this handle before removeDatabase, which needs no QSqlDatabase or
        // query on the connection to be left. For the same reason, callers must let go of what
        // they got from db() before the Connection dies. The `false` keeps database() from opening
        // a closed connection.
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

std::unique_ptr<Connection> openToWrite(const QString& file, QString& error)
{
    // Declared before `db` and `q` so that it is destroyed after them on the early returns, as the
    // destructor of Connection needs.
    auto connection = std::make_unique<Connection>(file, Connection::Mode::ReadWrite);
    if (!connection->ok()) {
        error = connection->error();
        return nullptr;
    }
    QSqlDatabase db = connection->db();
    QSqlQuery q(db);
    // Set first, so that inspect and the statements after it also wait, up to ten seconds, for a
    // lock held by another connection.
    q.exec(QStringLiteral("PRAGMA busy_timeout=10000"));
    // The file is judged before the journal mode is set, because WAL is written into the file
    // itself and a file that is refused must stay unchanged.
    const Found found = inspect(db);
    if (found.shape == Shape::Foreign) {
        error = QStringLiteral("no es un registro de Bolicanto, o está dañado");
        return nullptr;
    }
    if (found.shape == Shape::Newer) {
        error = QStringLiteral("es de una versión más nueva de Bolicanto (formato %1)").arg(found.format);
        return nullptr;
    }
    // These come before migrate because SQLite ignores a change of foreign_keys inside a
    // transaction and refuses one of journal_mode or synchronous there.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.exec(QStringLiteral("PRAGMA synchronous=FULL")) ||
        !q.exec(QStringLiteral("PRAGMA foreign_keys=ON"))) {
        error = q.lastError().text();
        return nullptr;
    }
    q.finish();
    if (!migrate(db, found.format, error))
        return nullptr;
    return connection;
}

// Adds to `games` without clearing it. An id that is not in the record gives true with nothing
// added, so the caller must look at the list to tell "no such game" from success.
bool readGames(const QSqlDatabase& db, std::optional<qint64> only, QList<RecordedGame>& games, QString& error)
{
    QSqlQuery q(db);
    // The values are bound by position, so the addBindValue calls below must follow the order of
    // the question marks: two for the counts, two for the last event, then the id if there is one.
    q.prepare(QStringLiteral(
                  "SELECT p.id, p.comienzo, p.fin, p.final, "
                  "(SELECT COUNT(*) FROM sucesos s WHERE s.partida = p.id AND s.suceso = ?) - "
                  "(SELECT COUNT(*) FROM sucesos s WHERE s.partida = p.id AND s.suceso = ?), "
                  "(SELECT s.hora FROM sucesos s WHERE s.partida = p.id AND s.suceso NOT IN (?, ?) ORDER BY s.id DESC "
                  "LIMIT 1) "
                  "FROM partidas p") +
              (only ? QStringLiteral(" WHERE p.id = ?") : QStringLiteral(" ORDER BY p.id")));
    // The numbers drawn: those entered, less those taken back.
    q.addBindValue(nameOf(RecordedEvent::Kind::Number));
    // With 12 numbers entered and 1 taken back, the column gives 11. The count comes from the rows
    // alone; readEvents builds `order` separately and does not change `numbers`.
    q.addBindValue(nameOf(RecordedEvent::Kind::TakenBack));
    // When it was last played: its last event as written, whatever the clock said (it may have
    // been put back meanwhile); an offer left unanswered, or the record's cut noted at a later
    // start, is not a moment of the game.
    q.addBindValue(nameOf(RecordedEvent::Kind::OfferUnanswered));
    q.addBindValue(nameOf(RecordedEvent::Kind::RecordCut));
    if (only)
        q.addBindValue(*only);
    if (!q.exec()) {
        error = q.lastError().text();
        return false;
    }
    while (q.next()) {
        RecordedGame g;
        g.id = q.value(0).toLongLong();
        g.started = fromMs(q.value(1));
        g.ended = fromMs(q.value(2));
        g.ending = endingNamed(q.value(3).toString()).value_or(RecordedGame::Ending::None);
        g.numbers = q.value(4).toInt();
        // A game with no events that count was last touched when it started.
        g.lastEvent = q.value(5).isNull() ? g.started : fromMs(q.value(5));
        games << g;
    }
    return true;
}

namespace {

// saleFrom, readSale, lastSale and writeSale share this order and depend on positions 0 to 15. A
// column added or moved here has to be followed in all four.
const char kSaleColumns[] = "serie, primero, ultimo, precio, porcentajes, parte_linea, parte_bingo, fijo_linea, "
                            "fijo_bingo, prima, prima_antes, prima_base, prima_bolas, prima_parte, prima_despues, "
                            "moneda";

// The query must already stand on a row whose first 16 columns are kSaleColumns. Position 14, the
// jackpot after the game, is passed over because Sale has no field for it; callers read it
// themselves.
Sale saleFrom(const QSqlQuery& q)
{
    Sale s;
    s.series = q.value(0).toString();
    s.first = q.value(1).toInt();
    s.last = q.value(2).toInt();
    s.price = q.value(3).toLongLong();
    s.shares = q.value(4).toBool();
    s.lineShare = q.value(5).toInt();
    s.bingoShare = q.value(6).toInt();
    s.lineFixed = q.value(7).toLongLong();
    s.bingoFixed = q.value(8).toLongLong();
    s.jackpot = q.value(9).toBool();
    s.jackpotNow = q.value(10).toLongLong();
    s.jackpotBase = q.value(11).toLongLong();
    s.jackpotBalls = q.value(12).toInt();
    s.jackpotShare = q.value(13).toInt();
    s.currency = q.value(15).toString();
    return s;
}

// The sale and the winners of `g`, where the record has them (format 4 on).
void readSale(const QSqlDatabase& db, RecordedGame& g)
{
    // Cleared first, so that every early return below leaves "no sale" and not what an earlier
    // reading put there. -1 stands for a jackpot not recorded, which keeps it apart from a real 0.
    g.sale.reset();
    g.jackpotAfter = -1;
    g.winners.clear();
    QSqlQuery q(db);
    // In a record older than format 4 that was opened without being migrated, the table does not
    // exist and prepare fails; the game is then left without a sale.
    if (!q.prepare(QStringLiteral("SELECT %1 FROM ventas WHERE partida = ?").arg(QLatin1String(kSaleColumns))))
        return;
    q.addBindValue(g.id);
    if (q.exec() && q.next()) {
        g.sale = saleFrom(q);
        g.jackpotAfter = q.value(14).isNull() ? -1 : q.value(14).toLongLong();
    }
    QSqlQuery w(db);
    if (!w.prepare(
            QStringLiteral("SELECT premio, carton, importe, cantados FROM ganadores WHERE partida = ? ORDER BY id")))
        return;
    w.addBindValue(g.id);
    if (w.exec())
        while (w.next())
            g.winners << RecordedGame::Winner{w.value(0).toString(), w.value(1).toInt(), w.value(2).toLongLong(),
                                              w.value(3).toInt()};
}

} // namespace

// False if the game already has a sale or, with foreign keys on as openToWrite sets them, if the
// game's own row has not been written yet.
bool writeSale(QSqlDatabase& db, qint64 game, const Sale& sale)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO ventas (partida, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                             "NULL, ?)")
                  .arg(QLatin1String(kSaleColumns)));
    // Sixteen values for seventeen columns: the literal NULL in the statement takes the place of
    // `prima_despues`, between jackpotShare and currency. The order must match kSaleColumns, with
    // the game first.
    for (const QVariant& v :
         QVariantList{game, sale.series, sale.first, sale.last, sale.price, sale.shares, sale.lineShare,
                      sale.bingoShare, sale.lineFixed, sale.bingoFixed, sale.jackpot, sale.jackpotNow, sale.jackpotBase,
                      sale.jackpotBalls, sale.jackpotShare, sale.currency})
        q.addBindValue(v);
    return q.exec();
}

// "Last" means the highest game id, not the latest time. Gives nullopt both when there is no sale
// and when the table cannot be read.
std::optional<Sale> lastSale(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.prepare(
            QStringLiteral("SELECT %1 FROM ventas ORDER BY partida DESC LIMIT 1").arg(QLatin1String(kSaleColumns))) ||
        !q.exec() || !q.next())
        return std::nullopt;
    // If the sale began with a jackpot of 5000 and the game left 6200, jackpotNow comes back as
    // 6200; while the later amount is NULL it stays 5000.
    Sale s = saleFrom(q);
    // The jackpot as the last game left it.
    if (!q.value(14).isNull())
        s.jackpotNow = q.value(14).toLongLong();
    return s;
}

// The prize stored is the argument `prize`; the `prize` field of each winner is not looked at.
// Stops at the first row that fails, and the rows before it stay unless the caller has a
// transaction to roll back. An empty list is a success.
bool writeWinners(QSqlDatabase& db, qint64 game, const QString& prize, const QList<RecordedGame::Winner>& winners)
{
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("INSERT INTO ganadores (partida, premio, carton, importe, cantados) VALUES (?, ?, ?, ?, ?)"));
    // The statement is prepared once; binding by index replaces the values of the previous winner
    // on each round.
    for (const RecordedGame::Winner& w : winners) {
        q.bindValue(0, game);
        q.bindValue(1, prize);
        q.bindValue(2, w.card);
        q.bindValue(3, w.amount);
        q.bindValue(4, w.balls);
        if (!q.exec())
            return false;
    }
    return true;
}

// True says that the statement ran, not that a row changed: for a game without a sale it updates
// nothing and still succeeds.
bool writeJackpotAfter(QSqlDatabase& db, qint64 game, qint64 amount)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE ventas SET prima_despues = ? WHERE partida = ?"));
    q.addBindValue(amount);
    q.addBindValue(game);
    return q.exec();
}

// `g` needs its id set, as readGames leaves it. If the events cannot be queried, false is returned
// and `g` is untouched; a sale that cannot be read does not make the result false.
bool readEvents(const QSqlDatabase& db, RecordedGame& g)
{
    QSqlQuery q(db);
    // The events' words from format 3 on; a record of an earlier format read as it is has
    // none.
    if (!q.prepare(
            QStringLiteral("SELECT hora, suceso, valor, cantados, texto FROM sucesos WHERE partida = ? ORDER BY id")) &&
        !q.prepare(
            QStringLiteral("SELECT hora, suceso, valor, cantados, NULL FROM sucesos WHERE partida = ? ORDER BY id")))
        return false;
    q.addBindValue(g.id);
    if (!q.exec())
        return false;
    // What the events determine is put back to its starting value before the replay, so reading
    // the same game twice does not double its events or numbers.
    g.events.clear();
    g.order.clear();
    g.lineAccepted = false;
    g.recordCut = false;
    g.drum = false;
    g.pace = Game::kNormalPace;
    // Replays the rows in the order written. Numbers 7 and 42 followed by a taken-back 42 leave
    // `order` as 7 alone, while `events` keeps all three. A ball is removed only if it is the last
    // in `order`. The last pace recorded is the one that stays.
    while (q.next()) {
        const std::optional<RecordedEvent::Kind> kind = kindNamed(q.value(1).toString());
        if (!kind)
            continue;
        RecordedEvent e{fromMs(q.value(0)), *kind, q.value(2).toInt(), q.value(3).toInt(), q.value(4).toString()};
        if (e.kind == RecordedEvent::Kind::Number)
            g.order << e.value;
        else if (e.kind == RecordedEvent::Kind::LineAccepted)
            g.lineAccepted = true;
        else if (e.kind == RecordedEvent::Kind::Pace)
            g.pace = e.value;
        else if (e.kind == RecordedEvent::Kind::RecordCut)
            g.recordCut = true;
        else if (e.kind == RecordedEvent::Kind::DrumGame)
            g.drum = true;
        else if (e.kind == RecordedEvent::Kind::TakenBack && !g.order.isEmpty() && g.order.last() == e.value)
            g.order.removeLast();
        g.events << e;
    }
    readSale(db, g);
    return true;
}

} // namespace recordfile
