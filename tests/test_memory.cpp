#include "fakes/fakes.h"
#include "input/keycodes.h"
#include "startup/forms.h"
#include "support/fixtures.h"
#include "support/testmain.h"
#include "support/windowtest.h"

#include <QPushButton>
#include <QtTest>

// A long evening in one process: a thousand complete games must not make the program grow.

namespace {

// Forms whose check window gives its verdict at once instead of waiting modally.
class QuickVerdictForms : public Forms
{
  public:
    using Forms::Forms;
    void examineClaim() override
    {
        FrmComprobacion& check = frmComprobacion();
        check.readGame();
        (check.cmdBingoCorr->isHidden() ? check.cmdLineaCorr : check.cmdBingoCorr)->click();
    }
};

} // namespace

class MemoryTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void thousandGamesDoNotGrowThePeak();
};

void MemoryTest::thousandGamesDoNotGrowThePeak()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer keeps freed memory aside: peak memory says nothing under it");
#endif
    // Fake players: a thousand games on the real ones would open 92 000 sound streams.
    FakeSeams fakes;
    FakeSoundOutput& sound = fakes.sound;
    ScriptedRandom& random = fakes.random;
    QuickVerdictForms forms{fakes.seams()};
    forms.start();
    QTest::keyClick(forms.frmPresentacion(), Qt::Key_A);
    FrmBingo& caller = forms.frmBingo();

    QList<int> order;
    for (int n = 1; n <= 90; ++n)
        order << (n * 53) % 90 + 1;
    auto playGames = [&](int games) {
        for (int g = 0; g < games; ++g) {
            caller.handleKey(vk::kEnter);
            random.appendNumbers(order);
            for (int i = 0; i < 90 && caller.game().timer().isActive(); ++i) {
                caller.game().drawTick();
                if (i == 6 || i == 40)
                    caller.handleKey(vk::kSpace); // a line at 7, a bingo at 41
                // The windows repaint every few numbers: paint that leaked would show, and a
                // repaint of every number would make the test cost minutes.
                if (i % 10 == 9)
                    QCoreApplication::processEvents();
            }
            QCoreApplication::processEvents();
            random = ScriptedRandom(); // what a bingo left unused
            sound.log.clear();
        }
    };
    playGames(30); // caches, fonts and the sound system settle in first
    const qint64 before = peakResidentKb();
    QVERIFY(before > 0);
    playGames(1000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qint64 after = peakResidentKb();
    qInfo("peak resident memory %lld kB before, %lld kB after 1000 games", before, after);
    QVERIFY2(after - before < 1024, qPrintable(QStringLiteral("grew by %1 kB").arg(after - before)));
}

BOLICANTO_TEST_MAIN(MemoryTest)
#include "test_memory.moc"
