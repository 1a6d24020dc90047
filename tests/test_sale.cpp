/*
 * Checks the prize arithmetic of a sale and the conversion between cents and written euros. Each
 * check runs once per row of its table: the row supplies a sale or an amount together with the
 * expected results, and the check computes the same values through Sale, sale::split and the money
 * functions. Amounts are whole cents held in qint64, so comparisons are exact.
 */
#include "game/money.h"
#include "game/sale.h"
#include "support/sales.h"

#include <QtTest>

// The sale of a game and its prizes: what the cards took in, the line's and the bingo's
// amounts, shared winners, the jackpot, and money written as Spanish money is.
class SaleTest : public QObject
{
    Q_OBJECT
  private slots:
    // Qt Test pairs a slot with its table by the _data suffix, so the two must be renamed
    // together.
    void prizesFollowTheSale_data();
    void prizesFollowTheSale();
    void moneyIsWrittenAndReadTheSpanishWay_data();
    void moneyIsWrittenAndReadTheSpanishWay();
};

void SaleTest::prizesFollowTheSale_data()
{
    QTest::addColumn<Sale>("sold");
    QTest::addColumn<int>("lineWinners");
    QTest::addColumn<int>("bingoBall");
    QTest::addColumn<QList<qint64>>("linePaid");
    QTest::addColumn<qint64>("bingo");
    QTest::addColumn<qint64>("jackpotAfter");

    const Sale hall = hallSale();
    QTest::newRow("one winner each, the jackpot missed by one ball")
        << hall << 1 << 40 << QList<qint64>{900} << qint64(5400) << qint64(50000 + 450);
    QTest::newRow("two on the same ball share the line")
        << hall << 2 << 41 << QList<qint64>{450, 450} << qint64(5400) << qint64(50450);
    // Balls 39 and 40 pin the boundary: at 40 the pot grows by 450, at 39 it is won and restarts
    // at 20000 with nothing added.
    QTest::newRow("the jackpot won on the last ball before its limit")
        << hall << 1 << 39 << QList<qint64>{900} << qint64(5400) << qint64(20000);
    Sale odd = hall;
    odd.last = 61; // 91,50 € taken in: 9,15 € for the line
    // 915 cents between two is 457 with 1 left over, which goes to the first share. The jackpot's
    // 457 is 5 % of 9150, 457.5, rounded down.
    QTest::newRow("an odd cent to the lowest card")
        << odd << 2 << 45 << QList<qint64>{458, 457} << qint64(5490) << qint64(50000 + 457);
    QTest::newRow("three share ten euros") <<
        [] {
            Sale s = hallSale();
            s.shares = false;
            s.lineFixed = 1000;
            s.bingoFixed = 5000;
            return s;
        }() << 3 << 30 << QList<qint64>{334, 333, 333}
                                           << qint64(5000) << qint64(20000);
    // Ball 10 would be early enough to win, so the 0 comes from the jackpot flag alone.
    Sale none = hall;
    none.jackpot = false;
    QTest::newRow("no jackpot played") << none << 1 << 10 << QList<qint64>{900} << qint64(5400) << qint64(0);
}

void SaleTest::prizesFollowTheSale()
{
    QFETCH(Sale, sold);
    QFETCH(int, lineWinners);
    QFETCH(int, bingoBall);
    QTEST(sale::split(sold.lineAmount(), lineWinners), "linePaid");
    QTEST(sold.bingoAmount(), "bingo");
    // jackpotWon judges the ball and jackpotAfter turns that verdict into the next pot, so one
    // comparison covers both.
    QTEST(sold.jackpotAfter(sold.jackpotWon(bingoBall)), "jackpotAfter");
    // Nothing paid that was not taken in, and every cent of a prize paid.
    const QList<qint64> paid = sale::split(sold.lineAmount(), lineWinners);
    QCOMPARE(std::accumulate(paid.cbegin(), paid.cend(), qint64(0)), sold.lineAmount());
    // Fixed prizes are set independently of the takings, so this bound is required only of shared
    // ones.
    if (sold.shares)
        QVERIFY(sold.lineAmount() + sold.bingoAmount() <= sold.takings());
    // A card outside the sale is none of its cards.
    QVERIFY(sold.sold(sold.first) && sold.sold(sold.last));
    QVERIFY(!sold.sold(sold.last + 1) && !sold.sold(sold.first - 1));
}

void SaleTest::moneyIsWrittenAndReadTheSpanishWay_data()
{
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("written");
    QTest::newRow("cents") << qint64(5) << "0,05 €";
    QTest::newRow("euros and cents") << qint64(450) << "4,50 €";
    QTest::newRow("thousands") << qint64(123450) << "1.234,50 €";
    QTest::newRow("millions") << qint64(1000000000) << "10.000.000,00 €";
}

void SaleTest::moneyIsWrittenAndReadTheSpanishWay()
{
    QFETCH(qint64, cents);
    QFETCH(QString, written);
    QCOMPARE(money::text(cents), written);
    // Starts at a value no row expects, so a parse that succeeds without storing a result fails
    // the comparison.
    qint64 read = -1;
    QVERIFY(money::parse(written, read));
    QCOMPARE(read, cents);
    // As typed in a field.
    QVERIFY(money::parse(QStringLiteral("1234.5"), read) && read == 123450);
    QVERIFY(money::parse(QStringLiteral("12"), read) && read == 1200);
    QVERIFY(!money::parse(QStringLiteral("-3"), read));
    // A comma marks decimals, and three digits after it are refused rather than read as thousands.
    QVERIFY(!money::parse(QStringLiteral("1,234"), read));
    QVERIFY(!money::parse(QStringLiteral("doce"), read));
}

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(SaleTest)
#include "test_sale.moc"
