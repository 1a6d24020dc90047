#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointF>

#include <array>

class QPainter;

// A number drawn from pictures of its digits, each made once per font, colour and pixel
// ratio, instead of from the outlines of a large font's glyphs on every draw (Qt keeps ready
// glyphs only for small sizes). The pictures are made at the pixel ratio of the device
// painted on, so they stay as sharp as the text they stand for on any screen.
class DigitPictures
{
  public:
    // Draws `digits` as painter.drawText(origin, digits) would, with `font` and `colour`.
    // Anything but the digits 0-9, or a painter that rotates or scales, is drawn as text.
    void draw(QPainter& painter, const QPointF& origin, const QString& digits, const QFont& font, const QColor& colour);

    // Makes the ten pictures for `font`, `colour` and `ratio` now, if they are not made yet,
    // so that the first draws of a game find them ready.
    void prepare(const QFont& font, const QColor& colour, qreal ratio);

    // A picture of `text` as drawn with `font` and `colour` at `ratio`, with `offset` set to
    // its top left corner from the text's origin; drawPicture puts it where drawText would
    // have drawn the text.
    static QPixmap picture(const QString& text, const QFont& font, const QColor& colour, qreal ratio, QPointF& offset);
    static void drawPicture(QPainter& painter, const QPointF& origin, const QPixmap& picture, const QPointF& offset);

    // Whether `text` is made of the digits 0-9 alone.
    static bool digitsOnly(const QString& text);

  private:
    struct Digit {
        QPixmap picture; // null until first drawn
        QPointF offset;  // of its top left corner from the glyph's origin
        qreal advance = 0;
    };
    const Digit& digit(int value);
    void use(const QFont& font, const QColor& colour, qreal ratio);

    QFont font_;
    QColor colour_;
    qreal ratio_ = 0;
    std::array<Digit, 10> digits_;
};
