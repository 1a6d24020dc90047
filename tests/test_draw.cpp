/*
 * Checks how a bingo caller draws numbers, sets its pace and shows the result. Most tests build a
 * CallerRig, whose fakes take scripted random numbers and question answers and log the sound
 * commands, then call drawTick or send keys and compare game state, labels and log. Ticks are
 * mostly called by hand, so a whole game runs without waiting for the timer. Numbers have to be
 * queued before the tick that draws them, because a draw from an empty script aborts the test. Two
 * tests use a bare DrawTimer instead, one with a clock set by hand and one in real time.
 */
#include "fakes/fakes.h"
#include "game/drawtimer.h"
#include "input/keycodes.h"
#include "support/testmain.h"
#include "support/windowtest.h"
#include "ui/controls.h"

#include <QProgressBar>
#include <QtTest>
#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Callers pass 1 to 6. Slot 6 holds the number just before the current one, and slot 1 the oldest
// of the six.
QString visor(FrmBingo& w, int k)
{
    return w.lblVisor.at(static_cast<std::size_t>(k))->text();
}

// Which pace mark is bordered: "L", "N", "R", "" for none, or several letters if the
// display is inconsistent.
QString borderedMarks(FrmBingo& w)
{
    // The label numbers do not follow the bar: Label4 is the middle mark and Label3 the fast end.
    // Two borders at once give a string such as "LN", which matches no expected single letter.
    QString marks;
    if (w.Label2->hasSingleBorder())
        marks += QLatin1Char('L');
    if (w.Label4->hasSingleBorder())
        marks += QLatin1Char('N');
    if (w.Label3->hasSingleBorder())
        marks += QLatin1Char('R');
    return marks;
}

} // namespace

// The class keeps no fields, and each test makes its own rig or timer, so no game state passes
// from one test to the next.
class DrawTest : public WindowTest
{
    Q_OBJECT
  private slots:
    // Qt Test calls the slot ending in _data first, to fill the rows for the slot of the same
    // name. Rename one and the other must follow, or the test loses its rows.
    void aDrumGamesBallIsCalledWithOrWithoutTheDrum_data();
    void aDrumGamesBallIsCalledWithOrWithoutTheDrum();
    void aDrumGamesBallsAreTypedOnTheCallerWindow_data();
    void aDrumGamesBallsAreTypedOnTheCallerWindow();
    void loadLeavesNoGameInProgress();
    void comenzarGivesItsCommandsInOrder();
    void comenzarResetsTheDisplay();
    void tickStopsLeftoverCuesThenCallsNumberAndDrum();
    void wholeGameTickByTick();
    void tickAfterTheNinetiethDrawsNothing();
    void newGameForgetsThePreviousGame();
    void pace_data();
    void pace();
    void paceMarksOnlyAtTheEndsAndMiddle();
    void paceChangeKeepsTheNextDrawDue_data();
    void paceChangeKeepsTheNextDrawDue();
    void nextDrawCountsFromTheLastOne();
    void drawsNeverComeEarly();
};

void DrawTest::loadLeavesNoGameInProgress()
{
    CallerRig rig;
    FrmBingo& w = rig.window;
    // Two different ends. FinalPartida is true with no game begun and false from Comenzar on, even
    // once all ninety are out; Findejuego turns true only with the ninetieth number.
    QCOMPARE(w.game().FinalPartida(), true);
    QCOMPARE(w.game().Findejuego(), false);
    QCOMPARE(w.game().CantLinea(), true);
    QCOMPARE(w.game().nummin(), qint16(5));
    QCOMPARE(w.game().Alternativa(), Game::Situation::NoGame);
    QCOMPARE(w.game().cantados(), qint16(0));
    QCOMPARE(w.game().pausa(), qint16(0));
    // The value before any draw. It shows up again in the log of the first Comenzar, which stops
    // the player of number 25.
    QCOMPARE(w.game().actual(), qint16(25));
    QVERIFY(!w.game().timer().isActive());
    QCOMPARE(w.game().timer().interval(), 7000);
    QCOMPARE(w.lblCantados->text(), QString());
    QCOMPARE(w.lblFaltan->text(), QString());
    QVERIFY(w.lblMensajes->isHidden());
    QVERIFY(w.lblTodos->isHidden());
    QCOMPARE(w.proVelocidad->value(), 400);
    QCOMPARE(borderedMarks(w), QStringLiteral("N"));
    // Single digits are padded to two, so 7 gives 07.wav and not 7.wav.
    QCOMPARE(rig.cues.ficheroNumero(7), QStringLiteral("07.wav"));
    QCOMPARE(rig.cues.ficheroNumero(90), QStringLiteral("90.wav"));
    QVERIFY(!w.game().claimAdmissible());
    // Loading makes every player and plays nothing.
    QCOMPARE(rig.sound.created.size(), 98);
    QVERIFY(rig.sound.log.isEmpty());
}

void DrawTest::comenzarGivesItsCommandsInOrder()
{
    CallerRig rig;
    // The whole log is compared, so a further command, or the stop coming after the opening clip,
    // would fail.
    rig.window.game().Comenzar();
    // The first game stops number 25, which has never played.
    QCOMPARE(rig.sound.log, QStringList{QStringLiteral("sonCantar(25) Stop")} +
                                FakeSoundOutput::playCommands(QStringLiteral("sonComen"), QStringLiteral("Comen.wav")));

    rig.random.appendNumbers({61});
    rig.window.game().drawTick();
    // The log only grows, so its length is kept here to look at the second start alone.
    const int before = static_cast<int>(rig.sound.log.size());
    rig.window.game().Comenzar();
    QCOMPARE(rig.sound.logFrom(before).first(), QStringLiteral("sonCantar(61) Stop"));
}

void DrawTest::comenzarResetsTheDisplay()
{
    CallerRig rig;
    FrmBingo& w = rig.window;
    w.game().Comenzar();
    QVERIFY(w.game().timer().isActive());
    QCOMPARE(w.game().timer().interval(), 7000);
    QCOMPARE(w.lblNumero->text(), QString());
    for (int k = 1; k <= 6; ++k)
        QCOMPARE(visor(w, k), QString());
    // A started game shows 0 and 90, where a window just loaded leaves both counters blank.
    QCOMPARE(w.lblCantados->text(), QStringLiteral("0"));
    QCOMPARE(w.lblFaltan->text(), QStringLiteral("90"));
    QVERIFY(!w.lblMensajes->isHidden());
    QCOMPARE(w.lblMensajes->text(), QStringLiteral("Comienza la partida"));
    // Claims stay too early until five numbers are out, the minimum nummin reports.
    QCOMPARE(w.game().Alternativa(), Game::Situation::ClaimsTooEarly);
    QCOMPARE(w.game().FinalPartida(), false);
    QVERIFY(w.game().CantLinea());
    QCOMPARE(w.game().drawOrder(), QList<int>());
}

void DrawTest::tickStopsLeftoverCuesThenCallsNumberAndDrum()
{
    CallerRig rig;
    rig.window.game().Comenzar();
    const int before = static_cast<int>(rig.sound.log.size());
    rig.random.appendNumbers({7});
    rig.window.game().drawTick();
    // Five stops come first, then the number, then the drum. The drum's own stop precedes its new
    // play, and the exact comparison also rules out a stop for any other player.
    const QStringList expected =
        QStringList{QStringLiteral("sonComen Stop"), QStringLiteral("sonLincorr Stop"),
                    QStringLiteral("sonLininco Stop"), QStringLiteral("sonBininco Stop"),
                    QStringLiteral("sonBombo Stop")} +
        FakeSoundOutput::playCommands(QStringLiteral("sonCantar(7)"), QStringLiteral("07.wav")) +
        FakeSoundOutput::playCommands(QStringLiteral("sonBombo"), QStringLiteral("Bombo.wav"));
    QCOMPARE(rig.sound.logFrom(before), expected);
    QCOMPARE(rig.window.lblNumero->text(), QStringLiteral("7"));
}

void DrawTest::wholeGameTickByTick()
{
    CallerRig rig;
    FrmBingo& w = rig.window;
    w.game().Comenzar();

    QList<int> order(90);
    std::iota(order.begin(), order.end(), 1);
    // The fixed seed makes a failure repeatable. Nothing below depends on which order comes out,
    // only on its being a permutation of 1 to 90.
    std::shuffle(order.begin(), order.end(), std::mt19937(2026));

    QList<int> drawn;
    for (int i = 0; i < 90; ++i) {
        // Before each new number the generator offers every number already out, once or
        // twice: each must be turned down and drawn again.
        for (int j = 0; j < std::min<int>(static_cast<int>(drawn.size()), 3); ++j)
            rig.random.appendNumbers({drawn.at(j * 7 % drawn.size())});
        // The new number is queued behind up to three repeats, so the tick must pass over them to
        // reach it. With 10 numbers out, the repeats are those at indices 0, 7 and 4.
        rig.random.appendNumbers({order.at(i)});
        QVERIFY(w.game().timer().isActive());
        w.game().drawTick();
        // An empty script proves that this one tick consumed the repeats and the new number
        // together.
        QCOMPARE(rig.random.remaining(), 0);
        drawn.append(order.at(i));

        const int count = i + 1;
        QCOMPARE(w.game().cantados(), qint16(count));
        QCOMPARE(w.game().actual(), qint16(order.at(i)));
        QCOMPARE(w.lblNumero->text(), QString::number(order.at(i)));
        QCOMPARE(w.lblCantados->text(), QString::number(count));
        QCOMPARE(w.lblFaltan->text(), QString::number(90 - count));
        QCOMPARE(w.game().Alternativa(),
                 count >= 5 ? Game::Situation::ClaimsAdmissible : Game::Situation::ClaimsTooEarly);
        // Comenzar shows "Comienza la partida" on this line, and the first tick already has to
        // hide it.
        QVERIFY(w.lblMensajes->isHidden());
        QCOMPARE(w.game().drawOrder(), drawn);
        QVERIFY(w.game().alreadyDrawn(order.at(i)));
        // The strip holds the six numbers before the current one, the newest at (6).
        for (int k = 6; k >= 1; --k) {
            // With 3 numbers out, slot 6 has back 2 and shows drawn[1], slot 5 has back 3 and
            // shows drawn[0], and slot 4 has back 4, more than are out, so it stays blank.
            const int back = 8 - k; // (6) is the number before the current one, (5) the one before that
            const QString expected = count >= back ? QString::number(drawn.at(count - back)) : QString();
            QCOMPARE(visor(w, k), expected);
        }
        if (count < 90) {
            QVERIFY(w.lblTodos->isHidden());
            QCOMPARE(w.game().Findejuego(), false);
        }
    }
    // The tick that draws the last number also stops the timer; no ninety-first tick is needed to
    // end the draw.
    QVERIFY(!w.game().timer().isActive());
    QVERIFY(!w.lblTodos->isHidden());
    QCOMPARE(w.game().Findejuego(), true);
    QCOMPARE(w.game().FinalPartida(), false);
    QCOMPARE(w.lblFaltan->text(), QStringLiteral("0"));
    for (int n = 1; n <= 90; ++n)
        QVERIFY(w.game().alreadyDrawn(n));
}

void DrawTest::tickAfterTheNinetiethDrawsNothing()
{
    CallerRig rig;
    QList<int> all(90);
    std::iota(all.begin(), all.end(), 1);
    rig.startAndDraw(all);
    QVERIFY(!rig.window.game().timer().isActive());
    // Taken after the last draw, so the final check proves that none of the keys and ticks below
    // sent a sound command, not even a stop.
    const int commands = static_cast<int>(rig.sound.log.size());

    // Nothing starts the draw again: not No to "start another game", not a pause and a resume.
    rig.questions.answers = {false};
    rig.window.handleKey(vk::kEnter);
    QVERIFY(!rig.window.game().timer().isActive());
    rig.window.handleKey(vk::kPause);
    rig.window.handleKey(vk::kPause);
    QVERIFY(!rig.window.game().timer().isActive());
    QCOMPARE(rig.window.game().pausa(), qint16(0));
    // A tick that comes all the same draws nothing (the script is empty: a draw attempt
    // would abort the test).
    rig.window.game().timer().start();
    rig.window.game().drawTick();
    // The timer was started by hand just before the tick, so it is drawTick itself that must stop
    // it.
    QVERIFY(!rig.window.game().timer().isActive());
    QCOMPARE(rig.window.game().cantados(), qint16(90));
    QCOMPARE(rig.window.lblNumero->text(), QString::number(90));
    QCOMPARE(rig.sound.log.size(), commands);
}

void DrawTest::newGameForgetsThePreviousGame()
{
    CallerRig rig;
    FrmBingo& w = rig.window;
    rig.startAndDraw({10, 20, 30, 40, 50, 60, 70, 80});
    // Two steps faster take the pace from 400 to 600, so the checks after Comenzar show a real
    // return to normal.
    w.handleKey(vk::kRight);
    w.handleKey(vk::kRight);
    w.game().Comenzar();
    QCOMPARE(w.game().velocidad(), qint16(400));
    QCOMPARE(w.game().intervalo(), qint16(7000));
    QCOMPARE(w.game().timer().interval(), 7000);
    QCOMPARE(borderedMarks(w), QStringLiteral("N"));
    QCOMPARE(w.game().drawOrder(), QList<int>());
    for (int n : {10, 20, 80})
        QVERIFY(!w.game().alreadyDrawn(n));

    // The first draw of the new game shows nothing in the strip, not the stale 80.
    rig.random.appendNumbers({80});
    // 80 was drawn in the previous game. Were it still marked as out, the tick would turn it down
    // and ask the empty script for another.
    w.game().drawTick();
    QCOMPARE(w.lblNumero->text(), QStringLiteral("80"));
    QCOMPARE(visor(w, 6), QString());
    rig.random.appendNumbers({5});
    w.game().drawTick();
    QCOMPARE(visor(w, 6), QStringLiteral("80"));
    QCOMPARE(visor(w, 5), QString());
}

void DrawTest::pace_data()
{
    QTest::addColumn<QString>("presses"); // F = right arrow (faster), S = left arrow (slower)
    QTest::addColumn<int>("pace");
    QTest::addColumn<QString>("marks");
    // Every row starts from the normal pace of 400, and a press moves it by 100.
    QTest::newRow("one faster") << "F" << 500 << "";
    QTest::newRow("to the fast end") << "FFFF" << 800 << "R";
    QTest::newRow("past the fast end") << "FFFFF" << 800 << "R";
    QTest::newRow("one slower") << "S" << 300 << "";
    QTest::newRow("to the slow end") << "SSSS" << 0 << "L";
    QTest::newRow("past the slow end") << "SSSSSS" << 0 << "L";
    // The press beyond the end is dropped, not remembered: four steps back from 800 reach 400. Had
    // the fifth F counted, they would stop at 500.
    QTest::newRow("fast end and back to normal") << "FFFFFSSSS" << 400 << "N";
    QTest::newRow("slow end and back to normal") << "SSSSSFFFF" << 400 << "N";
    QTest::newRow("end to end") << "FFFFSSSSSSSS" << 0 << "L";
}

void DrawTest::pace()
{
    QFETCH(QString, presses);
    QFETCH(int, pace);
    QFETCH(QString, marks);
    CallerRig rig;
    rig.window.game().Comenzar();
    for (const QChar press : presses)
        rig.window.handleKey(press == QLatin1Char('F') ? vk::kRight : vk::kLeft);
    QCOMPARE(rig.window.game().velocidad(), qint16(pace));
    QCOMPARE(rig.window.proVelocidad->value(), pace);
    // A higher pace means a shorter wait: 11000 ms at 0, 7000 at 400 and 3000 at 800.
    QCOMPARE(int(rig.window.game().intervalo()), 11000 - 10 * pace);
    QCOMPARE(rig.window.game().timer().interval(), 11000 - 10 * pace);
    QCOMPARE(borderedMarks(rig.window), marks);
}

void DrawTest::paceMarksOnlyAtTheEndsAndMiddle()
{
    // Walk the whole bar one step at a time: a mark exactly at 0, 400 and 800.
    CallerRig rig;
    FrmBingo& w = rig.window;
    w.game().Comenzar();
    // Four steps down from 400 reach 0, where the walk begins.
    for (int i = 0; i < 4; ++i)
        w.handleKey(vk::kLeft);
    for (int step = 0; step <= 8; ++step) {
        const int pace = step * 100;
        QCOMPARE(w.game().velocidad(), qint16(pace));
        const QString expected = pace == 0 ? "L" : pace == 400 ? "N" : pace == 800 ? "R" : "";
        QCOMPARE(borderedMarks(w), expected);
        w.handleKey(vk::kRight);
    }
}

void DrawTest::paceChangeKeepsTheNextDrawDue_data()
{
    QTest::addColumn<int>("at");        // ms after the game started
    QTest::addColumn<QString>("steps"); // F faster, S slower
    QTest::addColumn<int>("remaining"); // ms until the next number is due

    QTest::newRow("the first number, an interval after the start") << 0 << "" << 7000;
    QTest::newRow("no change keeps the wait") << 2700 << "" << 4300;
    // The new interval counts from the start of the wait, not from the key press: 6000 - 2700
    // leaves 3300, not a fresh 6000.
    QTest::newRow("faster") << 2700 << "F" << 3300;
    QTest::newRow("slower") << 2700 << "S" << 5300;
    QTest::newRow("fastest") << 2700 << "FFFF" << 300;
    QTest::newRow("faster and back") << 2700 << "FS" << 4300;
    // The interval becomes 6000 with 6500 already gone, so the wait is cut off at 0 and never
    // negative.
    QTest::newRow("faster, its moment passed: at once") << 6500 << "F" << 0;
    // The edge case: the interval becomes 5000 just as 5000 ms have passed.
    QTest::newRow("twice faster, its moment passed: at once") << 5000 << "FF" << 0;
}

void DrawTest::paceChangeKeepsTheNextDrawDue()
{
    QFETCH(int, at);
    QFETCH(QString, steps);
    QFETCH(int, remaining);

    CallerRig rig;
    qint64 now = 1000;
    // The clock reads now by reference, so adding to it below moves the game's time without
    // waiting. It is set before the game starts so that the start is measured on it too.
    rig.window.game().timer().setClock([&now] { return now; });
    rig.random.appendNumbers({45});
    rig.window.commands().startGame();
    now += at;
    for (QChar step : steps)
        step == QLatin1Char('F') ? rig.window.commands().speedUp() : rig.window.commands().slowDown();

    QCOMPARE(rig.window.game().timer().remainingTime(), qint64(remaining));
    // The hand-set clock does not run by itself; this wait turns the real event loop so that the
    // overdue tick can arrive and draw the queued 45.
    if (remaining == 0) // and the number comes straight away
        QTRY_COMPARE_WITH_TIMEOUT(rig.window.game().cantados(), qint16(1), 1000);
}

void DrawTest::nextDrawCountsFromTheLastOne()
{
    // The clock says the tick came 15 ms late: the next one is an interval after it, and a
    // change of interval counts from it too.
    DrawTimer timer;
    qint64 now = 0;
    timer.setClock([&now] { return now; });
    timer.setInterval(40);
    QSignalSpy ticks(&timer, &DrawTimer::timeout);
    timer.start();
    // Due at 40, the tick is seen at 55, so the next is due at 95 and 40 remain. With the interval
    // cut to 30 it is due at 85, which at 75 leaves 10.
    now = 55;
    QVERIFY(ticks.wait(1000));
    QCOMPARE(timer.remainingTime(), qint64(40));
    now = 75;
    timer.setInterval(30);
    QCOMPARE(timer.remainingTime(), qint64(10));
    timer.stop();
    // A stopped timer answers -1, distinct from 0, which means due now.
    QCOMPARE(timer.remainingTime(), qint64(-1));
}

void DrawTest::drawsNeverComeEarly()
{
    // A coarse timer may wake a few percent early; the draw's must not.
    constexpr qint64 interval = 200;
    DrawTimer timer;
    timer.setInterval(interval);
    QElapsedTimer clock;
    QList<qint64> at;
    connect(&timer, &DrawTimer::timeout, &timer, [&] { at.append(clock.nsecsElapsed()); });
    clock.start();
    // The start counts as the first entry, so six entries are five ticks and the first wait is
    // measured as well.
    at.append(0);
    timer.start();
    QTRY_COMPARE_WITH_TIMEOUT(at.size(), 6, 5000);
    timer.stop();
    for (int i = 1; i < at.size(); ++i) // the timer counts in whole milliseconds
        QVERIFY2(at.at(i) - at.at(i - 1) >= (interval - 1) * 1000000,
                 qPrintable(QStringLiteral("tick %1 after %2 ns").arg(i).arg(at.at(i) - at.at(i - 1))));
}

void DrawTest::aDrumGamesBallIsCalledWithOrWithoutTheDrum_data()
{
    QTest::addColumn<bool>("drumSound");
    QTest::newRow("with the drum's sound") << true;
    QTest::newRow("the number alone") << false;
}

void DrawTest::aDrumGamesBallIsCalledWithOrWithoutTheDrum()
{
    QFETCH(bool, drumSound);
    CallerRig rig;
    rig.cues.setDrumSoundInDrumGames(drumSound);
    // The choice applies to the next game, so it has to come before Comenzar.
    rig.game.setDrumForNextGame(true);
    rig.game.Comenzar();
    const auto from = rig.sound.log.size();
    // The ball is handed in by the caller; the random script stays empty.
    QCOMPARE(rig.game.enterBall(47), Game::Entry::Drawn);
    const QStringList played = rig.sound.logFrom(static_cast<int>(from));
    QVERIFY(played.contains(QStringLiteral("sonCantar(47) Play")));
    QCOMPARE(played.contains(QStringLiteral("sonBombo Play")), drumSound);
}

void DrawTest::aDrumGamesBallsAreTypedOnTheCallerWindow_data()
{
    // Keys on the caller window of a drum game ("Yes"/"No": the answer to the question that
    // comes next), the numbers then out, what the message line says, and the beeps.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("beeps");
    QTest::newRow("a ball") << QStringList{"4", "7", "Enter"} << QList<int>{47} << QString() << 0;
    QTest::newRow("one already out") << QStringList{"4", "7", "Enter", "4", "7", "Enter"} << QList<int>{47}
                                     << QStringLiteral("El 47 ya ha salido") << 1;
    QTest::newRow("91") << QStringList{"9", "1", "Enter"} << QList<int>{}
                        << QStringLiteral("El 91 no es un número del bingo (del 1 al 90)") << 1;
    // The 0 takes up no place and the 3 finds both places filled, which leaves 12.
    QTest::newRow("a leading 0 and a third digit")
        << QStringList{"0", "1", "2", "3", "Enter"} << QList<int>{12} << QString() << 0;
    // Without Enter the digit is only shown as being typed, and no ball is out.
    QTest::newRow("corrected with Backspace")
        << QStringList{"4", "Backspace", "7"} << QList<int>{} << QStringLiteral("Bola: 7_") << 0;
    QTest::newRow("Escape clears what is typed first")
        << QStringList{"4", "Escape", "1", "Enter"} << QList<int>{1} << QString() << 0;
    QTest::newRow("taken back after Sí") << QStringList{"4", "7", "Enter", "Delete", "Yes"} << QList<int>{}
                                         << QStringLiteral("Se retira el 47") << 1;
    // One beep is expected here just as after Sí, while the ball stays out.
    QTest::newRow("kept after No") << QStringList{"4", "7", "Enter", "Delete", "No"} << QList<int>{47} << QString()
                                   << 1;
}

void DrawTest::aDrumGamesBallsAreTypedOnTheCallerWindow()
{
    QFETCH(QStringList, keys);
    CallerRig rig;
    rig.game.setDrumForNextGame(true);
    // Enter with nothing typed starts a drum game, as any game is started.
    rig.window.handleKey(vk::kEnter);
    QVERIFY(rig.game.drum());
    QVERIFY(!rig.game.drawRunning());
    QStringList pending;
    for (int k = 0; k < keys.size(); ++k) {
        const QString& key = keys.at(k);
        if (key == QLatin1String("Yes") || key == QLatin1String("No"))
            continue;
        // The answer is looked up one entry ahead and queued before the key is sent, because the
        // question comes up while that key is handled.
        if (k + 1 < keys.size() && (keys.at(k + 1) == QLatin1String("Yes") || keys.at(k + 1) == QLatin1String("No")))
            rig.questions.answers = {keys.at(k + 1) == QLatin1String("Yes")};
        // A digit key's code is its character code, so "4" gives 52. A misspelt key name would
        // convert to 0 and be sent as the digit 0.
        const int code = key == QLatin1String("Enter")       ? vk::kEnter
                         : key == QLatin1String("Escape")    ? vk::kEscape
                         : key == QLatin1String("Backspace") ? vk::kBackspace
                         : key == QLatin1String("Delete")    ? vk::kDelete
                                                             : '0' + key.toInt();
        rig.window.handleKey(code);
    }
    // As vectors: Qt 6.4 compares two empty lists with a null pointer to memcmp.
    QFETCH(QList<int>, order);
    QCOMPARE(std::vector<int>(rig.game.drawOrder().cbegin(), rig.game.drawOrder().cend()),
             std::vector<int>(order.cbegin(), order.cend()));
    QFETCH(QString, message);
    // An empty message in a row means the line is not compared, not that it must be blank.
    if (!message.isEmpty())
        QCOMPARE(rig.window.lblMensajes->text(), message);
    QTEST(rig.questions.beeps, "beeps");
    QVERIFY(!rig.game.drawRunning());
}

// The moc include has to follow the class, since Q_OBJECT is used in a source file and the
// generated code needs the full definition.
BOLICANTO_TEST_MAIN(DrawTest)
#include "test_draw.moc"
