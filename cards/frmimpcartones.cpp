#include "cards/frmimpcartones.h"

#include "cards/cardart.h"
#include "seams/printing.h"
#include "seams/questions.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/modal.h"
#include "ui/placement.h"
#include "ui/twips.h"

#include <QDir>
#include <QPainter>

FrmImpcartones::FrmImpcartones(const Seams& seams, QWidget* parent) : QDialog(parent, kCloseBoxOnly), seams_(seams)
{
    setWindowTitle(QStringLiteral("Cartón"));
    setWindowIcon(cards::ticketIcon());
    setFixedSize(twips::size(7425, 4890));
    fillBackground(*this, QColor(0xC0, 0xC0, 0x00));
    keepModal(*this);

    // A little larger than the window and starting left of it, so the card fills it from
    // its left edge; the card is drawn from the box's top-left corner.
    for (int n = 1; n <= cards::kCards; ++n) {
        const int top = n == 12 ? 0 : 10;
        auto* picture =
            new PaintedPicture(this, twips::rect(-30, top, 7455, 4905), [n](QPainter& painter, const QRectF&) {
                cards::paintCard(painter, QRectF(QPointF(0, 0), cards::kCardSize), n);
            });
        picture->hide();
        picture->setAccessibleName(QStringLiteral("Cartón número %1").arg(n));
        imgCarton.at(static_cast<std::size_t>(n)) = picture;
    }

    const QFont font = look::font(QStringLiteral("MS Sans Serif"), 8.25, true);
    const QColor face(0xFF, 0xFF, 0x80);
    cmdImprimir = new FlatButton(this, QRect(1830, 4200, 1245, 525), QStringLiteral("IMPRIMIR"), face, font);
    cmdCancelar = new FlatButton(this, QRect(4320, 4200, 1245, 525), QStringLiteral("CANCELAR"), face, font);
    connect(cmdImprimir, &QPushButton::clicked, this, &FrmImpcartones::print);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    cmdImprimir->setFocus();
}

void FrmImpcartones::showCard(int card)
{
    for (int n = 1; n <= cards::kCards; ++n)
        imgCarton.at(static_cast<std::size_t>(n))->hide();
    card_ = card;
    setWindowTitle(QStringLiteral("Cartón número %1").arg(card));
    imgCarton.at(static_cast<std::size_t>(card))->show();
}

void FrmImpcartones::openOnCard(int card)
{
    showCard(card);
    openForOneUse(*this);
}

void FrmImpcartones::print()
{
    // No dot in the job's name: the print dialog makes a file's name from it, up to its last
    // dot.
    const Printing::Result result =
        seams_.printing.printPage(this, QStringLiteral("Bolicanto – cartón número %1").arg(card_),
                                  [this](QPainter& painter, const QRectF& page) { paintPage(painter, page); });
    const QString file = QDir::toNativeSeparators(result.file);
    switch (result.outcome) {
    case Printing::Outcome::Cancelled:
        break;
    case Printing::Outcome::Printed:
        if (result.fileForWantOfPrinter)
            seams_.questions.inform(
                this, QStringLiteral("Imprimir"),
                QStringLiteral("No hay ninguna impresora: el cartón se ha guardado en %1.").arg(file));
        accept();
        break;
    case Printing::Outcome::Failed:
        // The card did not come out: say so, and leave both ways open.
        cmdImprimir->show();
        cmdCancelar->show();
        seams_.questions.warn(
            this, QStringLiteral("Imprimir"),
            !result.file.isEmpty()
                ? QStringLiteral("No se ha podido guardar el cartón en %1: %2.").arg(file, result.reason)
            : !result.reason.isEmpty() ? QStringLiteral("No se ha podido imprimir el cartón: %1. Comprueba la "
                                                        "impresora y vuelve a intentarlo.")
                                             .arg(result.reason)
                                       : QStringLiteral("No se ha podido imprimir el cartón. Comprueba la impresora "
                                                        "y vuelve a intentarlo."));
        break;
    }
}

void FrmImpcartones::paintPage(QPainter& painter, const QRectF& page)
{
    // Neither button belongs on paper.
    cmdImprimir->hide();
    cmdCancelar->hide();
    // The window as it shows the card, at its real size (96 logical pixels to the inch) in
    // the middle of the page. Painted with the card's own painter rather than by rendering
    // the window, which Qt would turn into one large bitmap on a printer.
    const qreal scale = painter.device()->logicalDpiX() / 96.0;
    const QSizeF printed = QSizeF(size()) * scale;
    painter.save();
    painter.translate(page.center() - QPointF(printed.width() / 2, printed.height() / 2));
    painter.scale(scale, scale);
    painter.setClipRect(rect());
    painter.fillRect(rect(), palette().color(QPalette::Window));
    for (int n = 1; n <= cards::kCards; ++n) {
        const PaintedPicture* picture = imgCarton.at(static_cast<std::size_t>(n));
        if (picture->isHidden())
            continue;
        painter.save();
        painter.translate(picture->pos());
        painter.setClipRect(picture->rect(), Qt::IntersectClip);
        cards::paintCard(painter, QRectF(QPointF(0, 0), cards::kCardSize), n);
        painter.restore();
    }
    painter.restore();
}

void FrmImpcartones::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    placeForOperator(*this);
}
