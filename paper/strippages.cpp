/*
 * Draws a series of bingo cards on a paged device, one strip to a page. The cards come one at a
 * time from the series reader and gather in a list; each full strip is painted, the progress
 * callback is told, and the list starts over. Sizes are given in millimetres and scaled from the
 * page's width, so the layout keeps its proportions at any resolution.
 */
#include "paper/strippages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

namespace strippages {

namespace {

// Millimetres on the page, whatever the device's resolution.
struct Millimetres {
    qreal perMm;
    qreal operator()(qreal mm) const { return mm * perMm; }
};

QFont sized(qreal height, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Pixels, not points, since the height is already in the device's units; at least 1, as Qt
    // refuses a pixel size of 0.
    font.setPixelSize(std::max(1, qRound(height)));
    font.setBold(bold);
    return font;
}

void paintCard(QPainter& painter, const QRectF& area, const Millimetres& mm, const QString& series, const QString& hall,
               const seriesbook::NumberedCard& card)
{
    // The heading: series, number and code on the left, the program's and hall's names on
    // the right; then the 3 x 9 grid.
    const qreal heading = mm(7);
    const QRectF top(area.left(), area.top(), area.width(), heading);
    // Set again for each card: the cut line drawn after the card before leaves a grey dashed pen.
    painter.setPen(Qt::black);
    painter.setFont(sized(mm(4.2), true));
    painter.drawText(top, Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Serie %1   Cartón %2   Código %3").arg(series).arg(card.number).arg(card.code));
    painter.setFont(sized(mm(3.4), false));
    painter.drawText(top, Qt::AlignRight | Qt::AlignVCenter,
                     hall.isEmpty() ? QStringLiteral("Bolicanto") : hall + QStringLiteral(" · Bolicanto"));
    const QRectF grid(area.left(), top.bottom() + mm(1), area.width(), area.bottom() - top.bottom() - mm(1));
    const qreal cellWidth = grid.width() / cardseries::kColumns;
    const qreal cellHeight = grid.height() / cardseries::kRows;
    painter.setPen(QPen(Qt::black, mm(0.35)));
    painter.setFont(sized(cellHeight * 0.62, true));
    for (int r = 0; r < cardseries::kRows; ++r)
        for (int c = 0; c < cardseries::kColumns; ++c) {
            const QRectF cell(grid.left() + c * cellWidth, grid.top() + r * cellHeight, cellWidth, cellHeight);
            const int n = card.card.cells[std::size_t(r)][std::size_t(c)];
            // 0 marks an empty square: it is greyed and gets no number.
            painter.setBrush(n == 0 ? QColor(220, 220, 220) : QColor(Qt::white));
            painter.drawRect(cell);
            if (n != 0)
                painter.drawText(cell, Qt::AlignCenter, QString::number(n));
        }
    // The same painter goes on to the next card, so the last square's fill is not left on it.
    painter.setBrush(Qt::NoBrush);
}

} // namespace

void paintStrip(QPainter& painter, const QRectF& page, const QString& series, const QString& hall,
                const QList<seriesbook::NumberedCard>& strip)
{
    // A4 is 210 mm wide: the scale from the page's own width.
    const Millimetres mm{page.width() / 210.0};
    // On a page 2100 pixels wide 1 mm is 10 pixels, so each margin takes 100.
    const QRectF inside = page.adjusted(mm(10), mm(10), -mm(10), -mm(10));
    const qreal gap = mm(6);
    // The gaps lie only between cards, one fewer than the cards, so a full strip ends exactly at
    // the bottom margin.
    const qreal height = (inside.height() - gap * (cardseries::kPerStrip - 1)) / cardseries::kPerStrip;
    for (int k = 0; k < strip.size(); ++k) {
        const QRectF area(inside.left(), inside.top() + k * (height + gap), inside.width(), height);
        paintCard(painter, area, mm, series, hall, strip.at(k));
        if (k + 1 < strip.size()) {
            // Where to cut.
            painter.setPen(QPen(QColor(120, 120, 120), mm(0.25), Qt::DashLine));
            // The middle of the 6 mm gap, 3 mm below the card.
            const qreal y = area.bottom() + gap / 2;
            painter.drawLine(QPointF(page.left() + mm(4), y), QPointF(page.right() - mm(4), y));
        }
    }
}

Printed printSeries(QPagedPaintDevice& device, const QSqlDatabase& db, const seriesbook::Series& series,
                    const QString& hall, const std::function<bool(int, int)>& progress, QString& error)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        error = QStringLiteral("no se puede empezar a escribir");
        return Printed::Failed;
    }
    const QRectF page(QPointF(0, 0), QSizeF(device.width(), device.height()));
    QList<seriesbook::NumberedCard> strip;
    int done = 0;
    bool cancelled = false;
    const bool read = seriesbook::eachCard(db, series, [&](const seriesbook::NumberedCard& card) {
        strip << card;
        if (strip.size() < cardseries::kPerStrip)
            return true;
        // Beginning to paint already opened the first page; a new one is asked for only before a
        // later strip, so no blank page is left at the end.
        if (done > 0)
            device.newPage();
        paintStrip(painter, page, series.name, hall, strip);
        strip.clear();
        ++done;
        // Without a callback nothing cancels. The answer is asked for after a whole strip, so a
        // cancelled run stops between pages.
        cancelled = progress && !progress(done, series.strips);
        return !cancelled;
    });
    painter.end();
    // A failed read is told ahead of a cancel; error is filled in only when the result is Failed.
    if (!read) {
        error = QStringLiteral("no se pueden leer los cartones de la serie");
        return Printed::Failed;
    }
    if (cancelled)
        return Printed::Cancelled;
    return Printed::Yes;
}

} // namespace strippages
