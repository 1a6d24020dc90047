#pragma once

#include <QPixmap>
#include <QSize>

// The help pages' pictures of the program's own windows. They are rendered from the real
// windows by tools/helpshots at twice their size and kept with the sources; a test renders
// them afresh and compares, so they cannot fall behind the windows.
namespace helppictures {

inline constexpr int kPages = 8;
inline const QSize kSize{300, 225}; // logical pixels
inline constexpr qreal kPixelRatio = 2.0;

// The stored picture of page 0..7, sharp up to a scale factor of 2.
QPixmap stored(int page);

} // namespace helppictures
