#pragma once

#include "platform/printing.h"

class QPrinter;

class QtPrinting : public Printing
{
  public:
    Outcome printPage(QWidget* parent, const PagePainter& paint) override;
};

// One page painted by `paint` on a printer already set up; false when the printer could not
// be started (no printer, a file that cannot be written) or did not finish the page.
bool printOnePage(QPrinter& printer, const Printing::PagePainter& paint);
