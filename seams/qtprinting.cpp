#include "seams/qtprinting.h"

#include "ui/modal.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <cups/cups.h>

Printing::Outcome QtPrinting::printPage(QWidget* parent, const QString& jobName, const PagePainter& paint)
{
    // The dialog's own choices (printer, file, copies) stand as the operator leaves them.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    QPrintDialog dialog(&printer, parent);
    keepModal(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return Outcome::Cancelled;
    if (!printOnePage(printer, paint))
        return Outcome::Failed;
    // Qt hands the page to the printing system and does not look at the answer.
    if (printer.outputFormat() == QPrinter::NativeFormat && !printingSystemTookJob(printer.printerName(), jobName))
        return Outcome::Failed;
    return Outcome::Printed;
}

bool printingSystemTookJob(const QString& printerName, const QString& jobName)
{
    // The answer to Qt's request, which was the last one made on this thread.
    if (cupsLastError() >= IPP_STATUS_REDIRECTION_OTHER_SITE)
        return false;
    const QByteArray queue = printerName.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instance = printerName.section(QLatin1Char('/'), 1).toLocal8Bit();

    cups_job_t* jobs = nullptr;
    const int jobCount = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.constData(), 1, CUPS_WHICHJOBS_ALL);
    int job = 0;
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    for (int i = 0; i < jobCount; ++i) {
        if (jobs[i].id > job && QString::fromUtf8(jobs[i].title) == jobName) {
            job = jobs[i].id;
            state = jobs[i].state;
        }
    }
    cupsFreeJobs(jobCount, jobs);
    if (state == IPP_JSTATE_ABORTED || state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_STOPPED)
        return false;

    cups_dest_t* dests = nullptr;
    const int destCount = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    const cups_dest_t* dest =
        cupsGetDest(queue.constData(), instance.isEmpty() ? nullptr : instance.constData(), destCount, dests);
    const char* printerState =
        dest != nullptr ? cupsGetOption("printer-state", dest->num_options, dest->options) : nullptr;
    const bool stopped = printerState != nullptr && QByteArray(printerState).toInt() == IPP_PSTATE_STOPPED;
    cupsFreeDests(destCount, dests);
    // Stopped, the printer would keep the job and print it later, beside the one the operator
    // prints again: it is taken back.
    if (stopped && job > 0)
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
    return !stopped;
}

bool printOnePage(QPrinter& printer, const Printing::PagePainter& paint)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    paint(painter, QRectF(0, 0, area.width(), area.height()));
    return painter.end() && printer.printerState() != QPrinter::Error;
}
