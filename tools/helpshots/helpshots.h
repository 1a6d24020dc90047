#pragma once

#include <QImage>
#include <QList>

// The help pages' pictures, rendered from the program's real windows: one game played on
// silent seams, each window caught in the state its page talks about, framed as it looks on
// a desktop. Deterministic: the same build renders the same pixels.
namespace helpshots {

// Pages 0..7, each helppictures::kSize at helppictures::kPixelRatio.
QList<QImage> renderAll();

} // namespace helpshots
