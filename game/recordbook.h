#pragma once

#include "game/recordfile.h"

#include <QDate>
#include <QList>
#include <QString>

// Reading a record for the command line (never waits for the program that keeps it, and
// writes only to put back a write a cut left halfway), and the text a person reads of it.
namespace recordbook {

enum class Found { Yes, NoRecord, NoSuchGame, Unreadable };

// Every game in the record, oldest first.
Found listGames(const QString& file, QList<RecordedGame>& games, QString& error);
// One game whole.
Found readGame(const QString& file, qint64 id, RecordedGame& game, QString& error);

// The text a person reads: the list of games, one game, and what a game's ending is called.
QString listText(const QList<RecordedGame>& games);
QString gameText(const RecordedGame& game);
// A game's sale, prizes and winners; empty for a game with no sale.
QString saleText(const RecordedGame& game);
// The day's games (read whole) with their takings, prizes paid and jackpot, and the totals;
// or as CSV with a header row, one row a game.
QString dayText(const QDate& day, const QList<RecordedGame>& games, bool csv);
// Every game begun on `day` (local time), read whole.
Found dayGames(const QString& file, const QDate& day, QList<RecordedGame>& games, QString& error);
QString endingWords(RecordedGame::Ending ending);

} // namespace recordbook
