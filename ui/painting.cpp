/*
 * Paints the program's artwork with gradients and outlines: the meadow background, titles, the
 * sign post and the icons. Callers give the place and size at each call, and the icons scale all
 * their parts from the box they get. icon() wraps such a function in an icon engine that runs it
 * again for each size asked for, which is how programIcon() becomes the window icon. title(),
 * signPost() and helpIcon() restore the painter they are given, while questionMark() and
 * programIcon() leave their pen, and font or brush, set on it.
 */
#include "ui/painting.h"

#include "ui/look.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

namespace {

const QColor kPostWood{0x7A, 0x4A, 0x1E};
const QColor kPostDark{0x4A, 0x2A, 0x0C};

// Holds only the paint function and no pixels. Mode and state are ignored, so a disabled or
// selected icon is painted like a normal one.
class PaintedIconEngine : public QIconEngine
{
  public:
    explicit PaintedIconEngine(paint::IconPainter painter) : painter_(std::move(painter)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        // The painter belongs to the caller, so its settings are put back after the function has
        // run. Antialiasing is set here because programIcon() does not set it itself.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter_(*painter, QRectF(rect));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // The pixmap starts undefined; clearing it keeps the parts outside the artwork
        // see-through.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // A size of 32 x 32 at scale 2 is painted afresh as 64 x 64 pixels and then marked with
        // ratio 2, so it still measures 32 x 32 but shows finer detail.
        QPixmap pixmap = this->pixmap(size * scale, mode, state);
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    // The copy belongs to the caller and has its own copy of the function, with whatever it
    // captured.
    QIconEngine* clone() const override { return new PaintedIconEngine(painter_); }
    QString key() const override { return QStringLiteral("bolicanto-painted"); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    }

  private:
    paint::IconPainter painter_;
};

} // namespace

namespace paint {

void meadow(QPainter& painter, const QRectF& area, const QPointF& centre, qreal radius)
{
    // Beyond `radius` the gradient goes on with its last colour, so the rest of `area` is dark
    // green.
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0.0, QColor(0xFF, 0xFA, 0x8C));
    glow.setColorAt(0.35, QColor(0xE6, 0xEE, 0x50));
    glow.setColorAt(0.7, QColor(0x7C, 0xC0, 0x3A));
    glow.setColorAt(1.0, QColor(0x1F, 0x7A, 0x2A));
    painter.fillRect(area, glow);
}

QColor meadowGround()
{
    // A flat colour roughly midway between the gradient's stops at 0.35 and 0.7.
    return {0xA8, 0xD4, 0x44};
}

namespace {

// The title's letters as outlines, centred on `centreX`, their top at `top`.
QPainterPath titlePath(const QString& text, qreal centreX, qreal top, double points)
{
    QFont font = look::font(QStringLiteral("Arial"), points, true);
    font.setItalic(true);
    // Letter spacing grows with the type: 60 points give 2 extra pixels between letters.
    font.setLetterSpacing(QFont::AbsoluteSpacing, points / 30);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    // The text is laid out at (0, 0) first, because its outline can only be measured once it
    // exists. Centring uses the inked bounds, not the advance, so the slant and the trailing
    // letter spacing do not push the title aside.
    path.translate(centreX - bounds.center().x(), top - bounds.top());
    return path;
}

} // namespace

void title(QPainter& painter, const QString& text, qreal centreX, qreal top, double points, Lettering style)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = titlePath(text, centreX, top, points);

    // Shadow and outline widths are set for 60 points; at 30 points the shadow falls by (2, 2.5)
    // instead of (4, 5).
    const qreal scale = points / 60.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 80));
    // Drawn first so that the letters cover all but its edge.
    painter.drawPath(path.translated(4 * scale, 5 * scale));

    // The gradient spans the letters' own height, so its two colours fall at their top and bottom
    // at any size.
    QLinearGradient fill(path.boundingRect().topLeft(), path.boundingRect().bottomLeft());
    if (style == Lettering::Logo) {
        fill.setColorAt(0, QColor(0x30, 0x60, 0xFF));
        fill.setColorAt(1, QColor(0x00, 0x20, 0xC0));
        painter.setBrush(fill);
        painter.setPen(QPen(QColor(0x00, 0x00, 0x30), 2.5 * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
        painter.restore();
        return;
    }
    fill.setColorAt(0, QColor(0xFF, 0x40, 0x20));
    fill.setColorAt(1, QColor(0xB0, 0x00, 0x00));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(0xFF, 0xF8, 0xD0), 3 * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(QPen(QColor(0x60, 0x00, 0x00), 1));
    // The gradient brush is still set, so this pass fills the letters again and covers the inner
    // half of the pale stroke. At 60 points, 1.5 pixels of it stay visible outside the thin dark
    // line.
    painter.drawPath(path);
    painter.restore();
}

void signPost(QPainter& painter, const QList<QRectF>& labels, qreal groundY)
{
    // The pole is placed from the first label, and first() must not be called on an empty list.
    if (labels.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal poleX = labels.first().center().x();
    // The first label sets the pole's centre line and its top, 28 above the label, so it should be
    // the highest one. With that label's top at 100 and the ground at 400, the pole runs from 72
    // for a height of 328.
    const QRectF pole(poleX - 7, labels.first().top() - 28, 14, groundY - (labels.first().top() - 28));
    QLinearGradient wood(pole.topLeft(), pole.topRight());
    wood.setColorAt(0, kPostDark);
    // Dark edges with a lighter band near the middle make the flat rectangle look round.
    wood.setColorAt(0.45, kPostWood.lighter(130));
    wood.setColorAt(1, kPostDark);
    painter.setPen(QPen(kPostDark, 1));
    painter.setBrush(wood);
    painter.drawRoundedRect(pole, 3, 3);
    painter.setBrush(kPostDark);
    // Painted after the pole, so this mound hides its square foot, as the cap below hides its top.
    painter.drawEllipse(QRectF(poleX - 30, groundY - 8, 60, 12));
    painter.setBrush(kPostWood);
    painter.drawEllipse(QRectF(poleX - 10, pole.top() - 8, 20, 12));

    for (const QRectF& label : labels) {
        // Each plate reaches past its label by 9 at the sides and 7 above and below, leaving a
        // white rim with room for the two bolts. Plates come after the pole, so they cover it.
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
    painter.restore();
}

QIcon icon(IconPainter painter)
{
    // QIcon takes ownership of the engine and deletes it.
    return QIcon(new PaintedIconEngine(std::move(painter)));
}

void questionMark(QPainter& painter, const QRectF& box, qreal side, qreal fraction, const QColor& colour)
{
    QFont font = look::font(QStringLiteral("Arial"), 10, true);
    // The size comes from `side`, not from `box`, which only centres the mark. A side of 16 at
    // 0.62 gives 9 pixels; the floor of 6 keeps tiny icons from asking for a zero size, which Qt
    // refuses.
    font.setPixelSize(qMax(6, static_cast<int>(side * fraction)));
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
}

void helpIcon(QPainter& painter, const QRectF& box)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = qMin(box.width(), box.height());
    // Artwork is laid out in the largest centred square, so an oblong box does not stretch it.
    const QRectF square(box.center().x() - s / 2, box.center().y() - s / 2, s, s);

    QPainterPath bubble;
    const QRectF body(square.left() + s * 0.04, square.top() + s * 0.04, s * 0.92, s * 0.72);
    bubble.addRoundedRect(body, s * 0.22, s * 0.22);
    QPainterPath tail;
    // The tail starts a little inside the bubble, so that united() merges the two into one outline
    // with no line across the join.
    tail.moveTo(square.left() + s * 0.22, body.bottom() - s * 0.04);
    tail.lineTo(square.left() + s * 0.14, square.bottom() - s * 0.03);
    tail.lineTo(square.left() + s * 0.46, body.bottom() - s * 0.04);
    tail.closeSubpath();
    bubble = bubble.united(tail);

    // The outline is 2 wide at 48 pixels but never under 1, which keeps it visible at 16.
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), qMax(1.0, s / 24)));
    painter.setBrush(look::kWhite);
    painter.drawPath(bubble);

    // Centred in the bubble's body rather than the whole square, which also holds the tail.
    questionMark(painter, body, s, 0.62, look::kBlue);
    painter.restore();
}

void programIcon(QPainter& painter, const QRectF& box)
{
    const qreal size = qMin(box.width(), box.height());
    // The ball takes 92% of the side, leaving room around it for the outline's outer half.
    const QRectF ball(box.center().x() - size * 0.46, box.center().y() - size * 0.46, size * 0.92, size * 0.92);
    // The highlight sits up and to the left of the ball's centre, as if lit from there.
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
    // Centred by the inked bounds, so the font's ascent and side spacing do not shift the figures
    // on the disc.
    figures.translate(ball.center() - figures.boundingRect().center());
    painter.setBrush(look::kRed);
    // The pen is still Qt::NoPen from the white disc, so the figures are filled with no outline.
    painter.drawPath(figures);
}

QIcon programWindowIcon()
{
    return paint::icon(programIcon);
}

} // namespace paint
