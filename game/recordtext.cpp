/*
 * Builds Spanish text from recorded games: one game in full, a list of games, a day's games as a
 * table or as CSV, and the sale of a game. The functions only read what they are given and return
 * strings, so they can be called in any order. gameText() sets the sale and then the events under
 * its own heading, and the game, the list and the day all take the words for an ending from
 * endingWords(). Amounts stay in whole cents until they are written, and times are turned to local
 * time before they are formatted.
 */
#include "game/recordbook.h"

#include "game/gamewords.h"
#include "game/money.h"

namespace recordbook {

namespace {

// Gives 19 characters for a four-digit year, the width that the heading in listText() leaves for
// this column.
QString dateAndTime(const QDateTime& at)
{
    return at.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString eventWords(const RecordedEvent& e)
{
    switch (e.kind) {
    case RecordedEvent::Kind::Number:
        // Both numbers are padded to two places so that the calls line up: the third call, ball
        // 45, reads " 3.º  45".
        return QStringLiteral("%1.º  %2").arg(e.count, 2).arg(e.value, 2);
    case RecordedEvent::Kind::Paused:
        return gamewords::paused;
    case RecordedEvent::Kind::Resumed:
        return gamewords::resumed;
    case RecordedEvent::Kind::Pace:
        return QStringLiteral("Ritmo %1: %2 segundos entre números").arg(e.value).arg(Game::intervalAt(e.value) / 1000);
    case RecordedEvent::Kind::LineClaimed:
        return QStringLiteral("Cantan línea con %1 números cantados").arg(e.count);
    case RecordedEvent::Kind::BingoClaimed:
        return QStringLiteral("Cantan bingo con %1 números cantados").arg(e.count);
    case RecordedEvent::Kind::LineAccepted:
        return gamewords::lineAccepted;
    case RecordedEvent::Kind::LineRejected:
        return gamewords::lineRejected;
    case RecordedEvent::Kind::BingoAccepted:
        return QStringLiteral("Bingo correcto");
    case RecordedEvent::Kind::BingoRejected:
        return gamewords::bingoRejected;
    case RecordedEvent::Kind::RecordCut:
        return QStringLiteral("El registro se cortó aquí: no se pudo escribir lo que siguió");
    case RecordedEvent::Kind::OfferUnanswered:
        return QStringLiteral("Se ofreció continuarla y se cerró la pregunta sin contestar");
    case RecordedEvent::Kind::Restored:
        return QStringLiteral("Se continúa tras una interrupción, en pausa, con %1 números cantados").arg(e.count);
    case RecordedEvent::Kind::DrumGame:
        return QStringLiteral("Partida con el bombo de la sala");
    case RecordedEvent::Kind::TakenBack:
        return QStringLiteral("Se retira el %1, entrado por error").arg(e.value);
    case RecordedEvent::Kind::CardChecked:
        // The words go in last: a per cent sign followed by a digit in them cannot then be taken
        // for a place still to be filled.
        return QStringLiteral("Cartón %1 comprobado: %2").arg(e.value).arg(e.words);
    }
    // Reached only by a kind with no case above, which gives an empty text. With no default label,
    // a compiler that checks switches over enums can point out a kind added without its words.
    return {};
}

// Any prize other than "linea" and "bingo" is written as the jackpot, an empty or unknown name
// included.
QString prizeWord(const QString& prize)
{
    return prize == QLatin1String("linea")   ? QStringLiteral("Línea")
           : prize == QLatin1String("bingo") ? QStringLiteral("Bingo")
                                             : QStringLiteral("Prima");
}

// Adds up all the winners' amounts, whatever the prize, so a jackpot listed among them counts as
// paid. With no winners it is 0, which the day's text shows as an amount and not as a blank.
qint64 paidIn(const RecordedGame& g)
{
    qint64 paid = 0;
    for (const RecordedGame::Winner& w : g.winners)
        paid += w.amount;
    return paid;
}

} // namespace

QString saleText(const RecordedGame& g)
{
    // A game without a sale adds nothing, so gameText() can append the result without asking
    // first.
    if (!g.sale)
        return {};
    const Sale& s = *g.sale;
    QString text = QStringLiteral("Venta: serie %1, cartones del %2 al %3 (%4) a %5: %6\n")
                       .arg(s.series)
                       .arg(s.first)
                       .arg(s.last)
                       .arg(s.cardsSold())
                       .arg(money::text(s.price, s.currency), money::text(s.takings(), s.currency));
    // Shares are in hundredths of a per cent, so dividing by 100.0 gives the percentage. Decimals
    // appear only when there are some: 1000 is written "10", and 1250 is written "12.50". With
    // fixed prizes there is no percentage to show, so a shorter line is used.
    text += s.shares ? QStringLiteral("Premios: línea %1 (%2 %), bingo %3 (%4 %)\n")
                           .arg(money::text(s.lineAmount(), s.currency))
                           .arg(s.lineShare / 100.0, 0, 'f', s.lineShare % 100 == 0 ? 0 : 2)
                           .arg(money::text(s.bingoAmount(), s.currency))
                           .arg(s.bingoShare / 100.0, 0, 'f', s.bingoShare % 100 == 0 ? 0 : 2)
                     : QStringLiteral("Premios: línea %1, bingo %2\n")
                           .arg(money::text(s.lineAmount(), s.currency), money::text(s.bingoAmount(), s.currency));
    // A negative jackpotAfter marks a game that has not settled its jackpot, so words take the
    // place of the amount. Zero is a real amount and is written as one.
    if (s.jackpot)
        text +=
            QStringLiteral("Prima: %1 si el bingo llega antes de la bola %2; después, %3\n")
                .arg(money::text(s.jackpotNow, s.currency))
                .arg(s.jackpotBalls)
                .arg(g.jackpotAfter >= 0 ? money::text(g.jackpotAfter, s.currency) : QStringLiteral("sin terminar"));
    // A winner whose card is 0 or less has no known number and is written "sin número".
    for (const RecordedGame::Winner& w : g.winners)
        text += QStringLiteral("Ganador: %1, cartón %2, %3, con %4 números cantados\n")
                    .arg(prizeWord(w.prize), w.card > 0 ? QString::number(w.card) : QStringLiteral("sin número"),
                         money::text(w.amount, s.currency))
                    .arg(w.balls);
    return text;
}

QString dayText(const QDate& day, const QList<RecordedGame>& games, bool csv)
{
    // The CSV form uses neither the day nor the totals: with no games it is the heading row alone.
    if (csv) {
        QString text = QStringLiteral("partida,comienzo,numeros,final,serie,cartones,recaudado,pagado,prima_antes,"
                                      "prima_despues\n");
        for (const RecordedGame& g : games) {
            // Writes cents with a point and two decimals, whatever the locale, and with no
            // currency symbol. The remainder is padded with a zero: 1205 gives 12 and 5, written
            // "12.05" and not "12.5".
            const auto cents = [](qint64 c) {
                return QStringLiteral("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0'));
            };
            // Each arg() fills the lowest place still open, so the calls must keep the order of
            // the heading's columns. A game without a sale gets empty fields, not fewer of them,
            // so each row keeps its ten columns. The last two need a jackpot as well, and the very
            // last a settled one.
            text += QStringLiteral("%1,%2,%3,\"%4\",%5,%6,%7,%8,%9,%10\n")
                        .arg(g.id)
                        .arg(g.started.toLocalTime().toString(Qt::ISODate))
                        .arg(g.numbers)
                        .arg(endingWords(g.ending))
                        .arg(g.sale ? g.sale->series : QString())
                        .arg(g.sale ? QString::number(g.sale->cardsSold()) : QString())
                        .arg(g.sale ? cents(g.sale->takings()) : QString())
                        .arg(g.sale ? cents(paidIn(g)) : QString())
                        .arg(g.sale && g.sale->jackpot ? cents(g.sale->jackpotNow) : QString())
                        .arg(g.sale && g.sale->jackpot && g.jackpotAfter >= 0 ? cents(g.jackpotAfter) : QString());
        }
        return text;
    }
    QString text = QStringLiteral("Partidas del %1\n\n").arg(day.toString(QStringLiteral("dd/MM/yyyy")));
    if (games.isEmpty())
        return text + QStringLiteral("Ninguna partida ese día.\n");
    text += QStringLiteral("Partida  Comienzo  Números  Cartones     Recaudado        Pagado  Final\n");
    qint64 takings = 0;
    qint64 paid = 0;
    int cards = 0;
    for (const RecordedGame& g : games) {
        const bool sold = g.sale.has_value();
        // The widths match the heading above: 7, 8, 7, 8, 12 and 12, with two spaces between
        // columns. Change one and the other must follow. The ending comes last because its length
        // varies.
        text += QStringLiteral("%1  %2  %3  %4  %5  %6  %7\n")
                    .arg(g.id, 7)
                    .arg(g.started.toLocalTime().toString(QStringLiteral("HH:mm:ss")), 8)
                    .arg(g.numbers, 7)
                    .arg(sold ? QString::number(g.sale->cardsSold()) : QStringLiteral("-"), 8)
                    .arg(sold ? money::text(g.sale->takings()) : QStringLiteral("-"), 12)
                    .arg(sold ? money::text(paidIn(g)) : QStringLiteral("-"), 12)
                    .arg(endingWords(g.ending));
        // Only games with a sale add to the sums, while the total line counts all the games. With
        // three games, one of them without a sale, it says 3 partidas but the cards of two.
        if (sold) {
            takings += g.sale->takings();
            paid += paidIn(g);
            cards += g.sale->cardsSold();
        }
    }
    text += QStringLiteral("\nTotal: %1 %2, %3 cartones, recaudado %4, pagado en premios %5\n")
                .arg(games.size())
                .arg(games.size() == 1 ? QStringLiteral("partida") : QStringLiteral("partidas"))
                .arg(cards)
                .arg(money::text(takings), money::text(paid));
    // The jackpot as the day left it.
    for (auto g = games.crbegin(); g != games.crend(); ++g)
        if (g->sale && g->sale->jackpot) {
            // The search runs from the back of the list, so the games must come in the order they
            // were played. If the last game with a jackpot is not settled, the amount it began
            // with is used: with jackpotNow 50000 and jackpotAfter -1, that is 50000 cents.
            text += QStringLiteral("Prima al final del día: %1\n")
                        .arg(money::text(g->jackpotAfter >= 0 ? g->jackpotAfter : g->sale->jackpotNow));
            // Without this, earlier games would each add a jackpot line of their own.
            break;
        }
    return text;
}

QString endingWords(RecordedGame::Ending ending)
{
    switch (ending) {
    case RecordedGame::Ending::None:
        return QStringLiteral("sin terminar");
    case RecordedGame::Ending::Bingo:
        return QStringLiteral("bingo correcto");
    case RecordedGame::Ending::AllDrawn:
        return QStringLiteral("cantados todos los números");
    case RecordedGame::Ending::NewGame:
        return QStringLiteral("se empezó otra partida");
    case RecordedGame::Ending::Left:
        return QStringLiteral("se salió del programa");
    case RecordedGame::Ending::Interrupted:
        return QStringLiteral("interrumpida");
    case RecordedGame::Ending::Incomplete:
        return QStringLiteral("registro incompleto");
    }
    // As in eventWords(), a value with no case gives an empty text.
    return {};
}

QString listText(const QList<RecordedGame>& games)
{
    if (games.isEmpty())
        return QStringLiteral("Todavía no hay ninguna partida en el registro.\n");
    // The dates need no padding of their own, as they all have the same length; the numeric
    // columns are padded to 7 to sit under their headings.
    QString text = QStringLiteral("Partida  Comienzo             Números  Final\n");
    for (const RecordedGame& g : games)
        text += QStringLiteral("%1  %2  %3  %4\n")
                    .arg(g.id, 7)
                    .arg(dateAndTime(g.started))
                    .arg(g.numbers, 7)
                    .arg(endingWords(g.ending));
    return text;
}

QString gameText(const RecordedGame& g)
{
    QString text = QStringLiteral("Partida %1\n").arg(g.id);
    text += QStringLiteral("Comienzo: %1\n").arg(dateAndTime(g.started));
    // A game with no ending has no closing time to show, so the time of its last event is given
    // instead and g.ended is not read.
    if (g.ending == RecordedGame::Ending::None)
        text += QStringLiteral("Final:    sin terminar (lo último, a las %1)\n").arg(dateAndTime(g.lastEvent));
    else
        text += QStringLiteral("Final:    %1, %2\n").arg(dateAndTime(g.ended), endingWords(g.ending));
    text += QStringLiteral("Números cantados: %1\n").arg(g.numbers);
    text += saleText(g);
    text += QLatin1Char('\n');
    // Times of day, with the date again wherever it changes (a game past midnight).
    QDate day = g.started.toLocalTime().date();
    for (const RecordedEvent& e : g.events) {
        // Turned to local time before the dates are compared, so that the day changes at local
        // midnight. A game begun at 23:50 with events at 23:58 and 00:03 gets one date line, just
        // before the 00:03 event.
        const QDateTime at = e.at.toLocalTime();
        if (at.date() != day) {
            day = at.date();
            text += QStringLiteral("%1\n").arg(day.toString(QStringLiteral("dd/MM/yyyy")));
        }
        // Both texts go in with a single arg() call, so a per cent sign in the event's words is
        // not taken for a place to fill.
        text += QStringLiteral("%1  %2\n").arg(at.toString(QStringLiteral("HH:mm:ss")), eventWords(e));
    }
    return text;
}

} // namespace recordbook
