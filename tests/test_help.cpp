/*
 * Tests the help window from both sides: which page it opens on for each stage of a game, and how
 * the window itself behaves once up. HelpRig drives the caller window with faked randomness and
 * opens the help through it, while HelpWindow shows the help alone for keys, clicks and links.
 * Data-driven slots take their rows from the matching _data slot, and page numbers throughout are
 * zero-based tab indexes. The last test compares the pictures stored for the help with fresh
 * renderings of the windows, so a change to a window's look can fail here.
 */
#include "fakes/fakes.h"
#include "help/frmayuda.h"
#include "help/helppictures.h"
#include "help/tabrows.h"
#include "help/website.h"
#include "helpshots.h"
#include "input/keycodes.h"
#include "startup/forms.h"
#include "support/games.h"
#include "support/modal.h"
#include "support/testmain.h"
#include "support/windowtest.h"
#include "ui/controls.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The program's windows, with the help's openings watched.
struct HelpRig : ProgramRig {
    // Plays `count` draws, adding one number to the fake random source before each tick. The
    // formula gives 1, 38, 75, 22 and so on; 37 and 90 share no factor, so up to 90 draws in one
    // call give distinct numbers from 1 to 90. A second call on the same rig starts the sequence
    // again at 1.
    void draw(int count)
    {
        for (int i = 0; i < count; ++i) {
            fakes.random.appendNumbers({1 + (i * 37) % 90});
            caller.game().drawTick();
        }
    }

    // Runs `ask`, which should open the help; notes the page it opened on, runs `whileOpen`
    // and closes it with Escape. -1 when no help window opened.
    int pageOpenedBy(const std::function<void()>& ask, const std::function<void(FrmAyuda&)>& whileOpen = {})
    {
        // `ask` has to return with the help still up, because the window is looked for only
        // afterwards.
        ask();
        auto* help = shownModal<FrmAyuda>();
        if (help == nullptr)
            return -1;
        // Read before `whileOpen` runs, since that callback may switch to another page.
        const int page = help->sstFichas->currentIndex();
        if (whileOpen)
            whileOpen(*help);
        // Closing here lets a test call this again on the same rig and get another opening.
        QTest::keyClick(help->sstFichas, Qt::Key_Escape);
        return page;
    }
};

// The help window on its own, shown (not modal) for a test to click in.
struct HelpWindow {
    // Declared before the window, which is built from these seams: members are constructed in this
    // order and destroyed in reverse, so the fakes outlive the window.
    FakeSeams fakes;
    FrmAyuda window{fakes.seams(), nullptr};
    HelpWindow()
    {
        // The tests that use this check visibility and focus and click on widgets, so the window
        // must really be on screen before they start.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

// Turns a designed text's CR LF breaks into the single line feeds that toPlainText() returns, so
// "a\r\nb" becomes "a\nb". The work is done on a copy, as replace() changes the string in place.
QString shown(const QString& designText)
{
    return QString(designText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

// Qt Test finds the private slots by name: a slot ending in _data fills the table, and the slot
// without the ending then runs once for each row.
class HelpTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void pageFitsTheSituation_data();
    void pageFitsTheSituation();
    void texts_data();
    void texts();
    void tabsMoveByKeysAndClicks();
    void linksOpenTheSiteAndLeaveTheWindow_data();
    void linksOpenTheSiteAndLeaveTheWindow();
    void aSiteThatCannotOpenIsToldAbout();
    void enterAndEscapeClose_data();
    void enterAndEscapeClose();
    void theDrawGoesOnBehindIt();
    void everyOpeningStartsAfresh();
    void picturesShowTheWindowsAsTheyAre();
};

void HelpTest::pageFitsTheSituation_data()
{
    // The situation string is matched literally in the test below, so a row's wording and the
    // comparisons there must change together.
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("page");
    QTest::newRow("before a game") << "before" << 1;
    QTest::newRow("after the first draw") << "first draw" << 3;
    QTest::newRow("paused") << "paused" << 5;
    QTest::newRow("after the 90th number") << "all drawn" << 7;
    QTest::newRow("after an accepted bingo") << "bingo accepted" << 7;
    QTest::newRow("check window, line") << "check line" << 4;
    QTest::newRow("check window, bingo") << "check bingo" << 6;
}

// Brings a game to the row's situation step by step, then asks for help from the window that would
// have the keys. A help window that never opens gives -1, which matches no row.
void HelpTest::pageFitsTheSituation()
{
    QFETCH(QString, situation);
    QFETCH(int, page);
    HelpRig rig;
    FrmBingo& caller = rig.caller;
    // Each situation but "before" needs a started game with at least one number out. "all drawn"
    // uses up all 90; "paused", "check line" and the others build on a single draw.
    if (situation != QLatin1String("before")) {
        caller.game().Comenzar();
        rig.draw(situation == QLatin1String("all drawn") ? 90 : 1);
    }
    if (situation == QLatin1String("paused"))
        caller.commands().pauseOrResume();
    if (situation == QLatin1String("bingo accepted")) {
        // The line is accepted first, then the bingo, the same order as the claims in a game.
        caller.game().acceptLine();
        caller.game().acceptBingo();
    }
    // With the line already accepted, the check window deals with a bingo, page 6; without this
    // step it deals with a line, page 4.
    if (situation == QLatin1String("check bingo"))
        caller.game().acceptLine();

    if (situation.startsWith(QLatin1String("check"))) {
        FrmComprobacion& check = rig.forms.frmComprobacion();
        check.readGame(); // as it does when a claim opens it
        QCOMPARE(rig.pageOpenedBy([&] { QTest::keyClick(&check, Qt::Key_F1); }), page);
    } else {
        // By the key and by the help icon alike.
        QCOMPARE(rig.pageOpenedBy([&] { caller.handleKey(vk::kF1); }), page);
        // Works as a second opening because the one by key was closed again inside pageOpenedBy.
        QCOMPARE(rig.pageOpenedBy([&] { QTest::mouseClick(caller.picAyuda, Qt::LeftButton); }), page);
    }
}

// Rows are named from Text1 but pages count from 0, so Text5 is page 4. The spaces before the line
// breaks matter: the text is compared exactly, and texts() uses them to pick the lines it
// measures.
void HelpTest::texts_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("Text1") << 0 << "Acerca de"
                           << "Bolicanto,\r\nversión 1.0\r\n\r\nProgramación:\r\nEQUIPO DE BOLICANTO\r\n"
                              "Voz de los números:\r\nESPEAK-NG\r\nVoz de los mensajes:\r\nESPEAK-NG\r\n";
    QTest::newRow("Text2") << 1 << "Presentación"
                           << "Las normas son las del \r\nconocido juego del bingo. \r\nEl programa presenta los \r\n"
                              "números al azar en el \r\ncírculo central y, al mismo \r\ntiempo, son cantados. Los \r\n"
                              "cartones pueden \r\nimprimirse y el espacio de \r\ntiempo entre números \r\n"
                              "cantados puede \r\nregularse.\r\n";
    QTest::newRow("Text3") << 2 << "Cartones"
                           << "Puedes elegir un cartón entre 12 diferentes después de pulsar en la opción "
                              "‘Cartones’. Dicho cartón puede imprimirse. Para seleccionar otro cartón, pulsa en "
                              "‘Cancelar’ y después en el  que prefieras.";
    QTest::newRow("Text4") << 3 << "Partida"
                           << "Empezamos el juego \r\ndespués de pulsar en la \r\nopción ‘Comenzar partida’. \r\n"
                              "En el centro aparece el \r\nnúmero cantado y a los \r\nlados los seis últimos \r\n"
                              "números. Con las teclas \r\ndel cursor puedes regular \r\nel tiempo entre números \r\n"
                              "cantados. Pulsa la barra espaciadora cuando alguien cante línea o bingo.\r\n";
    QTest::newRow("Text5") << 4 << "Línea"
                           << "Después de cantar línea y pulsar en la barra espaciadora aparece el cuadro "
                              "‘Comprobación’. Los números cantados están tachados. Pulsa el botón que "
                              "corresponda de la derecha para continuar la partida.\r\n";
    QTest::newRow("Text6") << 5 << "Pausa"
                           << "Si algún jugador lo desea, puedes parar el juego temporalmente pulsando en la tecla "
                              "‘Pausa’. Después de hacer las comprobaciones, pulsa de nuevo ‘Pausa’ para reanudar "
                              "la partida, o bien en la opción ‘Reanudar’.\r\n";
    QTest::newRow("Text7") << 6 << "Bingo"
                           << "Igual que después de \r\ncantar línea, cuando \r\nalguien cante bingo \r\n"
                              "debes pulsar la barra \r\nespaciadora y aparecerá \r\nde nuevo el cuadro \r\n"
                              "‘Comprobación’. Se \r\ncomprueban todos los \r\nnúmeros cantados y se \r\n"
                              "pulsa en el botón que \r\nproceda de la derecha.\r\n";
    QTest::newRow("Text8") << 7 << "Final"
                           << "Si el bingo es correcto, habrá acabado la partida. Los dos círculos superiores te "
                              "informan de la cantidad de números que han sido cantados y de los que faltan por "
                              "cantar. Para empezar un nuevo juego pulsa en ‘Comenzar partida’.\r\n";
}

void HelpTest::texts()
{
    QFETCH(int, page);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    FakeSeams fakes;
    FrmAyuda help(fakes.seams(), nullptr);
    QCOMPARE(help.sstFichas->tabText(page), caption);
    QPlainTextEdit* box = help.Text.at(static_cast<std::size_t>(page));
    QCOMPARE(box->toPlainText(), shown(text));
    QVERIFY(box->isReadOnly());
    QCOMPARE(box->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
    QCOMPARE(box->palette().color(QPalette::Text), QColor(0x00, 0x00, 0xC0));
    // Each designed line fits its box: the only breaks are the design's own, and the long
    // paragraphs' wrapping.
    const QFontMetricsF metrics(box->font());
    // The document keeps its margin on both sides, hence twice: a margin of 4 takes 8 pixels off
    // the width.
    const qreal room = box->contentsRect().width() - 2 * box->document()->documentMargin();
    // A trailing space marks a line that the design breaks by hand, such as "Las normas son las
    // del ". Paragraphs left to wrap, like the whole of Text3, have none and are skipped. The
    // space itself is trimmed before measuring, as it needs no room.
    for (const QString& line : shown(text).split(QLatin1Char('\n')))
        if (line.endsWith(QLatin1Char(' ')))
            QVERIFY2(metrics.horizontalAdvance(line.trimmed()) <= room, qPrintable(line));
}

void HelpTest::tabsMoveByKeysAndClicks()
{
    HelpWindow rig;
    FrmAyuda& help = rig.window;
    TabRows& tabs = *help.sstFichas;
    // Focus arrives through the event loop after the window is shown, so it is waited for rather
    // than checked once.
    QTRY_COMPARE(QApplication::focusWidget(), &tabs);
    help.setPage(HelpPage::Presentacion);
    QVERIFY(!tabs.page(0)->isVisible());
    QVERIFY(help.Text.at(1)->isVisible());
    QVERIFY(help.Picture.at(1)->isVisible());

    // The steps are cumulative: each expected page follows from the one before, starting at page 1
    // set above. Inserting or reordering a step changes what the later ones must give.
    const QList<QPair<QKeyCombination, int>> steps{
        {Qt::Key_Right, 2},
        {Qt::Key_Right, 3},
        {Qt::Key_Right, 4},
        {Qt::Key_Left, 3},
        {Qt::Key_End, 7},
        {Qt::Key_Right, 7},                                     // the arrows stop at the ends
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Tab), 0}, // Ctrl+Tab goes round
        {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Backtab), 7},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_PageUp), 6},
        {Qt::Key_Home, 0},
    };
    for (const auto& [key, page] : steps) {
        QTest::keyClick(&tabs, key.key(), key.keyboardModifiers());
        QCOMPARE(tabs.currentIndex(), page);
        // Exactly one page may be visible, so a page left showing behind the current one fails
        // too.
        for (int k = 0; k < tabs.count(); ++k)
            QCOMPARE(tabs.page(k)->isVisible(), k == page);
    }

    // Ctrl+Tab works wherever the focus is.
    help.Text.at(0)->setFocus();
    // The steps ended on page 0, so its text box is visible and can hold the focus; the key sent
    // to it must move the tabs to page 1.
    QTest::keyClick(help.Text.at(0), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs.currentIndex(), 1);

    // Every tab stays where it stands whichever is current, "Línea" to "Final" under
    // "Acerca de" to "Partida": a second click lands on the tab the first one chose.
    QList<QRect> places;
    for (int k = 0; k < tabs.count(); ++k)
        places << tabs.tabRect(k);
    QVERIFY(places.at(0).bottom() < places.at(4).top());
    QVERIFY(places.at(7).bottom() < tabs.page(0)->geometry().top());
    // The choices alternate between the lower and upper rows, where tabs that swapped rows on
    // selection would move.
    for (const int chosen : {5, 2, 7}) {
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, places.at(chosen).center());
        QCOMPARE(tabs.currentIndex(), chosen);
        for (int k = 0; k < tabs.count(); ++k)
            QCOMPARE(tabs.tabRect(k), places.at(k));
        QTest::mouseDClick(&tabs, Qt::LeftButton, {}, places.at(chosen).center());
        QCOMPARE(tabs.currentIndex(), chosen);
    }
}

void HelpTest::linksOpenTheSiteAndLeaveTheWindow_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("Command1") << "Command1";
    QTest::newRow("Label1") << "Label1";
    QTest::newRow("Picture9") << "Picture9";
}

void HelpTest::linksOpenTheSiteAndLeaveTheWindow()
{
    QFETCH(QString, link);
    HelpWindow rig;
    FrmAyuda& help = rig.window;
    help.setPage(HelpPage::AcercaDe);
    // The casts give the three branches one common type. Any link name other than the first two
    // selects Picture9.
    QWidget* widget = link == QLatin1String("Command1") ? static_cast<QWidget*>(help.Command1)
                      : link == QLatin1String("Label1") ? static_cast<QWidget*>(help.Label1)
                                                        : static_cast<QWidget*>(help.Picture9);
    QCOMPARE(widget->cursor().shape(), Qt::PointingHandCursor);
    // Command1 is left out because it carries the site's name as its own text, which
    // aSiteThatCannotOpenIsToldAbout checks.
    if (widget != help.Command1)
        QCOMPARE(widget->toolTip(), QStringLiteral("Enlace a ") + makerWebsite());
    // Clicked twice in a double click's time: opened once.
    QTest::mouseClick(widget, Qt::LeftButton);
    QTest::mouseClick(widget, Qt::LeftButton);
    // Comparing the whole list checks both the address and that it was opened a single time.
    QCOMPARE(rig.fakes.browser.opened, QList<QUrl>{makerWebsiteUrl()});
    QVERIFY(help.isVisible());
    QCOMPARE(help.sstFichas->currentIndex(), 0);
    QVERIFY(rig.fakes.questions.warnings.isEmpty());
}

void HelpTest::aSiteThatCannotOpenIsToldAbout()
{
    HelpWindow rig;
    // Set before the click, so that the fake browser reports failure when the link is followed.
    rig.fakes.browser.works = false;
    rig.window.Command1->click();
    QCOMPARE(rig.fakes.questions.warnings.size(), 1);
    QVERIFY(rig.fakes.questions.warnings.first().text.contains(makerWebsite()));
    QVERIFY(rig.window.isVisible());
    QCOMPARE(makerWebsiteUrl().scheme(), QStringLiteral("https"));
    QCOMPARE(rig.window.Command1->text(), makerWebsite());
}

void HelpTest::enterAndEscapeClose_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void HelpTest::enterAndEscapeClose()
{
    QFETCH(int, key);
    FakeSeams fakes;
    FrmAyuda help(fakes.seams(), nullptr);
    bool closed = false;
    // exec() blocks in its own event loop, so the key is queued beforehand and delivered from
    // inside that loop. If the key did not close the window, exec() would go on waiting.
    QTimer::singleShot(0, &help, [&] {
        // Goes to the widget with the focus, as a real key would, or to the window itself when
        // nothing has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &help, Qt::Key(key));
        closed = !help.isVisible();
    });
    help.exec();
    QVERIFY(closed);
}

void HelpTest::theDrawGoesOnBehindIt()
{
    HelpRig rig;
    rig.fakes.random.appendNumbers(gameOrder());
    rig.caller.game().Comenzar();
    // A short interval makes the two draws awaited below come quickly.
    rig.caller.game().timer().setInterval(20);
    const int page = rig.pageOpenedBy([&] { rig.caller.commands().showHelp(); },
                                      [&](FrmAyuda&) {
                                          // Waiting here runs the event loop while the help is
                                          // open, which is what lets the game's timer tick behind
                                          // it.
                                          QTRY_VERIFY(rig.caller.game().cantados() >= 2);
                                          // Stopped so that no further number is drawn while the
                                          // help closes and the results are checked.
                                          rig.caller.game().timer().stop();
                                      });
    // The page was noted on opening, when the game had started but no number was out; after a
    // first draw it would be 3.
    QCOMPARE(page, 1);
    // Checked again because a failed wait inside the callback leaves only the callback, not this
    // test.
    QVERIFY(rig.caller.game().cantados() >= 2);
}

void HelpTest::everyOpeningStartsAfresh()
{
    HelpRig rig;
    // The first opening is left on another page, and marked.
    rig.pageOpenedBy([&] { rig.caller.commands().showHelp(); },
                     [&](FrmAyuda& help) {
                         // The dynamic property travels with the object, so finding it at the
                         // second opening would mean the same window was used again.
                         help.setProperty("left over", true);
                         // Page 0 differs from the page 1 expected next time, so a remembered page
                         // would show up.
                         help.sstFichas->setCurrentIndex(0);
                     });
    // Both start at values that fail the final checks, in case the second callback never runs.
    int pageSeen = -1;
    bool sameWindow = true;
    rig.pageOpenedBy([&] { rig.caller.commands().showHelp(); },
                     [&](FrmAyuda& help) {
                         pageSeen = help.sstFichas->currentIndex();
                         sameWindow = help.property("left over").isValid();
                         QTRY_COMPARE(QApplication::focusWidget(), help.sstFichas);
                     });
    QCOMPARE(pageSeen, 1);
    QVERIFY(!sameWindow);
}

void HelpTest::picturesShowTheWindowsAsTheyAre()
{
    // The stored pictures are what the windows look like today; when a window changes,
    // `cmake --build build --target help_pictures` renders them again.
    const QList<QImage> fresh = helpshots::renderAll();
    QCOMPARE(fresh.size(), helppictures::kPages);
    FakeSeams fakes;
    FrmAyuda help(fakes.seams(), nullptr);
    // Only the page on show has its picture decoded; each comes with its page.
    QVERIFY(help.Picture.at(helppictures::kPages - 1)->pixmap().isNull());
    for (int k = 0; k < helppictures::kPages; ++k) {
        help.setPage(static_cast<HelpPage>(k));
        const QPixmap stored = helppictures::stored(k);
        // The size is compared in device-independent units, pixels divided by the pixel ratio: 200
        // pixels at ratio 2 count as 100.
        QCOMPARE(stored.deviceIndependentSize().toSize(), helppictures::kSize);
        const QPixmap onPage = help.Picture.at(static_cast<std::size_t>(k))->pixmap();
        QCOMPARE(onPage.devicePixelRatio(), helppictures::kPixelRatio);
        QCOMPARE(onPage.toImage(), stored.toImage());
        // Both images are brought to one format so that differences in storage do not count as
        // differences in colour.
        const QImage a = stored.toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage b = fresh.at(k).convertToFormat(QImage::Format_ARGB32);
        // Must hold before the loops, which read both images at coordinates taken from the first.
        QCOMPARE(b.size(), a.size());
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                // A pixel counts once, however many channels differ, and only beyond 16 steps: 100
                // against 116 passes, 100 against 117 counts. Small rendering differences are
                // absorbed this way.
                if (std::abs(qRed(p) - qRed(q)) > 16 || std::abs(qGreen(p) - qGreen(q)) > 16 ||
                    std::abs(qBlue(p) - qBlue(q)) > 16)
                    ++differing;
            }
        // Up to 20 differing pixels are tolerated for each page; the 21st fails it and names the
        // page.
        QVERIFY2(differing <= 20,
                 qPrintable(
                     QStringLiteral("page %1: %2 pixels differ; run the help_pictures target").arg(k).arg(differing)));
    }
}

// The .moc include below is needed because a Q_OBJECT class is declared in a .cpp file; without it
// the class's meta-object code would not be built in.
BOLICANTO_TEST_MAIN(HelpTest)
#include "test_help.moc"
