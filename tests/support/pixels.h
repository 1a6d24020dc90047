#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>

// The smallest rectangle around every pixel of `area` in `image` that `wanted` picks; empty
// when none is.
QRect boxAround(const QImage& image, const QRect& area, const std::function<bool(const QColor&)>& wanted);
