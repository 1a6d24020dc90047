#include "fakes/fakes.h"
#include "startup/forms.h"
#include "support/keys.h"
#include "support/testmain.h"
#include "support/windowtest.h"
#include "ui/controls.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// An operator's fingers: a key tapped twice or held down must not give a verdict or answer
// a question by itself. The keys go to the real windows (real question boxes too) the way
// the keyboard delivers them, auto-repeat flag included.

namespace {

// A game with seven numbers out, the caller window on screen and the splash gone, and the
// program's judge of keys in front of the windows, on the keyboard's clock.
struct Rig : GuardedProgramRig {
    FrmComprobacion& check = forms.frmComprobacion();

    Rig()
    {
        caller.game().Comenzar();
        for (int i = 0; i < 7; ++i)
            caller.game().drawTick();
    }
};

int plays(const QStringList& log, const QString& player)
{
    return static_cast<int>(log.count(player + QStringLiteral(" Play")));
}

// What is on screen and what was heard since `from` in the log.
QString snapshot(Rig& rig, int from)
{
    QString modal = QStringLiteral("none");
    if (QWidget* open = QApplication::activeModalWidget())
        modal = open == &rig.check ? QStringLiteral("check window") : QStringLiteral("question ") + open->windowTitle();
    const QStringList heard = rig.fakes.sound.logFrom(from);
    QStringList verdicts;
    for (const QString& cue : {QStringLiteral("sonLincorr"), QStringLiteral("sonLininco"), QStringLiteral("sonBincorr"),
                               QStringLiteral("sonBininco")})
        if (plays(heard, cue) > 0)
            verdicts << QStringLiteral("%1 x%2").arg(cue).arg(plays(heard, cue));
    return QStringLiteral("%1; verdicts [%2]; new games %3; ended %4")
        .arg(modal, verdicts.join(QStringLiteral(", ")))
        .arg(plays(heard, QStringLiteral("sonComen")))
        .arg(rig.fakes.end.ends);
}

// One step of the operator: "tap Space", "hold Enter" (down, repeats, up) or
// "click reject" (the mouse on the visible rejecting verdict).
void perform(Rig& rig, const QString& step)
{
    const QStringList words = step.split(QLatin1Char(' '));
    keys::pause(1000); // the operator's own pace between two steps
    if (words.first() == QLatin1String("click")) {
        QPushButton* reject = rig.check.cmdLineaInc->isHidden() ? rig.check.cmdBingoInc : rig.check.cmdLineaInc;
        QTest::mouseClick(reject, Qt::LeftButton);
        return;
    }
    const keys::Named& named = keys::named(words.at(1));
    const int key = named.qtKey;
    const QString text = QString::fromLatin1(named.text);
    if (keys::target() == nullptr) {
        // A window has just closed: the window manager gives the caller window the keys back.
        rig.caller.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&rig.caller));
    }
    if (words.first() == QLatin1String("tap")) {
        keys::tap(key, text);
        return;
    }
    // Some of the repeats reach Qt without their flag (see keys::repeatUnflagged).
    keys::press(key, text);
    keys::repeat(key, text, 10);
    keys::repeatUnflagged(key, text, 5);
    keys::repeat(key, text, 10);
    keys::release(key, text);
}

// Leaves whatever window the steps left open: a rejecting verdict or the answer No.
void unwind(Rig& rig)
{
    QWidget* open = QApplication::activeModalWidget();
    if (open == &rig.check)
        perform(rig, QStringLiteral("click reject"));
    else if (auto* box = qobject_cast<QMessageBox*>(open))
        box->button(QMessageBox::No)->click();
}

} // namespace

class HeldKeysTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void keySequence_data();
    void keySequence();
};

void HeldKeysTest::keySequence_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("after");

    const QString checkOpen = QStringLiteral("check window; verdicts []; new games 0; ended 0");
    QTest::newRow("space tapped twice") << QStringList{"tap Space", "tap Space"} << checkOpen;
    QTest::newRow("space held") << QStringList{"hold Space"} << checkOpen;
    QTest::newRow("space held, then Enter held") << QStringList{"hold Space", "hold Enter"} << checkOpen;
    QTest::newRow("claim right after a held space")
        << QStringList{"hold Space", "click reject", "tap Space"}
        << QStringLiteral("check window; verdicts [sonLininco x1]; new games 0; ended 0");
    // Chosen on purpose, the keyboard still gives a verdict.
    QTest::newRow("space held, then Tab and Space")
        << QStringList{"hold Space", "tap Tab", "tap Space"}
        << QStringLiteral("none; verdicts [sonLincorr x1]; new games 0; ended 0");
    QTest::newRow("space held, then Tab twice and Enter")
        << QStringList{"hold Space", "tap Tab", "tap Tab", "tap Enter"}
        << QStringLiteral("none; verdicts [sonLininco x1]; new games 0; ended 0");
    QTest::newRow("Enter held") << QStringList{"hold Enter"}
                                << QStringLiteral("question Comenzar partida; verdicts []; new games 0; ended 0");
    QTest::newRow("Escape held") << QStringList{"hold Escape"}
                                 << QStringLiteral("question Salir del programa; verdicts []; new games 0; ended 0");
    QTest::newRow("Enter held, then Escape")
        << QStringList{"hold Enter", "tap Escape"} << QStringLiteral("none; verdicts []; new games 0; ended 0");
}

void HeldKeysTest::keySequence()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, after);
    Rig rig;
    const int from = static_cast<int>(rig.fakes.sound.log.size());

    // A step may open a modal window and wait in it; the next step is already on its way
    // and runs inside that wait, as the operator's next key would.
    QString seen;
    bool done = false;
    std::function<void(int)> run = [&](int index) {
        if (index == steps.size()) {
            seen = snapshot(rig, from);
            unwind(rig);
            done = true;
            return;
        }
        QTimer::singleShot(5, [&run, index] { run(index + 1); });
        perform(rig, steps.at(index));
    };
    QTimer::singleShot(0, [&run] { run(0); });
    QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(seen, after);
}

BOLICANTO_TEST_MAIN(HeldKeysTest)
#include "test_heldkeys.moc"
