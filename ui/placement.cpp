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
    QRect frame = window.frameGeometry();
    frame.moveCenter(window.screen()->availableGeometry().center());
    window.move(frame.topLeft());
}

namespace {

std::function<std::optional<OperatorArea>()>& areaSource()
{
    static std::function<std::optional<OperatorArea>()> source;
    return source;
}

qint64 overlap(const QRect& place, const QList<QRect>& others)
{
    qint64 covered = 0;
    for (const QRect& other : others) {
        const QRect both = place & other;
        covered += both.isEmpty() ? 0 : qint64(both.width()) * both.height();
    }
    return covered;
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
    const std::array<int, 5> xs{midX, caller.left(), caller.right() + 1 - frame.width(), screen.left(),
                                screen.right() + 1 - frame.width()};
    const std::array<int, 5> ys{midY, caller.top(), caller.bottom() + 1 - frame.height(), screen.top(),
                                screen.bottom() + 1 - frame.height()};
    QPoint best;
    qint64 leastCovered = -1;
    for (const int y : ys) {
        for (const int x : xs) {
            QRect place(QPoint(x, y), frame);
            place.moveLeft(std::max(screen.left(), std::min(place.left(), screen.right() + 1 - frame.width())));
            place.moveTop(std::max(screen.top(), std::min(place.top(), screen.bottom() + 1 - frame.height())));
            const qint64 covered = overlap(place, area.players);
            if (covered == 0)
                return place.topLeft();
            if (leastCovered < 0 || covered < leastCovered) {
                leastCovered = covered;
                best = place.topLeft();
            }
        }
    }
    return best;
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
        frame += over->frameGeometry().size() - over->size();
    }
    window.move(placeOverCaller(frame, *area));
}

QPoint placeClear(const QSize& frame, const QRect& anchor, const QRect& screen, const QList<QRect>& keepClear,
                  const QPoint& pointer)
{
    constexpr int kGap = 8;
    const std::array<int, 4> xs{anchor.right() + 1 + kGap, anchor.left() - kGap - frame.width(), screen.left(),
                                screen.right() + 1 - frame.width()};
    const std::array<int, 4> ys{anchor.top(), anchor.bottom() + 1 - frame.height(), screen.top(),
                                screen.bottom() + 1 - frame.height()};
    QPoint best = anchor.center() - QPoint(frame.width() / 2, frame.height() / 2);
    qint64 leastCovered = -1;
    for (const int y : ys) {
        for (const int x : xs) {
            QRect place(QPoint(x, y), frame);
            place.moveLeft(qBound(screen.left(), place.left(), screen.right() + 1 - frame.width()));
            place.moveTop(qBound(screen.top(), place.top(), screen.bottom() + 1 - frame.height()));
            if (place.contains(pointer))
                continue;
            qint64 covered = 0;
            for (const QRect& clear : keepClear) {
                const QRect both = place & clear;
                covered += qint64(both.width()) * both.height();
            }
            if (covered == 0)
                return place.topLeft();
            if (leastCovered < 0 || covered < leastCovered) {
                leastCovered = covered;
                best = place.topLeft();
            }
        }
    }
    return best;
}
