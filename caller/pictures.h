#pragma once

#include <QRectF>

class QPainter;

// The caller window's pictures, drawn by code so they stay sharp at any scale factor.

// Green-to-yellow radial background with the title lettering and the two sign-posts whose
// white plates carry the six recent numbers. Drawn for the window's 794 x 568 client area.
void paintCallerBackground(QPainter& painter, const QRectF& area);
