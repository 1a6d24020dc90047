/*
 * Follows the game's moments and turns accepted claims into paid prizes. The sale set for the next
 * game becomes the current one when a game starts; the claim check supplies the winning cards, and
 * a verdict makes pay split the amount among them, keep the result and pass it to the record. The
 * wording methods compute their text afresh from that state, so views read them again on
 * changed(). The record may be null, and then nothing is written and a restored game has no sale.
 */
#include "game/prizedesk.h"

#include "game/money.h"
#include "game/record.h"

#include <QStringList>

namespace {

// Needs at least one winner, since takeLast on an empty list is not allowed; winnersWords checks
// that first. Cards 7, 12 and 40 give "cartones 7, 12 y 40", and card 0 reads "sin número".
QString cardsWords(const QList<RecordedGame::Winner>& winners)
{
    QStringList cards;
    for (const RecordedGame::Winner& w : winners)
        cards << (w.card > 0 ? QString::number(w.card) : QStringLiteral("sin número"));
    if (cards.size() == 1)
        return QStringLiteral("cartón ") + cards.first();
    const QString last = cards.takeLast();
    return QStringLiteral("cartones ") + cards.join(QStringLiteral(", ")) + QStringLiteral(" y ") + last;
}

QString prizeName(const QString& prize)
{
    return prize == QLatin1String("linea")   ? QStringLiteral("Línea")
           : prize == QLatin1String("bingo") ? QStringLiteral("Bingo")
                                             : QStringLiteral("Prima");
}

} // namespace

PrizeDesk::PrizeDesk(Game& game, ClaimCheck& check, GameRecord* record) : game_(game), check_(check), record_(record)
{
    connect(&game_, &Game::happened, this, &PrizeDesk::onMoment);
    connect(&check_, &ClaimCheck::winnersFound, this, [this](const QList<int>& cards) { claimWinners_ = cards; });
    // Reads sale_ at each call, so the answer follows the game in play; with no sale, no card is
    // objected to.
    check_.setSoldCheck([this](int card) {
        if (!sale_ || sale_->sold(card))
            return QString();
        return QStringLiteral("El cartón %1 no es de los vendidos en esta partida (del %2 al %3)")
            .arg(card)
            .arg(sale_->first)
            .arg(sale_->last);
    });
}

void PrizeDesk::setNextSale(std::optional<Sale> sale)
{
    next_ = std::move(sale);
    emit changed();
}

std::optional<Sale> PrizeDesk::offer() const
{
    std::optional<Sale> last = next_ ? next_ : (record_ ? record_->lastSale() : std::nullopt);
    if (!last)
        return std::nullopt;
    // The cards after the last ones sold, as many again.
    Sale offered = *last;
    const int count = last->cardsSold();
    // A sale already set for the next game is offered as it stands. Otherwise, if 100 cards were
    // sold and the last was 200, the offer is 201 to 300.
    if (!next_) {
        offered.first = last->last + 1;
        offered.last = last->last + count;
    }
    return offered;
}

void PrizeDesk::onMoment(Game::Moment moment)
{
    switch (moment) {
    case Game::Moment::Started:
        sale_ = next_;
        // Emptied so that one sale serves one game; the next game has none unless it is set again.
        next_.reset();
        winners_.clear();
        claimWinners_.clear();
        lastPrize_.clear();
        if (sale_ && record_)
            record_->recordSale(*sale_);
        emit changed();
        break;
    case Game::Moment::Restored:
        if (const std::optional<RecordedGame> back = record_ ? record_->gameInPlay() : std::nullopt) {
            sale_ = back->sale;
            winners_ = back->winners;
        } else {
            sale_.reset();
            winners_.clear();
        }
        emit changed();
        break;
    case Game::Moment::LineAccepted:
        if (sale_)
            pay(QStringLiteral("linea"), sale_->lineAmount());
        // Cleared only after pay has read it, so that the line's cards are not paid again as
        // winners of the bingo.
        claimWinners_.clear();
        break;
    case Game::Moment::BingoAccepted:
        if (sale_) {
            // The number of balls out decides whether the jackpot goes with the bingo. If it does,
            // the same cards share both, because claimWinners_ is kept until the two payments are
            // made.
            const bool jackpot = sale_->jackpotWon(game_.cantados());
            pay(QStringLiteral("bingo"), sale_->bingoAmount());
            if (jackpot)
                pay(QStringLiteral("prima"), sale_->jackpotNow);
            if (record_ && sale_->jackpot)
                record_->recordJackpotAfter(sale_->jackpotAfter(jackpot));
        }
        claimWinners_.clear();
        break;
    // A bingo can still be accepted on the 90th ball; BingoAccepted then records the jackpot
    // again, worked out from the same sale.
    case Game::Moment::Drawn:
        // All ninety out with no bingo: the jackpot is fed.
        if (sale_ && sale_->jackpot && record_ && game_.cantados() == Game::kNumbers)
            record_->recordJackpotAfter(sale_->jackpotAfter(false));
        // Sent on every number because jackpotWords depends on how many are out.
        emit changed();
        break;
    case Game::Moment::LineRejected:
    case Game::Moment::BingoRejected:
        claimWinners_.clear();
        break;
    default:
        break;
    }
}

void PrizeDesk::pay(const QString& prize, qint64 amount)
{
    // Every card that holds the prize on this ball shares it; a verdict given with no card
    // checked pays one winner with no number.
    QList<int> cards = claimWinners_;
    std::sort(cards.begin(), cards.end());
    if (cards.isEmpty())
        cards << 0;
    // Shares are matched to cards by position, so the split has to give one for each card,
    // including the 0 that stands for an unchecked winner.
    const QList<qint64> shares = sale::split(amount, int(cards.size()));
    QList<RecordedGame::Winner> paid;
    for (int k = 0; k < cards.size(); ++k)
        paid << RecordedGame::Winner{prize, cards.at(k), shares.at(k), game_.cantados()};
    winners_ += paid;
    if (record_)
        record_->recordWinners(prize, paid);
    // Set before changed() so that winnersWords speaks of this payment. When a jackpot follows the
    // bingo, the last prize is "prima".
    lastPrize_ = prize;
    emit changed();
}

QString PrizeDesk::soldWords() const
{
    return sale_ ? QStringLiteral("%1 cartones").arg(sale_->cardsSold()) : QString();
}

QString PrizeDesk::prizeWords() const
{
    if (!sale_ || game_.FinalPartida())
        return {};
    return game_.CantLinea() ? QStringLiteral("Línea %1").arg(money::text(sale_->lineAmount(), sale_->currency))
                             : QStringLiteral("Bingo %1").arg(money::text(sale_->bingoAmount(), sale_->currency));
}

QString PrizeDesk::jackpotWords() const
{
    // The test looks at the ball about to come: with jackpotBalls at 40 the words show while 38
    // are out and are gone at 39.
    if (!sale_ || !sale_->jackpot || game_.FinalPartida() || game_.cantados() + 1 >= sale_->jackpotBalls)
        return {};
    return QStringLiteral("Prima: %1 si el bingo llega antes de la bola %2")
        .arg(money::text(sale_->jackpotNow, sale_->currency))
        .arg(sale_->jackpotBalls);
}

QString PrizeDesk::winnersWords() const
{
    // Earlier prizes of the game stay in winners_, so only those of the last prize paid are picked
    // out.
    QList<RecordedGame::Winner> last;
    for (const RecordedGame::Winner& w : winners_)
        if (w.prize == lastPrize_)
            last << w;
    if (last.isEmpty())
        return {};
    // Shares of one prize may differ; equal ones are written once with "cada uno", others are
    // listed in the same order as the cards.
    const bool equal = std::all_of(last.cbegin(), last.cend(),
                                   [&last](const RecordedGame::Winner& w) { return w.amount == last.first().amount; });
    QString amounts;
    if (last.size() == 1)
        amounts = money::text(last.first().amount, sale_->currency);
    else if (equal)
        amounts = money::text(last.first().amount, sale_->currency) + QStringLiteral(" cada uno");
    else {
        QStringList each;
        for (const RecordedGame::Winner& w : last)
            each << money::text(w.amount, sale_->currency);
        amounts = each.join(QStringLiteral(", "));
    }
    return QStringLiteral("%1: %2, %3").arg(prizeName(lastPrize_), cardsWords(last), amounts);
}
