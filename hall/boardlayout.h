#pragma once

#include <QRectF>
#include <QSizeF>

// The share of a cell's box, and of the box of each of the five before the last, the
// figures' ink may take.
constexpr qreal kCellInkHeight = 0.72;
constexpr qreal kCellInkWidth = 0.88;
// The number's ink in its panel (less the panel's edge).
constexpr qreal kNumberInkHeight = 0.78;
constexpr qreal kNumberInkWidth = 0.86;

// Where each part of the hall board is drawn, for a board of a given size: wide, 4:3 and
// upright screens each have a layout of their own.
struct BoardLayout {
    QRectF number;    // the number just called
    QRectF recent;    // the five before it
    QRectF called;    // "Cantados N"
    QRectF remaining; // "Faltan M"
    QRectF grid;      // the ninety, in cells of cellSize
    QSizeF cellSize;
    QRectF prize;       // the prize in play
    QRectF moment;      // what is going on, beside or below the prize
    QRectF momentAlone; // what is going on, with no prize in play
    QRectF cell(int ball) const;
    // The five before the last: 0 the newest (the largest, nearest the number) to 4.
    QRectF recentBox(int k) const;
};
BoardLayout boardLayout(const QSizeF& size);
