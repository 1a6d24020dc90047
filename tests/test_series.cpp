/*
 * Checks how cards are made, parsed, coded and read against the balls called, with no window. Two
 * tests draw strips in bulk from SecureBits and judge them by counting, one for validity and
 * repeats, the other for an even spread. The rest start from one fixed card: the refusal rows
 * alter its text, the code test compares its code with those of changed inputs, and the claim rows
 * call its numbers in chosen orders.
 */
#include "game/cardcheck.h"
#include "game/cardseries.h"

#include <QSet>
#include <QtTest>

#include <algorithm>

// Numbered cards: every card and strip valid, drawn fairly, never repeated in a series, and
// a security code that gives away a card made up with a real card's number.

using cardseries::Card;
using cardseries::Strip;

namespace {

// A valid card to start from, with its rows as the text the record keeps.
Card sampleCard()
{
    Card card;
    // Three rows of nine cells, 0 being a blank. The result of the parse is not looked at here, so
    // both tests that use the card check it with validCard first.
    cardseries::cardFromText(QStringLiteral("3,0,21,0,45,52,0,0,82,"
                                            "0,14,0,36,0,58,0,77,88,"
                                            "8,19,29,0,47,0,66,0,0"),
                             card);
    return card;
}

} // namespace

class SeriesTest : public QObject
{
    Q_OBJECT
  private slots:
    void everyStripIsValidAndNoneRepeats();
    void eachNumberIsOnAnyCardOfItsStripAlike();
    void cardsThatBreakARuleAreRefused_data();
    void cardsThatBreakARuleAreRefused();
    void theCodeGivesAwayAnyChange_data();
    void theCodeGivesAwayAnyChange();
    void aClaimedCardIsReadAgainstTheNumbersCalled_data();
    void aClaimedCardIsReadAgainstTheNumbersCalled();
};

void SeriesTest::everyStripIsValidAndNoneRepeats()
{
    cardseries::SecureBits bits;
    // All the strips come from one call, as it is within one series that none may repeat.
    const std::vector<Strip> strips = cardseries::makeStrips(20000, bits);
    QCOMPARE(int(strips.size()), 20000);
    QSet<QString> seen;
    for (const Strip& strip : strips) {
        QVERIFY(cardseries::validStrip(strip));
        // The cards are joined in strip order, so the same six cards in another order would count
        // as a different strip.
        QString key;
        for (const Card& card : strip)
            key += cardseries::cellsText(card) + QLatin1Char('|');
        seen.insert(key);
        // As the record keeps it and back.
        Card back;
        QVERIFY(cardseries::cardFromText(cardseries::cellsText(strip.front()), back));
        QVERIFY(back == strip.front());
    }
    // The set keeps one copy of equal keys, so each repeat would leave it one short of 20000.
    QCOMPARE(seen.size(), 20000);
}

void SeriesTest::eachNumberIsOnAnyCardOfItsStripAlike()
{
    // For every number, on which card of its strip it falls: a chi-square over all ninety
    // numbers, against a bound five deviations above its mean.
    constexpr int kStrips = 6000;
    cardseries::SecureBits bits;
    // 91 places so that a number from 1 to 90 is its own index; place 0 stays unused, since blanks
    // are skipped.
    std::array<std::array<int, cardseries::kPerStrip>, 91> onCard{};
    for (int s = 0; s < kStrips; ++s) {
        const Strip strip = cardseries::makeStrip(bits);
        for (int c = 0; c < cardseries::kPerStrip; ++c)
            for (int r = 0; r < cardseries::kRows; ++r)
                for (const quint8 n : strip[std::size_t(c)].cells[std::size_t(r)])
                    if (n != 0)
                        ++onCard[n][std::size_t(c)];
    }
    // A number's six counts add up to the number of strips, which leaves five of them free: 90 * 5
    // = 450. The variance is twice that, 900, hence the deviation of 30 and a bound of 600.
    double cards = 0;
    // 6000 strips over 6 cards make 1000 expected on each card. A count of 1030 would add 30 * 30
    // / 1000 = 0.9 to the sum.
    const double expected = kStrips / double(cardseries::kPerStrip);
    for (int n = 1; n <= 90; ++n)
        for (const int seen : onCard[std::size_t(n)])
            cards += (seen - expected) * (seen - expected) / expected;
    // 90 numbers of 6 cards: 450 degrees of freedom, a deviation of 30.
    QVERIFY2(cards < 450 + 5 * 30, qPrintable(QString::number(cards)));
}

void SeriesTest::cardsThatBreakARuleAreRefused_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<bool>("valid");
    QTest::newRow("a good card") << "3,0,21,0,45,52,0,0,82,0,14,0,36,0,58,0,77,88,8,19,29,0,47,0,66,0,0" << true;
    // The first row loses its 82. The last column still has 88, so only the row's count is wrong.
    QTest::newRow("a row of four") << "3,0,21,0,45,52,0,0,0,0,14,0,36,0,58,0,77,88,8,19,29,0,47,0,66,0,0" << false;
    // 69 takes the place of 77 in the column of the seventies; the row still has five numbers.
    QTest::newRow("a number in the wrong column")
        << "3,0,21,0,45,52,0,0,82,0,14,0,36,0,58,0,69,88,8,19,29,0,47,0,66,0,0" << false;
    // 21 and 29 change places, so the third column reads 29 above 21 while every row keeps its
    // five.
    QTest::newRow("a column going down") << "3,0,29,0,45,52,0,0,82,0,14,0,36,0,58,0,77,88,8,19,21,0,47,0,66,0,0"
                                         << false;
    // The 36 gives way to a 65 in the seventh column: the row still has five numbers, but the
    // fourth column has none.
    QTest::newRow("an empty column") << "3,0,21,0,45,52,0,0,82,0,14,0,0,0,58,65,77,88,8,19,29,0,47,0,66,0,0" << false;
    // Three cells where a card has 27.
    QTest::newRow("a short text") << "3,0,21" << false;
}

void SeriesTest::cardsThatBreakARuleAreRefused()
{
    QFETCH(QString, cells);
    Card card;
    // The parser itself must refuse a card that breaks a rule, not just read its numbers.
    QTEST(cardseries::cardFromText(cells, card), "valid");
}

void SeriesTest::theCodeGivesAwayAnyChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("another number on the card") << "number";
    QTest::newRow("another card number") << "card";
    QTest::newRow("another series' secret") << "secret";
}

// The code depends on the secret, the card's number and its cells. Each row changes one of them
// and keeps the other two, so a match would show that this one does not count.
void SeriesTest::theCodeGivesAwayAnyChange()
{
    QFETCH(QString, change);
    const Card card = sampleCard();
    QVERIFY(cardseries::validCard(card));
    const QByteArray secret = cardseries::newSecret();
    const QString code = cardseries::securityCode(secret, 17, card);
    QCOMPARE(code.size(), 4);
    for (const QChar c : code)
        QVERIFY2(QStringLiteral("23456789ABCDEFGHJKLMNPQRSTUVWXYZ").contains(c), qPrintable(code));
    // The same inputs must give the same code again, or a code could not be checked by working it
    // out anew.
    QCOMPARE(cardseries::securityCode(secret, 17, card), code);
    // Over many made-up cards the code matches by chance about one time in a million: none
    // of a thousand tries may match.
    cardseries::SecureBits bits;
    int matched = 0;
    for (int k = 0; k < 1000; ++k) {
        Card other = card;
        QByteArray otherSecret = secret;
        int number = 17;
        if (change == QLatin1String("number")) {
            other = cardseries::makeStrip(bits).front();
        } else if (change == QLatin1String("card")) {
            // Runs from 18 to 1017, so it never comes back to the real card's 17.
            number = 18 + k;
        } else {
            otherSecret = cardseries::newSecret();
        }
        matched += cardseries::securityCode(otherSecret, number, other) == code ? 1 : 0;
    }
    QCOMPARE(matched, 0);
    QVERIFY(cardseries::newSecret() != secret);
}

void SeriesTest::aClaimedCardIsReadAgainstTheNumbersCalled_data()
{
    // The sample card: 3 21 45 52 82 / 14 36 58 77 88 / 8 19 29 47 66.
    QTest::addColumn<QList<int>>("drawn");
    // True for a claimed line, false for a bingo. The balls in "drawn" are in the order called, so
    // the end of the list is the last ball.
    QTest::addColumn<bool>("forLine");
    QTest::addColumn<QString>("words");
    // The 90 is on no row and changes nothing; the 82, called last, completes the row.
    QTest::newRow("line in the first row, on the last ball")
        << QList<int>{3, 21, 45, 52, 90, 82} << true << "Línea en la primera fila, con el último número (82)";
    // The 88 completed the row and the 5, which is not on the card, came after it, so the claim is
    // late.
    QTest::newRow("line in the second row, before the last ball")
        << QList<int>{14, 36, 58, 77, 88, 5} << true
        << "Línea en la segunda fila, pero no con el último número: se completó antes";
    QTest::newRow("line in the third row")
        << QList<int>{8, 19, 29, 47, 66} << true << "Línea en la tercera fila, con el último número (66)";
    // The first row was full at the 82, but the 66 completes the third, and that row is the one
    // named.
    QTest::newRow("two rows, the one the last ball completed")
        << QList<int>{3, 21, 45, 52, 82, 8, 19, 29, 47, 66} << true
        << "Línea en la tercera fila, con el último número (66)";
    // The first row has three of its numbers and the second only the 14, so the words give what
    // the first lacks.
    QTest::newRow("line not yet: the fullest row's lack")
        << QList<int>{3, 21, 45, 14, 60} << true << "Le faltan el 52 y el 82";
    QTest::newRow("bingo on the last ball") << QList<int>{3, 21, 45, 52, 82, 14, 36, 58, 77, 88, 8, 19, 29, 47, 66}
                                            << false << "Bingo, con el último número (66)";
    // One number missing takes the singular, "Le falta"; the next row, with two, takes the plural.
    QTest::newRow("bingo missing one") << QList<int>{3, 21, 45, 52, 82, 14, 36, 58, 77, 88, 8, 19, 29, 47} << false
                                       << "Le falta el 66";
    QTest::newRow("bingo missing two") << QList<int>{3, 21, 45, 52, 82, 14, 36, 58, 77, 88, 8, 19, 47} << false
                                       << "Le faltan el 29 y el 66";
}

void SeriesTest::aClaimedCardIsReadAgainstTheNumbersCalled()
{
    QFETCH(QList<int>, drawn);
    QFETCH(bool, forLine);
    const cardseries::Card card = sampleCard();
    QVERIFY(cardseries::validCard(card));
    QTEST(cardcheck::find(card, drawn, forLine).words, "words");
}

// Runs on a core application without a GUI, so nothing tested here may need a widget.
QTEST_GUILESS_MAIN(SeriesTest)
#include "test_series.moc"
