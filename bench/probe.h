#pragma once

// What the benchmarks share: the moment of the first painted frame on the monotonic clock
// (the same clock in every process, so the start-up launcher can subtract its own start of
// the process), the peak resident memory, and a key pressed as the keyboard does.

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sys/resource.h>

namespace probe {

inline long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// A stage of the start on the way to the first frame: "main" (the libraries loaded), "app"
// (the application made), "shown" (the first window asked for), "painting" (its first paint
// begun).
inline void mark(const char* stage)
{
    std::printf("%s-ns %lld\n", stage, monotonicNs());
}

inline void printPeakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak-rss-kb %ld\n", usage.ru_maxrss);
    std::fflush(stdout);
}

// The resident memory now (VmRSS), and the peak.
inline void printMemory()
{
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        long kb = 0;
        while (std::fgets(line, sizeof line, status) != nullptr)
            if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1)
                std::printf("rss-kb %ld\n", kb);
        std::fclose(status);
    }
    printPeakMemory();
}

// How long a program is left alone once it is up before its memory is read: the clips are
// read ahead in idle turns, and Qt lets go of what it made for the first frames.
constexpr int kSettleMs = 5000;

// A key pressed and released on `window`; Enter types its carriage return (the splash
// leaves only for keys that type something).
inline void press(QWidget* window, int key)
{
    const QString text = key == Qt::Key_Return ? QStringLiteral("\r") : QString();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &down);
    QCoreApplication::sendEvent(window, &up);
}

// Installed on the application: notes the first paint of any window, then, once that
// frame has gone to the screen (the paint's own event is done), prints the time and runs
// `next`.
class FirstPaint : public QObject
{
  public:
    explicit FirstPaint(std::function<void()> next) : next_(std::move(next)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            mark("painting");
            QTimer::singleShot(0, watched, [this] {
                std::printf("first-paint-ns %lld\n", monotonicNs());
                std::fflush(stdout);
                next_();
            });
        }
        return false;
    }

  private:
    std::function<void()> next_;
    bool seen_ = false;
};

} // namespace probe
