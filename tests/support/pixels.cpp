/*
 * Clips the area to the image, then unites the one-pixel rectangles of all matching pixels into a
 * single bounding box.
 */
#include "support/pixels.h"

QRect boxAround(const QImage& image, const QRect& area, const std::function<bool(const QColor&)>& wanted)
{
    QRect box;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (wanted(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}
