/*
 * Paints the state of a ClaimCheck and keeps none of its own. Each changed signal decides whether
 * the panel is visible, brings it to the front and asks for a repaint; paintEvent then reads the
 * typed digits, the card found, the numbers drawn and the winners kept afresh. The check is held
 * by reference, so it must outlive the panel.
 */
#include "claims/cardpanel.h"

#include "game/cardcheck.h"
#include "ui/cardpicture.h"

#include <QPainter>
#include <QStringList>

CardPanel::CardPanel(const ClaimCheck& check, QWidget* parent) : QWidget(parent), check_(check)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Cartón comprobado"));
    hide();
    connect(&check_, &ClaimCheck::changed, this, [this] {
        // Winners already kept hold the panel open even when no digits are typed.
        setVisible(!check_.typed().isEmpty() || !check_.kept().isEmpty());
        if (const auto shown = check_.shown())
            setAccessibleDescription(shown->words);
        // The board raises the strokes of called numbers, which are its siblings, so the panel
        // must be raised again to cover them.
        raise();
        update();
    });
}

void CardPanel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen 2 wide draws half its width outside the rectangle; the inset of 1 keeps the whole
    // frame inside the widget.
    const QRectF all = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(QColor(255, 255, 230));
    painter.drawRect(all);
    const std::optional<ClaimCheck::Shown> shown = check_.shown();
    // Every size below is a share of this height, so the layout scales with the panel: 186 pixels
    // high gives h = 184 and a number 48 pixels tall.
    const qreal h = all.height();
    // The number as typed, on the left; under it the series and the code.
    const QRectF left(all.left() + 0.04 * h, all.top() + 0.04 * h, 0.95 * h, all.height() - 0.38 * h);
    QFont big = font();
    big.setBold(true);
    big.setPixelSize(qRound(0.2 * h));
    painter.setFont(big);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(left.left(), left.top(), left.width(), 0.26 * h), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Cartón"));
    big.setPixelSize(qRound(0.26 * h));
    painter.setFont(big);
    // The underscore stands as a cursor after the digits, and shows alone when nothing is typed.
    painter.drawText(QRectF(left.left(), left.top() + 0.26 * h, left.width(), 0.3 * h),
                     Qt::AlignLeft | Qt::AlignVCenter, check_.typed() + QStringLiteral("_"));
    QFont small = font();
    small.setPixelSize(qRound(0.1 * h));
    painter.setFont(small);
    // A result can exist without a card: then its words are still painted at the foot, but no code
    // and no grid.
    if (shown && shown->found)
        painter.drawText(QRectF(left.left(), left.top() + 0.56 * h, left.width(), 0.1 * h),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Serie %1 · %2").arg(shown->card.series, shown->card.card.code));
    // The card, struck where called.
    const QRectF grid(left.right() + 0.04 * h, all.top() + 0.05 * h, all.right() - left.right() - 0.08 * h,
                      all.height() - 0.38 * h);
    if (shown && shown->found)
        paintCheckedCard(painter, grid, shown->card.card.card, check_.drawn());
    // What was found, across the foot.
    QFont words = font();
    words.setBold(true);
    words.setPixelSize(qRound(0.13 * h));
    painter.setFont(words);
    // Green needs a card that was found and is complete for the prize.
    const bool good = shown && shown->found && shown->finding.complete;
    painter.setPen(good ? QColor(0, 110, 0) : QColor(170, 0, 0));
    QString said = shown ? shown->words : QString();
    if (!check_.kept().isEmpty()) {
        QStringList kept;
        for (const int n : check_.kept())
            kept << QString::number(n);
        const QString winners = QStringLiteral("Ganadores en esta bola: ") + kept.join(QStringLiteral(", "));
        // Winners come first, then the finding for the card being typed, as in "Ganadores en esta
        // bola: 12, 40. …".
        said = said.isEmpty() ? winners : winners + QStringLiteral(". ") + said;
    }
    // The words start 0.3 h above the bottom, at 0.7 h; the grid ends at 0.05 h + 0.62 h = 0.67 h,
    // so the two do not overlap.
    painter.drawText(QRectF(all.left() + 0.04 * h, all.bottom() - 0.3 * h, all.width() - 0.08 * h, 0.26 * h),
                     Qt::AlignCenter | Qt::TextWordWrap, said);
}
