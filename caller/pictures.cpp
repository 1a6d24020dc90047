#include "caller/pictures.h"

#include "platform/twips.h"
#include "platform/widgets.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <array>

namespace {

const QColor kPostWood{0x7A, 0x4A, 0x1E};
const QColor kPostDark{0x4A, 0x2A, 0x0C};

// One sign-post: a wooden pole with three white plates, each plate framing one of the
// recent-number labels (whose twips positions are given).
void paintSignPost(QPainter& painter, int labelLeftTwips, const std::array<int, 3>& labelTopsTwips)
{
    const QRectF first = twips::rect(labelLeftTwips, labelTopsTwips[0], 795, 705);
    const qreal poleX = first.center().x();

    // Pole, with a foot on the ground above the hint lines.
    QRectF pole(poleX - 7, first.top() - 28, 14, 508 - (first.top() - 28));
    QLinearGradient wood(pole.topLeft(), pole.topRight());
    wood.setColorAt(0, kPostDark);
    wood.setColorAt(0.45, kPostWood.lighter(130));
    wood.setColorAt(1, kPostDark);
    painter.setPen(QPen(kPostDark, 1));
    painter.setBrush(wood);
    painter.drawRoundedRect(pole, 3, 3);
    painter.setBrush(kPostDark);
    painter.drawEllipse(QRectF(poleX - 30, 500, 60, 12));
    painter.setBrush(kPostWood);
    painter.drawEllipse(QRectF(poleX - 10, pole.top() - 8, 20, 12));

    for (const int top : labelTopsTwips) {
        const QRectF label = twips::rect(labelLeftTwips, top, 795, 705);
        const QRectF plate = label.adjusted(-9, -7, 9, 7);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 70));
        painter.drawRoundedRect(plate.translated(3, 4), 6, 6);
        painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.5));
        painter.setBrush(look::kWhite);
        painter.drawRoundedRect(plate, 6, 6);
        painter.setBrush(QColor(0x99, 0x99, 0x99));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(plate.center().x(), plate.top() + 3.5), 2, 2);
        painter.drawEllipse(QPointF(plate.center().x(), plate.bottom() - 3.5), 2, 2);
    }
}

void paintTitle(QPainter& painter, const QRectF& area)
{
    QFont font = look::font(QStringLiteral("Arial"), 60, true);
    font.setItalic(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    const QString title = QStringLiteral("Bolicanto");

    QPainterPath path;
    path.addText(0, 0, font, title);
    const QRectF bounds = path.boundingRect();
    const QPointF at(area.center().x() - bounds.center().x(), 20 - bounds.top());
    path.translate(at);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 80));
    painter.drawPath(path.translated(4, 5));

    QLinearGradient fill(path.boundingRect().topLeft(), path.boundingRect().bottomLeft());
    fill.setColorAt(0, QColor(0xFF, 0x40, 0x20));
    fill.setColorAt(1, QColor(0xB0, 0x00, 0x00));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(0xFF, 0xF8, 0xD0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(QPen(QColor(0x60, 0x00, 0x00), 1));
    painter.drawPath(path);
}

} // namespace

void paintCallerBackground(QPainter& painter, const QRectF& area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QRadialGradient glow(area.center() + QPointF(0, 20), area.width() * 0.62);
    glow.setColorAt(0.0, QColor(0xFF, 0xFA, 0x8C));
    glow.setColorAt(0.35, QColor(0xE6, 0xEE, 0x50));
    glow.setColorAt(0.7, QColor(0x7C, 0xC0, 0x3A));
    glow.setColorAt(1.0, QColor(0x1F, 0x7A, 0x2A));
    painter.fillRect(area, glow);

    paintTitle(painter, area);
    paintSignPost(painter, 1530, {2160, 3690, 5160});
    paintSignPost(painter, 9540, {2160, 3690, 5160});
    painter.restore();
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

    QFont font = look::font(QStringLiteral("Arial"), 10, true);
    font.setPixelSize(qMax(6, static_cast<int>(s * 0.62)));
    painter.setFont(font);
    painter.setPen(look::kBlue);
    painter.drawText(body, Qt::AlignCenter, QStringLiteral("?"));
    painter.restore();
}

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF ball(size * 0.04, size * 0.04, size * 0.92, size * 0.92);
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
        QFont font = look::font(QStringLiteral("Arial"), 10, true);
        font.setPixelSize(qMax(6, static_cast<int>(size * 0.3)));
        painter.setFont(font);
        painter.setPen(look::kRed);
        painter.drawText(ball, Qt::AlignCenter, QStringLiteral("90"));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
