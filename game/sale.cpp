#include "game/sale.h"

namespace {

// A share of the takings, rounded down to the cent: the hall never pays a cent it did not
// take in.
qint64 shareOf(qint64 takings, int share)
{
    return takings * share / 10000;
}

} // namespace

qint64 Sale::lineAmount() const
{
    return shares ? shareOf(takings(), lineShare) : lineFixed;
}

qint64 Sale::bingoAmount() const
{
    return shares ? shareOf(takings(), bingoShare) : bingoFixed;
}

qint64 Sale::jackpotAfter(bool won) const
{
    if (!jackpot)
        return 0;
    return won ? jackpotBase : jackpotNow + shareOf(takings(), jackpotShare);
}

namespace sale {

QList<qint64> split(qint64 amount, int winners)
{
    QList<qint64> each;
    if (winners <= 0)
        return each;
    const qint64 base = amount / winners;
    const qint64 left = amount % winners;
    for (int k = 0; k < winners; ++k)
        each << base + (k < left ? 1 : 0);
    return each;
}

} // namespace sale
