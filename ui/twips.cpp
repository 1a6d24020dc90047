/*
 * Turns design twips and font points into whole logical pixels, with point, size and rect sending
 * each number through toPixels.
 */
#include "ui/twips.h"

#include <cmath>

namespace twips {

int toPixels(int value)
{
    // Rounds to the nearest pixel: 22 twips give 1, 23 give 2.
    return static_cast<int>(std::lround(static_cast<double>(value) / kPerPixel));
}

QPoint point(int left, int top)
{
    return {toPixels(left), toPixels(top)};
}

QRect rect(int left, int top, int width, int height)
{
    // Position and size round separately, so the far edge can differ by a pixel from its own
    // rounding: left 22 plus width 22 ends at 2, while 44 alone gives 3.
    return {point(left, top), size(width, height)};
}

QSize size(int width, int height)
{
    return {toPixels(width), toPixels(height)};
}

int pointsToPixels(double points)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

} // namespace twips
