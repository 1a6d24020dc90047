#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where the program's windows stand on the screen.

// Moves a top-level window so that it sits in the middle of its screen.
void centreOnScreen(QWidget& window);

// Where a window of `frame` size may stand (its top-left corner, frame included) so that
// it covers nothing of `keepClear` and is not under `pointer`: beside `anchor` where
// `screen` has room, else along the screen's edges; where every place covers something,
// the place that covers least. All in the screen's logical pixels.
QPoint placeClear(const QSize& frame, const QRect& anchor, const QRect& screen, const QList<QRect>& keepClear,
                  const QPoint& pointer);
