#pragma once

#include "game/seriesbook.h"

#include <optional>

// Where the series window finds and makes series of numbered cards: the record of games,
// as the program's window set holds it.
class SeriesStore
{
  public:
    virtual ~SeriesStore() = default;
    virtual std::optional<seriesbook::Series> seriesNamed(const QString& name) = 0;
    virtual seriesbook::Made makeSeries(const QString& name, int strips, seriesbook::Series& made, QString& error) = 0;
    virtual std::optional<seriesbook::NumberedCard> card(const seriesbook::Series& series, int number) = 0;
};
