/*
 * Picks top-left corners for top-level windows so that they stay on screen and off rectangles that
 * must remain visible. The two placement functions differ only in the candidate corners and the
 * refusal test they hand to one shared search, which scores each candidate by the area it hides.
 * The operator's area is fetched through a stored callback at each placement, so the source must
 * be set beforehand; until then windows are just centred.
 */
#include "ui/placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>
#include <utility>

void centreOnScreen(QWidget& window)
{
    if (window.screen() == nullptr)
        return;
    // The frame's corner is what move() expects for a top-level window, so the title bar counts in
    // the centring.
    QRect frame = window.frameGeometry();
    frame.moveCenter(window.screen()->availableGeometry().center());
    window.move(frame.topLeft());
}

namespace {

std::function<std::optional<OperatorArea>()>& areaSource()
{
    // Built on the first call, so it exists however early the source is set.
    static std::function<std::optional<OperatorArea>()> source;
    return source;
}

qint64 overlap(const QRect& place, const QList<QRect>& others)
{
    // Summed in 64 bits, as products of pixel sizes can outgrow an int. An area shared by two of
    // the rectangles counts twice.
    qint64 covered = 0;
    for (const QRect& other : others) {
        const QRect both = place & other;
        covered += both.isEmpty() ? 0 : qint64(both.width()) * both.height();
    }
    return covered;
}

// Over the candidate corners, row by row, each moved inside `screen`: the first place that
// covers nothing of `keepClear`, else the one that covers least; `fallback` when every
// place is refused by `usable`.
QPoint leastCovering(const QSize& frame, const QRect& screen, const QList<int>& xs, const QList<int>& ys,
                     const QList<QRect>& keepClear, const std::function<bool(const QRect&)>& usable, QPoint fallback)
{
    // Negative until a usable place has been scored; it then replaces the fallback whatever it
    // covers.
    qint64 leastCovered = -1;
    for (const int y : ys) {
        for (const int x : xs) {
            QRect place(QPoint(x, y), frame);
            // QRect's right() is left + width - 1, hence the + 1: on a screen from 0 to 1919, a
            // frame 400 wide goes no further right than 1520.
            place.moveLeft(qBound(screen.left(), place.left(), screen.right() + 1 - frame.width()));
            place.moveTop(qBound(screen.top(), place.top(), screen.bottom() + 1 - frame.height()));
            // Tested after the move inside the screen, which can bring a place under the pointer.
            if (usable && !usable(place))
                continue;
            const qint64 covered = overlap(place, keepClear);
            if (covered == 0)
                return place.topLeft();
            // Strictly less, so the earlier candidate wins a tie.
            if (leastCovered < 0 || covered < leastCovered) {
                leastCovered = covered;
                fallback = place.topLeft();
            }
        }
    }
    return fallback;
}

} // namespace

void setOperatorArea(std::function<std::optional<OperatorArea>()> source)
{
    areaSource() = std::move(source);
}

std::optional<OperatorArea> operatorArea()
{
    return areaSource() ? areaSource()() : std::nullopt;
}

QPoint placeOverCaller(const QSize& frame, const OperatorArea& area)
{
    const QRect& caller = area.caller;
    const QRect& screen = area.screen;
    const int midX = caller.center().x() - frame.width() / 2;
    const int midY = caller.center().y() - frame.height() / 2;
    // Over the middle first, then flush with the caller window's sides, then with the
    // screen's: the first that covers nothing of the players'.
    return leastCovering(
        frame, screen,
        {midX, caller.left(), caller.right() + 1 - frame.width(), screen.left(), screen.right() + 1 - frame.width()},
        {midY, caller.top(), caller.bottom() + 1 - frame.height(), screen.top(), screen.bottom() + 1 - frame.height()},
        area.players, {}, QPoint());
}

void placeForOperator(QWidget& window)
{
    const std::optional<OperatorArea> area = operatorArea();
    if (!area) {
        centreOnScreen(window);
        return;
    }
    QSize frame = window.frameGeometry().size();
    if (frame == window.size() && window.parentWidget() != nullptr) {
        // Not framed yet: framed as the window it opens over.
        const QWidget* over = window.parentWidget()->window();
        // Adds the parent's borders: 800x600 framed as 802x630 adds 2x30.
        frame += over->frameGeometry().size() - over->size();
    }
    window.move(placeOverCaller(frame, *area));
}

QPoint placeClear(const QSize& frame, const QRect& anchor, const QRect& screen, const QList<QRect>& keepClear,
                  const QPoint& pointer)
{
    constexpr int kGap = 8;
    return leastCovering(
        frame, screen,
        {anchor.right() + 1 + kGap, anchor.left() - kGap - frame.width(), screen.left(),
         screen.right() + 1 - frame.width()},
        {anchor.top(), anchor.bottom() + 1 - frame.height(), screen.top(), screen.bottom() + 1 - frame.height()},
        keepClear, [&pointer](const QRect& place) { return !place.contains(pointer); },
        anchor.center() - QPoint(frame.width() / 2, frame.height() / 2));
}
