/*
 * Holds the options panel to the game it commands: its lamps and captions must match the game's
 * state when it opens, and its buttons must do what the keys do. Most tests make a CallerRig,
 * bring it to a Stage with arrange() and build the panel on the rig's game, commands and window;
 * two use a ProgramRig and look up the panel the program opened. The state is set before the panel
 * is built, since a panel stands for the moment of its opening. describe() puts a rig into text,
 * so that two rigs can be compared.
 */
#include "fakes/fakes.h"
#include "input/keycodes.h"
#include "panel/frmopciones.h"
#include "startup/forms.h"
#include "support/games.h"
#include "support/modal.h"
#include "support/testmain.h"
#include "support/windowtest.h"
#include "ui/controls.h"

#include <QtTest>

namespace {

// Everything a command can change or ask for, in one text that a failed comparison shows.
QString describe(CallerRig& rig)
{
    FrmBingo& w = rig.window;
    QStringList out;
    out << QStringLiteral("cantados=%1 pausa=%2 Findejuego=%3 FinalPartida=%4 nummin=%5 CantLinea=%6 Alternativa=%7")
               .arg(w.game().cantados())
               .arg(w.game().pausa())
               .arg(w.game().Findejuego())
               .arg(w.game().FinalPartida())
               .arg(w.game().nummin())
               .arg(w.game().CantLinea())
               .arg(static_cast<int>(w.game().Alternativa()));
    // The interval counts too: a timer running at another pace is a difference.
    out << QStringLiteral("timer=%1/%2 message=%3 '%4' hints=%5")
               .arg(w.game().timer().isActive())
               .arg(w.game().timer().interval())
               .arg(!w.lblMensajes->isHidden())
               .arg(w.lblMensajes->text())
               .arg(w.hintsShown());
    // Help is the number of requests and the last page: "1:5" after one request for page 5, "0"
    // after none, as last() must not be called on an empty list.
    out << QStringLiteral("claims=%1 cards=%2 help=%3 beeps=%4 asked=%5")
               .arg(rig.host.claimsExamined)
               .arg(rig.host.cardsOpened)
               .arg(QString::number(rig.host.helpPages.size()) +
                    (rig.host.helpPages.isEmpty() ? QString() : QStringLiteral(":%1").arg(rig.host.helpPages.last())))
               .arg(rig.questions.beeps)
               .arg(rig.questions.asked.size());
    // With the sound log in, two rigs that reach the same state with different sounds still
    // differ.
    out << rig.sound.log;
    return out.join(QLatin1Char('\n'));
}

} // namespace

// QTest runs a slot once for each row that the slot of the same name ending in _data adds.
class PanelTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void lamps_data();
    void lamps();
    void buttonsDoWhatTheirKeysDo_data();
    void buttonsDoWhatTheirKeysDo();
    void captionsTellTheStateAtOpening();
    void hintToggleLastsAcrossOpenings();
    void escapeOpensTheHelpAndThePanelStays();
    void enterRightAfterOpeningClaims();
    void clickOnTheBackgroundOpensThePanel();
};

void PanelTest::lamps_data()
{
    QTest::addColumn<Stage>("situation");
    QTest::addColumn<int>("alternativa");
    QTest::addColumn<QString>("lit"); // rows 1..7
    // Read from the left: no claim (0), start (1), cards (1), no pause (0), then rows 5 to 7,
    // which are lit in every situation here.
    QTest::newRow("no game") << Stage::BeforeFirstGame << 1 << "0110111";
    QTest::newRow("claims too early") << Stage::FewNumbers << 2 << "0101111";
    QTest::newRow("claims admissible") << Stage::Running << 3 << "1101111";
    QTest::newRow("paused") << Stage::Paused << 4 << "0001111";
    // The claim lamp stays lit once all are drawn, and a claim is then taken.
    QTest::newRow("all drawn") << Stage::AllDrawn << 3 << "1101111";
}

void PanelTest::lamps()
{
    QFETCH(Stage, situation);
    QFETCH(int, alternativa);
    QFETCH(QString, lit);
    CallerRig rig;
    arrange(rig, situation);
    // Makes sure arrange() reached the intended state before the lamps are judged.
    QCOMPARE(int(rig.game.Alternativa()), alternativa);
    FrmOpciones panel(rig.game, rig.commands, rig.window, nullptr);
    QString shown;
    // Rows count from 1 and text positions from 0, so the lamp of row 1 ends up at position 0,
    // where the checks below look for it. isHidden() tells a lamp's own setting even though this
    // panel is never shown.
    for (int row = 1; row <= FrmOpciones::kRows; ++row)
        shown += panel.shpSenal.at(static_cast<std::size_t>(row))->isHidden() ? QLatin1Char('0') : QLatin1Char('1');
    QCOMPARE(shown, lit);
    // Where the situation is current, a lit lamp is a command that acts.
    QCOMPARE(rig.commands.canClaim(), lit.at(0) == QLatin1Char('1'));
    QCOMPARE(rig.commands.canStart(), lit.at(1) == QLatin1Char('1'));
    QCOMPARE(rig.commands.canOpenCards(), lit.at(2) == QLatin1Char('1'));
    QCOMPARE(rig.commands.canPause(), lit.at(3) == QLatin1Char('1'));
}

void PanelTest::buttonsDoWhatTheirKeysDo_data()
{
    QTest::addColumn<Stage>("situation");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    const QList<QPair<const char*, Stage>> situations{
        {"before the first game", Stage::BeforeFirstGame},
        {"just started", Stage::JustStarted},
        {"few numbers", Stage::FewNumbers},
        {"running", Stage::Running},
        {"paused", Stage::Paused},
        {"all drawn", Stage::AllDrawn},
        {"game over", Stage::GameOver},
    };
    const QList<std::tuple<const char*, int, int>> twins{
        {"Línea o bingo", 1, vk::kSpace},
        {"Comenzar partida", 2, vk::kEnter},
        {"Cartones", 3, vk::kC},
        {"Pausa", 4, vk::kPause},
        {"Ayuda", 7, vk::kF1},
    };
    // Seven situations by five pairs give 35 rows, including those where the command has nothing
    // to do.
    for (const auto& [situationName, situation] : situations)
        for (const auto& [button, row, key] : twins)
            QTest::addRow("%s, %s", situationName, button) << situation << row << key;
}

// Two rigs in the same state get one command, the first by key and the second by button, and must
// end up alike.
void PanelTest::buttonsDoWhatTheirKeysDo()
{
    QFETCH(Stage, situation);
    QFETCH(int, row);
    QFETCH(int, key);
    CallerRig byKey;
    CallerRig byButton;
    for (CallerRig* rig : {&byKey, &byButton}) {
        arrange(*rig, situation);
        rig->questions.answers = {false}; // No to a restart: the game goes on
    }
    // Were the rigs unlike already, a difference after the command would say nothing about the
    // button.
    QCOMPARE(describe(byButton), describe(byKey));

    byKey.window.handleKey(key);
    FrmOpciones panel(byButton.game, byButton.commands, byButton.window, nullptr);
    // Unless the panel is shown first, isVisible() at the end would be false whatever the button
    // did.
    panel.show();
    panel.button.at(static_cast<std::size_t>(row))->click();

    QCOMPARE(describe(byButton), describe(byKey));
    // Every command closes the panel once done, whether or not it did anything; the help
    // leaves it open.
    QCOMPARE(panel.isVisible(), row == 7);
}

void PanelTest::captionsTellTheStateAtOpening()
{
    CallerRig rig;
    arrange(rig, Stage::Running);
    FrmOpciones before(rig.game, rig.commands, rig.window, nullptr);
    QCOMPARE(before.cmdPausa->text(), QStringLiteral("Pausa"));
    before.cmdPausa->click();
    QCOMPARE(rig.window.game().pausa(), qint16(1));

    // A new panel for each state: the first one's caption is not read again.
    FrmOpciones paused(rig.game, rig.commands, rig.window, nullptr);
    QCOMPARE(paused.cmdPausa->text(), QStringLiteral("Reanudar"));
    // Resumed by the key: the next opening reads "Pausa" again.
    rig.window.handleKey(vk::kPause);
    FrmOpciones resumed(rig.game, rig.commands, rig.window, nullptr);
    QCOMPARE(resumed.cmdPausa->text(), QStringLiteral("Pausa"));
    QCOMPARE(rig.window.lblMensajes->text(), QStringLiteral("Continúa la partida"));
}

void PanelTest::hintToggleLastsAcrossOpenings()
{
    ProgramRig rig;
    FrmBingo& caller = rig.caller;
    QStringList captions;
    // Hints start shown, so the three clicks hide, show and hide them: hintsShown() is false,
    // true, false.
    for (int opening = 0; opening < 3; ++opening) {
        rig.forms.showControlPanel();
        auto* panel = shownModal<FrmOpciones>();
        // QVERIFY leaves the test when it fails, so a missing panel is not dereferenced below.
        QVERIFY(panel != nullptr);
        captions << panel->cmdQuitar->text();
        panel->cmdQuitar->click();
        QCOMPARE(caller.hintsShown(), opening % 2 == 1);
        QCOMPARE(caller.picAyuda->isHidden(), opening % 2 == 0);
    }
    // The caption names what a click will do, not the present state.
    QCOMPARE(captions,
             QStringList({QStringLiteral("Quitar menú"), QStringLiteral("Poner menú"), QStringLiteral("Quitar menú")}));
}

void PanelTest::escapeOpensTheHelpAndThePanelStays()
{
    CallerRig rig;
    arrange(rig, Stage::Paused);
    FrmOpciones panel(rig.game, rig.commands, rig.window, nullptr);
    panel.show();
    // A QDialog closes on Escape by default; this one must ask for help page 5 instead.
    QTest::keyClick(&panel, Qt::Key_Escape);
    QCOMPARE(rig.host.helpPages, QList<int>{5});
    QVERIFY(panel.isVisible());
    // F1 does nothing in the panel.
    QTest::keyClick(&panel, Qt::Key_F1);
    // Still the one request made by Escape.
    QCOMPARE(rig.host.helpPages.size(), 1);
    QVERIFY(panel.isVisible());
}

void PanelTest::enterRightAfterOpeningClaims()
{
    CallerRig rig;
    arrange(rig, Stage::Running);
    FrmOpciones panel(rig.game, rig.commands, rig.window, nullptr);
    bool focusOnClaim = false;
    // exec() blocks until the panel closes, so the watcher has to be in place before it and do the
    // key press from inside.
    const ModalWatcher watcher([&](QWidget*) {
        focusOnClaim = QTest::qWaitFor([&] { return QApplication::focusWidget() == panel.cmdLinBin; });
        // Focus may arrive a little after the panel does, hence the wait. If it never comes,
        // reject() ends exec(), and the test fails instead of hanging.
        if (focusOnClaim)
            QTest::keyClick(panel.cmdLinBin, Qt::Key_Return);
        else
            panel.reject();
    });
    // Accepted tells the claim's way out from the reject() above.
    QCOMPARE(panel.exec(), int(QDialog::Accepted));
    QVERIFY(focusOnClaim);
    QCOMPARE(rig.host.claimsExamined, 1);
}

void PanelTest::clickOnTheBackgroundOpensThePanel()
{
    ProgramRig rig;
    FrmBingo& caller = rig.caller;
    QTest::mouseClick(&caller, Qt::LeftButton, {}, QPoint(20, 300));
    auto* panel = shownModal<FrmOpciones>();
    QVERIFY(panel != nullptr);
    QCOMPARE(panel->windowTitle(), QStringLiteral("Opciones"));
    // Closes the modal panel before the rig under it is destroyed.
    panel->cmdCerrar->click();
}

// PanelTest has Q_OBJECT in a source file, so its moc output must be included after the class.
BOLICANTO_TEST_MAIN(PanelTest)
#include "test_panel.moc"
