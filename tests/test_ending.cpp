#include "fakes/fakes.h"
#include "seams/qtprogramend.h"
#include "support/testmain.h"
#include "support/windowtest.h"

#include <QtTest>

// Ending the program leaves every event loop for good, so it has a test program of its own.
class EndingTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void endingStopsSoundsWindowsAndTimersAndLeavesTheLoop();
};

void EndingTest::endingStopsSoundsWindowsAndTimersAndLeavesTheLoop()
{
    FakeSoundOutput sound;
    QtProgramEnd end(sound);
    QWidget window;
    QTimer tick(&window);
    int ticks = 0;
    connect(&tick, &QTimer::timeout, &window, [&] { ++ticks; });
    tick.start(1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(ticks > 0);

    // Ended from inside a handler running in a nested loop, as a key handler would be.
    QEventLoop loop;
    QTimer::singleShot(0, &window, [&] { end.endProgram(); });
    QTimer::singleShot(5000, &loop, [&] { loop.exit(1); }); // only if ending failed to leave it
    QCOMPARE(loop.exec(), 0);
    const int ticksAtEnd = ticks;
    QCOMPARE(sound.stopAllCalls, 1);
    QVERIFY(window.isHidden());
    QVERIFY(!tick.isActive());
    QTest::qWait(20);
    QCOMPARE(ticks, ticksAtEnd);
    end.endProgram(); // a second request changes nothing
    QCOMPARE(sound.stopAllCalls, 1);
}

BOLICANTO_TEST_MAIN(EndingTest)
#include "test_ending.moc"
