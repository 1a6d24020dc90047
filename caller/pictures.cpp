#include "caller/pictures.h"

#include "ui/painting.h"
#include "ui/twips.h"

#include <QPainter>

void paintCallerBackground(QPainter& painter, const QRectF& area)
{
    paint::meadow(painter, area, area.center() + QPointF(0, 20), area.width() * 0.62);
    paint::title(painter, QStringLiteral("Bolicanto"), area.center().x(), 20, 60);
    // The plates frame the six recent-number labels; the posts stand above the hint lines.
    for (const int left : {1530, 9540}) {
        QList<QRectF> plates;
        for (const int top : {2160, 3690, 5160})
            plates << QRectF(twips::rect(left, top, 795, 705));
        paint::signPost(painter, plates, 508);
    }
}
