#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <functional>

class QEvent;

// The one judge of the operator's keys and clicks, for every window of the program. It
// decides from the presses and releases it has seen, not from the flag a key event carries:
// under load the X server's repeats reach Qt as fresh presses.
//
// - A press of a key that is already down is a repeat. Only the navigation keys (the
//   arrows, which step the pace while held, Tab, Page Up and Page Down) act on their
//   repeats; the repeats of every other key do nothing.
// - A key that was down when a window appeared or went away does nothing in any window
//   until it has been released.
// - For the double-click interval after a window appeared or went away, a key pressed or a
//   mouse button clicked does nothing: the second half of a double tap or a double click
//   begun in the window before never acts in the one after it.
//
// The judge itself is plain bookkeeping; InputGuard feeds it the application's events.
class InputJudge
{
  public:
    // `quiet`: the double-click interval, in milliseconds.
    explicit InputJudge(qint64 quiet) : quiet_(quiet) {}

    // `stamp` is the event's own time (the X server's, in ms); `now` the program's clock.
    // Each returns whether the event may go on to the window.
    bool keyPress(int key, bool flaggedRepeat, quint64 stamp, qint64 now);
    bool keyRelease(int key, bool flaggedRepeat, quint64 stamp);
    bool mousePress(int button, qint64 now);
    bool mouseRelease(int button);
    bool mouseDoubleClick(int button, qint64 now);
    // A window appeared or went away.
    void windowChanged(qint64 now);

    static bool repeats(int key);

  private:
    struct Key {
        bool down = false;
        bool blocked = false; // held across a window change, or pressed in the quiet time
        quint64 pressed = 0;  // the stamp of its last press or repeat
        quint64 released = 0;
    };
    bool quiet(qint64 now) const { return now < quietUntil_; }

    qint64 quiet_;
    qint64 quietUntil_ = 0;
    QHash<int, Key> keys_;
    QSet<int> blockedButtons_;
};

// Puts an InputJudge in front of every window: an application-wide event filter that
// drops what the judge refuses. Made once by the program; a test makes its own with a
// clock of its own.
class InputGuard : public QObject
{
  public:
    using Clock = std::function<qint64()>;
    // The double-click interval is the platform's; the clock, a monotonic one unless given.
    explicit InputGuard(Clock clock = {});
    ~InputGuard() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Under X11, asks the server to send a held key as presses alone, with no release
    // between them, so that a repeat can always be told from a fresh press. True when the
    // server agreed.
    static bool askForDetectableAutoRepeat();

  private:
    bool judge(QObject* watched, QEvent* event);

    Clock clock_;
    InputJudge judge_;
    // One key event is delivered to a window, its focus widget and that widget's parents:
    // it is judged once, at its first sighting.
    const QEvent* lastKeyEvent_ = nullptr;
    int lastKeyType_ = 0;
    int lastKey_ = 0;
    quint64 lastKeyStamp_ = 0;
    bool lastKeyVerdict_ = true;
};
