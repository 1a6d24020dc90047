/*
 * Turns the form's fields into one print job of numbered cards. print() checks the name, stores
 * the hall's name, then fetches the series from the store or makes it there, and only then checks
 * the single card asked for against the series' real size. Pages are painted one at a time from a
 * callback that looks up each card in the store and moves the progress bar. Messages go through
 * say(), and a failed print also raises a warning with the same text.
 */
#include "cards/frmseries.h"

#include "paper/strippages.h"
#include "seams/printing.h"
#include "seams/questions.h"
#include "ui/modal.h"
#include "ui/placement.h"
#include "ui/settings.h"
#include "ui/twips.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Read when the window is built and written by print(), so the hall's name carries over to the
// next opening.
const QString kHallKey = QStringLiteral("series/sala");

} // namespace

FrmSeries::FrmSeries(const Seams& seams, SeriesStore& store, QWidget* parent)
    : QDialog(parent), seams_(seams), store_(store)
{
    setWindowTitle(QStringLiteral("Series de cartones numerados"));
    setModal(true);
    keepModal(*this);
    txtNombre = new QLineEdit(this);
    txtNombre->setMaxLength(12);
    txtNombre->setPlaceholderText(QStringLiteral("una letra o una palabra corta"));
    spnTiras = new QSpinBox(this);
    spnTiras->setRange(1, seriesbook::kMostStrips);
    spnTiras->setValue(20);
    spnTiras->setSuffix(QStringLiteral(" tiras de seis cartones"));
    spnCarton = new QSpinBox(this);
    spnCarton->setRange(0, seriesbook::kMostStrips * cardseries::kPerStrip);
    spnCarton->setSpecialValueText(QStringLiteral("todos"));
    txtSala = new QLineEdit(this);
    txtSala->setPlaceholderText(QStringLiteral("opcional: se imprime en cada cartón"));
    txtSala->setText(programSettings().value(kHallKey).toString());
    // The ampersands make each row's label a buddy of its field: Alt with that letter moves the
    // focus there.
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Serie:"), txtNombre);
    form->addRow(QStringLiteral("&Tiras (serie nueva):"), spnTiras);
    form->addRow(QStringLiteral("&Cartón (uno solo):"), spnCarton);
    form->addRow(QStringLiteral("&Nombre de la sala:"), txtSala);
    lblEstado = new QLabel(this);
    lblEstado->setWordWrap(true);
    cmdImprimir = new QPushButton(QStringLiteral("&Imprimir…"), this);
    cmdCerrar = new QPushButton(QStringLiteral("Ce&rrar"), this);
    cmdImprimir->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdImprimir);
    buttons->addWidget(cmdCerrar);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(lblEstado);
    all->addLayout(buttons);
    // Wide enough for its title and its fields' hints.
    setMinimumWidth(twips::toPixels(7200));
    connect(cmdImprimir, &QPushButton::clicked, this, &FrmSeries::print);
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmSeries::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    placeForOperator(*this);
}

void FrmSeries::say(const QString& text)
{
    // An empty text clears the last message. The description is set along with the text so that
    // screen readers get the same words.
    lblEstado->setText(text);
    lblEstado->setAccessibleDescription(text);
}

void FrmSeries::print()
{
    const QString name = txtNombre->text().trimmed();
    // Checked before anything is stored or made, so a bad name leaves both the settings and the
    // record of games untouched.
    if (!seriesbook::validName(name)) {
        say(QStringLiteral("El nombre de la serie es una letra o una palabra corta (hasta 12 letras y cifras)."));
        txtNombre->setFocus();
        return;
    }
    const QString hall = txtSala->text().trimmed();
    // Saved before printing, so the hall's name is remembered even if the print dialog is then
    // cancelled.
    programSettings().setValue(kHallKey, hall);
    // A series that exists is printed again as it is: the very same cards.
    std::optional<seriesbook::Series> series = store_.seriesNamed(name);
    // The strips field counts only here: for a series already on record its value is ignored and
    // the recorded size is used.
    if (!series) {
        seriesbook::Series made;
        QString error;
        if (store_.makeSeries(name, spnTiras->value(), made, error) != seriesbook::Made::Yes) {
            say(QStringLiteral("No se ha podido guardar la serie %1 en el registro de partidas%2.")
                    .arg(name, error.isEmpty() ? QString() : QStringLiteral(": ") + error));
            return;
        }
        series = made;
    }
    const int only = spnCarton->value();
    // The size comes from the series itself, not from the strips field, so this has to wait until
    // the series has been found or made. 0, the whole series, always passes.
    if (only > series->cards()) {
        say(QStringLiteral("La serie %1 tiene %2 cartones: no hay cartón %3.")
                .arg(name)
                .arg(series->cards())
                .arg(only));
        return;
    }
    // One strip fills one page, so a series of 20 strips takes 20 pages; a single card takes one.
    const int pages = only > 0 ? 1 : series->strips;
    QProgressDialog progress(QStringLiteral("Imprimiendo la serie %1…").arg(name), QStringLiteral("Cancelar"), 0, pages,
                             this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    // The callback borrows this function's locals by reference, so it must not be kept or called
    // after printPages returns.
    const Printing::Result printed = seams_.printing.printPages(
        this, QStringLiteral("Bolicanto – serie %1").arg(name), pages,
        [&](QPainter& painter, const QRectF& page, int k) {
            QList<seriesbook::NumberedCard> cards;
            // Pages count from 0 and cards from 1: with six cards to a strip, page k = 2 starts at
            // 2 * 6 + 1 = 13 and holds cards 13 to 18. With a single card, say 7, the one page
            // starts and ends at 7.
            const int first = only > 0 ? only : k * cardseries::kPerStrip + 1;
            const int count = only > 0 ? 1 : cardseries::kPerStrip;
            // A card the store does not return is left out, and the page is painted with the rest.
            for (int n = first; n < first + count; ++n)
                if (const std::optional<seriesbook::NumberedCard> card = store_.card(*series, n))
                    cards << *card;
            strippages::paintStrip(painter, page, name, hall, cards);
            // For a modal progress dialog setValue also processes pending events, which is what
            // lets a click on Cancelar arrive. Asking wasCanceled before it would see the click
            // one page late.
            progress.setValue(k + 1);
            return !progress.wasCanceled();
        });
    progress.reset();
    const QString file = QDir::toNativeSeparators(printed.file);
    const QString what = only > 0 ? QStringLiteral("el cartón %1 de la serie %2").arg(only).arg(name)
                                  : QStringLiteral("la serie %1 (%2 tiras)").arg(name).arg(series->strips);
    switch (printed.outcome) {
    case Printing::Outcome::Cancelled:
        say(progress.wasCanceled() ? QStringLiteral("Se ha cancelado: %1 no ha salido entera.").arg(what) : QString());
        break;
    case Printing::Outcome::Printed:
        // A file name in the result means the pages went to a file rather than to a printer.
        say(printed.file.isEmpty() ? QStringLiteral("Se ha mandado a imprimir %1.").arg(what)
                                   : QStringLiteral("Se ha guardado %1 en %2.").arg(what, file));
        break;
    case Printing::Outcome::Failed:
        // The most precise message available is chosen: a file that could not be written, then a
        // printer error with a reason, then one without. The two-argument arg() fills both places
        // in one pass, so a "%1" inside a path or a reason is not taken for a place to fill.
        say(!printed.file.isEmpty()
                ? QStringLiteral("No se ha podido guardar %1 en %2: %3.").arg(what, file, printed.reason)
            : !printed.reason.isEmpty()
                ? QStringLiteral("No se ha podido imprimir %1: %2. Comprueba la impresora y vuelve a intentarlo.")
                      .arg(what, printed.reason)
                : QStringLiteral("No se ha podido imprimir %1. Comprueba la impresora y vuelve a intentarlo.")
                      .arg(what));
        seams_.questions.warn(this, QStringLiteral("Imprimir"), lblEstado->text());
        break;
    }
}
