#pragma once

#include "seams/printing.h"
#include "seams/printjobs.h"

class QPrinter;

class QtPrinting : public Printing
{
  public:
    QtPrinting();
    Result printPage(QWidget* parent, const QString& jobName, const PagePainter& paint) override;
    Result printPages(QWidget* parent, const QString& jobName, int pages, const PagesPainter& paint) override;

    // How long a job handed over is followed before a wait is said to be a failure.
    void setPatience(int milliseconds) { patience_ = milliseconds; }
    // The jobs still followed.
    const PrintJobs& jobs() const { return jobs_; }

  private:
    // The print dialog, then `print` on the printer chosen, then the job followed.
    Result printThroughDialog(QWidget* parent, const QString& jobName, const std::function<Result(QPrinter&)>& print);

    PrintJobs jobs_;
    int patience_ = PrintJobs::kPatience;
};

// One page painted by `paint` on a printer already set up. A PDF file is written whole
// through a file of our own, every write and its close checked, and removed again if it
// could not be; a printer gets the page through Qt. The result says why it failed, if it
// did (for a file, with the file's name).
Printing::Result printOnePage(QPrinter& printer, const Printing::PagePainter& paint);

// Pages painted one after the other on a printer already set up. A PDF file is written as
// the pages are made, straight to its file (a long series is never held whole), each write
// checked, and the file removed again if it could not be written whole; a printer gets the
// pages through Qt.
Printing::Result printSomePages(QPrinter& printer, int pages, const Printing::PagesPainter& paint);

// Writes `data` as the whole of the file `path`, replacing what it held; empty, or the
// reason it could not be done in words for the operator. A regular file left half written
// is removed.
QString writeWholeFile(const QString& path, const QByteArray& data);

// What the printing system did with the job just handed to the queue `printerName` (a CUPS
// destination, "queue" or "queue/instance") under the name `jobName`: its number, and
// whether it refused it, aborted or cancelled it, or has the printer stopped (the job is
// then taken back, so that it cannot come out later beside the one printed again).
struct JobTaken {
    bool taken = false;
    int job = 0;    // 0 when it cannot be found
    QString reason; // when not taken, in words for the operator; may be empty
};
JobTaken printingSystemTookJob(const QString& printerName, const QString& jobName);
