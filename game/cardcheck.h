#pragma once

#include "game/game.h"
#include "game/seriesbook.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

// A claim checked by the card's number: what the card holds against the numbers drawn, for
// the prize in play, in the operator's words. The verdict stays the operator's.
namespace cardcheck {

struct Finding {
    bool complete = false;
    int row = -1;        // for a line: the row complete (0 the first), or the fullest one
    QList<int> missing;  // what the prize still lacks on this card, ascending
    bool onLast = false; // completed by the last number called
    QString words;
};
// The card against `drawn` (in the order called) for a line or for a bingo.
Finding find(const cardseries::Card& card, const QList<int>& drawn, bool forLine);

} // namespace cardcheck

// The card being checked in the check window, shared by the window that types it, the hall
// board that shows it to the players and the record that keeps it with the verdict.
class ClaimCheck : public QObject
{
    Q_OBJECT
  public:
    // A card of the series in play by its number: the series' name and the card, or nothing.
    struct Found {
        QString series;
        seriesbook::NumberedCard card;
    };
    using Lookup = std::function<std::optional<Found>(int)>;
    // What the series in play is called, for a number that is none of its cards; empty when
    // there is no series at all.
    using SeriesName = std::function<QString()>;

    explicit ClaimCheck(const Game& game);
    void setLookup(Lookup lookup, SeriesName seriesName);
    // Whether a card may win in this game: empty when it may, else why not (a card not
    // among those sold). With none set, every card of the series may.
    using SoldCheck = std::function<QString(int)>;
    void setSoldCheck(SoldCheck sold) { sold_ = std::move(sold); }

    // The operator's digits: one more, one fewer, none.
    void type(int digit);
    void erase();
    void clear();
    QString typed() const { return typed_; }

    struct Shown {
        int number = 0;
        bool found = false;
        Found card;
        cardcheck::Finding finding;
        bool sold = true; // among the cards that may win in this game
        QString words;    // what is said of it: the finding, or why there is none
        // Whether it holds the prize in play on this ball.
        bool wins() const { return found && sold && finding.complete; }
    };
    // The card typed and what was found, while digits are typed.
    std::optional<Shown> shown() const { return shown_; }
    // The numbers called in the game, in their order.
    const QList<int>& drawn() const { return game_.drawOrder(); }

    // The card shown holds the prize: kept among this claim's winners (told as `settled`),
    // and the typing cleared for the next card on the same ball. Nothing for a card that
    // does not hold it.
    void keep();
    // The cards kept for this claim, in the order they were kept.
    QList<int> kept() const { return kept_; }

    // The verdict is being given: the card checked, if any, is told as `settled`, the
    // claim's winners (the cards kept, and the one shown if it holds the prize) as
    // `winnersFound`, and the typing cleared.
    void settle();

  signals:
    void changed();
    void settled(int number, const QString& words);
    void winnersFound(const QList<int>& cards);

  private:
    void look();

    const Game& game_;
    Lookup lookup_;
    SeriesName seriesName_;
    QString typed_;
    std::optional<Shown> shown_;
    QSet<int> checked_; // the cards settled in this game
    QList<int> kept_;   // this claim's winners so far
    SoldCheck sold_;
    QString settledWords(const Shown& shown) const;
};
