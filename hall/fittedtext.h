#pragma once

#include "ui/digits.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

class QPainter;

// The hall board's font, black or of normal weight, at 100 pixels.
QFont boardFont(bool black);

// What a fitted text's size depends on: the box, the share of its height and width the ink
// may take, and the texts that must all fit at that size.
struct FitKey {
    bool black = false;
    QSizeF box;
    qreal height = 0;
    qreal width = 0;
    QStringList sizing;
    bool operator==(const FitKey& other) const;
};
size_t qHash(const FitKey& key, size_t seed = 0);

// Texts drawn as large as their boxes allow, centred on their ink, for a board of one size:
// each size worked out once, each piece of text (words, numbers) measured once, and drawn
// from pictures of its words and digits made once per colour. A count that changes on every
// draw costs no shaping. Cleared when the board's size changes.
class FittedText
{
  public:
    // Draws `text` centred on its ink in `box`, at the size `key` fits, at pixel ratio `ratio`.
    void draw(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour, const FitKey& key,
              qreal ratio);
    void clear() { fitted_.clear(); }

  private:
    struct Piece {
        QRectF ink;
        qreal advance = 0;
        QHash<QRgb, QPixmap> pictures; // words only: a number is drawn from its digits' pictures
        QPointF offset;                // of the pictures from the text's origin
    };
    struct Fitted {
        QFont font;
        QHash<QString, Piece> pieces;
        QHash<QRgb, DigitPictures> digits;
    };
    Fitted& fitted(const FitKey& key);

    QHash<FitKey, Fitted> fitted_;
};
