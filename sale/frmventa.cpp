/*
 * Lets the operator set up the sale for the next game: which cards of a series are sold, their
 * price, the prizes, an optional jackpot and how balls are drawn. The fields are filled from the
 * desk's offer or, failing that, from the remembered settings. Each change to a field of the sale
 * runs the same check that selling uses, and shows either the resulting amounts or the first
 * reason for refusal. Selling stores the settings, applies the drawing choice and hands the sale
 * to the desk. Playing without a sale applies the drawing choice and clears the desk's next sale,
 * while closing changes neither.
 */
#include "sale/frmventa.h"

#include "game/money.h"
#include "ui/modal.h"
#include "ui/placement.h"
#include "ui/settings.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A share in hundredths of a per cent, written and read as "10" or "12,5".
QString shareText(int share)
{
    // A whole per cent is written without decimals: 1000 % 100 is 0, so it gives "10". 1250 leaves
    // 50 and goes through the money format, which also works in hundredths.
    return share % 100 == 0 ? QString::number(share / 100)
                            : money::text(share, QString()).remove(QStringLiteral(",00"));
}

// Borrows the money parser, since a share and an amount are both hundredths: "10" is read as 1000.
// Anything over 10000 (100 %) is refused, and on failure `share` keeps its old value.
bool readShare(const QString& written, int& share)
{
    qint64 hundredths = 0;
    if (!money::parse(written, hundredths) || hundredths > 10000)
        return false;
    share = int(hundredths);
    return true;
}

} // namespace

FrmVenta::FrmVenta(PrizeDesk& desk, SeriesExists seriesExists, Drawing drawing, SetDrawing setDrawing, QWidget* parent)
    : QDialog(parent), desk_(desk), seriesExists_(std::move(seriesExists)), setDrawing_(std::move(setDrawing))
{
    setWindowTitle(QStringLiteral("Venta de la próxima partida"));
    setModal(true);
    keepModal(*this);
    setMinimumWidth(twips::toPixels(7200));
    txtSerie = new QLineEdit(this);
    spnDesde = new QSpinBox(this);
    spnHasta = new QSpinBox(this);
    // QSpinBox clamps what it is given, so a number that fill() sets outside these limits is shown
    // as the nearest one inside them.
    for (QSpinBox* spin : {spnDesde, spnHasta})
        spin->setRange(1, seriesbook::kMostStrips * cardseries::kPerStrip);
    txtPrecio = new QLineEdit(this);
    optPartes = new QRadioButton(QStringLiteral("Partes de lo vendido (%)"), this);
    optFijos = new QRadioButton(QStringLiteral("Cantidades fijas (€)"), this);
    txtLinea = new QLineEdit(this);
    txtBingo = new QLineEdit(this);
    chkPrima = new QCheckBox(QStringLiteral("Se juega una prima"), this);
    txtPrima = new QLineEdit(this);
    txtPrimaBase = new QLineEdit(this);
    spnPrimaBola = new QSpinBox(this);
    spnPrimaBola->setRange(2, 90);
    txtPrimaParte = new QLineEdit(this);
    txtMoneda = new QLineEdit(this);
    txtMoneda->setMaxLength(3);
    chkBombo = new QCheckBox(QStringLiteral("Con el bombo de la sala"), this);
    chkBombo->setChecked(drawing.drum);
    chkSonidoBombo = new QCheckBox(QStringLiteral("Con el sonido del bombo en cada bola"), this);
    chkSonidoBombo->setChecked(drawing.drumSound);
    txtSala = new QLineEdit(this);
    txtSala->setPlaceholderText(QStringLiteral("opcional: se imprime en sus cartones"));
    auto* cards = new QHBoxLayout;
    cards->addWidget(spnDesde);
    cards->addWidget(new QLabel(QStringLiteral("al"), this));
    cards->addWidget(spnHasta);
    auto* kind = new QHBoxLayout;
    kind->addWidget(optPartes);
    kind->addWidget(optFijos);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Serie:"), txtSerie);
    // QFormLayout makes a label the buddy of a widget field, not of a nested layout, so this row
    // needs its buddy set by hand for Alt+C to reach the first number.
    auto* cardsLabel = new QLabel(QStringLiteral("&Cartones del:"), this);
    cardsLabel->setBuddy(spnDesde);
    form->addRow(cardsLabel, cards);
    form->addRow(QStringLiteral("&Precio del cartón (€):"), txtPrecio);
    form->addRow(QStringLiteral("Premios:"), kind);
    form->addRow(QStringLiteral("&Línea:"), txtLinea);
    form->addRow(QStringLiteral("&Bingo:"), txtBingo);
    form->addRow(QString(), chkPrima);
    form->addRow(QStringLiteral("Prima &ahora (€):"), txtPrima);
    form->addRow(QStringLiteral("Prima tras ganarse (€):"), txtPrimaBase);
    form->addRow(QStringLiteral("Bingo antes de la &bola:"), spnPrimaBola);
    form->addRow(QStringLiteral("Parte que la alimenta (%):"), txtPrimaParte);
    form->addRow(QStringLiteral("Sorteo:"), chkBombo);
    form->addRow(QString(), chkSonidoBombo);
    form->addRow(QStringLiteral("&Moneda:"), txtMoneda);
    form->addRow(QStringLiteral("Nombre de la sa&la:"), txtSala);
    lblCuentas = new QLabel(this);
    lblCuentas->setWordWrap(true);
    cmdVender = new QPushButton(QStringLiteral("&Vender"), this);
    cmdSinVenta = new QPushButton(QStringLiteral("Sin ve&nta"), this);
    auto* close = new QPushButton(QStringLiteral("Ce&rrar"), this);
    cmdVender->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdVender);
    buttons->addWidget(cmdSinVenta);
    buttons->addWidget(close);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(lblCuentas);
    all->addLayout(buttons);
    connect(cmdVender, &QPushButton::clicked, this, &FrmVenta::sell);
    // Nothing is written to the settings on this path, so the prices and the hall's name typed
    // here are not remembered.
    connect(cmdSinVenta, &QPushButton::clicked, this, [this] {
        applyDrawing();
        desk_.setNextSale(std::nullopt);
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The hall's name and the two drum boxes are left out of these connections: read() does not
    // use them, so they cannot change the accounts.
    for (QLineEdit* edit : {txtSerie, txtPrecio, txtLinea, txtBingo, txtPrima, txtPrimaBase, txtPrimaParte, txtMoneda})
        connect(edit, &QLineEdit::textChanged, this, &FrmVenta::recount);
    for (QSpinBox* spin : {spnDesde, spnHasta, spnPrimaBola})
        connect(spin, &QSpinBox::valueChanged, this, &FrmVenta::recount);
    // The list type is spelled out because radio buttons and a check box have no common pointer
    // type to deduce. Switching between the two radio buttons toggles both, so recount() then runs
    // twice with the same final result.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{optPartes, optFijos, chkPrima})
        connect(button, &QAbstractButton::toggled, this, &FrmVenta::recount);

    // What the hall set last time, and the cards after the last game's sale.
    Sale start;
    const QSettings remembered = programSettings();
    start.price = remembered.value(QStringLiteral("venta/precio"), 150).toLongLong();
    start.shares = remembered.value(QStringLiteral("venta/partes"), true).toBool();
    // Shares are in hundredths of a per cent: the defaults 1000 and 6000 are 10 % for the line and
    // 60 % for the bingo.
    start.lineShare = remembered.value(QStringLiteral("venta/parte_linea"), 1000).toInt();
    start.bingoShare = remembered.value(QStringLiteral("venta/parte_bingo"), 6000).toInt();
    start.lineFixed = remembered.value(QStringLiteral("venta/fijo_linea"), 0).toLongLong();
    start.bingoFixed = remembered.value(QStringLiteral("venta/fijo_bingo"), 0).toLongLong();
    start.jackpot = remembered.value(QStringLiteral("venta/prima"), false).toBool();
    // Only the amount the jackpot goes back to is remembered, so without an offer from the desk
    // the current jackpot starts at that same amount.
    start.jackpotNow = remembered.value(QStringLiteral("venta/prima_base"), 0).toLongLong();
    start.jackpotBase = start.jackpotNow;
    start.jackpotBalls = remembered.value(QStringLiteral("venta/prima_bola"), 40).toInt();
    start.jackpotShare = remembered.value(QStringLiteral("venta/prima_parte"), 0).toInt();
    start.currency = remembered.value(QStringLiteral("venta/moneda"), QStringLiteral("€")).toString();
    txtSala->setText(remembered.value(QStringLiteral("series/sala")).toString());
    start.first = 1;
    start.last = 1;
    // An offer replaces the whole of `start`, prices and prizes included; the remembered values
    // count only when the desk offers nothing.
    if (const std::optional<Sale> offered = desk_.offer())
        start = *offered;
    fill(start);
}

// The signals are already connected, so recount() may run on half-filled fields along the way. The
// last call settles the label, and is needed because setting a field to the value it already has
// sends no signal.
void FrmVenta::fill(const Sale& sale)
{
    txtSerie->setText(sale.series);
    spnDesde->setValue(sale.first);
    spnHasta->setValue(std::max(sale.first, sale.last));
    txtPrecio->setText(money::text(sale.price, QString()));
    // The radio buttons exclude each other, and setting one to false does not select the other;
    // the call that passes true makes the choice.
    optPartes->setChecked(sale.shares);
    optFijos->setChecked(!sale.shares);
    // The same two fields hold either shares or fixed amounts. Changing the kind later does not
    // convert the text: "10" is then read as 10,00 € instead of 10 %.
    txtLinea->setText(sale.shares ? shareText(sale.lineShare) : money::text(sale.lineFixed, QString()));
    txtBingo->setText(sale.shares ? shareText(sale.bingoShare) : money::text(sale.bingoFixed, QString()));
    chkPrima->setChecked(sale.jackpot);
    txtPrima->setText(money::text(sale.jackpotNow, QString()));
    txtPrimaBase->setText(money::text(sale.jackpotBase, QString()));
    spnPrimaBola->setValue(sale.jackpotBalls);
    txtPrimaParte->setText(shareText(sale.jackpotShare));
    txtMoneda->setText(sale.currency);
    recount();
}

// Checks run in a fixed order and stop at the first failure, with `why` set to the message for the
// operator. On success `why` is left untouched.
std::optional<Sale> FrmVenta::read(QString& why) const
{
    Sale s;
    s.series = txtSerie->text().trimmed();
    s.currency = txtMoneda->text().trimmed().isEmpty() ? QStringLiteral("€") : txtMoneda->text().trimmed();
    // A missing callback is tested before the call and counts as a series that does not exist.
    if (!seriesExists_ || !seriesExists_(s.series)) {
        why = QStringLiteral("No hay ninguna serie «%1»: hazla antes con la tecla S.").arg(s.series);
        return std::nullopt;
    }
    s.first = spnDesde->value();
    s.last = spnHasta->value();
    // Equal numbers pass, so a single card can be sold.
    if (s.last < s.first) {
        why = QStringLiteral("El último cartón vendido va después del primero.");
        return std::nullopt;
    }
    if (!money::parse(txtPrecio->text(), s.price) || s.price == 0) {
        why = QStringLiteral("El precio del cartón no es una cantidad (como 1,50).");
        return std::nullopt;
    }
    s.shares = optPartes->isChecked();
    // The limit on the sum belongs to the shares alone and is reached only once both have been
    // read. 1000 + 6000 = 7000 passes; 6000 + 5000 = 11000 is refused, though each share is valid
    // by itself.
    bool ok = s.shares ? readShare(txtLinea->text(), s.lineShare) && readShare(txtBingo->text(), s.bingoShare) &&
                             s.lineShare + s.bingoShare <= 10000
                       : money::parse(txtLinea->text(), s.lineFixed) && money::parse(txtBingo->text(), s.bingoFixed);
    if (!ok) {
        why = s.shares ? QStringLiteral("Las partes de la línea y del bingo son tantos por ciento que no pasan de 100.")
                       : QStringLiteral("Los premios de la línea y del bingo son cantidades (como 20,00).");
        return std::nullopt;
    }
    s.jackpot = chkPrima->isChecked();
    // With the jackpot unticked its fields are not read, so unfinished text in them does not block
    // the sale.
    if (s.jackpot) {
        ok = money::parse(txtPrima->text(), s.jackpotNow) && money::parse(txtPrimaBase->text(), s.jackpotBase) &&
             readShare(txtPrimaParte->text(), s.jackpotShare);
        s.jackpotBalls = spnPrimaBola->value();
        if (!ok) {
            why = QStringLiteral(
                "La prima, su cantidad tras ganarse y su parte han de ser cantidades y un tanto por ciento.");
            return std::nullopt;
        }
    }
    return s;
}

void FrmVenta::recount()
{
    QString why;
    const std::optional<Sale> s = read(why);
    if (!s) {
        lblCuentas->setText(why);
        return;
    }
    // The first arg fills %1 with the count; the second fills %2 to %4 in one pass, so a per cent
    // sign in the currency text is not taken for a place to fill.
    QString text = QStringLiteral("%1 cartones: %2. Línea %3, bingo %4.")
                       .arg(s->cardsSold())
                       .arg(money::text(s->takings(), s->currency), money::text(s->lineAmount(), s->currency),
                            money::text(s->bingoAmount(), s->currency));
    if (s->jackpot)
        text += QStringLiteral(" Prima: %1 si el bingo llega antes de la bola %2.")
                    .arg(money::text(s->jackpotNow, s->currency))
                    .arg(s->jackpotBalls);
    lblCuentas->setText(text);
}

// Reads the fields again instead of relying on the last recount(). If they are refused, the dialog
// stays open with the reason and nothing has been stored.
void FrmVenta::sell()
{
    QString why;
    const std::optional<Sale> s = read(why);
    if (!s) {
        lblCuentas->setText(why);
        return;
    }
    // What the hall sets once, for next time.
    QSettings remembered = programSettings();
    remembered.setValue(QStringLiteral("venta/precio"), s->price);
    remembered.setValue(QStringLiteral("venta/partes"), s->shares);
    remembered.setValue(QStringLiteral("venta/parte_linea"), s->lineShare);
    remembered.setValue(QStringLiteral("venta/parte_bingo"), s->bingoShare);
    remembered.setValue(QStringLiteral("venta/fijo_linea"), s->lineFixed);
    remembered.setValue(QStringLiteral("venta/fijo_bingo"), s->bingoFixed);
    remembered.setValue(QStringLiteral("venta/prima"), s->jackpot);
    remembered.setValue(QStringLiteral("venta/prima_base"), s->jackpotBase);
    remembered.setValue(QStringLiteral("venta/prima_bola"), s->jackpotBalls);
    remembered.setValue(QStringLiteral("venta/prima_parte"), s->jackpotShare);
    remembered.setValue(QStringLiteral("venta/moneda"), s->currency);
    remembered.setValue(QStringLiteral("series/sala"), txtSala->text().trimmed());
    applyDrawing();
    // The desk has the sale before accept() closes the dialog, so whoever acts on the accepted
    // result finds it already set.
    desk_.setNextSale(s);
    accept();
}

// Shared by the two ways of accepting the dialog. The values are passed by position, the drum
// first and its sound second; without a callback the choice is dropped.
void FrmVenta::applyDrawing()
{
    if (setDrawing_)
        setDrawing_({chkBombo->isChecked(), chkSonidoBombo->isChecked()});
}

// Placement is repeated each time the dialog is shown, after the base class has handled the event.
void FrmVenta::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    placeForOperator(*this);
}
