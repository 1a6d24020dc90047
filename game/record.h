#pragma once

#include "game/game.h"

#include <QDateTime>
#include <QList>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QSqlDatabase;

// What the record holds of one game, as it is read back.
struct RecordedEvent {
    enum class Kind {
        Number, // value: the number; count: its place in the order
        Paused,
        Resumed,
        Pace,         // value: the new pace (0 to 800)
        LineClaimed,  // count: numbers out when it was claimed
        BingoClaimed, // likewise
        LineAccepted,
        LineRejected,
        BingoAccepted,
        BingoRejected,
        Restored, // the game brought back after an interruption
    };
    QDateTime at;
    Kind kind = Kind::Number;
    int value = 0;
    int count = 0;
};

struct RecordedGame {
    enum class Ending {
        None,        // no end on record: still in play, or interrupted by a crash
        Bingo,       // a bingo accepted
        AllDrawn,    // all 90 numbers out
        NewGame,     // another game started over it
        Left,        // the program left with the game in play
        Interrupted, // the program ended without leaving it, and it was not continued
        Incomplete,  // the record could not be written to the end
    };
    qint64 id = 0;
    QDateTime started;
    QDateTime ended;
    Ending ending = Ending::None;
    int numbers = 0;              // numbers drawn
    QDateTime lastEvent;          // the last thing recorded of it
    QList<int> order;             // filled by readGame only
    bool lineAccepted = false;    // likewise
    int pace = Game::kNormalPace; // likewise
    QList<RecordedEvent> events;  // likewise
};

// The record of every game, in an SQLite file of the user's data folder: each thing that
// happens in a game is committed to disk (write-ahead log, synchronous) when the game tells
// it, before the windows show it or the sound calls it (the record listens to the game
// first). A game that has no end on record was cut short by a crash, a kill or a power cut,
// and can be brought back.
//
// The record never stops the game: a folder that cannot be written, a full disk, a damaged
// file (moved aside under a dated name, a new one started) or a record held by another
// running Bolicanto are told once through `trouble`, and the game goes on without it.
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

    // The last game, if the program ended without ending it (and it had drawn a number).
    std::optional<RecordedGame> interrupted() const;
    // Brings that game back into `game`, paused, and goes on recording it. False if its
    // record does not make a game (then it is closed as interrupted).
    bool resume(const RecordedGame& saved);
    // Closes that game as interrupted: it is never offered again.
    void closeInterrupted();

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
    bool addEvent(RecordedEvent::Kind kind, int value = 0, int count = 0);
    enum class Over { Always, IfOpen };
    bool endGame(qint64 id, RecordedGame::Ending ending, Over over);
    bool run(const QString& statement, const QVariantList& values = {});
    void fail(const QString& why);
    void closeDb();

    Game& game_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QSqlDatabase> db_;
    QString connection_;
    QString problem_;
    qint64 current_ = 0;     // the game in play on record, 0 when none
    qint64 interrupted_ = 0; // a game found without an end at the start, until settled
    int pace_ = Game::kNormalPace;
    bool told_ = false;
};

// Reading a record for the command line (never writes, never waits for the program that
// keeps it).
namespace recordbook {

enum class Found { Yes, NoRecord, NoSuchGame, Unreadable };

// Every game in the record, oldest first.
Found listGames(const QString& file, QList<RecordedGame>& games, QString& error);
// One game whole.
Found readGame(const QString& file, qint64 id, RecordedGame& game, QString& error);

// The text a person reads: the list of games, one game, and what a game's ending is called.
QString listText(const QList<RecordedGame>& games);
QString gameText(const RecordedGame& game);
QString endingWords(RecordedGame::Ending ending);

} // namespace recordbook
