/*
 * Paints one bingo card stretched over a given rectangle, giving numbers already drawn a yellow
 * ground and a stroke.
 */
#include "ui/cardpicture.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <algorithm>

void paintCheckedCard(QPainter& painter, const QRectF& grid, const cardseries::Card& card, const QList<int>& drawn,
                      const QColor& ink)
{
    const qreal w = grid.width() / cardseries::kColumns;
    const qreal h = grid.height() / cardseries::kRows;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    // The tighter bound wins: a cell 30 wide and 40 high gives min(24, 15) = 15 pixels. The floor
    // of 1 matters because Qt rejects a pixel size of zero.
    font.setPixelSize(std::max(1, qRound(std::min(h * 0.6, w * 0.5))));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    for (int r = 0; r < cardseries::kRows; ++r)
        for (int c = 0; c < cardseries::kColumns; ++c) {
            const QRectF cell(grid.left() + c * w, grid.top() + r * h, w, h);
            const int n = card.cells[std::size_t(r)][std::size_t(c)];
            // Zero marks a blank cell, so a 0 in `drawn` cannot mark it as called.
            const bool called = n != 0 && drawn.contains(n);
            // Set anew for each cell, since the number and the stroke change the pen.
            painter.setPen(QPen(QColor(60, 60, 60), std::max(1.0, 0.03 * h)));
            painter.setBrush(n == 0 ? QColor(200, 200, 200) : called ? QColor(255, 210, 63) : QColor(Qt::white));
            painter.drawRect(cell);
            if (n == 0)
                continue;
            painter.setPen(ink);
            painter.drawText(cell, Qt::AlignCenter, QString::number(n));
            if (called) {
                // Struck down to the right, as the check window's board strikes a number.
                painter.setPen(QPen(QColor(128, 128, 0), std::max(2.0, 0.08 * h), Qt::SolidLine, Qt::RoundCap));
                // Drawn last, over the number; in a 30 by 40 cell it runs from (6, 6) to (24, 34).
                painter.drawLine(cell.topLeft() + QPointF(0.2 * w, 0.15 * h),
                                 cell.bottomRight() - QPointF(0.2 * w, 0.15 * h));
            }
        }
    painter.restore();
}
