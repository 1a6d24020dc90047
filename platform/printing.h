#pragma once

#include <QRectF>
#include <functional>

class QPainter;
class QWidget;

// Printing one page: the platform's print dialog, then the page.
class Printing
{
  public:
    enum class Outcome { Printed, Cancelled, Failed };
    // Paints the page; `page` is the printable area in the painter's coordinates, whose
    // device tells its resolution.
    using PagePainter = std::function<void(QPainter& painter, const QRectF& page)>;

    virtual ~Printing() = default;
    // Shows the print dialog over `parent`; unless the operator cancels it, prints one page
    // painted by `paint` on the printer chosen there.
    virtual Outcome printPage(QWidget* parent, const PagePainter& paint) = 0;
};
