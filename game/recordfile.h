#pragma once

#include "game/game.h"
#include "game/sale.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>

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
        Restored,        // the game brought back after an interruption
        OfferUnanswered, // the question that offered it back was closed without an answer
        RecordCut,       // the record of it was cut short there (a full disk, say)
        CardChecked,     // value: the card's number; words: its series and what was found
        DrumGame,        // the game is played with the hall's own drum
        TakenBack,       // value: the ball entered by mistake and taken back
    };
    QDateTime at;
    Kind kind = Kind::Number;
    int value = 0;
    int count = 0;
    QString words;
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
    QList<int> order;             // filled by readEvents only
    bool lineAccepted = false;    // likewise
    bool recordCut = false;       // likewise: its record stops short of what was played
    bool drum = false;            // likewise: played with the hall's drum
    int pace = Game::kNormalPace; // likewise
    QList<RecordedEvent> events;  // likewise
    // Its sale, if it had one, with the jackpot after it (0 until the game ended), and the
    // prizes paid: likewise.
    std::optional<Sale> sale;
    qint64 jackpotAfter = -1;
    struct Winner {
        QString prize; // "linea", "bingo" or "prima"
        int card = 0;
        qint64 amount = 0;
        int balls = 0;
    };
    QList<Winner> winners;
};

// The record's file as both its writer (GameRecord) and its reader (recordbook) see it: the
// format and its steps, the names things are kept by, one kind of connection, and the rows
// read back as games.
namespace recordfile {

// The format this program writes. Each format is reached from the one before by a step of
// its own (see migrate), so a record of any earlier format is brought up to this one.
constexpr int kFormat = 4;
// Set in every record from format 2 on (SQLite's application id, "Boli"): a file that says
// so is ours, whatever its format; format 1 is known by its number and its two tables.
constexpr int kApplicationId = 0x426f6c69;

// What a file opened as a record turns out to be.
enum class Shape {
    Empty,   // a new file: every step to be taken
    Ours,    // a record of this format or an earlier one
    Newer,   // a record of a later format, by a newer program: left as it is
    Foreign, // someone else's database, or one too damaged to read
};
struct Found {
    Shape shape = Shape::Foreign;
    int format = 0; // the record's format, for Ours and Newer
};
Found inspect(const QSqlDatabase& db);
// Brings a record of format `from` (0 for an empty file) to kFormat, all steps in one
// transaction. False, with the database's reason, if it could not.
bool migrate(QSqlDatabase& db, int from, QString& error);

// The names the record keeps things by, written and read through the same tables.
QString nameOf(RecordedEvent::Kind kind);
QString nameOf(RecordedGame::Ending ending);
std::optional<RecordedGame::Ending> endingNamed(const QString& name);
std::optional<RecordedEvent::Kind> kindNamed(const QString& name);

// The sentence the operator is told when the disk refuses a write, with the reason given.
QString cannotWrite(const QString& reason);

// An open database connection that goes with this object (Qt keeps connections by name).
class Connection
{
  public:
    enum class Mode { ReadWrite, ReadOnly };
    Connection(const QString& file, Mode mode);
    ~Connection();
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

// A record opened to be written by the command line, brought to this program's format; null,
// with the reason, for a file that is not a record of ours or is a newer program's (left as
// it is) or cannot be opened. Waits a while for a running program's write to end.
std::unique_ptr<Connection> openToWrite(const QString& file, QString& error);

// A game's sale written with it, and the sale of the newest game that had one (for the next
// sale's first card); the winners of a prize, and the jackpot as the game left it.
bool writeSale(QSqlDatabase& db, qint64 game, const Sale& sale);
std::optional<Sale> lastSale(const QSqlDatabase& db);
bool writeWinners(QSqlDatabase& db, qint64 game, const QString& prize, const QList<RecordedGame::Winner>& winners);
bool writeJackpotAfter(QSqlDatabase& db, qint64 game, qint64 amount);

// The summaries of every game, oldest first, or of game `only`: when each started and ended,
// its ending, how many numbers it drew and when it was last written to.
bool readGames(const QSqlDatabase& db, std::optional<qint64> only, QList<RecordedGame>& games, QString& error);
// Fills in the events of `game` and what follows from them.
bool readEvents(const QSqlDatabase& db, RecordedGame& game);

} // namespace recordfile
