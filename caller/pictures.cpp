#include "caller/pictures.h"

#include "platform/painting.h"
#include "platform/twips.h"
#include "platform/widgets.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

void paintCallerBackground(QPainter& painter, const QRectF& area)
{
    paint::meadow(painter, area, area.center() + QPointF(0, 20), area.width() * 0.62);
    paint::title(painter, QStringLiteral("Bolicanto"), area.center().x(), 20, 60);
    // The plates frame the six recent-number labels; the posts stand above the hint lines.
    for (const int left : {1530, 9540}) {
        QList<QRectF> plates;
        for (const int top : {2160, 3690, 5160})
            plates << QRectF(twips::rect(left, top, 795, 705));
        paint::signPost(painter, plates, 508);
    }
}

void paintQuestionMark(QPainter& painter, const QRectF& box, qreal side, qreal fraction, const QColor& colour)
{
    QFont font = look::font(QStringLiteral("Arial"), 10, true);
    font.setPixelSize(qMax(6, static_cast<int>(side * fraction)));
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
}

void paintHelpIcon(QPainter& painter, const QRectF& box)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = qMin(box.width(), box.height());
    const QRectF square(box.center().x() - s / 2, box.center().y() - s / 2, s, s);

    QPainterPath bubble;
    const QRectF body(square.left() + s * 0.04, square.top() + s * 0.04, s * 0.92, s * 0.72);
    bubble.addRoundedRect(body, s * 0.22, s * 0.22);
    QPainterPath tail;
    tail.moveTo(square.left() + s * 0.22, body.bottom() - s * 0.04);
    tail.lineTo(square.left() + s * 0.14, square.bottom() - s * 0.03);
    tail.lineTo(square.left() + s * 0.46, body.bottom() - s * 0.04);
    tail.closeSubpath();
    bubble = bubble.united(tail);

    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), qMax(1.0, s / 24)));
    painter.setBrush(look::kWhite);
    painter.drawPath(bubble);

    paintQuestionMark(painter, body, s, 0.62, look::kBlue);
    painter.restore();
}

void paintProgramIcon(QPainter& painter, const QRectF& box)
{
    const qreal size = qMin(box.width(), box.height());
    const QRectF ball(box.center().x() - size * 0.46, box.center().y() - size * 0.46, size * 0.92, size * 0.92);
    QRadialGradient shine(ball.center() - QPointF(size * 0.18, size * 0.2), size * 0.6);
    shine.setColorAt(0, QColor(0xFF, 0xFF, 0xC0));
    shine.setColorAt(0.5, look::kYellow);
    shine.setColorAt(1, QColor(0xC8, 0xA0, 0x00));
    painter.setPen(QPen(QColor(0x70, 0x50, 0x00), qMax(1.0, size / 32.0)));
    painter.setBrush(shine);
    painter.drawEllipse(ball);
    painter.setBrush(look::kWhite);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(ball.center(), size * 0.27, size * 0.27);
    // The figures as outlines, so that the icon needs no font wherever it is shown.
    QFont font = look::font(QStringLiteral("Arial"), 10, true);
    font.setPixelSize(qMax(6, static_cast<int>(size * 0.3)));
    QPainterPath figures;
    figures.addText(0, 0, font, QStringLiteral("90"));
    figures.translate(ball.center() - figures.boundingRect().center());
    painter.setBrush(look::kRed);
    painter.drawPath(figures);
}

QIcon programIcon()
{
    return paint::icon(paintProgramIcon);
}
