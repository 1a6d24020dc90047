#pragma once

#include <QImage>
#include <QList>

// The help pages' pictures, rendered from the program's real windows: one game played on
// silent seams, each window caught in the state its page talks about, framed as it looks on
// a desktop. Deterministic: the same build renders the same pixels.
namespace helpshots {

// Pages 0..7, each helppictures::kSize at helppictures::kPixelRatio.
QList<QImage> renderAll();

// The same eight scenes at the windows' own size, and the help window last: the README's
// screenshots.
QList<QImage> renderScreenshots();

} // namespace helpshots
