#include "support/operatorsteps.h"
#include "support/testmain.h"
#include "support/windowtest.h"
#include "ui/placement.h"

#include <QApplication>
#include <QCursor>
#include <QtTest>

// Where a window the operator opens stands: clear of the game the caller window shows, and
// of the pointer that opened it.
class PlacementTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void panelStandsClearOfTheGame_data();
    void panelStandsClearOfTheGame();
    void panelOpensClearOfThePointer();
};

void PlacementTest::panelStandsClearOfTheGame_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("caller");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("x");      // where the panel stands, -1: anywhere that is clear
    QTest::addColumn<bool>("clear"); // false: the screen has no clear place at all

    const QRect screen(0, 0, 1280, 1024);
    QTest::newRow("room on the right") << screen << QRect(244, 228, 796, 590) << QPoint(600, 500) << 1048 << true;
    QTest::newRow("room on the left only") << screen << QRect(480, 228, 796, 590) << QPoint(600, 500) << 271 << true;
    QTest::newRow("the pointer on the right: the left")
        << screen << QRect(244, 228, 796, 590) << QPoint(1100, 300) << 35 << true;
    QTest::newRow("no room beside: along the edge")
        << QRect(0, 0, 1024, 768) << QRect(114, 89, 796, 590) << QPoint(400, 300) << -1 << true;
    QTest::newRow("a screen the caller fills")
        << QRect(0, 0, 800, 600) << QRect(2, 5, 796, 590) << QPoint(400, 300) << -1 << false;
}

void PlacementTest::panelStandsClearOfTheGame()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, caller);
    QFETCH(QPoint, pointer);
    QFETCH(int, x);
    QFETCH(bool, clear);
    // The caller window's displays, where the window's client area starts 2 and 21 pixels
    // into its frame.
    OperatorRig rig;
    const QPoint client = rig.caller.mapToGlobal(QPoint(0, 0));
    QList<QRect> displays;
    for (const QRect& shown : rig.caller.gameDisplays())
        displays << shown.translated(caller.topLeft() + QPoint(2, 21) - client);
    const QSize frame(201, 417);

    const QRect place(placeClear(frame, caller, screen, displays, pointer), frame);
    QVERIFY(screen.contains(place));
    QVERIFY(!place.contains(pointer));
    if (x >= 0)
        QCOMPARE(place.left(), x);
    bool coversNothing = true;
    for (const QRect& shown : displays)
        coversNothing = coversNothing && !place.intersects(shown);
    QCOMPARE(coversNothing, clear);
    // Centred on the caller window, as a dialog opens by default, it covers more.
    QRect centred(QPoint(), frame);
    centred.moveCenter(caller.center());
    auto covered = [&](const QRect& r) {
        qint64 area = 0;
        for (const QRect& shown : displays)
            area += qint64((r & shown).width()) * (r & shown).height();
        return area;
    };
    QVERIFY(covered(place) < covered(centred));
}

void PlacementTest::panelOpensClearOfThePointer()
{
    OperatorRig rig;
    rig.arrange(QStringLiteral("game"));
    const QPoint click = rig.caller.mapToGlobal(QPoint(20, 300));
    QCursor::setPos(click);
    QRect standing;
    const Steps steps{[] { keys::pause(1000); },
                      [&] { QTest::mouseClick(&rig.caller, Qt::LeftButton, {}, QPoint(20, 300)); },
                      [&] { standing = QApplication::activeModalWidget()->frameGeometry(); }};
    QVERIFY(run(rig, steps).startsWith(QLatin1String("open [Opciones]")));
    QVERIFY(!standing.contains(click));
}

BOLICANTO_TEST_MAIN(PlacementTest)
#include "test_placement.moc"
