#include "ui/digits.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

const DigitPictures::Digit& DigitPictures::digit(int value)
{
    Digit& d = digits_.at(static_cast<std::size_t>(value));
    if (!d.picture.isNull())
        return d;
    const QChar glyph(QLatin1Char(static_cast<char>('0' + value)));
    const QFontMetricsF metrics(font_);
    // The glyph's ink with a margin for antialiasing, on whole device pixels.
    const QRectF ink = metrics.boundingRect(glyph).adjusted(-2, -2, 2, 2);
    const QRectF cell(std::floor(ink.left()), std::floor(ink.top()), std::ceil(ink.width()) + 1,
                      std::ceil(ink.height()) + 1);
    d.picture = QPixmap((cell.size() * ratio_).toSize() + QSize(1, 1));
    d.picture.setDevicePixelRatio(ratio_);
    d.picture.fill(Qt::transparent);
    QPainter painter(&d.picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font_);
    painter.setPen(colour_);
    painter.drawText(-cell.topLeft(), QString(glyph));
    d.offset = cell.topLeft();
    d.advance = metrics.horizontalAdvance(glyph);
    return d;
}

void DigitPictures::use(const QFont& font, const QColor& colour, qreal ratio)
{
    if (font == font_ && colour == colour_ && ratio == ratio_)
        return;
    font_ = font;
    colour_ = colour;
    ratio_ = ratio;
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
    return !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                          [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

void DigitPictures::draw(QPainter& painter, const QPointF& origin, const QString& digits, const QFont& font,
                         const QColor& colour)
{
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
        // On a whole device pixel, as the picture's own pixels are.
        const QPointF at(std::round((x + d.offset.x()) * ratio_) / ratio_,
                         std::round((origin.y() + d.offset.y()) * ratio_) / ratio_);
        painter.drawPixmap(at, d.picture);
        x += d.advance;
    }
}
