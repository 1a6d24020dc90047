/*
 * Lays out twelve picture buttons, four rows of three, with ACEPTAR in the gap between the middle
 * rows. Each button captures its card number and uses it both to paint its thumbnail and, when
 * clicked, to call chooseCard. That plays the cue and then hands the number to the CardRequests
 * object, which also receives the requests for help (F1) and for the series window (plain S).
 */
#include "cards/frmcartones.h"

#include "cards/cardart.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/modal.h"
#include "ui/placement.h"
#include "ui/twips.h"

#include <QKeyEvent>

namespace {
const std::array<int, 3> kLeft{840, 4530, 8250};
// The step from the second row to the third is wider: row two ends at 2490 + 1515 = 4005 and row
// three starts at 4680, which leaves room for ACEPTAR at 4110 to 4575.
const std::array<int, 4> kTop{600, 2490, 4680, 6540};
} // namespace

FrmCartones::FrmCartones(const Seams& seams, CardRequests& windows, QWidget* parent)
    : QDialog(parent, kCloseBoxOnly), windows_(windows), cue_(seams.sound)
{
    setWindowTitle(QStringLiteral("Cartones"));
    setWindowIcon(cards::ticketIcon());
    setFixedSize(twips::size(11910, 8520));
    fillBackground(*this, QColor(0xFF, 0xFF, 0x80));
    keepModal(*this);

    Label1 = new ClassicLabel(this, QRect(420, 300, 11085, 8025), font(), Qt::black, look::kOlive);
    Label1->setAccessibleName(QStringLiteral("Fondo de los cartones"));

    // Made first, so that it comes first in the tab order and has the focus.
    cmdAceptar = new FlatButton(this, QRect(5340, 4110, 1245, 465), QStringLiteral("ACEPTAR"), QColor(0xFF, 0xFF, 0x80),
                                look::font(QStringLiteral("MS Sans Serif"), 8.25, true));
    cmdAceptar->setDefault(true);
    connect(cmdAceptar, &QPushButton::clicked, this, &QDialog::accept);

    for (int n = 1; n <= cards::kCards; ++n) {
        // Card 8 gives row 7 / 3 = 2 and column 7 % 3 = 1, so its button stands at left 4530, top
        // 4680.
        const auto row = static_cast<std::size_t>((n - 1) / 3);
        const auto column = static_cast<std::size_t>((n - 1) % 3);
        auto* button = new FlatButton(this, QRect(kLeft.at(column), kTop.at(row), 2805, 1515), QString(),
                                      palette().color(QPalette::Button), font());
        // The painter runs long after this loop has ended, so n must be captured by value.
        button->setPicture(cards::kThumbnailSize,
                           [n](QPainter& painter, const QRectF& box) { cards::paintGrid(painter, box, n); });
        button->setToolTip(QStringLiteral("CARTÓN N.º %1").arg(n));
        button->setAccessibleName(QStringLiteral("Cartón número %1").arg(n));
        connect(button, &QPushButton::clicked, this, [this, n] { chooseCard(n); });
        cmdCarton.at(static_cast<std::size_t>(n)) = button;
    }
    cmdAceptar->setFocus();
}

FrmCartones::~FrmCartones() = default;

void FrmCartones::chooseCard(int card)
{
    cue_.play();
    windows_.showPrintingWindow(card);
}

void FrmCartones::keyPressEvent(QKeyEvent* event)
{
    // F1 with or without Shift, Ctrl or Alt: the help on the cards' page.
    if (event->key() == Qt::Key_F1) {
        windows_.showHelp(HelpPage::Cartones);
        return;
    }
    // S: the series of numbered cards, beside the twelve designs.
    if (event->key() == Qt::Key_S && event->modifiers() == Qt::NoModifier) {
        windows_.showSeriesWindow();
        return;
    }
    // The base class gives Escape and Enter their usual dialog meaning: reject, and press the
    // default button.
    QDialog::keyPressEvent(event);
}

void FrmCartones::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    placeForOperator(*this);
}
