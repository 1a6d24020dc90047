#include "fakes/fakes.h"
#include "input/keycodes.h"
#include "seams/cupslib.h"
#include "startup/forms.h"
#include "startup/program.h"
#include "support/fixtures.h"
#include "support/testmain.h"
#include "support/windowtest.h"

#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// A long evening in one process: a thousand complete games must not make the program grow;
// and what the program maps at start is what a caller needs while it waits and draws.

namespace {

// Whether a library whose file name starts with this is mapped into this process.
bool mapped(const QByteArray& library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.mid(line.lastIndexOf('/') + 1).startsWith(library))
            return true;
    return false;
}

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
    void thePrintingLibraryIsOpenedOnlyToPrint();
    void thousandGamesDoNotGrowThePeak();
};

void MemoryTest::thePrintingLibraryIsOpenedOnlyToPrint()
{
    // libcups brings TLS, Kerberos and PKCS#11 with it: some 3 MB a caller who never
    // prints would carry all evening.
    QVERIFY2(!mapped("libcups.so"), "this test's own program maps libcups: it cannot tell");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    // What the program remembers goes there too, not to the user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    {
        Program program(*qApp);
        program.start();
        QTest::keyClick(program.forms().frmPresentacion(), Qt::Key_Return);
        FrmBingo& caller = program.forms().frmBingo();
        QTRY_VERIFY(caller.isVisible());
        caller.commands().startGame();
        caller.game().drawTick();
        QCoreApplication::processEvents();
        QVERIFY2(!mapped("libcups.so"), "the program up maps the printing system's library");
    }
    qunsetenv("XDG_DATA_HOME");
    // Printing opens it, whole.
    QVERIFY(cupsLib() != nullptr);
    QVERIFY(mapped("libcups.so"));
}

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
