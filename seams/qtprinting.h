#pragma once

#include "seams/printing.h"

class QPrinter;

class QtPrinting : public Printing
{
  public:
    Outcome printPage(QWidget* parent, const QString& jobName, const PagePainter& paint) override;
};

// One page painted by `paint` on a printer already set up; false when the printer could not
// be started (no printer, a file that cannot be written) or did not finish the page.
bool printOnePage(QPrinter& printer, const Printing::PagePainter& paint);

// Whether the printing system took the job just handed to the queue `printerName` (a CUPS
// destination, "queue" or "queue/instance") under the name `jobName`: false when it
// refused it, aborted or cancelled it, or the printer is stopped (the job is then taken
// back, so that it cannot come out later beside the one printed again).
bool printingSystemTookJob(const QString& printerName, const QString& jobName);
