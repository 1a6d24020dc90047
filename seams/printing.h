#pragma once

#include <QRectF>
#include <QString>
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
    // painted by `paint` on the printer chosen there, as a job named `jobName` in its queue.
    // Failed when the page could not be handed over, or the printing system refused the job,
    // aborted it or has its printer stopped; a job queued behind others has printed.
    virtual Outcome printPage(QWidget* parent, const QString& jobName, const PagePainter& paint) = 0;
};
