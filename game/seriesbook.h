#pragma once

#include "game/cardseries.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

// The series of numbered cards kept in the record of games: made once, with their secret,
// and read back card by card, so that the program can always say which numbers a card has.
namespace seriesbook {

// Strips a series may have.
constexpr int kMostStrips = 5000;

struct Series {
    qint64 id = 0;
    QString name;
    int strips = 0;
    QDateTime made;
    int cards() const { return strips * cardseries::kPerStrip; }
};

struct NumberedCard {
    int number = 0; // 1, 2, 3 ... through its series
    QString code;   // its security code
    cardseries::Card card;
};

// Whether `name` may name a series: a letter or a short word (one to twelve letters and
// digits, the first a letter).
bool validName(const QString& name);

enum class Made { Yes, BadName, BadCount, NameTaken, Failed };
// Makes series `name` of `strips` strips in the record, all of it in one transaction.
Made makeSeries(QSqlDatabase& db, const QString& name, int strips, Series& made, QString& error);

std::optional<Series> seriesNamed(const QSqlDatabase& db, const QString& name);
// The newest series: the one in play when no sale names another.
std::optional<Series> newestSeries(const QSqlDatabase& db);
std::optional<NumberedCard> cardOf(const QSqlDatabase& db, const Series& series, int number);
// Each card of the series in its order, handed on one at a time (false from `each` stops);
// false if they could not be read.
bool eachCard(const QSqlDatabase& db, const Series& series, const std::function<bool(const NumberedCard&)>& each);

// One line of a series' verification table: the card's number, its code, then its numbers
// row by row, the rows apart by " / " ("17 K7QF 3 21 45 60 82 / 8 14 36 52 88 / ...").
QString verificationLine(const NumberedCard& card);

} // namespace seriesbook
