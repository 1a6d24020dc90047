#include "hall/boardplace.h"

#include "hall/boardlayout.h"

#include <QSize>

#include <algorithm>
#include <utility>

namespace {

// The room beside the caller window on one side, on a screen.
enum class Side { Right, Left, Below, Above };

QRect roomBeside(const QRect& screen, const QRect& caller, Side side)
{
    switch (side) {
    case Side::Right:
        return QRect(QPoint(caller.right() + 1, screen.top()), screen.bottomRight());
    case Side::Left:
        return QRect(screen.topLeft(), QPoint(caller.left() - 1, screen.bottom()));
    case Side::Below:
        return QRect(QPoint(screen.left(), caller.bottom() + 1), screen.bottomRight());
    case Side::Above:
        return QRect(screen.topLeft(), QPoint(screen.right(), caller.top() - 1));
    }
    return {};
}

// The largest board of the board's shape, and no larger than its full size, that fits
// `room` with its frame, against the caller window's side and level with it as far as the
// room allows; an empty rectangle where none fits.
QRect boardInRoom(const QRect& room, const QRect& caller, Side side, const QMargins& frame)
{
    const QSize inside(room.width() - frame.left() - frame.right(), room.height() - frame.top() - frame.bottom());
    if (inside.width() <= 0 || inside.height() <= 0)
        return {};
    const QSize full(kBoardWidth, kBoardHeight);
    const QSize board = full.scaled(inside.boundedTo(full), Qt::KeepAspectRatio);
    if (board.isEmpty())
        return {};
    const QSize outer = board.grownBy(frame);
    int x = 0;
    int y = 0;
    if (side == Side::Right || side == Side::Left) {
        x = side == Side::Right ? room.left() : room.right() + 1 - outer.width();
        y = std::clamp(caller.top(), room.top(), room.bottom() + 1 - outer.height());
    } else {
        y = side == Side::Below ? room.top() : room.bottom() + 1 - outer.height();
        x = std::clamp(caller.left(), room.left(), room.right() + 1 - outer.width());
    }
    return QRect(QPoint(x, y), outer).marginsRemoved(frame);
}

qint64 area(const QRect& r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

} // namespace

BoardPlace boardPlace(const QList<QRect>& screens, int callerScreen, const QRect& callerFrame, const QMargins& frame,
                      int askedScreen)
{
    BoardPlace place;
    const auto count = static_cast<int>(screens.size());
    if (count == 0) {
        place.geometry = QRect(0, 0, kBoardWidth, kBoardHeight);
        return place;
    }
    const int caller = std::clamp(callerScreen, 0, count - 1);
    if (askedScreen >= 1 && askedScreen <= count) {
        place.screen = askedScreen - 1;
    } else {
        place.askedScreenMissing = askedScreen != 0;
        place.screen = count >= 2 && caller == 0 ? 1 : 0;
    }
    if (count >= 2) {
        place.fullScreen = true;
        place.geometry = screens.at(place.screen);
        return place;
    }
    // One screen: the largest room beside the caller window where it stands; or, if moving
    // the caller window to the left or top edge gives the board a good deal more, there.
    const QRect& screen = screens.first();
    QRect best;
    for (const Side side : {Side::Right, Side::Left, Side::Below, Side::Above}) {
        const QRect board = boardInRoom(roomBeside(screen, callerFrame, side), callerFrame, side, frame);
        if (area(board) > area(best))
            best = board;
    }
    const QPoint clampedCorner(std::clamp(callerFrame.left(), screen.left(),
                                          std::max(screen.left(), screen.right() + 1 - callerFrame.width())),
                               std::clamp(callerFrame.top(), screen.top(),
                                          std::max(screen.top(), screen.bottom() + 1 - callerFrame.height())));
    for (const auto& [corner, side] : {std::pair{QPoint(screen.left(), clampedCorner.y()), Side::Right},
                                       std::pair{QPoint(clampedCorner.x(), screen.top()), Side::Below}}) {
        const QRect moved(corner, callerFrame.size());
        const QRect board = boardInRoom(roomBeside(screen, moved, side), moved, side, frame);
        if (area(board) * 4 > area(best) * 5) {
            best = board;
            place.callerMovedTo = corner;
        }
    }
    // Measured against the screen's shorter side: an upright screen is not judged by its length.
    if (best.isEmpty() || boardLayout(best.size()).number.height() * 4 < std::min(screen.width(), screen.height())) {
        // No room worth the name beside the caller window: the board takes the whole screen
        // when the operator shows it to the hall, the caller window stays where it was.
        place.fullScreen = true;
        place.playersView = true;
        place.geometry = screen;
        place.callerMovedTo.reset();
        return place;
    }
    place.geometry = best;
    return place;
}
