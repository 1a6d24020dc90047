/*
 * Works out where windows stand: one function centres a window on its screen, the other tries a
 * fixed series of places around an anchor and along the screen's edges. placeClear moves nothing;
 * it returns a corner for the caller to use.
 */
#include "ui/placement.h"

#include <QScreen>
#include <QWidget>
#include <array>

void centreOnScreen(QWidget& window)
{
    if (window.screen() == nullptr)
        return;
    // The frame, not the client area, is centred, because move() places the frame's corner.
    QRect frame = window.frameGeometry();
    frame.moveCenter(window.screen()->availableGeometry().center());
    window.move(frame.topLeft());
}

QPoint placeClear(const QSize& frame, const QRect& anchor, const QRect& screen, const QList<QRect>& keepClear,
                  const QPoint& pointer)
{
    constexpr int kGap = 8;
    // QRect's right() is left + width - 1, hence the + 1: an anchor at 100, 200 wide, gives 308
    // with the gap. Order is preference: right of the anchor first, then left.
    const std::array<int, 4> xs{anchor.right() + 1 + kGap, anchor.left() - kGap - frame.width(), screen.left(),
                                screen.right() + 1 - frame.width()};
    const std::array<int, 4> ys{anchor.top(), anchor.bottom() + 1 - frame.height(), screen.top(),
                                screen.bottom() + 1 - frame.height()};
    // The answer if the pointer lies in every place tried: centred over the anchor.
    QPoint best = anchor.center() - QPoint(frame.width() / 2, frame.height() / 2);
    qint64 leastCovered = -1;
    for (const int y : ys) {
        for (const int x : xs) {
            QRect place(QPoint(x, y), frame);
            // Pulls places beside the anchor back onto the screen, which may push them over the
            // anchor itself.
            place.moveLeft(qBound(screen.left(), place.left(), screen.right() + 1 - frame.width()));
            place.moveTop(qBound(screen.top(), place.top(), screen.bottom() + 1 - frame.height()));
            if (place.contains(pointer))
                continue;
            qint64 covered = 0;
            for (const QRect& clear : keepClear) {
                const QRect both = place & clear;
                // Rectangles that do not meet give an empty one, adding 0; where two of
                // `keepClear` overlap, the shared part counts twice.
                covered += qint64(both.width()) * both.height();
            }
            if (covered == 0)
                return place.topLeft();
            // -1 means nothing recorded yet; on a tie the earlier place stays.
            if (leastCovered < 0 || covered < leastCovered) {
                leastCovered = covered;
                best = place.topLeft();
            }
        }
    }
    return best;
}
