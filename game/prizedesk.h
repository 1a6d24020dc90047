#pragma once

#include "game/cardcheck.h"
#include "game/game.h"
#include "game/recordfile.h"
#include "game/sale.h"

#include <QObject>
#include <QStringList>

#include <optional>

class GameRecord;

// The prizes of a game with a sale: the sale for the next game, set before it starts and
// written with it; the cards that may win; the winners of each prize on the ball it was
// accepted, each paid a share; the jackpot won or fed. A game with no sale pays nothing and
// says nothing of money.
class PrizeDesk : public QObject
{
    Q_OBJECT
  public:
    PrizeDesk(Game& game, ClaimCheck& check, GameRecord* record);

    // The sale of the next game to start (none: a game for nothing).
    void setNextSale(std::optional<Sale> sale);
    std::optional<Sale> nextSale() const { return next_; }
    // The sale of the game in play.
    std::optional<Sale> sale() const { return sale_; }
    // What the next sale offers: the cards after the last game's sale, its prices and shares,
    // and the jackpot as the last game left it.
    std::optional<Sale> offer() const;
    // The prizes paid in this game, in order.
    QList<RecordedGame::Winner> winners() const { return winners_; }

    // What the hall reads of the money, for the board and the caller window: the cards sold
    // and the prize in play's amount; the jackpot while it can be won; the last prize won
    // and its winners. Empty without a sale.
    QString soldWords() const;
    QString prizeWords() const;
    QString jackpotWords() const;
    QString winnersWords() const;

  signals:
    void changed();

  private:
    void onMoment(Game::Moment moment);
    void pay(const QString& prize, qint64 amount);

    Game& game_;
    ClaimCheck& check_;
    GameRecord* record_;
    std::optional<Sale> next_;
    std::optional<Sale> sale_;
    QList<int> claimWinners_; // the cards found holding the prize of the claim being judged
    QList<RecordedGame::Winner> winners_;
    QString lastPrize_;
};
