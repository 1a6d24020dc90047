#pragma once

#include "game/cardseries.h"

#include <QColor>
#include <QList>
#include <QRectF>

class QPainter;

// A numbered card as it is checked: its 3 x 9 grid in `grid`, the numbers called struck
// through and lit, the others plain, the empty cells shaded. Drawn with the painter alone,
// at any size (the check window's panel, the hall board's security screen).
void paintCheckedCard(QPainter& painter, const QRectF& grid, const cardseries::Card& card, const QList<int>& drawn,
                      const QColor& ink = Qt::black);
