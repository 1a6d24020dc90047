/*
 * Puts the game window through key presses, close requests and clicks on a rig of fakes, and
 * checks what reached the fakes and what the window and its game then show. The table tests bring
 * a fresh rig to a given stage, script the answers to the questions to come, send one command,
 * then compare. Observer takes a snapshot before the command and turns the differences after it
 * into a list of short texts. The state of the draw timer is checked apart from that list, because
 * a command may stop or restart the draw with no other trace.
 */
#include "fakes/fakes.h"
#include "input/keycodes.h"
#include "support/games.h"
#include "support/testmain.h"
#include "support/windowtest.h"
#include "ui/controls.h"

#include <QCloseEvent>
#include <QProgressBar>
#include <QtTest>

namespace {

// A hidden label keeps its last text, so the text alone can't tell whether the message is on
// screen; a hidden label reads as "hidden" whatever it holds.
QString shownMessage(CallerRig& rig)
{
    return rig.window.lblMensajes->isHidden() ? QStringLiteral("hidden") : rig.window.lblMensajes->text();
}

// What a command did, as a list of effects, for comparing with a table row.
struct Observer {
    // Takes the baseline, so it must be built after the rig is arranged and before the command is
    // sent; otherwise the effects of arranging would count as the command's.
    explicit Observer(CallerRig& watched)
        : rig(watched), beeps(watched.questions.beeps), asked(static_cast<int>(watched.questions.asked.size())),
          log(static_cast<int>(watched.sound.log.size())), ends(watched.end.ends), cards(watched.host.cardsOpened),
          claims(watched.host.claimsExamined), helps(static_cast<int>(watched.host.helpPages.size())),
          pace(watched.window.game().velocidad()), pausa(watched.window.game().pausa()), message(shownMessage(watched))
    {
    }

    // The checks run in a fixed order, which is the order a row must list its effects in, not the
    // order in which they happened. Can be called while the rig lives, since it reads the rig's
    // present state.
    QStringList effects() const
    {
        QStringList out;
        // Tells only that the count changed: two beeps would also give one "beep".
        if (rig.questions.beeps != beeps)
            out << QStringLiteral("beep");
        // The number of questions at the snapshot is the index of the first new one, so older
        // questions are passed over and each new one is listed by its title.
        for (int i = asked; i < rig.questions.asked.size(); ++i)
            out << QStringLiteral("ask ") + rig.questions.asked.at(i).title;
        // A new game has no counter here; it is recognised by its opening sound in the log written
        // since the snapshot.
        if (rig.sound.logFrom(log).contains(QStringLiteral("sonComen Play")))
            out << QStringLiteral("new game");
        if (rig.host.claimsExamined != claims)
            out << QStringLiteral("claim");
        if (rig.end.ends != ends)
            out << QStringLiteral("end");
        if (rig.host.cardsOpened != cards)
            out << QStringLiteral("cards");
        for (int i = helps; i < rig.host.helpPages.size(); ++i)
            out << QStringLiteral("help %1").arg(rig.host.helpPages.at(i));
        // Reports the value reached, not the step: a pace that moves to 500 reads "pace 500".
        if (rig.window.game().velocidad() != pace)
            out << QStringLiteral("pace %1").arg(rig.window.game().velocidad());
        if (rig.window.game().pausa() != pausa)
            out << QStringLiteral("pausa %1").arg(rig.window.game().pausa());
        // Compares what is shown, so a message that goes away gives "message hidden", and one
        // replaced by the same text gives nothing.
        if (shownMessage(rig) != message)
            out << QStringLiteral("message ") + shownMessage(rig);
        return out;
    }

    // A reference to the live rig, not a copy: the differences come from reading it again later,
    // so the rig must outlive the observer.
    CallerRig& rig;
    // Counters and list sizes as they were at the snapshot; asked, log and helps double as the
    // index of the first new entry.
    int beeps, asked, log, ends, cards, claims, helps;
    qint16 pace, pausa;
    QString message;
};

} // namespace

// Qt Test runs a slot once for each row of the _data slot that bears its name, and the others
// once. Each test builds its own CallerRig, so no game state passes from one row or test to the
// next.
class KeysTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void keyInSituation_data();
    void keyInSituation();
    void questionsStopTheDrawWhileOnScreen_data();
    void questionsStopTheDrawWhileOnScreen();
    void closeRequest_data();
    void closeRequest();
    void pauseThenResume();
    void leaveAnsweredNoWhilePausedStaysPaused();
    void keyEventsIgnoreModifiersAndRepeat();
    void mouseClicks();
    void hintsHideAndShowTogether();
};

// One row for a key in a stage of the game. An empty effects list is a check too: the key must
// leave all that Observer watches as it was.
void KeysTest::keyInSituation_data()
{
    // Each row streams its values in this column order, and QFETCH reads them back by name; the
    // types must agree in both places.
    QTest::addColumn<Stage>("situation");
    QTest::addColumn<int>("key");
    // One answer for each question the key should raise; the test fails if any is left over.
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("effects");
    QTest::addColumn<bool>("timerAfter");

    using S = Stage;
    const QList<bool> none;
    const QList<bool> yes{true};
    const QList<bool> no{false};
    // Observer puts "ask " or "message " before the text, so these must match its output letter
    // for letter.
    const QString start = QStringLiteral("ask Comenzar partida");
    const QString leave = QStringLiteral("ask Salir del programa");
    const QString paused = QStringLiteral("message Partida en pausa");

    // Enter
    QTest::newRow("before game: Enter starts at once")
        << S::BeforeFirstGame << vk::kEnter << none << QStringList{"new game", "message Comienza la partida"} << true;
    QTest::newRow("running: Enter, Yes") << S::Running << vk::kEnter << yes
                                         << QStringList{"beep", start, "new game", "message Comienza la partida"}
                                         << true;
    // The question stops the draw while it is up, so true here means that No set it going again.
    QTest::newRow("running: Enter, No") << S::Running << vk::kEnter << no << QStringList{"beep", start} << true;
    QTest::newRow("paused: Enter does nothing") << S::Paused << vk::kEnter << none << QStringList{} << false;
    // The draw had ended, and stays ended.
    QTest::newRow("all drawn: Enter, No") << S::AllDrawn << vk::kEnter << no << QStringList{"beep", start} << false;
    QTest::newRow("game over: Enter starts at once")
        << S::GameOver << vk::kEnter << none << QStringList{"new game", "message Comienza la partida"} << true;
    // Escape
    QTest::newRow("before game: Escape ends at once")
        << S::BeforeFirstGame << vk::kEscape << none << QStringList{"end"} << false;
    // After Yes the draw stopped for the question is not restarted.
    QTest::newRow("running: Escape, Yes")
        << S::Running << vk::kEscape << yes << QStringList{"beep", leave, "end"} << false;
    QTest::newRow("running: Escape, No") << S::Running << vk::kEscape << no << QStringList{"beep", leave} << true;
    // No puts back what was there before the question: this draw was already stopped by the pause,
    // so it stays stopped.
    QTest::newRow("paused: Escape, No") << S::Paused << vk::kEscape << no << QStringList{"beep", leave} << false;
    QTest::newRow("all drawn: Escape, No") << S::AllDrawn << vk::kEscape << no << QStringList{"beep", leave} << false;
    QTest::newRow("game over: Escape ends at once")
        << S::GameOver << vk::kEscape << none << QStringList{"end"} << false;
    // C
    QTest::newRow("before game: C opens the cards")
        << S::BeforeFirstGame << vk::kC << none << QStringList{"cards"} << false;
    // The cards open only with no game under way, that is before the first game or after the last
    // one is over; a pause or the end of the balls does not count as over.
    QTest::newRow("running: C does nothing") << S::Running << vk::kC << none << QStringList{} << true;
    QTest::newRow("paused: C does nothing") << S::Paused << vk::kC << none << QStringList{} << false;
    QTest::newRow("all drawn: C does nothing") << S::AllDrawn << vk::kC << none << QStringList{} << false;
    QTest::newRow("game over: C opens the cards") << S::GameOver << vk::kC << none << QStringList{"cards"} << false;
    // Pause
    QTest::newRow("before game: Pause does nothing")
        << S::BeforeFirstGame << vk::kPause << none << QStringList{} << false;
    QTest::newRow("running: Pause pauses")
        << S::Running << vk::kPause << none << QStringList{"pausa 1", paused} << false;
    QTest::newRow("paused: Pause resumes")
        << S::Paused << vk::kPause << none << QStringList{"pausa 0", "message Continúa la partida"} << true;
    // The timer is already stopped here, so only pausa and the message show that the key was
    // obeyed.
    QTest::newRow("all drawn: Pause pauses")
        << S::AllDrawn << vk::kPause << none << QStringList{"pausa 1", paused} << false;
    QTest::newRow("game over: Pause does nothing") << S::GameOver << vk::kPause << none << QStringList{} << false;
    // Arrows
    QTest::newRow("before game: Right does nothing")
        << S::BeforeFirstGame << vk::kRight << none << QStringList{} << false;
    // Right raises the number and Left lowers it, and only while the draw runs: the paused, all
    // drawn and game over rows expect no change.
    QTest::newRow("running: Right") << S::Running << vk::kRight << none << QStringList{"pace 500"} << true;
    QTest::newRow("running: Left") << S::Running << vk::kLeft << none << QStringList{"pace 300"} << true;
    QTest::newRow("paused: Right does nothing") << S::Paused << vk::kRight << none << QStringList{} << false;
    QTest::newRow("paused: Left does nothing") << S::Paused << vk::kLeft << none << QStringList{} << false;
    QTest::newRow("all drawn: Left does nothing") << S::AllDrawn << vk::kLeft << none << QStringList{} << false;
    QTest::newRow("game over: Right does nothing") << S::GameOver << vk::kRight << none << QStringList{} << false;
    QTest::newRow("running: Up does nothing") << S::Running << vk::kUp << none << QStringList{} << true;
    QTest::newRow("running: Down does nothing") << S::Running << vk::kDown << none << QStringList{} << true;
    // Space
    QTest::newRow("before game: Space does nothing")
        << S::BeforeFirstGame << vk::kSpace << none << QStringList{} << false;
    // A line on a card has five numbers, so four balls can't complete one and there is nothing to
    // claim yet. The draw must go on undisturbed.
    QTest::newRow("4 drawn: Space does nothing") << S::FewNumbers << vk::kSpace << none << QStringList{} << true;
    // The claim also stops the draw, hence false although the game was running.
    QTest::newRow("running: Space claims") << S::Running << vk::kSpace << none << QStringList{"claim"} << false;
    QTest::newRow("paused: Space does nothing") << S::Paused << vk::kSpace << none << QStringList{} << false;
    // The last ball may complete a card: it can still be claimed.
    QTest::newRow("all drawn: Space claims") << S::AllDrawn << vk::kSpace << none << QStringList{"claim"} << false;
    QTest::newRow("game over: Space does nothing") << S::GameOver << vk::kSpace << none << QStringList{} << false;
    // F1
    QTest::newRow("before game: F1") << S::BeforeFirstGame << vk::kF1 << none << QStringList{"help 1"} << false;
    // The page follows the stage: 1 before a game and at its very start, 3 while running, 5 in a
    // pause, 7 once all is drawn or the game is over. Asking for help leaves the timer as it was.
    QTest::newRow("just started: F1") << S::JustStarted << vk::kF1 << none << QStringList{"help 1"} << true;
    QTest::newRow("running: F1") << S::Running << vk::kF1 << none << QStringList{"help 3"} << true;
    QTest::newRow("paused: F1") << S::Paused << vk::kF1 << none << QStringList{"help 5"} << false;
    QTest::newRow("all drawn: F1") << S::AllDrawn << vk::kF1 << none << QStringList{"help 7"} << false;
    QTest::newRow("game over: F1") << S::GameOver << vk::kF1 << none << QStringList{"help 7"} << false;
    // Keys outside the table
    QTest::newRow("running: A does nothing") << S::Running << int('A') << none << QStringList{} << true;
    QTest::newRow("before game: F2 does nothing")
        << S::BeforeFirstGame << vk::kF1 + 1 << none << QStringList{} << false;
}

void KeysTest::keyInSituation()
{
    QFETCH(Stage, situation);
    QFETCH(int, key);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, effects);
    QFETCH(bool, timerAfter);

    CallerRig rig;
    // Arranging comes first, then the snapshot, then the answers, so that the row sees the effects
    // of the one key only.
    arrange(rig, situation);
    const Observer observer(rig);
    rig.questions.answers = answers;
    rig.window.handleKey(key);
    QCOMPARE(observer.effects(), effects);
    QCOMPARE(rig.window.game().timer().isActive(), timerAfter);
    // An answer still here means that a question the row expected was not asked.
    QVERIFY(rig.questions.answers.isEmpty());
}

// Both questions with both answers: the draw must stand still while the question is up, whatever
// is answered afterwards.
void KeysTest::questionsStopTheDrawWhileOnScreen_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("answer");
    QTest::newRow("start, Yes") << vk::kEnter << true;
    QTest::newRow("start, No") << vk::kEnter << false;
    QTest::newRow("leave, Yes") << vk::kEscape << true;
    QTest::newRow("leave, No") << vk::kEscape << false;
}

void KeysTest::questionsStopTheDrawWhileOnScreen()
{
    QFETCH(int, key);
    QFETCH(bool, answer);
    CallerRig rig;
    // The draw has to be running beforehand, or finding it stopped during the question would prove
    // nothing.
    arrange(rig, Stage::Running);
    rig.questions.answers = {answer};
    // Starts as true so that the test also fails if the hook below is not called at all.
    bool runningWhileAsked = true;
    // Reads the timer at the moment of the question; after the answer it would be too late, since
    // No restarts the draw. The hook holds references to locals, so it is of use only within this
    // test.
    rig.questions.whileAsking = [&] { runningWhileAsked = rig.window.game().timer().isActive(); };
    rig.window.handleKey(key);
    QVERIFY(!runningWhileAsked);
    QCOMPARE(rig.questions.asked.size(), 1);
    const FakeQuestions::Asked& q = rig.questions.asked.first();
    if (key == vk::kEnter) {
        QCOMPARE(q.title, QStringLiteral("Comenzar partida"));
        QCOMPARE(q.text, QStringLiteral("¿Queréis empezar otra partida sin acabar ésta?"));
    } else {
        QCOMPARE(q.title, QStringLiteral("Salir del programa"));
        QCOMPARE(q.text, QStringLiteral("¿Queréis salir sin acabar la partida?"));
    }
}

// Closing the window follows the same rules as Escape: it ends at once with no game under way, and
// asks first in a running, paused or fully drawn game.
void KeysTest::closeRequest_data()
{
    QTest::addColumn<Stage>("situation");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("timerAfter");
    QTest::newRow("before game") << Stage::BeforeFirstGame << QList<bool>{} << false << true << false;
    QTest::newRow("game over") << Stage::GameOver << QList<bool>{} << false << true << false;
    QTest::newRow("running, Yes") << Stage::Running << QList<bool>{true} << true << true << false;
    QTest::newRow("running, No") << Stage::Running << QList<bool>{false} << true << false << true;
    // As with Escape, No doesn't resume a paused game.
    QTest::newRow("paused, No") << Stage::Paused << QList<bool>{false} << true << false << false;
    QTest::newRow("all drawn, No") << Stage::AllDrawn << QList<bool>{false} << true << false << false;
}

void KeysTest::closeRequest()
{
    QFETCH(Stage, situation);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, asks);
    QFETCH(bool, ends);
    QFETCH(bool, timerAfter);
    CallerRig rig;
    arrange(rig, situation);
    rig.questions.answers = answers;
    QCloseEvent close;
    // sendEvent delivers at once and returns when the window has handled it, so the results can be
    // compared straight away.
    QCoreApplication::sendEvent(&rig.window, &close);
    QCOMPARE(rig.questions.asked.size(), asks ? 1 : 0);
    // An exact count, where Observer would only tell that there was some beep.
    QCOMPARE(rig.questions.beeps, asks ? 1 : 0);
    QCOMPARE(rig.end.ends, ends ? 1 : 0);
    // A Qt event starts out accepted, so false shows that the window refused the close after a No.
    QCOMPARE(close.isAccepted(), ends);
    QCOMPARE(rig.window.game().timer().isActive(), timerAfter);
}

// Follows one pause through the game's own state, which the key table doesn't look at.
void KeysTest::pauseThenResume()
{
    CallerRig rig;
    FrmBingo& w = rig.window;
    arrange(rig, Stage::Running);
    w.handleKey(vk::kPause);
    QCOMPARE(w.game().pausa(), qint16(1));
    // Findejuego is true during a pause as well, so it can't be read as the game being over for
    // good; resuming sets it back to false.
    QCOMPARE(w.game().Findejuego(), true);
    QCOMPARE(w.game().Alternativa(), Game::Situation::Paused);
    QVERIFY(!w.lblMensajes->isHidden());
    QVERIFY(!w.game().claimAdmissible());
    w.handleKey(vk::kPause);
    QCOMPARE(w.game().pausa(), qint16(0));
    QCOMPARE(w.game().Findejuego(), false);
    QCOMPARE(w.game().Alternativa(), Game::Situation::Paused); // until the next draw
    QCOMPARE(w.lblMensajes->text(), QStringLiteral("Continúa la partida"));
    QVERIFY(!w.lblMensajes->isHidden());
    // Queues the next number and calls the draw directly, so the test needn't wait for the timer.
    // That draw both leaves the Paused situation and hides the message.
    rig.random.appendNumbers({7});
    w.game().drawTick();
    QCOMPARE(w.game().Alternativa(), Game::Situation::ClaimsAdmissible);
    QVERIFY(w.lblMensajes->isHidden());

    // A game start leaves pausa alone.
    w.commands().pauseOrResume();
    // Calls the game directly, because Enter does nothing in a pause and would never get here.
    w.game().Comenzar();
    QCOMPARE(w.game().pausa(), qint16(1));
}

void KeysTest::leaveAnsweredNoWhilePausedStaysPaused()
{
    CallerRig rig;
    arrange(rig, Stage::Paused);
    rig.questions.answers = {false};
    rig.window.handleKey(vk::kEscape);
    QVERIFY(!rig.window.game().timer().isActive());
    QCOMPARE(rig.window.lblMensajes->text(), QStringLiteral("Partida en pausa"));
    // One press must be enough to resume. Had No ended the pause behind the scenes, this press
    // would pause instead and the timer would stay stopped.
    rig.window.handleKey(vk::kPause);
    QVERIFY(rig.window.game().timer().isActive());
}

// Sends real Qt key events instead of calling handleKey, so the step from Qt's keys to the
// program's key codes is tested too.
void KeysTest::keyEventsIgnoreModifiersAndRepeat()
{
    CallerRig rig;
    QTest::keyClick(&rig.window, Qt::Key_C, Qt::ShiftModifier);
    QTest::keyClick(&rig.window, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(rig.host.cardsOpened, 2);

    // The game must be running for the arrows below to act.
    QTest::keyClick(&rig.window, Qt::Key_Return);
    QVERIFY(rig.window.game().timer().isActive());
    // A held arrow key repeats its step until the end of the bar.
    for (int i = 0; i < 6; ++i) {
        // The last argument marks the event as an auto-repeat, which is what a held key sends.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(&rig.window, &repeat);
    }
    // Presses beyond the end of the bar leave the pace at 800, so the loop may send more than it
    // takes to get there.
    QCOMPARE(rig.window.game().velocidad(), qint16(800));
    QTest::keyClick(&rig.window, Qt::Key_Pause, Qt::ShiftModifier);
    QCOMPARE(rig.window.game().pausa(), qint16(1));
}

void KeysTest::mouseClicks()
{
    CallerRig rig;
    FrmBingo& w = rig.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The background, between the title and the number display.
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(60, 300));
    QCOMPARE(rig.host.panelOpened, 1);
    // Labels and the pace bar keep their clicks.
    QTest::mouseClick(w.lblNumero, Qt::LeftButton);
    QTest::mouseClick(w.Label1, Qt::LeftButton);
    QTest::mouseClick(w.proVelocidad, Qt::LeftButton);
    QCOMPARE(rig.host.panelOpened, 1);
    // The yellow circle behind the number is decoration: a click on it is on the background.
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(250, 160));
    QCOMPARE(rig.host.panelOpened, 2);
    // No game has started, so the icon gives page 1, as F1 does; the panel count shows that the
    // click went no further.
    QTest::mouseClick(w.picAyuda, Qt::LeftButton);
    QCOMPARE(rig.host.helpPages, QList<int>{1});
    QCOMPARE(rig.host.panelOpened, 2);
    w.hide();
}

void KeysTest::hintsHideAndShowTogether()
{
    CallerRig rig;
    FrmBingo& w = rig.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The set that showHints switches as one; a hint left out of step with the others fails in the
    // loops below.
    const QList<QWidget*> hints{w.Label1, w.Label5, w.Shape1, w.picAyuda};
    QVERIFY(w.hintsShown());

    w.showHints(false);
    QVERIFY(!w.hintsShown());
    for (QWidget* hint : hints)
        QVERIFY(hint->isHidden());
    // Where the help icon was is background now; F1 still asks for the help.
    QTest::mouseClick(&w, Qt::LeftButton, {}, w.picAyuda->geometry().center());
    // The click falls at the centre of the hidden icon and must open the panel, not the help.
    QCOMPARE(rig.host.panelOpened, 1);
    QVERIFY(rig.host.helpPages.isEmpty());
    w.handleKey(vk::kF1);
    QCOMPARE(rig.host.helpPages.size(), 1);

    w.showHints(true);
    QVERIFY(w.hintsShown());
    for (QWidget* hint : hints)
        QVERIFY(!hint->isHidden());
    w.hide();
}

// The test class is defined in a .cpp file, so the output of moc for it has to be included after
// it.
BOLICANTO_TEST_MAIN(KeysTest)
#include "test_keys.moc"
