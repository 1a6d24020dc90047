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
    struct Result {
        Outcome outcome = Outcome::Printed;
        QString file;   // the PDF file written, or that could not be
        QString reason; // why it failed, in words for the operator; may be empty
        // A file was written because there is no printer: the operator may not know where.
        bool fileForWantOfPrinter = false;
    };
    // Paints the page; `page` is the printable area in the painter's coordinates, whose
    // device tells its resolution.
    using PagePainter = std::function<void(QPainter& painter, const QRectF& page)>;
    // Tells the operator, once, of a job that was handed over as printed and failed after:
    // its name, and why, in words for the operator; or of one that could not be followed to
    // its end, which may have printed after all.
    using LaterTrouble = std::function<void(const QString& jobName, const QString& reason, bool mayHavePrinted)>;

    virtual ~Printing() = default;
    // Shows the print dialog over `parent`; unless the operator cancels it, prints one page
    // painted by `paint` on the printer chosen there, as a job named `jobName` in its queue
    // (or into the file chosen there). Failed when the page could not be handed over or
    // written whole, or the printing system refused the job, aborted it or has its printer
    // stopped; a job queued behind others has printed, and is followed until it is done: if
    // it fails after all, `whenFailingLater` is told.
    virtual Result printPage(QWidget* parent, const QString& jobName, const PagePainter& paint) = 0;
    // Pages painted one after the other: `paint(painter, page, k)` paints page k of `pages`
    // and says whether to go on (false: the operator cancelled, and what was printed stays
    // so). Each page is drawn and handed on before the next: a long document is not held.
    using PagesPainter = std::function<bool(QPainter& painter, const QRectF& page, int index)>;
    virtual Result printPages(QWidget* parent, const QString& jobName, int pages, const PagesPainter& paint) = 0;

    void whenFailingLater(LaterTrouble tell) { laterTrouble_ = std::move(tell); }

  protected:
    void tellLaterTrouble(const QString& jobName, const QString& reason, bool mayHavePrinted = false) const
    {
        if (laterTrouble_)
            laterTrouble_(jobName, reason, mayHavePrinted);
    }

  private:
    LaterTrouble laterTrouble_;
};
