#pragma once

#include <QIcon>
#include <QList>
#include <QRectF>
#include <functional>

class QColor;
class QPainter;

// Pieces of the program's pictures, drawn by code so they stay sharp at any scale factor.
namespace paint {

// The green-to-yellow radial glow behind the game's windows.
void meadow(QPainter& painter, const QRectF& area, const QPointF& centre, qreal radius);
// The meadow's colour over most of it, for a frame with no time for its glow.
QColor meadowGround();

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

// A bold question mark centred in `box`, its glyphs `fraction` of the icon's side `side` high.
void questionMark(QPainter& painter, const QRectF& box, qreal side, qreal fraction, const QColor& colour);

// A speech bubble with a blue question mark: the help's icon, on the caller window and as
// the help window's own.
void helpIcon(QPainter& painter, const QRectF& box);

// A yellow bingo ball with a red number: the program's icon, in its windows and, drawn to
// SVG by desktop/iconsvg, in the desktop's menu.
void programIcon(QPainter& painter, const QRectF& box);
// The same, at every size a window manager may ask for.
QIcon programWindowIcon();

} // namespace paint
