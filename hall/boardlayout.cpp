#include "hall/boardlayout.h"

#include "hall/fittedtext.h"

#include <QFontMetricsF>

#include <algorithm>

namespace {

// The widest a cell may be for its height, and the narrowest.
constexpr qreal kWidestCell = 1.34;
constexpr qreal kNarrowestCell = 0.75;

} // namespace

QRectF BoardLayout::cell(int ball) const
{
    const int row = (ball - 1) / 10;
    const int column = (ball - 1) % 10;
    return {grid.left() + column * cellSize.width(), grid.top() + row * cellSize.height(), cellSize.width(),
            cellSize.height()};
}

QRectF BoardLayout::recentBox(int k) const
{
    // The newest a third larger than the others, on the left; all on one line, centred in it.
    constexpr qreal kNewest = 1.3;
    constexpr qreal kGap = 0.08;
    const qreal side = std::min(recent.width() / (kNewest + 4 + 4 * kGap), recent.height() / kNewest);
    const qreal middle = recent.center().y();
    const qreal start = recent.center().x() - (kNewest + 4 + 4 * kGap) * side / 2;
    if (k == 0)
        return {start, middle - kNewest * side / 2, kNewest * side, kNewest * side};
    const qreal left = start + (kNewest + kGap) * side + (k - 1) * (1 + kGap) * side;
    return {left, middle - side / 2, side, side};
}

namespace {

// The width of the number's figures for their height, at the board's font: what a panel must
// allow for them to reach a given height.
qreal figuresWidthForHeight()
{
    static const qreal shape = [] {
        const QRectF ink = QFontMetricsF(boardFont(true)).tightBoundingRect(QStringLiteral("88"));
        return ink.height() > 0 ? ink.width() / ink.height() : 1.5;
    }();
    return shape;
}

// The grid of 10 by 9 cells as large as `room` allows, centred in it, its cells neither much
// wider nor much narrower than tall.
void placeGrid(BoardLayout& at, const QRectF& room)
{
    qreal w = room.width() / 10;
    qreal h = room.height() / 9;
    w = std::min(w, kWidestCell * h);
    h = std::min(h, w / kNarrowestCell);
    at.cellSize = QSizeF(w, h);
    at.grid = QRectF(0, 0, 10 * w, 9 * h);
    at.grid.moveCenter(room.center());
}

} // namespace

BoardLayout boardLayout(const QSizeF& size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal shorter = std::min(w, h);
    const qreal m = 0.02 * shorter;
    // The number's figures at least a third of the shorter side, and a little over.
    const qreal figures = 0.35 * shorter;
    BoardLayout at;
    if (w >= 1.2 * h) {
        // Wide: the number, the five before it and the counts down the left, the ninety on
        // the right, the prize and the moment across the foot.
        const qreal bar = 0.11 * h;
        at.momentAlone = QRectF(m, h - m - bar, w - 2 * m, bar);
        at.prize = QRectF(m, at.momentAlone.top(), 0.34 * at.momentAlone.width(), bar);
        at.moment =
            QRectF(at.prize.right() + m, at.momentAlone.top(), at.momentAlone.right() - at.prize.right() - m, bar);
        const qreal top = at.momentAlone.top() - 2 * m;
        const qreal panel = std::max(0.56 * top, figures / kNumberInkHeight / 0.97);
        const qreal left = std::max(0.34 * w, figuresWidthForHeight() * figures / kNumberInkWidth + 0.03 * panel);
        at.number = QRectF(m, m, left, panel);
        at.recent = QRectF(m, at.number.bottom() + m, left, 0.19 * top);
        const qreal counts = (m + top - at.recent.bottom() - m) / 2;
        at.called = QRectF(m, at.recent.bottom() + m, left, counts);
        at.remaining = at.called.translated(0, counts);
        placeGrid(at, QRectF(2 * m + left, m, w - left - 3 * m, top));
        return at;
    }
    // Upright, or nearly square: the number with the counts beside it, the five before it
    // across the width below them (beside the number too where the screen is not tall), the
    // ninety below in cells as square as the width allows, then the prize and the moment,
    // each across the width.
    const qreal bar = 0.08 * std::min(h, 1.2 * w);
    at.momentAlone = QRectF(m, h - m - bar, w - 2 * m, bar);
    at.moment = at.momentAlone;
    at.prize = at.momentAlone.translated(0, -bar - m);
    const bool tall = h >= 1.5 * w;
    const qreal recentRow = tall ? 0.09 * h : 0;
    const qreal cell = (w - 2 * m) / 10;
    const qreal above = at.prize.top() - (tall ? 4 : 3) * m - recentRow; // the number's row and the grid
    const qreal panel = std::max(figures / kNumberInkHeight / 0.97, std::min(above - 9 * cell, 0.5 * above));
    const qreal width =
        std::max(0.6 * (w - 3 * m), std::min(w - 2 * m, figuresWidthForHeight() * figures / kNumberInkWidth));
    at.number = QRectF(m, m, width, panel);
    const QRectF side(at.number.right() + m, m, w - width - 3 * m, panel);
    at.recent = tall ? QRectF(m, at.number.bottom() + m, w - 2 * m, recentRow)
                     : QRectF(side.left(), side.top(), side.width(), 0.4 * side.height());
    const qreal countsTop = tall ? side.top() : at.recent.bottom() + m;
    const qreal counts = (side.bottom() - countsTop) / 2;
    at.called = QRectF(side.left(), countsTop, side.width(), counts);
    at.remaining = at.called.translated(0, counts);
    const qreal gridTop = tall ? at.recent.bottom() : at.number.bottom();
    placeGrid(at, QRectF(m, gridTop + m, w - 2 * m, at.prize.top() - gridTop - 2 * m));
    return at;
}
