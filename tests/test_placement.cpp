#include "hall/boardplace.h"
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
    void operatorAndPlayersNeverCoverEachOther_data();
    void operatorAndPlayersNeverCoverEachOther();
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

void PlacementTest::operatorAndPlayersNeverCoverEachOther_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<int>("pointerOn");
    const QList<std::pair<const char*, QList<QRect>>> layouts{
        {"one 1920x1080", {QRect(0, 0, 1920, 1080)}},
        {"one 1280x1024", {QRect(0, 0, 1280, 1024)}},
        {"one 1024x768", {QRect(0, 0, 1024, 768)}},
        {"one 1080x1920 upright", {QRect(0, 0, 1080, 1920)}},
        {"two side by side", {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)}},
        {"two stacked", {QRect(0, 0, 1920, 1080), QRect(0, 1080, 1920, 1080)}},
        {"two of different sizes", {QRect(0, 0, 1366, 768), QRect(1366, 0, 1920, 1080)}},
    };
    for (const auto& [name, screens] : layouts)
        for (const bool framed : {false, true})
            for (int pointerOn = 0; pointerOn < screens.size(); ++pointerOn)
                QTest::newRow(qPrintable(
                    QStringLiteral("%1, %2, pointer on %3")
                        .arg(QLatin1String(name), framed ? QStringLiteral("framed") : QStringLiteral("no frames"))
                        .arg(pointerOn + 1)))
                    << screens << (framed ? QMargins(1, 24, 1, 1) : QMargins()) << pointerOn;
}

void PlacementTest::operatorAndPlayersNeverCoverEachOther()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(QMargins, frame);
    QFETCH(int, pointerOn);
    const auto show = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    // The caller window as it opens, centred on the first screen; then the board where it
    // belongs, and the caller wherever the board moved it.
    QRect caller(QPoint(), QSize(794, 568).grownBy(frame));
    caller.moveCenter(screens.first().center());
    const QPoint pointer = screens.at(pointerOn).center();
    for (const bool unplugged : {false, true}) {
        const QList<QRect> now = unplugged ? QList<QRect>{screens.first()} : screens;
        const BoardPlace board = boardPlace(now, 0, caller, frame, 0);
        if (board.callerMovedTo)
            caller.moveTopLeft(*board.callerMovedTo);
        const QRect boardFrame = board.fullScreen ? board.geometry : board.geometry.marginsAdded(frame);
        QVERIFY2(board.playersView || !boardFrame.intersects(caller),
                 qPrintable(show(boardFrame) + QStringLiteral(" over the caller at ") + show(caller)));
        QVERIFY(now.first().contains(caller));
        // What is the players' on the caller window's screen: the board beside the caller.
        OperatorArea area{caller, now.first(), {}};
        if (!board.playersView && boardFrame.intersects(now.first()))
            area.players << boardFrame;
        // The help, the printing window, the splash, the check window and the chooser (all
        // no larger than the caller window), and a question.
        for (const QSize& size :
             {QSize(520, 359), QSize(495, 326), QSize(554, 455), QSize(794, 568), QSize(360, 150)}) {
            const QRect opened(placeOverCaller(size.grownBy(frame), area), size.grownBy(frame));
            QVERIFY2(area.screen.contains(opened), qPrintable(show(opened)));
            QVERIFY2(!opened.intersects(boardFrame) || board.playersView,
                     qPrintable(show(opened) + QStringLiteral(" over the board at ") + show(boardFrame)));
        }
        // The control panel, beside the caller window and clear of the pointer that opened it.
        const QSize panel = QSize(197, 394).grownBy(frame);
        const QRect opened(placeClear(panel, caller, area.screen, area.players, pointer), panel);
        QVERIFY2(area.screen.contains(opened), qPrintable(show(opened)));
        QVERIFY2(area.players.isEmpty() || !opened.intersects(area.players.first()),
                 qPrintable(show(opened) + QStringLiteral(" over the board at ") + show(boardFrame)));
    }
}

BOLICANTO_TEST_MAIN(PlacementTest)
#include "test_placement.moc"
