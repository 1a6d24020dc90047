#pragma once

#include <QIcon>
#include <QList>
#include <QRectF>
#include <functional>

class QPainter;

// Pieces of the program's pictures, drawn by code so they stay sharp at any scale factor.
namespace paint {

// The green-to-yellow radial glow behind the game's windows.
void meadow(QPainter& painter, const QRectF& area, const QPointF& centre, qreal radius);

// The program's title lettering, its top at `top`: red with a light outline and a shadow on
// the windows; blue with a dark outline as the logo on the cards.
enum class Lettering { Title, Logo };
void title(QPainter& painter, const QString& text, qreal centreX, qreal top, double points,
           Lettering style = Lettering::Title);

// A wooden post with white plates; each plate frames one of `labels` (pixel rectangles),
// and the post stands on the ground at `groundY`.
void signPost(QPainter& painter, const QList<QRectF>& labels, qreal groundY);

// An icon painted at whatever size and scale it is asked for, never a stretched bitmap.
using IconPainter = std::function<void(QPainter&, const QRectF&)>;
QIcon icon(IconPainter painter);

} // namespace paint
