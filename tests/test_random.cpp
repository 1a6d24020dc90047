#include "game/random.h"

#include <QSet>
#include <QtTest>

#include <algorithm>
#include <array>

// The draw's random source on Qt Core alone: values uniform in [0, 1), and reseeds from the
// clock that never restart one sequence.
class RandomTest : public QObject
{
    Q_OBJECT
  private slots:
    void randomValuesStayInUnitInterval();
    void reseedsWithinOneClockReadingStillDiffer();
    void reseedingFollowsTheClock();
};

void RandomTest::randomValuesStayInUnitInterval()
{
    ClockSeededRandom random([] { return 45000.25; }, 1);
    double low = 1.0;
    double high = 0.0;
    std::array<int, 10> buckets{};
    for (int i = 0; i < 100000; ++i) {
        random.reseedFromClock();
        const double r = random.next();
        QVERIFY(r >= 0.0 && r < 1.0);
        low = std::min(low, r);
        high = std::max(high, r);
        ++buckets.at(static_cast<std::size_t>(r * 10));
    }
    // Uniform enough for a draw: every tenth of the interval gets its share (10 000 +- 5%).
    for (const int count : buckets)
        QVERIFY2(count > 9500 && count < 10500, qPrintable(QString::number(count)));
    QVERIFY(low < 0.001);
    QVERIFY(high > 0.999);
}

void RandomTest::reseedsWithinOneClockReadingStillDiffer()
{
    // A frozen clock: reseeding from it must not restart one fixed sequence.
    ClockSeededRandom random([] { return 3600.0; });
    QSet<double> seen;
    for (int i = 0; i < 50; ++i) {
        random.reseedFromClock();
        seen.insert(random.next());
    }
    QCOMPARE(seen.size(), 50);
}

void RandomTest::reseedingFollowsTheClock()
{
    // Two generators in the same state, reseeded from different times, part ways.
    double now = 100.0;
    ClockSeededRandom a([&now] { return now; }, 42);
    ClockSeededRandom b([] { return 100.5; }, 42);
    a.reseedFromClock();
    b.reseedFromClock();
    QVERIFY(a.next() != b.next());
}

QTEST_GUILESS_MAIN(RandomTest)
#include "test_random.moc"
