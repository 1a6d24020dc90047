/*
 * Compares a card with the numbers drawn and carries a claim from typed digits to its list of
 * winners. Each change to the digits runs look, which rebuilds the shown card through the lookup,
 * the finding and the sale check. A winning card can be set aside with keep so that another can be
 * typed; settle then reports the card still shown, sends out the winners and empties the claim.
 * The record of cards already checked outlasts the claim and is cleared when a game starts or is
 * restored.
 */
#include "game/cardcheck.h"

#include <QStringList>

#include <algorithm>

namespace cardcheck {

namespace {

const char* const kRowNames[] = {"primera", "segunda", "tercera"};

// Needs at least one number, as takeLast requires; find calls it only for an incomplete prize. A
// lone 7 gives "Le falta el 7"; 7, 23 and 80 give "Le faltan el 7, el 23 y el 80".
QString missingWords(const QList<int>& missing)
{
    QStringList each;
    for (const int n : missing)
        each << QStringLiteral("el %1").arg(n);
    if (each.size() == 1)
        return QStringLiteral("Le falta ") + each.first();
    const QString last = each.takeLast();
    return QStringLiteral("Le faltan ") + each.join(QStringLiteral(", ")) + QStringLiteral(" y ") + last;
}

} // namespace

Finding find(const cardseries::Card& card, const QList<int>& drawn, bool forLine)
{
    Finding found;
    const int last = drawn.isEmpty() ? 0 : drawn.last();
    const auto called = [&drawn](int n) { return drawn.contains(n); };
    if (forLine) {
        // The row complete with the last number, else any complete one, else the fullest.
        int best = -1;
        // One more than a row's count of numbers, so the first row is taken whatever it lacks and
        // best does not stay at -1.
        qsizetype fewest = cardseries::kPerRow + 1;
        for (int r = 0; r < cardseries::kRows; ++r) {
            QList<int> lacks;
            bool holdsLast = false;
            for (const quint8 n : card.cells[std::size_t(r)]) {
                if (n == 0)
                    continue;
                if (!called(n))
                    lacks << n;
                holdsLast = holdsLast || n == last;
            }
            // With rows lacking 2, 0 and 0 and the last number in the third, the choice moves from
            // the first to the second for lacking fewer, then to the third for holding the last
            // number. In other ties the earlier row stays.
            const bool better = lacks.size() < fewest || (lacks.isEmpty() && holdsLast && !found.onLast);
            if (better) {
                best = r;
                fewest = lacks.size();
                found.missing = lacks;
                found.onLast = lacks.isEmpty() && holdsLast;
            }
        }
        found.row = best;
        found.complete = found.missing.isEmpty();
        found.words = found.complete ? QStringLiteral("Línea en la %1 fila").arg(QLatin1String(kRowNames[best]))
                                     : missingWords(found.missing);
    } else {
        bool holdsLast = false;
        for (const int n : card.numbers()) {
            if (!called(n))
                found.missing << n;
            holdsLast = holdsLast || n == last;
        }
        // The card's numbers come row by row, so the missing ones are not yet ascending.
        std::sort(found.missing.begin(), found.missing.end());
        found.complete = found.missing.isEmpty();
        found.onLast = found.complete && holdsLast;
        found.words = found.complete ? QStringLiteral("Bingo") : missingWords(found.missing);
    }
    if (found.complete)
        found.words += found.onLast ? QStringLiteral(", con el último número (%1)").arg(last)
                                    : QStringLiteral(", pero no con el último número: se completó antes");
    return found;
}

} // namespace cardcheck

ClaimCheck::ClaimCheck(const Game& game) : game_(game)
{
    // A new game: no card checked in it yet.
    connect(&game_, &Game::happened, this, [this](Game::Moment moment) {
        if (moment == Game::Moment::Started || moment == Game::Moment::Restored)
            checked_.clear();
    });
}

void ClaimCheck::setLookup(Lookup lookup, SeriesName seriesName)
{
    lookup_ = std::move(lookup);
    seriesName_ = std::move(seriesName);
}

// A leading zero is refused, so the typed text is either empty or a number from 1 up that fits an
// int.
void ClaimCheck::type(int digit)
{
    // Five digits are enough for the largest series (30 000 cards).
    if (digit < 0 || digit > 9 || typed_.size() >= 5 || (typed_.isEmpty() && digit == 0))
        return;
    typed_ += QChar(u'0' + char16_t(digit));
    look();
}

void ClaimCheck::erase()
{
    if (typed_.isEmpty())
        return;
    typed_.chop(1);
    look();
}

void ClaimCheck::clear()
{
    if (typed_.isEmpty())
        return;
    typed_.clear();
    look();
}

void ClaimCheck::look()
{
    shown_.reset();
    if (!typed_.isEmpty()) {
        Shown now;
        now.number = typed_.toInt();
        const std::optional<Found> card = lookup_ ? lookup_(now.number) : std::nullopt;
        if (card) {
            now.found = true;
            now.card = *card;
            now.finding = cardcheck::find(card->card.card, game_.drawOrder(), game_.CantLinea());
            now.words = now.finding.words;
            // With no sale check set the text is empty and the card may win. An unsold card keeps
            // its finding, but sold being false makes wins() false.
            if (const QString notSold = sold_ ? sold_(now.number) : QString(); !notSold.isEmpty()) {
                now.sold = false;
                now.words = notSold;
            }
            if (kept_.contains(now.number))
                now.words += QStringLiteral(". Ya está entre los ganadores de esta jugada");
            if (checked_.contains(now.number))
                now.words += QStringLiteral(". Este cartón ya se ha comprobado en esta partida");
        } else {
            const QString series = seriesName_ ? seriesName_() : QString();
            now.words = series.isEmpty()
                            ? QStringLiteral("No hay ninguna serie de cartones numerados")
                            : QStringLiteral("El cartón %1 no es de la serie %2").arg(now.number).arg(series);
        }
        shown_ = now;
    }
    emit changed();
}

// The three-argument arg substitutes in a single pass, so a percent sign inside the series name is
// not taken for a placeholder.
QString ClaimCheck::settledWords(const Shown& shown) const
{
    return shown.found
               ? QStringLiteral("serie %1, código %2: %3").arg(shown.card.series, shown.card.card.code, shown.words)
               : shown.words;
}

void ClaimCheck::keep()
{
    if (!shown_ || !shown_->wins() || kept_.contains(shown_->number))
        return;
    kept_ << shown_->number;
    checked_.insert(shown_->number);
    emit settled(shown_->number, settledWords(*shown_));
    typed_.clear();
    shown_.reset();
    emit changed();
}

void ClaimCheck::settle()
{
    QList<int> winners = kept_;
    if (shown_) {
        checked_.insert(shown_->number);
        // A kept card typed again was already told and counted by keep, so it is neither told nor
        // added twice. With 12 and 40 kept and a winning 7 shown, the winners are 12, 40 and 7.
        if (!kept_.contains(shown_->number)) {
            emit settled(shown_->number, settledWords(*shown_));
            if (shown_->wins())
                winners << shown_->number;
        }
    }
    // Sent at every verdict, with an empty list when no card won, and after settled, so listeners
    // have the card's words first.
    emit winnersFound(winners);
    kept_.clear();
    typed_.clear();
    shown_.reset();
    emit changed();
}
