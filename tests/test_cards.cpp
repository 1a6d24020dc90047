/*
 * Tests the card table, the windows that choose, show and print cards, and the printing of a
 * series, mostly on fake printing, sound and questions. A test drives a window by key or click,
 * then compares what the fakes recorded; printed pages come back as images and are judged by their
 * pixels. Two tests print through a real QPrinter into a PDF and inspect it with the poppler
 * tools. The inherited cleanup() fails a test that leaves a window over, so windows live on the
 * stack or in a rig, or are closed before the test ends.
 */
#include "cards/cardart.h"
#include "cards/frmcartones.h"
#include "cards/frmimpcartones.h"
#include "cards/frmseries.h"
#include "fakes/fakes.h"
#include "input/keycodes.h"
#include "seams/qtprinting.h"
#include "startup/forms.h"
#include "support/modal.h"
#include "support/pixels.h"
#include "support/testmain.h"
#include "support/windowtest.h"
#include "ui/controls.h"
#include "ui/twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <set>

namespace {

// The card pictures on show in a printing window.
QList<int> shownCards(const FrmImpcartones& window)
{
    // Asks isHidden(), which reads a picture's own state, because isVisible() would be false for
    // every picture while the window itself has not been shown. Pictures are indexed by card
    // number, so the loop starts at 1.
    QList<int> shown;
    for (int n = 1; n <= cards::kCards; ++n)
        if (!window.imgCarton.at(static_cast<std::size_t>(n))->isHidden())
            shown << n;
    return shown;
}

// The box around the card's red frame on a printed page, in the page's pixels.
QRect redFrame(const QImage& page)
{
    // Strong red with little green and blue: (200, 30, 30) counts, while white and orange such as
    // (255, 140, 0) fail on green.
    return boxAround(page, page.rect(),
                     [](const QColor& c) { return c.red() > 180 && c.green() < 70 && c.blue() < 70; });
}

// Pixels of the buttons' pale yellow face, which the card itself never shows.
int buttonFacePixels(const QImage& page)
{
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            // 0x80 is 128, so blue must lie between 117 and 139 while red and green are nearly
            // full. White paper, with blue at 255, is not counted.
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 245 && c.green() > 245 && std::abs(c.blue() - 0x80) < 12)
                ++count;
        }
    return count;
}

// The card at its real size, 96 pixels to the inch, in the middle of the page: checked on a
// page drawn at `dpi`.
void checkCardOnPage(const QImage& page, qreal dpi)
{
    // The QVERIFYs here return from this helper alone: a failure is recorded, but the calling test
    // runs on.
    const QRect frame = redFrame(page);
    QVERIFY(!frame.isEmpty());
    // Page pixels per screen pixel: 1 at 96 dpi, where the frame must be 488 to 494 wide, and 2 at
    // 192 dpi, where it must be 976 to 988. The tolerances scale with it.
    const qreal toPage = dpi / 96.0;
    // The card's right and bottom edges lie beyond the window, which clips them.
    QVERIFY2(std::abs(frame.width() - 491 * toPage) <= 3 * toPage, qPrintable(QString::number(frame.width())));
    QVERIFY2(std::abs(frame.height() - 326 * toPage) <= 3 * toPage, qPrintable(QString::number(frame.height())));
    QVERIFY(std::abs(frame.center().x() - page.width() / 2) <= 10 * toPage);
    // A button's face on the page would mean that the window's controls were printed along with
    // the card.
    QCOMPARE(buttonFacePixels(page), 0);
}

} // namespace

// Qt Test runs the private slots in the order declared, and runs a slot once for each row its
// _data partner adds. Both names must match but for the suffix, or the rows are not found.
class CardsTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void tableKeepsTheRules();
    void printingWindowShowsOneCard_data();
    void printingWindowShowsOneCard();
    void cardButtonsPlayTheirCueAndOpenTheirCard();
    void chooserLooksAsDesigned();
    void enterAndEscapeCloseTheChooser_data();
    void enterAndEscapeCloseTheChooser();
    void f1AsksForTheCardsPage_data();
    void f1AsksForTheCardsPage();
    void cKeyOpensTheChooserBeforeAGame();
    void printOutcomes_data();
    void printOutcomes();
    void printsToAPdfFile();
    void aPrintThatFailsLaterIsSaidWithoutHoldingTheDraw_data();
    void aPrintThatFailsLaterIsSaidWithoutHoldingTheDraw();
    void logoIsBlueWithADarkOutline();
    void aSeriesIsMadeAndPrintedTheSameEachTime();
    void aSeriesGoesToAPdfAPageAStrip();
};

void CardsTest::aPrintThatFailsLaterIsSaidWithoutHoldingTheDraw_data()
{
    // The column names and types must match the QFETCH calls of the test, which look them up by
    // name at run time.
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("mayHavePrinted");
    QTest::addColumn<QString>("said");
    QTest::newRow("the printer failed")
        << QStringLiteral("la impresora no responde") << false
        << QStringLiteral("«Bolicanto – cartón número 7» no se ha impreso: la impresora no responde. Comprueba "
                          "la impresora y vuelve a intentarlo.");
    // Nobody could follow the job to its end: it may have come out.
    QTest::newRow("nobody knows")
        << QStringLiteral("no se sabe si se ha impreso: el servicio de impresión no responde") << true
        << QStringLiteral("«Bolicanto – cartón número 7»: no se sabe si se ha impreso: el servicio de impresión no "
                          "responde. Mira si ha salido de la impresora, y si no, vuelve a intentarlo.");
}

void CardsTest::aPrintThatFailsLaterIsSaidWithoutHoldingTheDraw()
{
    QFETCH(QString, reason);
    QFETCH(bool, mayHavePrinted);
    QFETCH(QString, said);
    // The printer fails a card after its window has closed, while a game is being drawn.
    ProgramRig rig;
    // The random source is scripted, so the draw does not depend on chance. The count of 1 checked
    // at the end shows that the warning neither undid the draw nor made another.
    rig.fakes.random.appendNumbers({7, 8, 9});
    rig.forms.commands().startGame();
    rig.forms.game().drawTick();
    rig.fakes.printing.failLater(QStringLiteral("Bolicanto – cartón número 7"), reason, mayHavePrinted);
    // The warning must wait for the event loop. The QTRY_COMPARE below runs that loop until it
    // arrives, so swapping these two checks would lose the proof that it was deferred.
    QVERIFY(rig.fakes.questions.warnings.isEmpty()); // not inside whatever learnt it
    QTRY_COMPARE(rig.fakes.questions.warnings.size(), 1);
    QCOMPARE(rig.fakes.questions.warnings.first().text, said);
    // The draw must be neither stopped nor held by the warning.
    QVERIFY(rig.forms.game().drawRunning());
    QVERIFY(!rig.forms.game().drawHeld());
    QCOMPARE(rig.forms.game().cantados(), 1);
}

void CardsTest::logoIsBlueWithADarkOutline()
{
    // The card at twice its size, as on a sharp screen; the logo stands in the middle of the
    // strip below the numbers, between the two card marks.
    QImage card((cards::kCardSize * 2).toSize(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and leftovers could be counted as blue, red or dark
    // below.
    card.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read back from the image it paints on.
        QPainter painter(&card);
        cards::paintCard(painter, QRectF(QPointF(0, 0), cards::kCardSize * 2), 7);
    }
    // From 30% to 70% of the width and 80% to 97% of the height, which keeps the card marks at
    // either side out of the count.
    const QRect logo(int(card.width() * 0.3), int(card.height() * 0.8), int(card.width() * 0.4),
                     int(card.height() * 0.17));
    int blue = 0, red = 0, dark = 0;
    for (int y = logo.top(); y <= logo.bottom(); ++y) {
        for (int x = logo.left(); x <= logo.right(); ++x) {
            const QColor c = card.pixelColor(x, y);
            // Blue must stand out from both other channels: (0, 0, 200) counts, white fails
            // because 255 is not above 335, and cyan (0, 200, 200) fails on green.
            blue += c.blue() > 150 && c.blue() > c.red() + 80 && c.blue() > c.green() + 60 ? 1 : 0;
            red += c.red() > 150 && c.red() > c.green() + 80 && c.red() > c.blue() + 80 ? 1 : 0;
            // Near black: (30, 30, 30) sums to 90 and counts. A pixel counted as blue has more
            // than 150 in that channel alone, so it is never counted as dark too.
            dark += c.red() + c.green() + c.blue() < 120 ? 1 : 0;
        }
    }
    const int area = logo.width() * logo.height();
    // At least about a twentieth of the area must be blue and a fiftieth dark, so a few stray edge
    // pixels do not pass for a logo or its outline.
    QVERIFY2(blue > area / 20, qPrintable(QStringLiteral("blue %1 of %2").arg(blue).arg(area)));
    QVERIFY2(dark > area / 50, qPrintable(QStringLiteral("dark %1 of %2").arg(dark).arg(area)));
    QCOMPARE(red, 0);
}

void CardsTest::tableKeepsTheRules()
{
    for (int card = 1; card <= cards::kCards; ++card) {
        const cards::Rows& rows = cards::numbers(card);
        std::set<int> all;
        // Gathered across the rows from top to bottom, so that the order within each list is the
        // order down the card. The set of used columns, in contrast, starts afresh with each row.
        std::array<QList<int>, cards::kColumns> columns{};
        for (int r = 0; r < cards::kRows; ++r) {
            std::set<int> usedColumns;
            for (int n : rows.at(static_cast<std::size_t>(r))) {
                // Checked before column() is asked, since its answer is used as an index below.
                QVERIFY(n >= 1 && n <= 90);
                all.insert(n);
                const int c = cards::column(n);
                // insert() reports false when this row already has a number in that column, which
                // would put two numbers in one cell.
                QVERIFY2(usedColumns.insert(c).second, qPrintable(QStringLiteral("card %1: two in a cell").arg(card)));
                columns.at(static_cast<std::size_t>(c)).append(n);
            }
        }
        QCOMPARE(int(all.size()), 15); // no number twice
        for (int c = 0; c < cards::kColumns; ++c) {
            const QList<int>& column = columns.at(static_cast<std::size_t>(c));
            QVERIFY(std::is_sorted(column.begin(), column.end())); // rising down the column
            // -1 stands for no exact count, which leaves the general rule of one or two.
            int expected = -1;                                     // one or two, but for the two exceptions
            if (card == 10 && c == 4)
                expected = 3;
            // Columns count from 0 here: card 10 has three numbers in the forties and none in the
            // fifties, and card 11 has none in the thirties. The failure message below adds 1 to
            // count them from 1.
            if ((card == 10 && c == 5) || (card == 11 && c == 3))
                expected = 0;
            if (expected >= 0)
                QCOMPARE(int(column.size()), expected);
            else
                QVERIFY2(column.size() == 1 || column.size() == 2,
                         qPrintable(QStringLiteral("card %1 column %2").arg(card).arg(c + 1)));
        }
    }
    // The edges of the columns: 9 ends the first and 10 begins the second. 90 belongs with the
    // eighties in column 8, not in the 9 that dividing by ten would give.
    QCOMPARE(cards::column(9), 0);
    QCOMPARE(cards::column(10), 1);
    QCOMPARE(cards::column(79), 7);
    QCOMPARE(cards::column(90), 8);
}

void CardsTest::printingWindowShowsOneCard_data()
{
    QTest::addColumn<int>("card");
    QTest::newRow("1") << 1;
    QTest::newRow("7") << 7;
    QTest::newRow("12") << 12;
}

void CardsTest::printingWindowShowsOneCard()
{
    QFETCH(int, card);
    FakeSeams fakes;
    FrmImpcartones window(fakes.seams(), nullptr);
    // Another card goes first, so the checks below also prove that showCard() hides the picture it
    // replaces.
    window.showCard(5);
    window.showCard(card);
    QCOMPARE(window.windowTitle(), QStringLiteral("Cartón número %1").arg(card));
    QCOMPARE(shownCards(window), QList<int>{card});
    // Card 12 sits at the very top, while the other cards tried here sit 10 twips lower.
    QCOMPARE(window.imgCarton.at(static_cast<std::size_t>(card))->geometry().topLeft(),
             twips::point(-30, card == 12 ? 0 : 10));
    // A twip is 1/1440 inch, so at 96 pixels to the inch 4890 twips are 326 pixels, the frame
    // height that checkCardOnPage() expects of a printed card.
    QCOMPARE(window.size(), twips::size(7425, 4890));
    // isVisibleTo() asks whether the button would show if the window did; the window is never
    // shown in this test.
    QVERIFY(window.cmdImprimir->isVisibleTo(&window));
    QVERIFY(window.cmdCancelar->isVisibleTo(&window));
}

void CardsTest::cardButtonsPlayTheirCueAndOpenTheirCard()
{
    // The program's window set makes the printing window the chooser asks for.
    ProgramRig rig;
    FakeSeams& fakes = rig.fakes;
    // Marks the end of the sound log, so that anything logged while the rig was built is left out
    // of the comparison.
    const int before = static_cast<int>(fakes.sound.log.size());
    FrmCartones chooser(fakes.seams(), rig.forms, nullptr);
    chooser.show();
    QList<int> opened;
    QList<QList<int>> shown;
    QList<bool> focusOnPrint;
    // Card 8 comes twice in a row to show that a card opens again after its window was closed.
    for (int card : {3, 8, 8}) {
        QTest::mouseClick(chooser.cmdCarton.at(static_cast<std::size_t>(card)), Qt::LeftButton);
        // The click returns with the printing window still open. If none opened, the card is
        // missing from the lists, and the comparisons after the loop fail.
        if (auto* window = shownModal<FrmImpcartones>()) {
            opened << card;
            shown << shownCards(*window);
            // Focus arrives with the window system's events, hence the wait. Escape then closes
            // the modal window, which would otherwise stand between the next click and the
            // chooser.
            focusOnPrint << QTest::qWaitFor([&] { return QApplication::focusWidget() == window->cmdImprimir; });
            QTest::keyClick(window, Qt::Key_Escape);
        }
        QVERIFY(chooser.isVisible()); // the chooser stays for the next choice
    }
    QCOMPARE(opened, QList<int>({3, 8, 8}));
    QCOMPARE(shown, QList<QList<int>>({{3}, {8}, {8}}));
    QCOMPARE(focusOnPrint, QList<bool>({true, true, true}));
    const QStringList cue = FakeSoundOutput::playCommands(QStringLiteral("sonCartón"), QStringLiteral("Cartón.wav"));
    // One cue for each click, the repeated card included, and no other sound in between.
    QCOMPARE(fakes.sound.logFrom(before), cue + cue + cue);
    QCOMPARE(fakes.printing.dialogs, 0);
}

void CardsTest::chooserLooksAsDesigned()
{
    FakeSeams fakes;
    FakeWindowHost host;
    FrmCartones chooser(fakes.seams(), host, nullptr);
    QCOMPARE(chooser.windowTitle(), QStringLiteral("Cartones"));
    QCOMPARE(chooser.size(), twips::size(11910, 8520));
    QCOMPARE(chooser.cmdCarton.at(1)->toolTip(), QStringLiteral("CARTÓN N.º 1"));
    QCOMPARE(chooser.cmdCarton.at(12)->toolTip(), QStringLiteral("CARTÓN N.º 12"));
    QVERIFY(chooser.cmdCarton.at(12)->toolTip().contains(QChar(0x00BA))); // the ordinal sign, not a degree
    QCOMPARE(chooser.cmdCarton.at(5)->geometry(), twips::rect(4530, 2490, 2805, 1515));
    QCOMPARE(chooser.cmdCarton.at(10)->geometry(), twips::rect(840, 6540, 2805, 1515));
    // The tab order: ACEPTAR, then the cards in number order.
    QWidget* next = chooser.cmdAceptar;
    // Walks the focus chain one step at a time, so a focusable or hidden widget slipped in between
    // two cards fails here as well as a wrong order.
    for (int n = 1; n <= cards::kCards; ++n) {
        next = next->nextInFocusChain();
        QCOMPARE(next, chooser.cmdCarton.at(static_cast<std::size_t>(n)));
    }
}

void CardsTest::enterAndEscapeCloseTheChooser_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void CardsTest::enterAndEscapeCloseTheChooser()
{
    QFETCH(int, key);
    FakeSeams fakes;
    FakeWindowHost host;
    FrmCartones chooser(fakes.seams(), host, nullptr);
    QWidget* focused = nullptr;
    // exec() does not return until the dialog closes, so the watcher that presses the key has to
    // exist before that call.
    const ModalWatcher watcher([&](QWidget* modal) {
        if (QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }))
            focused = QApplication::focusWidget();
        // The key goes to the focused button, as a user's would. With no focus it goes to the
        // dialog, so that exec() can still end, and the check of the focused widget below fails
        // instead.
        QTest::keyClick(focused != nullptr ? focused : modal, Qt::Key(key));
    });
    chooser.exec();
    QCOMPARE(focused, chooser.cmdAceptar);
    // Closing the chooser by key plays no cue.
    QVERIFY(fakes.sound.log.isEmpty());
}

void CardsTest::f1AsksForTheCardsPage_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F1") << int(Qt::NoModifier);
    QTest::newRow("Shift+F1") << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Alt+F1") << int(Qt::ControlModifier | Qt::AltModifier);
}

void CardsTest::f1AsksForTheCardsPage()
{
    QFETCH(int, modifiers);
    FakeSeams fakes;
    FakeWindowHost host;
    FrmCartones chooser(fakes.seams(), host, nullptr);
    // Whichever button has the focus.
    QTest::keyClick(chooser.cmdCarton.at(4), Qt::Key_F1, Qt::KeyboardModifiers(modifiers));
    // The chooser is never shown; keyClick() hands the key straight to the named button. Two keys
    // must give two requests for page 2, whatever the modifiers.
    QTest::keyClick(chooser.cmdAceptar, Qt::Key_F1, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(host.helpPages, QList<int>({2, 2}));
    QVERIFY(fakes.sound.log.isEmpty());
}

void CardsTest::cKeyOpensTheChooserBeforeAGame()
{
    ProgramRig rig;
    FrmBingo& caller = rig.caller;
    caller.handleKey(vk::kC);
    auto* chooser = shownModal<FrmCartones>();
    QVERIFY(chooser != nullptr);
    QCOMPARE(chooser->windowTitle(), QStringLiteral("Cartones"));
    // The chooser must belong to the caller window, which keeps it in front and ties its lifetime
    // to it.
    QCOMPARE(chooser->parentWidget(), &caller);
    QTest::keyClick(chooser, Qt::Key_Escape);
    QTRY_VERIFY(shownModal<FrmCartones>() == nullptr);
}

void CardsTest::printOutcomes_data()
{
    QTest::addColumn<Printing::Outcome>("outcome");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("noPrinter");
    QTest::addColumn<QString>("warning"); // what the operator is told of a failure
    QTest::addColumn<QString>("news");    // and of a success they could not see
    using O = Printing::Outcome;
    // Added to the failures of a printer but not to that of a file, where checking the printer
    // would be no help.
    const QString check = QStringLiteral(" Comprueba la impresora y vuelve a intentarlo.");
    QTest::newRow("printed") << O::Printed << QString() << QString() << false << QString() << QString();
    QTest::newRow("dialog cancelled") << O::Cancelled << QString() << QString() << false << QString() << QString();
    // Without a reason the sentence ends in a full stop; with one, as in the next row, a colon
    // leads to it.
    QTest::newRow("printer failed") << O::Failed << QString() << QString() << false
                                    << QStringLiteral("No se ha podido imprimir el cartón.") + check << QString();
    QTest::newRow("printer failed, and why")
        << O::Failed << QString() << QStringLiteral("la impresora se ha detenido") << false
        << QStringLiteral("No se ha podido imprimir el cartón: la impresora se ha detenido.") + check << QString();
    QTest::newRow("a file not written") << O::Failed << QStringLiteral("/media/usb/cartón.pdf")
                                        << QStringLiteral("el disco está lleno") << false
                                        << QStringLiteral("No se ha podido guardar el cartón en /media/usb/cartón.pdf: "
                                                          "el disco está lleno.")
                                        << QString();
    // A file the operator chose brings no news; one written for want of a printer does, since the
    // operator has not picked that place.
    QTest::newRow("a file chosen") << O::Printed << QStringLiteral("/root/cartón.pdf") << QString() << false
                                   << QString() << QString();
    QTest::newRow("a file for want of a printer")
        << O::Printed << QStringLiteral("/root/Bolicanto – cartón número 7.pdf") << QString() << true << QString()
        << QStringLiteral(
               "No hay ninguna impresora: el cartón se ha guardado en /root/Bolicanto – cartón número 7.pdf.");
}

void CardsTest::printOutcomes()
{
    QFETCH(Printing::Outcome, outcome);
    QFETCH(QString, file);
    QFETCH(QString, reason);
    QFETCH(bool, noPrinter);
    QFETCH(QString, warning);
    QFETCH(QString, news);
    FakeSeams fakes;
    fakes.printing.result = {outcome, file, reason, noPrinter};
    FrmImpcartones window(fakes.seams(), nullptr);
    bool closed = false;
    // Records the dialog's end by its signal, since a cancelled or failed print must leave it
    // open.
    connect(&window, &QDialog::finished, &window, [&] { closed = true; });
    window.showCard(7);
    window.show();
    window.cmdImprimir->click();

    const bool printed = outcome == Printing::Outcome::Printed;
    QCOMPARE(fakes.printing.dialogs, 1);
    // No dot: the dialog's file name, made from it up to its last dot, keeps the number.
    QCOMPARE(fakes.printing.jobNames, QStringList{QStringLiteral("Bolicanto – cartón número 7")});
    QCOMPARE(closed, printed);
    // A page is expected for a print that went out; a cancelled or failed one must leave none
    // behind.
    QCOMPARE(fakes.printing.pages.size(), printed ? 1 : 0);
    QCOMPARE(fakes.questions.warnings.size(), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty())
        QCOMPARE(fakes.questions.warnings.first().text, warning);
    QCOMPARE(fakes.questions.news.size(), news.isEmpty() ? 0 : 1);
    if (!news.isEmpty())
        QCOMPARE(fakes.questions.news.first().text, news);
    if (printed) {
        checkCardOnPage(fakes.printing.pages.first(), 96);
        return;
    }
    // Still open, both ways out there, and IMPRIMIR works again.
    QVERIFY(window.isVisible());
    QVERIFY(window.cmdImprimir->isVisible());
    QVERIFY(window.cmdCancelar->isVisible());
    QCOMPARE(shownCards(window), QList<int>{7});
    // A default result counts as a success, so the second click must reach the printer again and
    // this time close the window.
    fakes.printing.result = {};
    window.cmdImprimir->click();
    QCOMPARE(fakes.printing.dialogs, 2);
    QVERIFY(closed);
}

void CardsTest::printsToAPdfFile()
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    QVERIFY2(!pdftoppm.isEmpty() && !pdfinfo.isEmpty(), "poppler-utils is not installed (tools/install-deps.sh)");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("carton.pdf"));

    FakeSeams fakes;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // What the real printing does once the dialog is accepted, through the window's own page.
    AcceptedDialogPrinting pdf(printer);
    // Printing alone is replaced by the real one. Questions stay fake, which is how the warning at
    // the end of this test can be counted.
    FrmImpcartones toPdf(fakes.seams().withPrinting(pdf), nullptr);
    toPdf.showCard(7);
    toPdf.show();
    toPdf.cmdImprimir->click();
    QVERIFY(!toPdf.isVisible());
    QVERIFY(QFile::exists(file));

    QProcess info;
    info.start(pdfinfo, {file});
    QVERIFY(info.waitForFinished(30000));
    // The line break in the pattern ends the number, so that 12 pages do not match as 1.
    QVERIFY(
        QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));

    // Drawn, not a bitmap: the numbers are text in the file.
    QProcess fonts;
    // pdffonts lists the fonts a PDF uses; a page stored as one picture would have no bold font to
    // list.
    fonts.start(QStandardPaths::findExecutable(QStringLiteral("pdffonts")), {file});
    QVERIFY(fonts.waitForFinished(30000));
    QVERIFY(QString::fromUtf8(fonts.readAllStandardOutput()).contains(QStringLiteral("Bold")));

    QProcess raster;
    // At 96 dots to the inch a page pixel equals a screen pixel, the scale given to
    // checkCardOnPage() below. With -singlefile the name gets no page number, so the picture is
    // page.png.
    raster.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                            QStringLiteral("-singlefile"), file, dir.filePath(QStringLiteral("page"))});
    QVERIFY(raster.waitForFinished(60000));
    QCOMPARE(raster.exitCode(), 0);
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    QVERIFY(!page.isNull());
    checkCardOnPage(page, 96);

    // A file that cannot be written is a failure the window reports.
    printer.setOutputFileName(dir.filePath(QStringLiteral("no/such/folder/carton.pdf")));
    FrmImpcartones again(fakes.seams().withPrinting(pdf), nullptr);
    again.showCard(7);
    again.show();
    again.cmdImprimir->click();
    // The window stays open after the failure, as it does when a printer fails.
    QVERIFY(again.isVisible());
    QCOMPARE(fakes.questions.warnings.size(), 1);
}

namespace {

// The program's window set on fake seams, keeping a record in a folder of the test's own.
struct SeriesRig {
    // Members are destroyed in reverse order: the window set goes first, then the fakes it was
    // built on, and last the folder that holds its record.
    QTemporaryDir folder;
    FakeSeams fakes;
    Forms forms{fakes.seams()};
    SeriesRig()
    {
        // What the window remembers goes to the test's folder, not the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        // The place of the record is set before the window set starts.
        forms.keepRecordIn(folder.filePath(QStringLiteral("partidas.db")));
        forms.start();
        QTest::keyClick(forms.frmPresentacion(), Qt::Key_A);
    }
    // S on the caller window, and the series window it opens.
    FrmSeries* open()
    {
        forms.frmBingo().handleKey(vk::kS);
        // The cast gives null when no modal window is open or when it is of another class, so
        // callers check the result before using it.
        return qobject_cast<FrmSeries*>(QApplication::activeModalWidget());
    }
};

} // namespace

void CardsTest::aSeriesIsMadeAndPrintedTheSameEachTime()
{
    SeriesRig rig;
    FrmSeries* window = rig.open();
    QVERIFY(window != nullptr);
    window->txtNombre->setText(QStringLiteral("B"));
    window->spnTiras->setValue(2);
    window->txtSala->setText(QStringLiteral("Bingo Sol"));
    window->cmdImprimir->click();
    // A page a strip, said when it went out.
    QCOMPARE(rig.fakes.printing.pages.size(), 2);
    QVERIFY2(window->lblEstado->text().contains(QStringLiteral("la serie B (2 tiras)")),
             qPrintable(window->lblEstado->text()));
    // A copy taken now; the fake goes on adding pages to its own list.
    const QList<QImage> first = rig.fakes.printing.pages;
    // Printed again, even asked for more strips: the very same pages.
    window->spnTiras->setValue(5);
    window->cmdImprimir->click();
    // Two more pages, not five: the stored series decides how many strips there are, and the box
    // counts just for a new one.
    QCOMPARE(rig.fakes.printing.pages.size(), 4);
    QCOMPARE(rig.fakes.printing.pages.at(2), first.at(0));
    QCOMPARE(rig.fakes.printing.pages.at(3), first.at(1));
    // One card alone; a card the series does not have is said, and nothing printed.
    window->spnCarton->setValue(7);
    window->cmdImprimir->click();
    QCOMPARE(rig.fakes.printing.pages.size(), 5);
    window->spnCarton->setValue(13);
    window->cmdImprimir->click();
    QCOMPARE(rig.fakes.printing.pages.size(), 5);
    QVERIFY2(window->lblEstado->text().contains(QStringLiteral("no hay cartón 13")),
             qPrintable(window->lblEstado->text()));
    // A printer that fails: said, in the window and in a warning.
    window->spnCarton->setValue(0);
    rig.fakes.printing.result = {Printing::Outcome::Failed, {}, QStringLiteral("sin papel"), false};
    window->cmdImprimir->click();
    QVERIFY2(window->lblEstado->text().contains(QStringLiteral("sin papel")), qPrintable(window->lblEstado->text()));
    // Counted over the whole test, so it also shows that the missing card 13 was said in the
    // window alone, without a warning.
    QCOMPARE(rig.fakes.questions.warnings.size(), 1);
    // A name that is none.
    window->txtNombre->setText(QStringLiteral("dos palabras"));
    window->cmdImprimir->click();
    QVERIFY(window->lblEstado->text().contains(QStringLiteral("una letra o una palabra corta")));
    // The hall's name is remembered for the next time.
    window->reject();
    FrmSeries* again = rig.open();
    QVERIFY(again != nullptr);
    QCOMPARE(again->txtSala->text(), QStringLiteral("Bingo Sol"));
    again->reject();
}

void CardsTest::aSeriesGoesToAPdfAPageAStrip()
{
    // The real printing's pages once its dialog is accepted, into a PDF written as they come.
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    QVERIFY2(!pdfinfo.isEmpty(), "poppler-utils is not installed (tools/install-deps.sh)");
    SeriesRig rig;
    const QString file = rig.folder.filePath(QStringLiteral("serie.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    AcceptedDialogPrinting pdf(printer);
    seriesbook::Series made;
    QString error;
    // Three strips are made in the store beforehand. The window below is given the name alone, so
    // the three pages expected at the end come from the stored series.
    QCOMPARE(rig.forms.seriesStore().makeSeries(QStringLiteral("C"), 3, made, error), seriesbook::Made::Yes);
    // Built directly rather than through open(), because its seams must carry the PDF printing; it
    // shares the rig's store, where series C already is.
    FrmSeries window(rig.fakes.seams().withPrinting(pdf), rig.forms.seriesStore(), nullptr);
    window.txtNombre->setText(QStringLiteral("C"));
    window.cmdImprimir->click();
    // The message shows the path with the platform's own separators, so the expected path is
    // converted likewise.
    QVERIFY2(window.lblEstado->text().contains(QDir::toNativeSeparators(file)), qPrintable(window.lblEstado->text()));
    QProcess info;
    info.start(pdfinfo, {file});
    QVERIFY(info.waitForFinished(30000));
    QVERIFY(
        QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
}

BOLICANTO_TEST_MAIN(CardsTest)
#include "test_cards.moc"
