#pragma once

#include "game/seriesbook.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;

// A series of numbered cards on paper: one strip of six cards to a page, each card with its
// series, its number, its security code and the program's name (and the hall's, if given),
// numbers big enough to read at arm's length, and lines to cut the cards apart. Drawn as
// vector pages, text kept as text, on any paged device (a PDF file, a printer).
namespace strippages {

// One strip on the page rectangle `page`, in the painter's own units.
void paintStrip(QPainter& painter, const QRectF& page, const QString& series, const QString& hall,
                const QList<seriesbook::NumberedCard>& strip);

enum class Printed { Yes, Cancelled, Failed };
// Every strip of the series in `db`, a page each, onto `device`; `progress(done, total)` after
// each page says whether to go on. The cards are read and drawn a strip at a time.
Printed printSeries(QPagedPaintDevice& device, const QSqlDatabase& db, const seriesbook::Series& series,
                    const QString& hall, const std::function<bool(int, int)>& progress, QString& error);

} // namespace strippages
