#include "game/record.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStorageInfo>

namespace {

using recordfile::cannotWrite;
using recordfile::nameOf;

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QString cannotWriteIn(const QString& file)
{
    return QStringLiteral("no se puede escribir en %1").arg(QDir::toNativeSeparators(file));
}

} // namespace

QString GameRecord::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/partidas.db");
}

GameRecord::GameRecord(Game& game, const QString& file) : game_(game), file_(file), journal_(file)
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
    else if (!db_)
        noteEnding(RecordedGame::Ending::Left);
}

void GameRecord::open(const QString& file)
{
    const QFileInfo where(file);
    if (!QDir().mkpath(where.absolutePath())) {
        fail(QStringLiteral("no se puede crear la carpeta %1").arg(QDir::toNativeSeparators(where.absolutePath())));
        return;
    }
    // One running Bolicanto keeps the record; another one started meanwhile goes without.
    lock_ = std::make_unique<RecordLock>(file);
    const RecordLock::Outcome locked = lock_->take();
    if (locked != RecordLock::Outcome::Kept) {
        const QString lockFile = QDir::toNativeSeparators(lock_->lockFile());
        lock_.reset();
        fail(locked == RecordLock::Outcome::HeldByOther
                 ? QStringLiteral("otro Bolicanto en marcha lo está llevando (%1)").arg(QDir::toNativeSeparators(file))
                 : QStringLiteral("no se puede escribir en la carpeta %1 (%2)")
                       .arg(QDir::toNativeSeparators(where.absolutePath()), lockFile));
        return;
    }
    QString why;
    if (prepare(file, why))
        return;
    // A file that is not a record of ours is kept aside, whole, and a new one begun.
    db_.reset();
    if (QFileInfo::exists(file) && why.isEmpty()) {
        moveAside(file);
        if (prepare(file, why))
            return;
    }
    db_.reset();
    fail(why.isEmpty() ? QStringLiteral("no se puede abrir %1").arg(QDir::toNativeSeparators(file)) : why);
}

// Opens the file and makes sure it is a record of ours, bringing it to this program's format
// (the tables of a new one made). False with `why` empty when the file is damaged or
// foreign; with a reason otherwise.
bool GameRecord::prepare(const QString& file, QString& why)
{
    db_ = std::make_unique<recordfile::Connection>(file, recordfile::Connection::Mode::ReadWrite);
    if (!db_->ok()) {
        why = db_->error();
        return false;
    }
    QSqlDatabase db = db_->db();
    const recordfile::Found found = recordfile::inspect(db);
    if (found.shape == recordfile::Shape::Foreign)
        return false;
    if (found.shape == recordfile::Shape::Newer) {
        why = QStringLiteral("%1 es de una versión más nueva de Bolicanto (formato %2) y se deja como está")
                  .arg(QDir::toNativeSeparators(file))
                  .arg(found.format);
        return false;
    }
    // Each commit on disk before the call returns, even across a power cut.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.next() ||
        q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        why = cannotWriteIn(file);
        return false;
    }
    q.finish();
    if (!run(QStringLiteral("PRAGMA synchronous=FULL")) || !run(QStringLiteral("PRAGMA foreign_keys=ON"))) {
        why = cannotWriteIn(file);
        return false;
    }
    QString error;
    if (!recordfile::migrate(db, found.format, error)) {
        why = QStringLiteral("%1: %2").arg(cannotWriteIn(file), error);
        return false;
    }
    // What could not be written last time, and the room to note it should it happen again.
    notes_ = std::make_unique<RecordNotes>(file);
    takeInNotes();
    notes_->reserve();
    // The last game, if the program ended without ending it; or else the latest one left on
    // offer by a question nobody answered.
    q.prepare(QStringLiteral("SELECT MAX(id) FROM partidas WHERE final IS NULL AND (id = (SELECT MAX(id) FROM "
                             "partidas) OR id IN (SELECT partida FROM sucesos WHERE suceso = ?))"));
    q.addBindValue(nameOf(RecordedEvent::Kind::OfferUnanswered));
    if (q.exec() && q.next() && !q.value(0).isNull())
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
    for (const QString& part : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-notas")})
        if (QFileInfo::exists(file + part))
            QFile::rename(file + part, aside + part);
    problem_ = QStringLiteral("el registro de partidas estaba dañado: se ha guardado aparte como %1 y se ha empezado "
                              "uno nuevo")
                   .arg(QDir::toNativeSeparators(aside));
    emit trouble(problem_);
}

bool GameRecord::run(const QString& statement, const QVariantList& values)
{
    QSqlQuery q(db_->db());
    if (!q.prepare(statement))
        return false;
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec();
}

void GameRecord::fail(const QString& why, std::optional<RecordedGame::Ending> ending)
{
    problem_ = QStringLiteral("No se está guardando el registro de partidas: %1.").arg(why);
    if (db_ && current_ != 0) {
        // The record of the game in play stops here: said in it if it can still be, and
        // beside it in the room kept for that.
        run(QStringLiteral("INSERT INTO sucesos (partida, hora, suceso, valor, cantados) VALUES (?, ?, ?, 0, ?)"),
            {current_, nowMs(), nameOf(RecordedEvent::Kind::RecordCut), game_.cantados()});
        cut_ = current_;
        cutEnding_ = ending;
        writeNote();
    }
    db_.reset();
    current_ = 0;
    interrupted_ = 0;
    if (told_)
        return;
    told_ = true;
    emit trouble(problem_);
}

QString GameRecord::lastError() const
{
    // Read through a copy of the connection that is gone again before anything can close it.
    return db_ ? db_->db().lastError().text() : QString();
}

void GameRecord::noteEnding(RecordedGame::Ending ending)
{
    // As on record: a bingo says more than all the numbers out; any other end only of a game
    // not ended yet.
    if (cut_ == 0 || (cutEnding_ && ending != RecordedGame::Ending::Bingo))
        return;
    cutEnding_ = ending;
    writeNote();
}

void GameRecord::writeNote()
{
    if (notes_)
        notes_->note({cut_, cutEnding_, nowMs()});
}

QString GameRecord::whyNotWritten(const QString& error) const
{
    const QFileInfo info(file_);
    const QStorageInfo disk(info.absolutePath());
    if (disk.isValid() && disk.bytesAvailable() < 64 * 1024)
        return QStringLiteral("no se puede escribir en el disco, que está lleno (%1)")
            .arg(QDir::toNativeSeparators(disk.rootPath()));
    if ((disk.isValid() && disk.isReadOnly()) || (info.exists() && !info.isWritable()))
        return QStringLiteral("no se puede escribir en %1, que solo se puede leer")
            .arg(QDir::toNativeSeparators(file_));
    return cannotWrite(error.trimmed().isEmpty() ? QStringLiteral("sin más explicación") : error);
}

void GameRecord::takeInNotes()
{
    const std::optional<RecordNotes::Note> noted = notes_->read();
    if (!noted)
        return;
    QSqlDatabase db = db_->db();
    const bool taken =
        db.transaction() &&
        run(QStringLiteral("INSERT INTO sucesos (partida, hora, suceso, valor, cantados) SELECT id, ?, ?, 0, 0 FROM "
                           "partidas WHERE id = ? AND NOT EXISTS (SELECT 1 FROM sucesos WHERE partida = ? AND "
                           "suceso = ?)"),
            {noted->atMs, nameOf(RecordedEvent::Kind::RecordCut), noted->game, noted->game,
             nameOf(RecordedEvent::Kind::RecordCut)}) &&
        (!noted->ending || run(QStringLiteral("UPDATE partidas SET fin = ?, final = ? WHERE id = ? AND final IS NULL"),
                               {noted->atMs, nameOf(*noted->ending), noted->game})) &&
        db.commit();
    if (taken)
        notes_->clear();
    else
        db.rollback();
}

bool GameRecord::addEvent(RecordedEvent::Kind kind, int value, int count, const QString& words)
{
    if (!db_ || current_ == 0)
        return false;
    if (run(QStringLiteral(
                "INSERT INTO sucesos (partida, hora, suceso, valor, cantados, texto) VALUES (?, ?, ?, ?, ?, ?)"),
            {current_, nowMs(), nameOf(kind), value, count, words.isEmpty() ? QVariant() : QVariant(words)}))
        return true;
    fail(whyNotWritten(lastError()));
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
    if (id == current_)
        fail(whyNotWritten(lastError()), ending);
    else
        fail(whyNotWritten(lastError()));
    return false;
}

void GameRecord::onMoment(Game::Moment moment)
{
    if (!db_) {
        // A game whose record was cut short: how it ends is still noted.
        if (moment == Game::Moment::Started) {
            noteEnding(RecordedGame::Ending::NewGame);
            cut_ = 0;
            cutEnding_.reset();
        } else if (moment == Game::Moment::BingoAccepted) {
            noteEnding(RecordedGame::Ending::Bingo);
        } else if (moment == Game::Moment::Drawn && game_.cantados() == Game::kNumbers) {
            noteEnding(RecordedGame::Ending::AllDrawn);
        }
        return;
    }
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
        QString error;
        {
            QSqlQuery q(db_->db());
            q.prepare(QStringLiteral("INSERT INTO partidas (comienzo) VALUES (?)"));
            q.addBindValue(nowMs());
            if (q.exec())
                current_ = lastGame_ = q.lastInsertId().toLongLong();
            else
                error = q.lastError().text();
        }
        if (current_ == 0)
            fail(whyNotWritten(error));
        else if (game_.drum())
            addEvent(RecordedEvent::Kind::DrumGame);
        break;
    }
    case Game::Moment::Drawn:
        if (game_.cantados() == Game::kNumbers) {
            // The number and the end of the draw in one commit. The game stays on record:
            // a claim on the last numbers may still come.
            if (!db_->db().transaction()) {
                fail(whyNotWritten(lastError()));
                return;
            }
            if (addEvent(RecordedEvent::Kind::Number, game_.actual(), game_.cantados()) &&
                run(QStringLiteral("UPDATE partidas SET fin = ?, final = ? WHERE id = ?"),
                    {nowMs(), nameOf(RecordedGame::Ending::AllDrawn), current_}) &&
                db_->db().commit())
                return;
            if (!db_)
                return; // the event's write failed, and said why
            const QString error = lastError();
            db_->db().rollback();
            fail(whyNotWritten(error));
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
    case Game::Moment::TakenBack:
        addEvent(RecordedEvent::Kind::TakenBack, game_.takenBack(), game_.cantados());
        break;
    }
    if (db_)
        watchJournal();
}

void GameRecord::watchJournal()
{
    const QString journal = QDir::toNativeSeparators(journal_.file());
    switch (journal_.look()) {
    case RecordJournal::State::Sound:
        return;
    case RecordJournal::State::Removed:
        if (RecordJournal::remake(db_->db())) {
            if (!journalTold_) {
                journalTold_ = true;
                emit trouble(QStringLiteral("el diario del registro de partidas (%1) se ha borrado desde fuera del "
                                            "programa: se ha hecho de nuevo sin perder nada")
                                 .arg(journal));
            }
            return;
        }
        fail(QStringLiteral("su diario (%1) se ha borrado desde fuera del programa y no se puede hacer de nuevo")
                 .arg(journal));
        return;
    case RecordJournal::State::Emptied:
        RecordJournal::leaveUnread(db_->db());
        fail(QStringLiteral("su diario (%1) se ha vaciado desde fuera del programa: falta lo anotado en él, y el "
                            "registro se deja como estaba antes para no dañarlo")
                 .arg(journal));
        return;
    }
}

std::optional<seriesbook::Series> GameRecord::seriesInPlay() const
{
    return db_ ? seriesbook::newestSeries(db_->db()) : std::nullopt;
}

std::optional<ClaimCheck::Found> GameRecord::seriesCard(int number, const QString& name) const
{
    const std::optional<seriesbook::Series> series = name.isEmpty() ? seriesInPlay() : seriesNamed(name);
    if (!series)
        return std::nullopt;
    const std::optional<seriesbook::NumberedCard> card = seriesbook::cardOf(db_->db(), *series, number);
    if (!card)
        return std::nullopt;
    return ClaimCheck::Found{series->name, *card};
}

seriesbook::Made GameRecord::makeSeries(const QString& name, int strips, seriesbook::Series& made, QString& error)
{
    if (!db_) {
        error = problem_.isEmpty() ? QStringLiteral("no se está guardando") : problem_;
        return seriesbook::Made::Failed;
    }
    QSqlDatabase db = db_->db();
    return seriesbook::makeSeries(db, name, strips, made, error);
}

std::optional<seriesbook::Series> GameRecord::seriesNamed(const QString& name) const
{
    return db_ ? seriesbook::seriesNamed(db_->db(), name) : std::nullopt;
}

std::optional<seriesbook::NumberedCard> GameRecord::cardOf(const seriesbook::Series& series, int number) const
{
    return db_ ? seriesbook::cardOf(db_->db(), series, number) : std::nullopt;
}

bool GameRecord::recordSale(const Sale& sale)
{
    if (!db_ || current_ == 0)
        return false;
    QSqlDatabase db = db_->db();
    if (recordfile::writeSale(db, current_, sale))
        return true;
    fail(whyNotWritten(lastError()));
    return false;
}

std::optional<RecordedGame> GameRecord::readWhole(qint64 id) const
{
    if (!db_ || id == 0)
        return std::nullopt;
    QList<RecordedGame> games;
    QString error;
    if (!recordfile::readGames(db_->db(), id, games, error) || games.isEmpty())
        return std::nullopt;
    RecordedGame g = games.first();
    if (!recordfile::readEvents(db_->db(), g))
        return std::nullopt;
    return g;
}

std::optional<RecordedGame> GameRecord::gameInPlay() const
{
    return readWhole(lastGame_);
}

std::optional<Sale> GameRecord::lastSale() const
{
    return db_ ? recordfile::lastSale(db_->db()) : std::nullopt;
}

void GameRecord::recordWinners(const QString& prize, const QList<RecordedGame::Winner>& winners)
{
    if (!db_ || lastGame_ == 0)
        return;
    QSqlDatabase db = db_->db();
    if (!recordfile::writeWinners(db, lastGame_, prize, winners))
        fail(whyNotWritten(lastError()));
}

void GameRecord::recordJackpotAfter(qint64 amount)
{
    if (!db_ || lastGame_ == 0)
        return;
    QSqlDatabase db = db_->db();
    if (!recordfile::writeJackpotAfter(db, lastGame_, amount))
        fail(whyNotWritten(lastError()));
}

void GameRecord::noteCardChecked(int number, const QString& words)
{
    addEvent(RecordedEvent::Kind::CardChecked, number, game_.cantados(), words);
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
    std::optional<RecordedGame> g = readWhole(interrupted_);
    if (!g || g->numbers == 0)
        return std::nullopt;
    return g;
}

bool GameRecord::resume(const RecordedGame& saved)
{
    if (!db_ || saved.id != interrupted_)
        return false;
    // On record again from here: its return is the first thing written.
    current_ = lastGame_ = saved.id;
    interrupted_ = 0;
    pace_ = saved.pace;
    if (game_.restore(saved.order, saved.lineAccepted, saved.pace, saved.drum))
        return true;
    current_ = 0;
    interrupted_ = saved.id;
    closeInterrupted();
    return false;
}

void GameRecord::leaveOnOffer()
{
    if (db_ && interrupted_ != 0 &&
        !run(QStringLiteral("INSERT INTO sucesos (partida, hora, suceso, valor, cantados) VALUES (?, ?, ?, 0, 0)"),
             {interrupted_, nowMs(), nameOf(RecordedEvent::Kind::OfferUnanswered)}))
        fail(whyNotWritten(lastError()));
    // Not closed when a new game starts, nor offered again in this run.
    interrupted_ = 0;
}

void GameRecord::closeInterrupted()
{
    if (db_ && interrupted_ != 0)
        endGame(interrupted_, RecordedGame::Ending::Interrupted, Over::IfOpen);
    interrupted_ = 0;
}
