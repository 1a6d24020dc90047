/*
 * Draws numbers by copying ready pictures of single digits side by side. draw() falls back to
 * drawText for other text or a scaled or turned painter; otherwise use() empties the cache if the
 * font, colour or ratio changed, digit() makes a missing picture, and drawPicture() places it. One
 * object holds one set of pictures, so alternating between two fonts would remake them each time.
 */
#include "ui/digits.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

QPixmap DigitPictures::picture(const QString& text, const QFont& font, const QColor& colour, qreal ratio,
                               QPointF& offset)
{
    const QFontMetricsF metrics(font);
    // The text's ink with a margin for antialiasing, on whole device pixels.
    const QRectF ink = metrics.tightBoundingRect(text).adjusted(-2, -2, 2, 2);
    // Rounding the left edge down can uncover the right one, hence the + 1. Ink from 1.8 with
    // width 20.4 ends at 22.2; the cell starts at 1 and is 22 wide, reaching 23.
    const QRectF cell(std::floor(ink.left()), std::floor(ink.top()), std::ceil(ink.width()) + 1,
                      std::ceil(ink.height()) + 1);
    // toSize() rounds to nearest, so 21 x 1.25 = 26.25 would become 26 and lose a sliver; the
    // extra pixel covers it.
    QPixmap made((cell.size() * ratio).toSize() + QSize(1, 1));
    made.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined until filled.
    made.fill(Qt::transparent);
    QPainter painter(&made);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(colour);
    // Puts the cell's corner at the pixmap's (0, 0): for a corner at (-2, -30) the text's origin
    // goes to (2, 30), and the caller gets (-2, -30) as the offset.
    painter.drawText(-cell.topLeft(), text);
    offset = cell.topLeft();
    return made;
}

void DigitPictures::drawPicture(QPainter& painter, const QPointF& origin, const QPixmap& picture, const QPointF& offset)
{
    // On a whole device pixel, as the picture's own pixels are.
    const qreal ratio = picture.devicePixelRatio();
    painter.drawPixmap(QPointF(std::round((origin.x() + offset.x()) * ratio) / ratio,
                               std::round((origin.y() + offset.y()) * ratio) / ratio),
                       picture);
}

// `value` must be 0 to 9, since at() throws otherwise. The reference holds good until use()
// empties the cache.
const DigitPictures::Digit& DigitPictures::digit(int value)
{
    Digit& d = digits_.at(static_cast<std::size_t>(value));
    if (!d.picture.isNull())
        return d;
    const QString glyph(QLatin1Char(static_cast<char>('0' + value)));
    d.picture = picture(glyph, font_, colour_, ratio_, d.offset);
    d.advance = QFontMetricsF(font_).horizontalAdvance(glyph);
    return d;
}

void DigitPictures::use(const QFont& font, const QColor& colour, qreal ratio)
{
    if (font == font_ && colour == colour_ && ratio == ratio_)
        return;
    font_ = font;
    colour_ = colour;
    ratio_ = ratio;
    // The old pictures must go together with the key they were made for, or digit() would return
    // them for the new font.
    digits_ = {};
}

void DigitPictures::prepare(const QFont& font, const QColor& colour, qreal ratio)
{
    use(font, colour, ratio);
    for (int value = 0; value < 10; ++value)
        digit(value);
}

bool DigitPictures::digitsOnly(const QString& text)
{
    // Digits of other scripts are refused, as digit() makes only the Latin glyphs.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                          [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

void DigitPictures::draw(QPainter& painter, const QPointF& origin, const QString& digits, const QFont& font,
                         const QColor& colour)
{
    // Transform types are ordered, so anything above TxTranslate scales, rotates or shears, and
    // copied pictures would be resampled.
    if (!digitsOnly(digits) || painter.transform().type() > QTransform::TxTranslate) {
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(origin, digits);
        return;
    }
    use(font, colour, painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0);
    qreal x = origin.x();
    for (const QChar c : digits) {
        const Digit& d = digit(c.digitValue());
        drawPicture(painter, QPointF(x, origin.y()), d.picture, d.offset);
        // For "45" from x = 100 with an advance of 30.5, the 5 starts at 130.5; only the drawn
        // position is rounded, so rounding does not build up.
        x += d.advance;
    }
}
