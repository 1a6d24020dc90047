#pragma once

#include <QIcon>
#include <QRectF>

class QColor;
class QPainter;

// The caller window's pictures, drawn by code so they stay sharp at any scale factor.

// Green-to-yellow radial background with the title lettering and the two sign-posts whose
// white plates carry the six recent numbers. Drawn for the window's 794 x 568 client area.
void paintCallerBackground(QPainter& painter, const QRectF& area);

// A bold question mark centred in `box`, its glyphs `fraction` of the icon's side `side` high.
void paintQuestionMark(QPainter& painter, const QRectF& box, qreal side, qreal fraction, const QColor& colour);

// A speech bubble with a blue question mark.
void paintHelpIcon(QPainter& painter, const QRectF& box);

// A yellow bingo ball with a red number: the program's icon, in its windows and, drawn to
// SVG by tools/desktop, in the desktop's menu.
void paintProgramIcon(QPainter& painter, const QRectF& box);
// The same, at every size a window manager may ask for.
QIcon programIcon();
