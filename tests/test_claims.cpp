#include "fakes/fakes.h"
#include "game/recordbook.h"
#include "game/seriesbook.h"
#include "hall/boardlayout.h"
#include "hall/hallboard.h"
#include "input/keycodes.h"
#include "sale/frmventa.h"
#include "startup/forms.h"
#include "support/testmain.h"
#include "support/windowtest.h"
#include "ui/controls.h"
#include "ui/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

namespace {

// The program's window set, noting the help pages asked for (the help window is not here).
class HelpNotingForms : public Forms
{
  public:
    using Forms::Forms;
    // Pages are kept in the order they were asked for, so a test can compare the whole list,
    // repeats included.
    void showHelp(HelpPage page) override { helpPages << page; }
    QList<HelpPage> helpPages;
};

// The whole window set on fake seams, as the program wires it.
struct FormsRig {
    // The fakes come first because the references and the window set below are built from them.
    // Members are destroyed in reverse, so the windows also go before the fakes they use.
    FakeSeams fakes;
    FakeSoundOutput& sound = fakes.sound;
    ScriptedRandom& random = fakes.random;
    FakeQuestions& questions = fakes.questions;
    FakeProgramEnd& end = fakes.end;
    HelpNotingForms forms{fakes.seams()};
    FrmBingo& caller = forms.frmBingo();
    FrmComprobacion& check = forms.frmComprobacion();

    // The operator dismisses the splash first, so its animation takes no random numbers.
    FormsRig() { QTest::keyClick(forms.frmPresentacion(), Qt::Key_A); }

    void draw(const QList<int>& numbers)
    {
        // The numbers are queued first and then taken by one tick apiece. Calling drawTick()
        // directly makes the draw independent of the timer, so no test waits for a ball.
        random.appendNumbers(numbers);
        for (int i = 0; i < numbers.size(); ++i)
            caller.game().drawTick();
    }
    void startAndDraw(const QList<int>& numbers)
    {
        caller.game().Comenzar();
        draw(numbers);
    }
    // A claim by the space bar, answered with `verdict` once the check window is up;
    // `whileOpen` looks at the window first. Returns whether the window opened.
    bool claim(QPushButton* verdict, const std::function<void()>& whileOpen = {})
    {
        caller.handleKey(vk::kSpace);
        // The key's handler has returned: the window waits for a verdict without an event
        // loop of its own.
        const bool opened = check.isVisible() && QApplication::activeModalWidget() == &check;
        // A refused claim leaves the verdict unpressed, since clicking it would act on a game that
        // has no claim open.
        if (!opened)
            return false;
        // The callback has to come before the click, because the verdict hides the window. click()
        // also works on a button that is not on show, so callers must pass one from the pair in
        // play.
        if (whileOpen)
            whileOpen();
        verdict->click();
        return true;
    }
    QList<int> visibleVerdicts() const
    {
        // Gives positions in the order line correct, line incorrect, bingo correct, bingo
        // incorrect. isHidden() reads each button's own state, so the pair can be read while the
        // check window is closed.
        QList<int> shown;
        int i = 0;
        for (QPushButton* b : {check.cmdLineaCorr, check.cmdLineaInc, check.cmdBingoCorr, check.cmdBingoInc}) {
            if (!b->isHidden())
                shown << i;
            ++i;
        }
        return shown;
    }
};

// A record of its own holding series A of `strips` strips, and the whole window set keeping
// it, with the hall board, the splash dismissed. The program's settings live in the same
// folder.
struct SeriesRig {
    explicit SeriesRig(int strips)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QString error;
        {
            const std::unique_ptr<recordfile::Connection> record = recordfile::openToWrite(file, error);
            if (record) {
                QSqlDatabase db = record->db();
                made = seriesbook::makeSeries(db, QStringLiteral("A"), strips, series, error) == seriesbook::Made::Yes;
            }
        }
        forms.emplace(fakes.seams());
        forms->keepRecordIn(file);
        forms->askForHallBoard(0);
        forms->start();
        QTest::keyClick(forms->frmPresentacion(), Qt::Key_A);
    }
    // The numbers of a card's first row, as its holder would see them drawn.
    QList<int> firstRow(int card) const
    {
        QList<int> row;
        const recordfile::Connection record(file, recordfile::Connection::Mode::ReadOnly);
        if (const std::optional<seriesbook::NumberedCard> held = seriesbook::cardOf(record.db(), series, card))
            for (const quint8 n : held->card.cells[0])
                if (n != 0)
                    row << n;
        return row;
    }
    void draw(const QList<int>& numbers)
    {
        fakes.random.appendNumbers(numbers);
        for (int i = 0; i < numbers.size(); ++i)
            forms->game().drawTick();
    }
    // The game in play as the record has it; false when it cannot be read.
    bool recordedGame(RecordedGame& read)
    {
        QString error;
        return recordbook::readGame(file, forms->record()->gameNumber(), read, error) == recordbook::Found::Yes;
    }

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("partidas.db"));
    seriesbook::Series series;
    bool made = false;
    FakeSeams fakes;
    std::optional<HelpNotingForms> forms;
};

// Positions as returned by visibleVerdicts: the line buttons are 0 and 1, the bingo buttons 2 and
// 3.
const QList<int> kLinePair{0, 1};
const QList<int> kBingoPair{2, 3};

// Both ends are included, so range(6, 90) gives 85 numbers; a start above the end gives an empty
// list.
QList<int> range(int from, int to)
{
    QList<int> out;
    for (int n = from; n <= to; ++n)
        out << n;
    return out;
}

} // namespace

class ClaimsTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void checkWindowExistsHiddenFromTheStart();
    void aCardIsCheckedByItsNumber_data();
    void aCardIsCheckedByItsNumber();
    void winnersOnOneBallShareThePrize();
    void theSaleWindowOffersTheNextCards();
    void theLastNumberIsSaidAgainAlone();
    void claimGuard_data();
    void claimGuard();
    void claimCutsTheCallAndPlaysTheClaimCue();
    void aClaimOnTheLastBallIsChecked_data();
    void aClaimOnTheLastBallIsChecked();
    void verdict_data();
    void verdict();
    void acceptedLineMovesToTheBingo();
    void acceptedBingoEndsTheGame();
    void marksOfLaterDrawsAreSeenAtTheNextClaim();
    void boardPictureShowsTheStrokes();
    void onlyAVerdictLeavesTheWindow();
    void theCallerWindowTakesNothingWhileAClaimIsChecked();
    void closeAndMinimiseDoNotLeaveTheWindow();
    void helpKeyAsksForThePageOfThePrize();
};

void ClaimsTest::checkWindowExistsHiddenFromTheStart()
{
    FormsRig rig;
    QVERIFY(rig.check.isHidden());
    QCOMPARE(rig.visibleVerdicts(), kLinePair);
    for (int n = 1; n <= 90; ++n)
        QVERIFY(!rig.check.isMarked(n));
    QCOMPARE(rig.check.windowTitle(), QStringLiteral("Comprobación de números cantados"));
    QCOMPARE(rig.check.size(), QSize(794, 568));
    // Without these hints the window asks for no close box and no system menu, as it is meant to
    // be left by a verdict.
    QVERIFY(!(rig.check.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(rig.check.windowFlags() & Qt::WindowSystemMenuHint));
    // A default or auto-default button would let Enter give a verdict by accident.
    for (QPushButton* b :
         {rig.check.cmdLineaCorr, rig.check.cmdLineaInc, rig.check.cmdBingoCorr, rig.check.cmdBingoInc})
        QVERIFY(!b->isDefault() && !b->autoDefault());
    // The bingo buttons lie exactly over the line buttons, so the two pairs must never be on show
    // together.
    QCOMPARE(rig.check.cmdBingoCorr->geometry(), rig.check.cmdLineaCorr->geometry());
    QCOMPARE(rig.check.cmdBingoInc->geometry(), rig.check.cmdLineaInc->geometry());
    QCOMPARE(rig.check.lblComproba.at(28)->x(), twips::toPixels(7890));
    QCOMPARE(rig.check.lblComproba.at(75)->x(), twips::toPixels(5160));
}

void ClaimsTest::claimGuard_data()
{
    // Five numbers are the least that can make a line, so 4 and 5 mark the border. A pause refuses
    // the claim however many are drawn, even all 90.
    QTest::addColumn<int>("drawn");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("opens");
    QTest::newRow("4 drawn") << 4 << false << false;
    QTest::newRow("exactly 5 drawn") << 5 << false << true;
    QTest::newRow("5 drawn, paused") << 5 << true << false;
    QTest::newRow("all 90 drawn") << 90 << false << true;
    QTest::newRow("all 90 drawn, paused") << 90 << true << false;
}

void ClaimsTest::claimGuard()
{
    QFETCH(int, drawn);
    QFETCH(bool, paused);
    QFETCH(bool, opens);
    FormsRig rig;
    rig.startAndDraw(range(1, drawn));
    if (paused)
        rig.caller.handleKey(vk::kPause);
    // Taken after the draws and the pause, so that only sounds caused by the claim itself could
    // change the count.
    const int commands = static_cast<int>(rig.sound.log.size());
    QCOMPARE(rig.claim(rig.check.cmdLineaInc), opens);
    if (!opens) {
        QCOMPARE(rig.sound.log.size(), commands); // not a sound
        // A refused claim leaves the message as it was: the start message after four draws, or the
        // pause message.
        QCOMPARE(rig.caller.lblMensajes->text(),
                 paused ? QStringLiteral("Partida en pausa") : QStringLiteral("Comienza la partida"));
    }
}

void ClaimsTest::aClaimOnTheLastBallIsChecked_data()
{
    QTest::addColumn<bool>("lineWon"); // the line accepted earlier in the game
    QTest::addColumn<int>("verdict");  // 0..3: LÍNEA CORRECTA, LÍNEA NO CORRECTA, BINGO CORRECTO, BINGO NO CORRECTO
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("gameOver");
    QTest::newRow("line rejected") << false << 1 << QStringLiteral("La línea no es correcta") << false;
    QTest::newRow("line accepted") << false << 0 << QStringLiteral("Línea correcta") << false;
    QTest::newRow("bingo rejected") << true << 3 << QStringLiteral("El bingo no es correcto") << false;
    QTest::newRow("bingo accepted") << true << 2 << QStringLiteral("Partida finalizada") << true;
}

void ClaimsTest::aClaimOnTheLastBallIsChecked()
{
    QFETCH(bool, lineWon);
    QFETCH(int, verdict);
    QFETCH(QString, message);
    QFETCH(bool, gameOver);
    FormsRig rig;
    Game& game = rig.caller.game();
    // The line is settled at five balls when the row needs a bingo claim; the other 85 follow in
    // one go, so the claim under test comes after ball 90.
    rig.startAndDraw(range(1, 5));
    if (lineWon)
        QVERIFY(rig.claim(rig.check.cmdLineaCorr));
    rig.draw(range(6, 90));
    QPushButton* buttons[] = {rig.check.cmdLineaCorr, rig.check.cmdLineaInc, rig.check.cmdBingoCorr,
                              rig.check.cmdBingoInc};
    QVERIFY(rig.claim(buttons[verdict]));
    QCOMPARE(rig.caller.lblMensajes->text(), message);
    // FinalPartida() turns true with an accepted bingo alone, whereas Findejuego() below is true
    // here for all four rows, because the balls have run out.
    QCOMPARE(game.FinalPartida(), gameOver);
    // Whatever the verdict, the draw has ended: nothing is left to draw.
    QVERIFY(!game.drawRunning());
    QCOMPARE(game.cantados(), qint16(90));
    QVERIFY(game.Findejuego());
    QCOMPARE(rig.caller.commands().helpPage(), HelpPage::Final);
    // A rejected claim leaves the next one admissible; after the bingo there is none.
    QCOMPARE(game.claimAdmissible(), !gameOver);
}

void ClaimsTest::claimCutsTheCallAndPlaysTheClaimCue()
{
    FormsRig rig;
    rig.startAndDraw({3, 14, 25, 36, 47});
    // The mark is set after the fifth draw, so the log from here begins with what the claim does.
    const int before = static_cast<int>(rig.sound.log.size());
    bool timerStopped = false;
    QList<int> marked;
    QList<int> verdicts;
    // The callback only gathers values, and they are compared afterwards: a failed check inside
    // the lambda would leave the lambda and not the test.
    QVERIFY(rig.claim(rig.check.cmdLineaInc, [&] {
        timerStopped = !rig.caller.game().timer().isActive();
        for (int n = 1; n <= 90; ++n)
            if (rig.check.isMarked(n))
                marked << n;
        verdicts = rig.visibleVerdicts();
    }));
    QVERIFY(timerStopped);
    QCOMPARE(marked, (QList<int>{3, 14, 25, 36, 47}));
    QCOMPARE(verdicts, kLinePair);
    // The clip of the last number drawn, 47, is stopped before the claim cue plays, so the two do
    // not overlap.
    const QStringList claimCommands =
        QStringList{QStringLiteral("sonCantar(47) Stop"), QStringLiteral("sonBombo Stop")} +
        FakeSoundOutput::playCommands(QStringLiteral("sonLínea"), QStringLiteral("Línea.wav"));
    // The log goes on with the sounds of the verdict, so only its beginning is compared.
    QCOMPARE(rig.sound.logFrom(before).mid(0, claimCommands.size()), claimCommands);
}

void ClaimsTest::verdict_data()
{
    QTest::addColumn<bool>("bingoPhase");
    QTest::addColumn<int>("button"); // 0..3 in tab order
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("lineInPlay");
    QTest::addColumn<bool>("gameOver");
    QTest::addColumn<bool>("drawResumes");
    QTest::addColumn<QList<int>>("pairAfter");
    // An accepted line takes the line out of play and lets the draw go on, now for the bingo. The
    // plain string literals are stored as QString by Qt Test, which matches the column types.
    QTest::newRow("LÍNEA CORRECTA") << false << 0 << "sonLincorr"
                                    << "Lincorr.wav"
                                    << "Línea correcta" << false << false << true << kBingoPair;
    // A rejected line changes nothing in the game: the line stays in play, so the same pair comes
    // back at the next claim.
    QTest::newRow("LÍNEA NO CORRECTA") << false << 1 << "sonLininco"
                                       << "Lininco.wav"
                                       << "La línea no es correcta" << true << false << true << kLinePair;
    // The line pair is expected here because the test starts a new game after an accepted bingo
    // before it looks at the buttons.
    QTest::newRow("BINGO CORRECTO") << true << 2 << "sonBincorr"
                                    << "Bincorr.wav"
                                    << "Partida finalizada" << false << true << false << kLinePair;
    // A rejected bingo leaves the accepted line standing, so the next claim is for the bingo
    // again.
    QTest::newRow("BINGO NO CORRECTO") << true << 3 << "sonBininco"
                                       << "Bininco.wav"
                                       << "El bingo no es correcto" << false << false << true << kBingoPair;
}

void ClaimsTest::verdict()
{
    QFETCH(bool, bingoPhase);
    QFETCH(int, button);
    QFETCH(QString, player);
    QFETCH(QString, clip);
    QFETCH(QString, message);
    QFETCH(bool, lineInPlay);
    QFETCH(bool, gameOver);
    QFETCH(bool, drawResumes);
    QFETCH(QList<int>, pairAfter);

    FormsRig rig;
    // Fifteen balls satisfy both limits, 5 for a line and 15 for a bingo, so a bingo claim can
    // follow the accepted line without another draw.
    rig.startAndDraw(range(1, 15));
    if (bingoPhase)
        QVERIFY(rig.claim(rig.check.cmdLineaCorr));
    QPushButton* buttons[] = {rig.check.cmdLineaCorr, rig.check.cmdLineaInc, rig.check.cmdBingoCorr,
                              rig.check.cmdBingoInc};
    // Taken after the preparatory line claim, so its cues stay out of the comparison.
    const int before = static_cast<int>(rig.sound.log.size());
    QVERIFY(rig.claim(buttons[button]));

    QVERIFY(rig.check.isHidden());
    const QStringList heard = rig.sound.logFrom(before);
    // Playing a clip takes four commands, and the verdict's cue must be the last thing heard.
    QCOMPARE(heard.mid(heard.size() - 4), FakeSoundOutput::playCommands(player, clip));
    QVERIFY(!rig.caller.lblMensajes->isHidden());
    QCOMPARE(rig.caller.lblMensajes->text(), message);
    QCOMPARE(rig.caller.game().CantLinea(), lineInPlay ? true : false);
    // The minimum goes from 5 to 15 once the line is accepted, and stays at 15 after an accepted
    // bingo until a new game begins.
    QCOMPARE(rig.caller.game().nummin(), qint16(lineInPlay ? 5 : 15));
    QCOMPARE(rig.caller.game().FinalPartida(), gameOver ? true : false);
    QCOMPARE(rig.caller.game().Findejuego(), gameOver ? true : false);
    QCOMPARE(rig.caller.game().Alternativa(), gameOver ? Game::Situation::NoGame : Game::Situation::ClaimsAdmissible);
    QCOMPARE(rig.caller.game().pausa(), qint16(0));
    QCOMPARE(rig.caller.game().timer().isActive(), drawResumes);
    if (gameOver)
        rig.caller.handleKey(vk::kEnter); // the next claim comes in a new game
    // The check window does not follow the game while it is hidden, so it has to read the state
    // before its buttons are looked at.
    rig.check.readGame();                 // the pair the window shows when it opens next
    QCOMPARE(rig.visibleVerdicts(), pairAfter);

    // The next draw hides the verdict message.
    if (drawResumes) {
        rig.draw({60});
        QVERIFY(rig.caller.lblMensajes->isHidden());
    }
}

void ClaimsTest::acceptedLineMovesToTheBingo()
{
    FormsRig rig;
    rig.startAndDraw(range(1, 7));
    QVERIFY(rig.claim(rig.check.cmdLineaCorr));
    // The situation is worked out at a draw. After the line is accepted with seven balls out,
    // claims therefore stay open until ball 8 is compared with the new minimum of 15.
    QCOMPARE(rig.caller.game().Alternativa(),
             Game::Situation::ClaimsAdmissible); // until the next draw compares with 15
    // Balls 8 to 14 are all below the minimum, so claim returns false and the verdict passed to it
    // is never clicked.
    for (int n = 8; n <= 14; ++n) {
        rig.draw({n});
        QCOMPARE(rig.caller.game().Alternativa(), Game::Situation::ClaimsTooEarly);
        QVERIFY(!rig.claim(rig.check.cmdBingoInc));
    }
    rig.draw({15});
    QCOMPARE(rig.caller.game().Alternativa(), Game::Situation::ClaimsAdmissible);
    const int before = static_cast<int>(rig.sound.log.size());
    QList<int> shown;
    QVERIFY(rig.claim(rig.check.cmdBingoInc, [&] { shown = rig.visibleVerdicts(); }));
    QCOMPARE(shown, kBingoPair);
    // The claim first logs two stop commands, so the cue is found in the four entries after them.
    QCOMPARE(rig.sound.logFrom(before).mid(2, 4),
             FakeSoundOutput::playCommands(QStringLiteral("sonBingo"), QStringLiteral("Bingo.wav")));
}

void ClaimsTest::acceptedBingoEndsTheGame()
{
    FormsRig rig;
    rig.startAndDraw(range(1, 15));
    QVERIFY(rig.claim(rig.check.cmdLineaCorr));
    QVERIFY(rig.claim(rig.check.cmdBingoCorr));
    QVERIFY(!rig.caller.game().timer().isActive());
    // The verdict passed in does not matter, as the window does not open after the game has ended.
    QVERIFY(!rig.claim(rig.check.cmdLineaInc)); // space does nothing now

    // With the game finished, Enter starts the next one at once; the empty list of questions shows
    // that nothing had to be confirmed.
    rig.caller.handleKey(vk::kEnter); // a new game, without a question
    QVERIFY(rig.questions.asked.isEmpty());
    QVERIFY(rig.caller.game().timer().isActive());
    QCOMPARE(rig.caller.lblMensajes->text(), QStringLiteral("Comienza la partida"));
    rig.check.readGame(); // the board and pair the window shows when it opens next
    QCOMPARE(rig.visibleVerdicts(), kLinePair);
    for (int n = 1; n <= 90; ++n)
        QVERIFY(!rig.check.isMarked(n));
    // The new game is back to playing for the line with a minimum of 5, although the last one
    // ended in the bingo phase.
    QCOMPARE(rig.caller.game().CantLinea(), true);
    QCOMPARE(rig.caller.game().nummin(), qint16(5));
}

void ClaimsTest::marksOfLaterDrawsAreSeenAtTheNextClaim()
{
    FormsRig rig;
    rig.startAndDraw({10, 20, 30, 40, 50});
    // A rejected line keeps the game going, so the next two numbers belong to the same board.
    QVERIFY(rig.claim(rig.check.cmdLineaInc));
    rig.draw({61, 72});
    QList<int> marked;
    QVERIFY(rig.claim(rig.check.cmdLineaInc, [&] {
        for (int n = 1; n <= 90; ++n)
            if (rig.check.isMarked(n))
                marked << n;
    }));
    // The second opening must add 61 and 72 to the five earlier marks, which shows that the board
    // is read anew and not kept from the first claim.
    QCOMPARE(marked, (QList<int>{10, 20, 30, 40, 50, 61, 72}));
}

void ClaimsTest::boardPictureShowsTheStrokes()
{
    FormsRig rig;
    rig.startAndDraw({23, 57, 90});
    // No claim is made, as three balls are too few; the window reads the game directly, and grab()
    // can draw it without showing it.
    rig.check.readGame();
    const QImage board = rig.check.grab().toImage();
    const QColor olive(0x80, 0x80, 0x00);
    // The middle of each stroke lies on its number's label.
    auto strokeMiddle = [&](int n) { return rig.check.Raya.at(static_cast<std::size_t>(n))->geometry().center(); };
    for (int n : {23, 57, 90})
        QCOMPARE(board.pixelColor(strokeMiddle(n)), olive);
    // Numbers 24, 58 and 89 are next to drawn ones, so a stroke placed one number off would be
    // caught. The point must also lie on the number's own label, or the colour would say nothing
    // about that number.
    for (int n : {1, 24, 58, 89}) {
        const QColor seen = board.pixelColor(strokeMiddle(n));
        QVERIFY2(seen != olive, qPrintable(QString::number(n)));
        QVERIFY(rig.check.lblComproba.at(static_cast<std::size_t>(n))->geometry().contains(strokeMiddle(n)));
    }
    // A new game followed by a fresh read must remove the strokes from the picture as well as from
    // the marks.
    rig.caller.game().Comenzar();
    rig.check.readGame();
    const QImage cleared = rig.check.grab().toImage();
    QVERIFY(cleared.pixelColor(strokeMiddle(23)) != olive);
}

void ClaimsTest::onlyAVerdictLeavesTheWindow()
{
    FormsRig rig;
    rig.startAndDraw(range(1, 5));
    // The key is sent directly because claim() would go on to click a verdict, and the window has
    // to stay open for the keys below.
    rig.caller.handleKey(vk::kSpace);
    QWidget* modal = QApplication::activeModalWidget();
    QCOMPARE(modal, &rig.check);
    QTest::keyClick(modal, Qt::Key_Escape);
    QTest::keyClick(modal, Qt::Key_Return);
    // A close that was only queued gets time to happen before the window is checked.
    QTest::qWait(10);
    QVERIFY(modal->isVisible());
    rig.check.cmdLineaInc->click();
    QCOMPARE(rig.caller.lblMensajes->text(), QStringLiteral("La línea no es correcta"));
}

void ClaimsTest::theCallerWindowTakesNothingWhileAClaimIsChecked()
{
    FormsRig rig;
    rig.startAndDraw(range(1, 7));
    // Should a key slip through, its question would be answered with yes, and it would then show
    // in the list of questions or the count of ends.
    rig.questions.answers = {true, true};
    QVERIFY(rig.claim(rig.check.cmdLineaInc, [&] {
        // Through the window system, as the operator's keys come.
        QVERIFY(rig.caller.windowHandle() != nullptr);
        // Keys sent to the QWindow are subject to modal blocking, whereas a key sent straight to
        // the widget could reach it in spite of the open check window.
        QTest::keyClick(rig.caller.windowHandle(), Qt::Key_Return);
        QTest::keyClick(rig.caller.windowHandle(), Qt::Key_Escape);
        QCoreApplication::processEvents();
    }));
    QCOMPARE(rig.questions.asked.size(), 0);
    QCOMPARE(rig.end.ends, 0);
    QCOMPARE(rig.caller.game().cantados(), qint16(7));
    QCOMPARE(rig.caller.lblMensajes->text(), QStringLiteral("La línea no es correcta"));
}

void ClaimsTest::closeAndMinimiseDoNotLeaveTheWindow()
{
    FormsRig rig;
    rig.startAndDraw(range(1, 7));
    // Both flags start at the failing value, so the test also fails if the callback does not run
    // to its end.
    bool closed = true;
    bool cameBack = false;
    QVERIFY(rig.claim(rig.check.cmdLineaCorr, [&] {
        // close() returns false when the window refuses the close event.
        closed = rig.check.close(); // Alt+F4 or a close box the window manager drew anyway
        rig.check.showMinimized();
        // The window comes back through the event loop, so this waits for it. If it stays
        // minimised, the lambda ends here and cameBack remains false.
        QTRY_VERIFY(!rig.check.isMinimized());
        cameBack = rig.check.isVisible() && QApplication::activeModalWidget() == &rig.check;
    }));
    QVERIFY(!closed);
    QVERIFY(cameBack);
    // The verdict given afterwards is the one that counts, on the board as it was.
    QCOMPARE(rig.caller.lblMensajes->text(), QStringLiteral("Línea correcta"));
    QVERIFY(rig.caller.game().timer().isActive());
    rig.check.readGame();
    QCOMPARE(rig.visibleVerdicts(), kBingoPair);
    // Marks 1 to 7 must be there and 8 to 90 must not, so minimising and the refused close left
    // the board unchanged.
    for (int n = 1; n <= 90; ++n)
        QCOMPARE(rig.check.isMarked(n), n <= 7);
}

void ClaimsTest::helpKeyAsksForThePageOfThePrize()
{
    FormsRig rig;
    rig.startAndDraw(range(1, 15));
    // The first claim is for the line and accepting it makes the second one a bingo, so the same
    // key has to ask for a different page each time.
    QVERIFY(rig.claim(rig.check.cmdLineaCorr, [&] { QTest::keyClick(&rig.check, Qt::Key_F1); }));
    QVERIFY(rig.claim(rig.check.cmdBingoInc, [&] { QTest::keyClick(&rig.check, Qt::Key_F1); }));
    QCOMPARE(rig.forms.helpPages, (QList<HelpPage>{HelpPage::Linea, HelpPage::Bingo}));
}

void ClaimsTest::aCardIsCheckedByItsNumber_data()
{
    // Keys typed in the check window, and what it then says of the card (empty: no card shown).
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("words");
    QTest::newRow("the card whose first row is out")
        << QList<int>{Qt::Key_7} << "Línea en la primera fila, con el último número";
    QTest::newRow("another card of the series") << QList<int>{Qt::Key_8} << "Le falta";
    QTest::newRow("typed, corrected") << QList<int>{Qt::Key_9, Qt::Key_Backspace, Qt::Key_7}
                                      << "Línea en la primera fila";
    QTest::newRow("a number that is no card of the series")
        << QList<int>{Qt::Key_9, Qt::Key_9, Qt::Key_9} << "El cartón 999 no es de la serie A";
    QTest::newRow("typed, then cleared") << QList<int>{Qt::Key_7, Qt::Key_Escape} << "";
    QTest::newRow("typed, then erased") << QList<int>{Qt::Key_1, Qt::Key_Backspace} << "";
}

void ClaimsTest::aCardIsCheckedByItsNumber()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, words);
    // A record with series A of two strips; card 7's first row drawn, then a claim.
    SeriesRig rig(2);
    QVERIFY(rig.made);
    const QList<int> firstRow = rig.firstRow(7);
    QCOMPARE(firstRow.size(), 5);
    HelpNotingForms& forms = *rig.forms;
    FrmComprobacion& check = forms.frmComprobacion();
    forms.game().Comenzar();
    rig.draw(firstRow);
    forms.frmBingo().handleKey(vk::kSpace);
    QVERIFY(check.isVisible());
    for (const int key : keys)
        QTest::keyClick(&check, Qt::Key(key));
    QWidget* shown = nullptr;
    for (QWidget* child : check.findChildren<QWidget*>())
        if (child->accessibleName() == QStringLiteral("Cartón comprobado"))
            shown = child;
    QVERIFY(shown != nullptr);
    QCOMPARE(shown->isVisible(), !words.isEmpty());
    if (!words.isEmpty())
        QVERIFY2(shown->accessibleDescription().startsWith(words), qPrintable(shown->accessibleDescription()));
    // The hall sees the card checked over the ninety (a light panel where the grid's dark
    // cells were), and the game again once the verdict is given.
    HallBoard& board = *forms.hallBoard();
    const auto gridLooksLight = [&board] {
        const QImage image = board.grab().toImage();
        const QRectF grid = boardLayout(board.size()).grid;
        // At the panel's left margin, where the ninety show a cell (dark, or yellow if called).
        const QPoint margin(qRound(grid.left() + 0.015 * grid.width()), qRound(grid.center().y()));
        return image.pixelColor(margin).lightnessF() > 0.8;
    };
    QCOMPARE(gridLooksLight(), !words.isEmpty());
    // The verdict pair of the line, untouched by the typing.
    QVERIFY(check.cmdLineaCorr->isVisible() && check.cmdLineaInc->isVisible());
    QVERIFY(!check.cmdBingoCorr->isVisible());
    // The verdict: the card checked is kept with it, and the hall board goes back to the game.
    check.cmdLineaCorr->click();
    QVERIFY(!check.isVisible());
    QVERIFY(!shown->isVisible());
    QVERIFY(!gridLooksLight());
    RecordedGame read;
    QVERIFY(rig.recordedGame(read));
    QList<RecordedEvent::Kind> last;
    for (const RecordedEvent& e : read.events)
        if (e.kind != RecordedEvent::Kind::Number)
            last << e.kind;
    if (words.isEmpty()) {
        QVERIFY(!last.contains(RecordedEvent::Kind::CardChecked));
    } else {
        const qsizetype at = last.indexOf(RecordedEvent::Kind::CardChecked);
        QVERIFY(at >= 0);
        QCOMPARE(last.at(at + 1), RecordedEvent::Kind::LineAccepted);
        const RecordedEvent& noted =
            *std::find_if(read.events.cbegin(), read.events.cend(),
                          [](const RecordedEvent& e) { return e.kind == RecordedEvent::Kind::CardChecked; });
        QVERIFY2(noted.words.contains(words), qPrintable(noted.words));
    }
}

void ClaimsTest::winnersOnOneBallShareThePrize()
{
    // Cards 1 to 6 of series A sold at 1,50 €, 10 % for the line: 0,90 €. Cards 1 and 2
    // hold a line at the claim; card 7, not sold, cannot win.
    SeriesRig rig(2);
    QVERIFY(rig.made);
    const QList<int> drawn = rig.firstRow(1) + rig.firstRow(2);
    QCOMPARE(drawn.size(), 10);
    HelpNotingForms& forms = *rig.forms;
    Sale sold;
    sold.series = QStringLiteral("A");
    sold.first = 1;
    sold.last = 6;
    sold.price = 150;
    forms.prizeDesk().setNextSale(sold);
    Game& game = forms.game();
    game.Comenzar();
    QCOMPARE(forms.hallBoard()->momentLook().prize, QStringLiteral("Línea 0,90 €"));
    QVERIFY2(forms.hallBoard()->gameWords().endsWith(QStringLiteral("6 cartones")),
             qPrintable(forms.hallBoard()->gameWords()));
    QVERIFY(forms.frmBingo().windowTitle().contains(QStringLiteral("6 cartones")));
    rig.draw(drawn);
    forms.frmBingo().handleKey(vk::kSpace);
    FrmComprobacion& check = forms.frmComprobacion();
    QVERIFY(check.isVisible());
    for (const int key : {Qt::Key_7, Qt::Key_Return, Qt::Key_Escape, Qt::Key_1, Qt::Key_Return, Qt::Key_2})
        QTest::keyClick(&check, Qt::Key(key));
    check.cmdLineaCorr->click();
    const QList<RecordedGame::Winner> winners = forms.prizeDesk().winners();
    QCOMPARE(winners.size(), 2);
    QCOMPARE(winners.at(0).card, 1);
    QCOMPARE(winners.at(1).card, 2);
    QCOMPARE(winners.at(0).amount + winners.at(1).amount, qint64(90));
    QCOMPARE(forms.hallBoard()->momentLook().words, QStringLiteral("Línea: cartones 1 y 2, 0,45 € cada uno"));
    QCOMPARE(forms.hallBoard()->momentLook().prize, QStringLiteral("Bingo 5,40 €"));
    // On record with the game: its sale and its winners.
    RecordedGame read;
    QVERIFY(rig.recordedGame(read));
    QVERIFY(read.sale);
    QCOMPARE(read.sale->cardsSold(), 6);
    QCOMPARE(read.winners.size(), 2);
    QCOMPARE(read.winners.at(0).prize, QStringLiteral("linea"));
}

void ClaimsTest::theSaleWindowOffersTheNextCards()
{
    // A game sold cards 1 to 60; the next sale is offered from 61, with the hall's prices
    // remembered, and the board then shows its money before the first ball and the jackpot
    // while it can be won.
    SeriesRig rig(40);
    QVERIFY(rig.made);
    HelpNotingForms& forms = *rig.forms;
    const auto openSale = [&forms] {
        forms.frmBingo().handleKey(vk::kV);
        return qobject_cast<FrmVenta*>(QApplication::activeModalWidget());
    };
    FrmVenta* sale = openSale();
    QVERIFY(sale != nullptr);
    sale->txtSerie->setText(QStringLiteral("A"));
    sale->spnDesde->setValue(1);
    sale->spnHasta->setValue(60);
    sale->txtPrecio->setText(QStringLiteral("1,50"));
    sale->chkPrima->setChecked(true);
    sale->txtPrima->setText(QStringLiteral("500"));
    sale->txtPrimaBase->setText(QStringLiteral("200"));
    sale->spnPrimaBola->setValue(40);
    sale->txtPrimaParte->setText(QStringLiteral("5"));
    QCOMPARE(sale->lblCuentas->text(), QStringLiteral("60 cartones: 90,00 €. Línea 9,00 €, bingo 54,00 €. Prima: "
                                                      "500,00 € si el bingo llega antes de la bola 40."));
    sale->txtPrecio->setText(QStringLiteral("gratis"));
    sale->cmdVender->click();
    QVERIFY(sale->isVisible());
    QVERIFY(sale->lblCuentas->text().contains(QStringLiteral("precio")));
    sale->txtPrecio->setText(QStringLiteral("1,50"));
    sale->cmdVender->click();
    QVERIFY(!sale->isVisible());
    QVERIFY(forms.prizeDesk().nextSale());
    Game& game = forms.game();
    game.Comenzar();
    HallBoard& board = *forms.hallBoard();
    QCOMPARE(board.momentLook().prize, QStringLiteral("Línea 9,00 €"));
    rig.draw({5});
    QCOMPARE(board.momentLook().words, QStringLiteral("Prima: 500,00 € si el bingo llega antes de la bola 40"));
    game.Comenzar();
    // The next sale: from card 61, the same price and prizes.
    FrmVenta* next = openSale();
    QVERIFY(next != nullptr);
    QCOMPARE(next->spnDesde->value(), 61);
    QCOMPARE(next->spnHasta->value(), 120);
    QCOMPARE(next->txtPrecio->text(), QStringLiteral("1,50"));
    // "Sin venta": the next game is played as ever, the board as it always was.
    next->cmdSinVenta->click();
    game.Comenzar();
    QCOMPARE(board.momentLook().prize, QStringLiteral("Se juega la línea"));
}

void ClaimsTest::theLastNumberIsSaidAgainAlone()
{
    FormsRig rig;
    const auto heardFrom = [&rig](qsizetype from) { return rig.sound.log.mid(from); };
    // Before any game: nothing to say again.
    auto from = rig.sound.log.size();
    rig.caller.handleKey(vk::kR);
    QVERIFY(heardFrom(from).isEmpty());
    rig.startAndDraw({47});
    from = rig.sound.log.size();
    rig.caller.handleKey(vk::kR);
    const QStringList again = heardFrom(from);
    QVERIFY2(again.contains(QStringLiteral("sonCantar(47) Play")), qPrintable(again.join(QLatin1Char(' '))));
    QVERIFY(!again.contains(QStringLiteral("sonBombo Play")));
    // A double tap asks once: the number is not cut and begun again.
    from = rig.sound.log.size();
    rig.caller.handleKey(vk::kR);
    QVERIFY2(heardFrom(from).isEmpty(), qPrintable(heardFrom(from).join(QLatin1Char(' '))));
    // Asked again later: said again.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    rig.caller.handleKey(vk::kR);
    QVERIFY(heardFrom(from).contains(QStringLiteral("sonCantar(47) Play")));
    // Cut by the next draw.
    from = rig.sound.log.size();
    rig.draw({5});
    const QStringList next = heardFrom(from);
    const qsizetype cut = next.indexOf(QStringLiteral("sonCantar(47) Stop"));
    QVERIFY2(cut >= 0 && cut < next.indexOf(QStringLiteral("sonCantar(5) Play")),
             qPrintable(next.join(QLatin1Char(' '))));
    // While a claim is checked: nothing.
    rig.draw({6, 7, 8});
    rig.caller.handleKey(vk::kSpace);
    QVERIFY(rig.check.isVisible());
    from = rig.sound.log.size();
    rig.forms.repeatLastNumber();
    QVERIFY(!heardFrom(from).contains(QStringLiteral("sonCantar(8) Play")));
    rig.check.cmdLineaInc->click();
}

BOLICANTO_TEST_MAIN(ClaimsTest)
#include "test_claims.moc"
