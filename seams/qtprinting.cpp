#include "seams/qtprinting.h"

#include "seams/cupslib.h"
#include "ui/modal.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A PDF written by hand as the printer would have written it: its page, resolution, title,
// maker and PDF version.
void sameAsPrinter(QPdfWriter& writer, const QPrinter& printer)
{
    writer.setPageLayout(printer.pageLayout());
    writer.setResolution(printer.resolution());
    writer.setTitle(printer.docName());
    writer.setCreator(printer.creator());
    writer.setPdfVersion(printer.pdfVersion());
}

QString reasonOf(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("el disco está lleno");
    case EDQUOT:
        return QStringLiteral("se ha llegado al límite de espacio de este usuario");
    case EACCES:
    case EPERM:
        return QStringLiteral("no hay permiso para escribir ahí");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("la carpeta no existe");
    case EROFS:
        return QStringLiteral("el disco es de solo lectura");
    case EISDIR:
        return QStringLiteral("ese nombre es el de una carpeta");
    case ENAMETOOLONG:
        return QStringLiteral("el nombre es demasiado largo");
    case EIO:
        return QStringLiteral("el disco ha dado un error");
    default:
        return QStringLiteral("el sistema no lo ha permitido (error %1)").arg(error);
    }
}

} // namespace

QtPrinting::QtPrinting()
{
    QObject::connect(&jobs_, &PrintJobs::failed, &jobs_,
                     [this](const QString& jobName, const QString& reason, bool mayHavePrinted) {
                         tellLaterTrouble(jobName, reason, mayHavePrinted);
                     });
}

Printing::Result QtPrinting::printPage(QWidget* parent, const QString& jobName, const PagePainter& paint)
{
    return printThroughDialog(parent, jobName, [&paint](QPrinter& printer) { return printOnePage(printer, paint); });
}

Printing::Result QtPrinting::printPages(QWidget* parent, const QString& jobName, int pages, const PagesPainter& paint)
{
    return printThroughDialog(parent, jobName,
                              [pages, &paint](QPrinter& printer) { return printSomePages(printer, pages, paint); });
}

Printing::Result QtPrinting::printThroughDialog(QWidget* parent, const QString& jobName,
                                                const std::function<Result(QPrinter&)>& print)
{
    // The dialog's own choices (printer, file, copies) stand as the operator leaves them.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
    QPrintDialog dialog(&printer, parent);
    keepModal(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {Outcome::Cancelled, {}, {}, false};
    // Pages cancelled halfway went out as far as they got, and are followed like any.
    Result result = print(printer);
    if (result.outcome == Outcome::Failed)
        return result;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // With no printer the dialog offers a file alone, and Enter writes it where it says.
        result.fileForWantOfPrinter = noPrinter;
        return result;
    }
    // Qt hands the pages to the printing system and does not look at the answer.
    const JobTaken taken = printingSystemTookJob(printer.printerName(), jobName);
    if (!taken.taken)
        return {Outcome::Failed, {}, taken.reason, false};
    // Printing comes later, or fails later: followed until it is done.
    if (taken.job > 0)
        jobs_.follow(printer.printerName(), taken.job, jobName, patience_);
    return result;
}

JobTaken printingSystemTookJob(const QString& printerName, const QString& jobName)
{
    JobTaken taken;
    const CupsLib* lib = cupsLib();
    if (lib == nullptr) {
        // No printing system to ask: what Qt says stands.
        taken.taken = true;
        return taken;
    }
    const CupsLib& cups = *lib;
    // The answer to Qt's request, which was the last one made on this thread.
    if (cups.cupsLastError() >= IPP_STATUS_REDIRECTION_OTHER_SITE) {
        if (cups.cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
            taken.reason = QStringLiteral("la impresora no admite trabajos ahora");
        return taken;
    }
    const QByteArray queue = printerName.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instance = printerName.section(QLatin1Char('/'), 1).toLocal8Bit();

    cups_job_t* jobs = nullptr;
    const int jobCount = cups.cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.constData(), 1, CUPS_WHICHJOBS_ALL);
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    for (int i = 0; i < jobCount; ++i) {
        if (jobs[i].id > taken.job && QString::fromUtf8(jobs[i].title) == jobName) {
            taken.job = jobs[i].id;
            state = jobs[i].state;
        }
    }
    cups.cupsFreeJobs(jobCount, jobs);

    cups_dest_t* dests = nullptr;
    const int destCount = cups.cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    const cups_dest_t* dest =
        cups.cupsGetDest(queue.constData(), instance.isEmpty() ? nullptr : instance.constData(), destCount, dests);
    const char* printerState =
        dest != nullptr ? cups.cupsGetOption("printer-state", dest->num_options, dest->options) : nullptr;
    const char* reasons =
        dest != nullptr ? cups.cupsGetOption("printer-state-reasons", dest->num_options, dest->options) : nullptr;
    const bool stopped = printerState != nullptr && QByteArray(printerState).toInt() == IPP_PSTATE_STOPPED;
    const QString trouble =
        reasons != nullptr ? printerTrouble(QString::fromUtf8(reasons).split(QLatin1Char(','))) : QString();
    cups.cupsFreeDests(destCount, dests);
    if (state == IPP_JSTATE_ABORTED || state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_STOPPED) {
        taken.reason = trouble;
        return taken;
    }
    // Stopped, the printer would keep the job and print it later, beside the one the operator
    // prints again: it is taken back.
    if (stopped) {
        if (taken.job > 0)
            cups.cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), taken.job, 0);
        taken.reason = trouble.isEmpty() ? QStringLiteral("la impresora se ha detenido") : trouble;
        return taken;
    }
    taken.taken = true;
    return taken;
}

Printing::Result printSomePages(QPrinter& printer, int pages, const Printing::PagesPainter& paint)
{
    using Outcome = Printing::Outcome;
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF page(0, 0, area.width(), area.height());
    bool cancelled = false;
    const auto paintAll = [&](QPagedPaintDevice& device, QPainter& painter) {
        for (int k = 0; k < pages && !cancelled; ++k) {
            if (k > 0)
                device.newPage();
            cancelled = !paint(painter, page, k);
        }
    };
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString file = printer.outputFileName();
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {Outcome::Failed, file, reasonOf(errno), false};
        bool made = true;
        {
            QPdfWriter writer(&out);
            sameAsPrinter(writer, printer);
            QPainter painter;
            made = painter.begin(&writer);
            if (made) {
                paintAll(writer, painter);
                made = painter.end();
            }
        }
        const int error = errno;
        const bool written = made && out.error() == QFileDevice::NoError && out.flush();
        out.close();
        if (!written || out.error() != QFileDevice::NoError) {
            QFile::remove(file);
            return {Outcome::Failed, file,
                    made ? reasonOf(error) : QStringLiteral("no se han podido hacer las páginas"), false};
        }
        return {cancelled ? Outcome::Cancelled : Outcome::Printed, file, {}, false};
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return {Outcome::Failed, {}, {}, false};
    paintAll(printer, painter);
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return {Outcome::Failed, {}, {}, false};
    return {cancelled ? Outcome::Cancelled : Outcome::Printed, {}, {}, false};
}

QString writeWholeFile(const QString& path, const QByteArray& data)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat before {
    };
    const bool existed = ::stat(name.constData(), &before) == 0;
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return reasonOf(errno);
    int error = 0;
    for (qsizetype done = 0; done < data.size() && error == 0;) {
        const ssize_t wrote = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
        if (wrote < 0 && errno != EINTR)
            error = errno;
        else if (wrote > 0)
            done += wrote;
    }
    struct stat after {
    };
    const bool regular = ::fstat(fd, &after) == 0 && S_ISREG(after.st_mode);
    // On a disk the data is there once it is synced; a device such as a pipe has no sync.
    if (error == 0 && regular && ::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error == 0)
        return {};
    // A file of ours left half written is no use to anyone; a device or what was there
    // before as something else is left alone.
    if (regular && (!existed || S_ISREG(before.st_mode)))
        ::unlink(name.constData());
    return reasonOf(error);
}

Printing::Result printOnePage(QPrinter& printer, const Printing::PagePainter& paint)
{
    using Outcome = Printing::Outcome;
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // The page made whole in memory, then written through a file every step of which is
        // checked: Qt's own PDF file does not say when a write fails.
        const QString file = printer.outputFileName();
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&pdf);
            sameAsPrinter(writer, printer);
            QPainter painter;
            if (!painter.begin(&writer))
                return {Outcome::Failed, file, QStringLiteral("no se ha podido hacer la página"), false};
            paint(painter, QRectF(0, 0, area.width(), area.height()));
            if (!painter.end())
                return {Outcome::Failed, file, QStringLiteral("no se ha podido hacer la página"), false};
        }
        const QString problem = writeWholeFile(file, pdf.data());
        if (!problem.isEmpty())
            return {Outcome::Failed, file, problem, false};
        return {Outcome::Printed, file, {}, false};
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return {Outcome::Failed, {}, {}, false};
    paint(painter, QRectF(0, 0, area.width(), area.height()));
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return {Outcome::Failed, {}, {}, false};
    return {Outcome::Printed, {}, {}, false};
}
