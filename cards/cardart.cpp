/*
 * Paints bingo cards and a ticket icon with sizes worked out from the box given, using a fixed
 * table of numbers. The table holds no blanks, because column() derives a number's place in its
 * row from its value. paintCard() draws the frame, hands the upper part to paintGrid() and fills
 * the strip below; paintGrid() also serves alone for thumbnails. Both save the painter first and
 * restore it last, so the caller's pen, font and hints survive.
 */
#include "cards/cardart.h"

#include "ui/look.h"
#include "ui/painting.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace cards {

namespace {

// No row holds two numbers of the same ten. paintGrid() places a number by column() alone, so two
// such numbers would be painted over each other in one cell.
const std::array<Rows, kCards> kNumbers{{
    {{{11, 43, 50, 76, 82}, {1, 23, 34, 58, 66}, {17, 35, 48, 69, 84}}},
    {{{4, 20, 44, 61, 80}, {7, 12, 47, 70, 84}, {13, 31, 51, 64, 75}}},
    {{{5, 15, 32, 59, 72}, {19, 37, 40, 68, 80}, {9, 24, 42, 78, 81}}},
    {{{20, 32, 53, 71, 83}, {13, 38, 59, 72, 88}, {6, 14, 25, 46, 65}}},
    {{{2, 15, 21, 46, 75}, {3, 28, 47, 55, 86}, {17, 37, 58, 60, 79}}},
    {{{1, 22, 45, 55, 85}, {8, 16, 46, 56, 76}, {26, 39, 61, 78, 90}}},
    {{{12, 30, 54, 73, 87}, {2, 18, 40, 74, 89}, {6, 22, 34, 49, 63}}},
    {{{30, 41, 51, 73, 83}, {3, 11, 27, 57, 90}, {9, 14, 33, 45, 69}}},
    {{{4, 10, 23, 52, 81}, {33, 43, 57, 71, 85}, {5, 25, 38, 49, 68}}},
    {{{7, 31, 41, 74, 82}, {8, 10, 29, 42, 63}, {35, 48, 65, 77, 85}}},
    {{{16, 22, 53, 62, 87}, {2, 24, 45, 67, 70}, {9, 19, 48, 74, 89}}},
    {{{14, 21, 36, 50, 77}, {3, 26, 39, 67, 86}, {4, 18, 44, 79, 88}}},
}};

const QColor kFrameRed{0xE0, 0x10, 0x10};
const QColor kTeal{0x00, 0x80, 0x80};
const QColor kDarkBlue{0x00, 0x00, 0x80};
const QColor kNumberRed{0xE0, 0x00, 0x00};

// Where the strip starts, as a share of the card's height.
constexpr qreal kGridShare = 0.77;
constexpr qreal kFrameShare = 4.0 / 493.0; // the frame's width, as a share of the card's width

// "Cartón" over "N.º n", centred in `box`.
void cardMark(QPainter& painter, const QRectF& box, int card)
{
    QFont font = look::font(QStringLiteral("Arial"), 10, true);
    // This replaces the size 10 asked of look::font(). The floor of 1 covers very small boxes,
    // since Qt rejects a pixel size of 0.
    font.setPixelSize(qMax(1, static_cast<int>(box.height() * 0.36)));
    painter.setFont(font);
    painter.setPen(kDarkBlue);
    const QRectF top(box.left(), box.top(), box.width(), box.height() / 2);
    const QRectF bottom(box.left(), box.center().y(), box.width(), box.height() / 2);
    painter.drawText(top, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Cartón"));
    painter.drawText(bottom, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("N.º %1").arg(card));
}

} // namespace

const Rows& numbers(int card)
{
    Q_ASSERT(card >= 1 && card <= kCards);
    // The assertion is gone in a release build, but at() still throws for a card outside 1..12;
    // card 0 becomes a huge index.
    return kNumbers.at(static_cast<std::size_t>(card - 1));
}

int column(int number)
{
    // 7 gives 0, 10 gives 1 and 79 gives 7. Plain division would put 90 in column 9, past the last
    // one.
    return number >= 80 ? 8 : number / 10;
}

void paintGrid(QPainter& painter, const QRectF& box, int card)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shade(box.center(), std::hypot(box.width(), box.height()) / 2);
    shade.setColorAt(0, look::kYellow);
    shade.setColorAt(0.45, QColor(0xE8, 0xF0, 0x40));
    shade.setColorAt(1, kTeal);
    painter.fillRect(box, shade);

    const qreal cellWidth = box.width() / kColumns;
    const qreal cellHeight = box.height() / kRows;
    const qreal line = qMax(1.0, box.height() / 130);
    painter.setPen(QPen(look::kWhite, line));
    for (int c = 1; c < kColumns; ++c)
        painter.drawLine(QPointF(box.left() + c * cellWidth, box.top()),
                         QPointF(box.left() + c * cellWidth, box.bottom()));
    for (int r = 1; r < kRows; ++r)
        painter.drawLine(QPointF(box.left(), box.top() + r * cellHeight),
                         QPointF(box.right(), box.top() + r * cellHeight));

    QFont font = look::font(QStringLiteral("Arial"), 10, true);
    // The tighter limit wins: in a 183 x 98 thumbnail a cell is about 20.3 x 32.7, so the width
    // allows 14.6 against 16.3 from the height, and the digits get 14 pixels.
    font.setPixelSize(qMax(1, static_cast<int>(std::min(cellHeight * 0.5, cellWidth * 0.72))));
    painter.setFont(font);
    painter.setPen(kNumberRed);
    const Rows& rows = numbers(card);
    for (int r = 0; r < kRows; ++r)
        for (int n : rows.at(static_cast<std::size_t>(r))) {
            const QRectF cell(box.left() + column(n) * cellWidth, box.top() + r * cellHeight, cellWidth, cellHeight);
            painter.drawText(cell, Qt::AlignCenter, QString::number(n));
        }
    painter.restore();
}

void paintCard(QPainter& painter, const QRectF& box, int card)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal frame = box.width() * kFrameShare;
    painter.fillRect(box, kFrameRed);
    const QRectF inside = box.adjusted(frame, frame, -frame, -frame);
    // The grid starts one frame down, so the frame comes off its height to make it end at 77% of
    // the whole card. At 493 x 335 it starts at 4, is 253.95 high and ends at 257.95, where the
    // strip begins.
    const QRectF grid(inside.left(), inside.top(), inside.width(), box.height() * kGridShare - frame);
    paintGrid(painter, grid, card);

    const QRectF strip(inside.left(), grid.bottom(), inside.width(), inside.bottom() - grid.bottom());
    painter.fillRect(strip, kTeal);
    const qreal markWidth = strip.width() * 0.2;
    cardMark(painter, QRectF(strip.left(), strip.top(), markWidth, strip.height()), card);
    cardMark(painter, QRectF(strip.right() - markWidth, strip.top(), markWidth, strip.height()), card);
    const double points = strip.height() * 0.42;
    // The product's name as its logo: blue letters with a dark outline.
    paint::title(painter, QStringLiteral("Bolicanto"), strip.center().x(), strip.top() + strip.height() * 0.14, points,
                 paint::Lettering::Logo);
    painter.restore();
}

QIcon ticketIcon()
{
    return paint::icon([](QPainter& painter, const QRectF& box) {
        const qreal s = qMin(box.width(), box.height());
        const QRectF ticket(box.center().x() - s * 0.46, box.center().y() - s * 0.3, s * 0.92, s * 0.6);
        // A ticket with a notch on either side and a row of little squares for numbers.
        QPainterPath shape;
        shape.addRoundedRect(ticket, s * 0.06, s * 0.06);
        QPainterPath notches;
        notches.addEllipse(QPointF(ticket.left(), ticket.center().y()), s * 0.08, s * 0.08);
        notches.addEllipse(QPointF(ticket.right(), ticket.center().y()), s * 0.08, s * 0.08);
        painter.setPen(QPen(QColor(0x80, 0x60, 0x00), qMax(1.0, s / 32.0)));
        painter.setBrush(QColor(0xFF, 0xE0, 0x20));
        // Cutting the notches out before drawing makes the outline follow them and leaves the
        // background showing through.
        painter.drawPath(shape.subtracted(notches));
        painter.setPen(Qt::NoPen);
        painter.setBrush(kNumberRed);
        // The squares start at 0.2, 0.4 and 0.6 of s and the last ends at 0.72, which leaves the
        // same 0.2 margin on both sides of the 0.92 wide ticket.
        for (int i = 0; i < 3; ++i)
            painter.drawRect(
                QRectF(ticket.left() + s * (0.2 + i * 0.2), ticket.center().y() - s * 0.07, s * 0.12, s * 0.14));
    });
}

} // namespace cards
