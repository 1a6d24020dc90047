#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

// The draw's repeating timer. Each tick is due one interval after the previous tick, or
// after the start; a new interval moves the pending tick to one new interval after the
// previous one (at once if that moment has passed), so a quicker pace never makes the
// next number wait longer. Ticks come from a precise timer, never early.
class DrawTimer : public QObject
{
    Q_OBJECT
  public:
    // Milliseconds on a monotonic clock.
    using Clock = std::function<qint64()>;

    explicit DrawTimer(QObject* parent = nullptr);

    // Tests read the time from a clock of their own.
    void setClock(Clock clock);

    void start();
    void stop();
    bool isActive() const { return tick_.isActive(); }
    int interval() const { return interval_; }
    void setInterval(int milliseconds);
    // Until the next tick is due; -1 while stopped.
    qint64 remainingTime() const;

  signals:
    void timeout();

  private:
    qint64 untilDue() const;
    void schedule();
    void fire();

    QTimer tick_;
    QElapsedTimer monotonic_;
    Clock clock_;
    int interval_ = 0;
    qint64 previous_ = 0; // the last tick, or the start
};
