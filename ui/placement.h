#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

class QWidget;

// Where the program's windows stand on the screen. The operator's windows belong to the
// caller window's screen and rectangle; the hall board's rectangle belongs to the players.

// Moves a top-level window so that it sits in the middle of its screen.
void centreOnScreen(QWidget& window);

// The operator's part of the screens, in global logical pixels: the caller window's frame,
// the room of its screen, and what belongs to the players on that screen (the hall board's
// frame when it shares the screen; nothing when the board is on a screen of its own or is
// the players' view over the caller window).
struct OperatorArea {
    QRect caller;
    QRect screen;
    QList<QRect> players;
};
// Said once by the program; where nobody has said it (a window tried alone) or the caller
// window is not up, there is no such area.
void setOperatorArea(std::function<std::optional<OperatorArea>()> source);
std::optional<OperatorArea> operatorArea();

// Where a window of `frame` size (its frame included) stands for the operator: over the
// middle of the caller window, inside the caller window's screen, and clear of the players'
// rectangles wherever a place on that screen is; else the place that covers least of them.
QPoint placeOverCaller(const QSize& frame, const OperatorArea& area);
// Moves an operator's window there, wherever the pointer is; with no operator's area, to
// the middle of its own screen.
void placeForOperator(QWidget& window);

// Where a window of `frame` size may stand (its top-left corner, frame included) so that
// it covers nothing of `keepClear` and is not under `pointer`: beside `anchor` where
// `screen` has room, else along the screen's edges; where every place covers something,
// the place that covers least. All in the screen's logical pixels.
QPoint placeClear(const QSize& frame, const QRect& anchor, const QRect& screen, const QList<QRect>& keepClear,
                  const QPoint& pointer);
