/*
 * Prints a single page: the dialog sets up a QPrinter, printOnePage paints on it, and both results
 * are folded into one Outcome.
 */
#include "platform/qtprinting.h"

#include "platform/widgets.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

Printing::Outcome QtPrinting::printPage(QWidget* parent, const PagePainter& paint)
{
    // The dialog's own choices (printer, file, copies) stand as the operator leaves them.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    keepModal(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return Outcome::Cancelled;
    return printOnePage(printer, paint) ? Outcome::Printed : Outcome::Failed;
}

bool printOnePage(QPrinter& printer, const Printing::PagePainter& paint)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Only the size is passed on, because the painter's origin already sits at the corner of the
    // printable area.
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    paint(painter, QRectF(0, 0, area.width(), area.height()));
    // end() finishes the job, so the printer's state is read after it.
    return painter.end() && printer.printerState() != QPrinter::Error;
}
