#pragma once

#include "game/sale.h"

// The hall's usual evening, for the tests of the sale and of its record: cards 1 to 60 of
// series A at 1,50 €, 10 % and 60 %, a jackpot of 500 € (200 € to start again) for a bingo
// before ball 40, fed by 5 %.
inline Sale hallSale()
{
    Sale s;
    s.series = QStringLiteral("A");
    s.first = 1;
    s.last = 60;
    s.price = 150;
    s.jackpot = true;
    s.jackpotNow = 50000;
    s.jackpotBase = 20000;
    s.jackpotBalls = 40;
    s.jackpotShare = 500;
    return s;
}
