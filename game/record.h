#pragma once

#include "game/cardcheck.h"
#include "game/game.h"
#include "game/recordfile.h"
#include "game/recordjournal.h"
#include "game/recordlock.h"
#include "game/recordnotes.h"
#include "game/seriesbook.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// The record of every game, in an SQLite file of the user's data folder: each thing that
// happens in a game is committed to disk (write-ahead log, synchronous) when the game tells
// it, before the windows show it or the sound calls it (the record listens to the game
// first). A game that has no end on record was cut short by a crash, a kill or a power cut,
// and can be brought back.
//
// The record never stops the game: a folder that cannot be written, a full disk, a damaged
// file (moved aside under a dated name, a new one started), a record held by another
// running Bolicanto or one made by a newer Bolicanto (left as it is) are told once through
// `trouble`, and the game goes on without it. A record of an earlier format is brought up to
// this program's as it is opened.
class GameRecord : public QObject
{
    Q_OBJECT
  public:
    // The record's file in the user's data folder.
    static QString defaultFile();

    // Opens (or makes) the record in `file` and listens to `game`, which must have been
    // made just before: the record hears of each moment before anyone else.
    GameRecord(Game& game, const QString& file);
    // A game still in play is closed as left: the program only ends on purpose this way.
    ~GameRecord() override;

    // Whether the record is being kept.
    bool keeping() const { return db_ != nullptr; }
    // What the operator should be told of the record so far (why it is not kept, or that a
    // damaged one was put aside); empty when all is well. Later trouble comes as `trouble`.
    QString problem() const { return problem_; }
    // The number on record of the game in play, or of the one that ended last in this run; 0
    // before any, or while the record is not kept.
    qint64 gameNumber() const { return db_ ? lastGame_ : 0; }
    // The series of numbered cards in play (the newest), and one of its cards by number.
    std::optional<seriesbook::Series> seriesInPlay() const;
    // The series named (the newest when no name is given).
    std::optional<ClaimCheck::Found> seriesCard(int number, const QString& series = QString()) const;
    // A new series of numbered cards, made in the record; and a series or a card read back.
    seriesbook::Made makeSeries(const QString& name, int strips, seriesbook::Series& made, QString& error);
    std::optional<seriesbook::Series> seriesNamed(const QString& name) const;
    std::optional<seriesbook::NumberedCard> cardOf(const seriesbook::Series& series, int number) const;
    // The sale of the game in play, written with it; read back for the game in play (one
    // brought back after a crash) and for the newest game that had one. Its winners, and
    // the jackpot as it left it: kept against the game in play or the last one ended.
    bool recordSale(const Sale& sale);
    std::optional<RecordedGame> gameInPlay() const;
    std::optional<Sale> lastSale() const;
    void recordWinners(const QString& prize, const QList<RecordedGame::Winner>& winners);
    void recordJackpotAfter(qint64 amount);
    // A claimed card checked, with what was found: kept with the game, before its verdict.
  private:
    // Game `id` as the record holds it, events, sale and winners included.
    std::optional<RecordedGame> readWhole(qint64 id) const;

  public:
    void noteCardChecked(int number, const QString& words);

    // The last game, if the program ended without ending it (and it had drawn a number).
    std::optional<RecordedGame> interrupted() const;
    // Brings that game back into `game`, paused, and goes on recording it. False if its
    // record does not make a game (then it is closed as interrupted).
    bool resume(const RecordedGame& saved);
    // Closes that game as interrupted: it is never offered again.
    void closeInterrupted();
    // Leaves that game on offer for the next start, whatever is played meanwhile: the
    // question was closed without an answer.
    void leaveOnOffer();

  signals:
    // Once, the first time the record cannot be kept: why, in a sentence for the operator.
    // (Trouble found while the record is being opened is in `problem` instead.)
    void trouble(const QString& why);

  private:
    void open(const QString& file);
    bool prepare(const QString& file, QString& why);
    void moveAside(const QString& file);
    void onMoment(Game::Moment moment);
    void onPace();
    bool addEvent(RecordedEvent::Kind kind, int value = 0, int count = 0, const QString& words = QString());
    enum class Over { Always, IfOpen };
    bool endGame(qint64 id, RecordedGame::Ending ending, Over over);
    bool run(const QString& statement, const QVariantList& values = {});
    // The record is not kept from here on, for `why`; the game in play, if any, is noted as
    // cut short (and as ended so, if `ending` is given).
    void fail(const QString& why, std::optional<RecordedGame::Ending> ending = std::nullopt);
    // Why the disk refused a write, in the operator's words, from what can be seen of it.
    QString whyNotWritten(const QString& error) const;
    // The database's word on the last thing that failed.
    QString lastError() const;
    // How the game whose record was cut short ended, noted beside the record.
    void noteEnding(RecordedGame::Ending ending);
    // What is known of the game cut short, noted beside the record.
    void writeNote();
    // At the start: what was noted beside the record put into it.
    void takeInNotes();
    // After a write: the journal as it should be, or mended, or the record closed before it
    // is damaged.
    void watchJournal();

    Game& game_;
    std::unique_ptr<RecordLock> lock_;
    std::unique_ptr<recordfile::Connection> db_;
    QString problem_;
    qint64 current_ = 0;                            // the game in play on record, 0 when none
    qint64 lastGame_ = 0;                           // the game in play, or the last one to end
    qint64 interrupted_ = 0;                        // a game found without an end at the start, until settled
    qint64 cut_ = 0;                                // the game whose record was cut short in this run
    std::optional<RecordedGame::Ending> cutEnding_; // and how it ended, once it has
    QString file_;
    std::unique_ptr<RecordNotes> notes_;
    RecordJournal journal_;
    int pace_ = Game::kNormalPace;
    bool told_ = false;
    bool journalTold_ = false;
};
