/*
 * Plays the same scripted game twice, once on a fake sound output and once on the real one reading
 * damaged clips, and requires identical traces. playGame drives the caller window by keys and
 * direct ticks and records its labels and game state after each step. Any effect of a sound
 * failure on the game shows up as a differing line.
 */
#include "fakes/fakes.h"
#include "input/keycodes.h"
#include "sound/serversound.h"
#include "support/fixtures.h"
#include "support/games.h"
#include "support/testmain.h"
#include "support/windowtest.h"
#include "ui/controls.h"

#include <QTemporaryDir>
#include <QtTest>

// Broken or missing recordings must not change the game in any way.

namespace {

const QDir kClips(QStringLiteral(BOLICANTO_PROGRAM_DIR));

// Plays one scripted game through the caller window and writes down what the operator
// sees after every step.
QStringList playGame(SoundOutput& sound)
{
    CallerRig rig(&sound);
    ScriptedRandom& random = rig.random;
    FrmBingo& w = rig.window;
    QStringList trace;
    auto note = [&](const QString& step) {
        QStringList strip;
        for (int k = 1; k <= 6; ++k)
            strip << w.lblVisor.at(static_cast<std::size_t>(k))->text();
        // A hidden message is written as "-", so text left in a hidden label makes no difference.
        trace << QStringLiteral("%1: %2 [%3] %4/%5 msg=%6 timer=%7 cant=%8 fin=%9 alt=%10")
                     .arg(step, w.lblNumero->text(), strip.join(QLatin1Char(',')), w.lblCantados->text(),
                          w.lblFaltan->text(), w.lblMensajes->isHidden() ? QStringLiteral("-") : w.lblMensajes->text())
                     .arg(w.game().timer().isActive())
                     .arg(w.game().cantados())
                     .arg(w.game().Findejuego())
                     .arg(static_cast<int>(w.game().Alternativa()));
    };
    // The numbers must be queued before Enter starts the game, so both runs draw the same balls.
    random.appendNumbers(gameOrder());
    w.handleKey(vk::kEnter);
    note(QStringLiteral("start"));
    for (int i = 0; i < 90; ++i) {
        w.game().drawTick();
        note(QStringLiteral("tick"));
        if (i == 5) {
            w.handleKey(vk::kSpace); // a claim: claim cue, draw halted
            note(QStringLiteral("claim"));
            w.handleKey(vk::kPause);
            w.handleKey(vk::kPause);
            note(QStringLiteral("resumed"));
        }
        QCoreApplication::processEvents(); // let the players' loading run, as in the program
    }
    // One more tick after the ninety of the loop, with the timer running again, so the trace also
    // covers the game past its last draw.
    w.game().timer().start();
    w.game().drawTick();
    note(QStringLiteral("extra tick"));
    return trace;
}

} // namespace

class SoundTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void gameIsTheSameWithBrokenClips_data();
    void gameIsTheSameWithBrokenClips();
};

void SoundTest::gameIsTheSameWithBrokenClips_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("every clip absent") << "absent";
    QTest::newRow("every clip empty") << "empty";
    QTest::newRow("every clip truncated") << "truncated";
    QTest::newRow("every clip not a WAV") << "garbage";
    QTest::newRow("a mixture, some clips intact") << "mixed";
}

void SoundTest::gameIsTheSameWithBrokenClips()
{
    QFETCH(QString, damage);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QCOMPARE(copyClipsDamaged(kClips, QDir(folder.path()), damage), 99);

    // The reference run is never given the damaged folder, so its trace is the same for every row.
    FakeSoundOutput silentReference;
    const QStringList expected = playGame(silentReference);
    ServerSoundOutput real{QDir(folder.path())};
    const QStringList actual = playGame(real);
    QCOMPARE(actual, expected);
}

BOLICANTO_TEST_MAIN(SoundTest)
#include "test_sound.moc"
