#include "game/drawtimer.h"

#include <algorithm>

DrawTimer::DrawTimer(QObject* parent) : QObject(parent)
{
    monotonic_.start();
    clock_ = [this] { return monotonic_.elapsed(); };
    tick_.setParent(this);
    tick_.setSingleShot(true);
    tick_.setTimerType(Qt::PreciseTimer);
    connect(&tick_, &QTimer::timeout, this, &DrawTimer::fire);
}

void DrawTimer::setClock(Clock clock)
{
    clock_ = std::move(clock);
}

void DrawTimer::start()
{
    previous_ = clock_();
    schedule();
}

void DrawTimer::stop()
{
    tick_.stop();
}

void DrawTimer::setInterval(int milliseconds)
{
    interval_ = milliseconds;
    if (isActive())
        schedule();
}

qint64 DrawTimer::remainingTime() const
{
    return isActive() ? untilDue() : -1;
}

qint64 DrawTimer::untilDue() const
{
    return std::max<qint64>(0, previous_ + interval_ - clock_());
}

void DrawTimer::schedule()
{
    tick_.start(static_cast<int>(untilDue()));
}

void DrawTimer::fire()
{
    // The next tick counts from this one as it happened: a tick made at once by a quicker
    // pace is followed by a whole interval, and a late wake-up never brings a burst.
    previous_ = clock_();
    schedule();
    emit timeout();
}
