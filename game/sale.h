#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

// The sale of a game as halls play it: the cards sold (consecutive numbers of one series),
// their price, the prizes as shares of what they took in or as fixed amounts, and the
// jackpot for a bingo within a number of balls. Amounts are whole cents; shares are in
// hundredths of a per cent (1000 is 10 %).
struct Sale {
    QString series;
    QString currency = QStringLiteral("€"); // the symbol its amounts are written with
    int first = 0;                          // the first and last card sold
    int last = 0;
    qint64 price = 0; // a card's price
    bool shares = true;
    int lineShare = 1000;  // 10 %
    int bingoShare = 6000; // 60 %
    qint64 lineFixed = 0;
    qint64 bingoFixed = 0;
    // The jackpot, when the hall plays one.
    bool jackpot = false;
    qint64 jackpotNow = 0;  // its amount before this game
    qint64 jackpotBase = 0; // what it starts again from once won
    int jackpotBalls = 40;  // a bingo before this ball wins it
    int jackpotShare = 0;   // the share of this game's takings that feeds it

    int cardsSold() const { return last >= first && first > 0 ? last - first + 1 : 0; }
    bool sold(int card) const { return card >= first && card <= last && first > 0; }
    qint64 takings() const { return qint64(cardsSold()) * price; }
    qint64 lineAmount() const;
    qint64 bingoAmount() const;
    // Whether a bingo on ball `balls` (the numbers out when it was claimed) wins the jackpot.
    bool jackpotWon(int balls) const { return jackpot && balls < jackpotBalls; }
    // The jackpot after this game: its base again if won, else fed by this game's share.
    qint64 jackpotAfter(bool won) const;
};

Q_DECLARE_METATYPE(Sale)

namespace sale {

// An amount shared equally by the winners on the same ball, in the order of their card
// numbers: a cent that cannot be split goes to the lowest card numbers first, one each.
QList<qint64> split(qint64 amount, int winners);

} // namespace sale
