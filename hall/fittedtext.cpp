#include "hall/fittedtext.h"

#include "ui/look.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

QFont boardFont(bool black)
{
    QFont font(look::sansSerifFamily());
    font.setWeight(black ? QFont::Black : QFont::Normal);
    font.setPixelSize(100);
    return font;
}

bool FitKey::operator==(const FitKey& other) const
{
    return black == other.black && box == other.box && height == other.height && width == other.width &&
           sizing == other.sizing;
}

size_t qHash(const FitKey& key, size_t seed)
{
    return qHashMulti(seed, key.black, key.box.width(), key.box.height(), key.height, key.width, key.sizing);
}

FittedText::Fitted& FittedText::fitted(const FitKey& key)
{
    // The font at which every text of `key.sizing` fits the box: its ink at most `height` of
    // the box's height and `width` of its width.
    auto fit = fitted_.find(key);
    if (fit == fitted_.end()) {
        QFont font = boardFont(key.black);
        const QFontMetricsF metrics(font);
        qreal scale = 0;
        for (const QString& text : key.sizing) {
            const QRectF measured = metrics.tightBoundingRect(text);
            if (measured.isEmpty())
                continue;
            const qreal fits = std::min(key.height * key.box.height() / measured.height(),
                                        key.width * key.box.width() / measured.width());
            scale = scale == 0 ? fits : std::min(scale, fits);
        }
        font.setPixelSize(std::max(1, static_cast<int>(100 * scale)));
        fit = fitted_.insert(key, Fitted{font, {}, {}});
    }
    return *fit;
}

void FittedText::draw(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour,
                      const FitKey& key, qreal ratio)
{
    // Centred on the text's ink, not on the line's ascent and descent. Sizes, inks and
    // pictures of words are kept for the board's size: a draw only looks them up.
    if (text.isEmpty() || box.isEmpty())
        return;
    Fitted& fit = fitted(key);
    // Words first, from a picture of them made once per colour; a number at the end from
    // pictures of its digits, made all ten at once per colour. Each piece's ink and advance
    // are measured once: a count that changes on every draw costs no shaping.
    auto digitsFrom = text.size();
    while (digitsFrom > 0 && text.at(digitsFrom - 1) >= QLatin1Char('0') && text.at(digitsFrom - 1) <= QLatin1Char('9'))
        --digitsFrom;
    const auto measured = [&fit](const QString& piece) {
        auto found = fit.pieces.find(piece);
        if (found == fit.pieces.end()) {
            const QFontMetricsF metrics(fit.font);
            found = fit.pieces.insert(
                piece, Piece{metrics.tightBoundingRect(piece), metrics.horizontalAdvance(piece), {}, {}});
        }
        return found;
    };
    const QString words = text.left(digitsFrom);
    const QString number = text.mid(digitsFrom);
    // The number first: measuring it may grow the table the words' entry lies in.
    const QRectF numberInk = number.isEmpty() ? QRectF() : measured(number)->ink;
    Piece* said = words.isEmpty() ? nullptr : &*measured(words);
    const qreal wordsAdvance = said != nullptr ? said->advance : 0;
    const QRectF ink = (said != nullptr ? said->ink : QRectF()) | numberInk.translated(wordsAdvance, 0);
    const QPointF origin = box.center() - ink.center();
    if (said != nullptr) {
        auto picture = said->pictures.find(colour.rgba());
        if (picture == said->pictures.end())
            picture = said->pictures.insert(colour.rgba(),
                                            DigitPictures::picture(words, fit.font, colour, ratio, said->offset));
        DigitPictures::drawPicture(painter, origin, *picture, said->offset);
    }
    const qreal x = origin.x() + wordsAdvance;
    if (!number.isEmpty()) {
        auto digits = fit.digits.find(colour.rgba());
        if (digits == fit.digits.end()) {
            digits = fit.digits.insert(colour.rgba(), DigitPictures());
            digits->prepare(fit.font, colour, ratio);
        }
        digits->draw(painter, QPointF(x, origin.y()), number, fit.font, colour);
    }
}
