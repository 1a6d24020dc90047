#pragma once

#include <QRect>

// Every position in the window designs is written in twips; this is the one place where
// they become Qt's logical pixels (96 dpi: 15 twips per pixel). Qt's own scale factor then
// takes logical pixels to the screen, so designs stay the same size on any display.
namespace twips {

inline constexpr int kPerPixel = 15;

int toPixels(int twips);
QPoint point(int left, int top);
QRect rect(int left, int top, int width, int height);
QSize size(int width, int height);

// Font sizes in the designs are in points at 96 dpi; a pixel size keeps the text the size
// the layout was drawn for, whatever dpi the platform reports.
int pointsToPixels(double points);

} // namespace twips
