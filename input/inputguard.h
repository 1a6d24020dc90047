#pragma once

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>
#include <QSet>
#include <functional>

class QKeyEvent;

class QEvent;

// The one judge of the operator's keys and clicks, for every window of the program. It
// decides from the presses and releases it has seen, not from the flag a key event carries:
// under load the X server's repeats reach Qt as fresh presses.
//
// - A press of a key that is already down is a repeat: down since a press the judge saw,
//   with no release since and the program active all the while. Only the navigation keys
//   (the arrows, which step the pace while held, Tab, Page Up and Page Down) act on their
//   repeats; the repeats of every other key do nothing. Where the keyboard's repeat delay
//   is known, a "repeat" that comes well after it is a fresh press whose release was lost.
// - A key that was down when a window appeared or went away does nothing in any window
//   until it has been released.
// - The key or mouse button whose press or release made a window appear or go does nothing
//   again for the double-click interval: the second half of a double tap or a double click
//   never acts in the window the first half opened or uncovered. Any other key or button
//   acts at once.
//
// - One event is seen several times on its way (offered to the shortcuts first, then to the
//   widget with the focus and its parents): a key event just like the one judged last,
//   with nothing else between, is that event again and gets the same answer.
//
// The judge itself is plain bookkeeping; InputGuard feeds it the application's events.
class InputJudge
{
  public:
    // `quiet`: the double-click interval, in milliseconds. `repeatDelay`: the keyboard's
    // delay before a held key repeats, in milliseconds, or 0 where it is not known.
    explicit InputJudge(qint64 quiet, quint64 repeatDelay = 0) : quiet_(quiet), repeatDelay_(repeatDelay) {}

    // `stamp` is the event's own time (the X server's, in ms); `now` the program's clock.
    // Each returns whether the event may go on to the window.
    bool keyPress(int key, bool flaggedRepeat, quint64 stamp, qint64 now);
    bool keyRelease(int key, bool flaggedRepeat, quint64 stamp, qint64 now);
    bool mousePress(int button, qint64 now);
    bool mouseRelease(int button, qint64 now);
    bool mouseDoubleClick(int button, qint64 now);
    // A window appeared or went away.
    void windowChanged(qint64 now);
    // The program lost the keyboard to another: the releases of the keys down now may go
    // elsewhere, so none of them counts as down any more.
    void deactivated();
    void setRepeatDelay(quint64 milliseconds) { repeatDelay_ = milliseconds; }
    // The platform flags every repeat it makes (Wayland: the client makes them itself), so a
    // press of a key believed down that is not flagged is a fresh press.
    void setFlagsEveryRepeat(bool flags) { flagsEveryRepeat_ = flags; }
    // The window system's own word that the key was released at `stamp`, told as it leaves
    // the server, perhaps before the press it ends has reached the judge, and whether or not
    // the release itself ever does: a later press of a key believed down since before that
    // release is a fresh press.
    void releasedOnServer(int key, quint64 stamp) { keys_[key].serverReleased = stamp; }

    static bool repeats(int key);

  private:
    struct Key {
        bool down = false;
        bool blocked = false; // held across a window change, or pressed again too soon after one
        quint64 pressed = 0;  // the stamp of its last press or repeat
        quint64 released = 0;
        qint64 quietUntil = 0;      // it changed a window: a new press before this does nothing
        quint64 serverReleased = 0; // the stamp of its last release as the server told it
    };
    // The key event judged last and its answer.
    struct Sighting {
        bool valid = false;
        bool press = false;
        int key = 0;
        bool flagged = false;
        quint64 stamp = 0;
        bool verdict = true;
    };
    bool seenAgain(bool press, int key, bool flagged, quint64 stamp) const;
    bool remember(bool press, int key, bool flagged, quint64 stamp, bool verdict);
    bool judgePress(int key, bool flaggedRepeat, quint64 stamp, qint64 now);
    bool judgeRelease(int key, bool flaggedRepeat, quint64 stamp, qint64 now);

    // The last key or button the judge saw, which a window change is blamed on.
    struct Input {
        bool isKey = true;
        int id = 0;
        qint64 at = -1;
    };

    qint64 quiet_;
    quint64 repeatDelay_;
    bool flagsEveryRepeat_ = false;
    Input last_;
    Sighting sighting_;
    QHash<int, Key> keys_;
    QHash<int, qint64> buttonQuietUntil_;
    QSet<int> blockedButtons_; // pressed while quiet: the release and double click go too
};

// Puts an InputJudge in front of every window: an application-wide event filter that
// drops what the judge refuses. Made once by the program; a test makes its own with a
// clock of its own.
class InputGuard : public QObject, public QAbstractNativeEventFilter
{
  public:
    using Clock = std::function<qint64()>;
    // The keyboard's delay before a held key repeats, in milliseconds, as it is just now.
    using RepeatDelay = std::function<quint64()>;
    // The double-click interval is the platform's; the clock, a monotonic one unless given;
    // the keyboard's repeat delay, the X server's unless given (on Wayland, where it cannot be
    // asked, 500 ms), asked again at every fresh key press: the user may change it at any time, the program's window
    // active or not.
    explicit InputGuard(Clock clock = {}, RepeatDelay repeatDelay = {});
    ~InputGuard() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Under X11, the releases Qt never delivers: one meant for a window a question or the
    // help has just blocked is dropped, and the judge would take the key's next press for a
    // repeat. Each is told to the judge as it leaves the server (see releasedOnServer).
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    // Whether the server's releases are real ones (detectable auto-repeat granted: no release
    // comes between the repeats of a held key), and so may be judged as they come.
    void followServerReleases(bool follow) { followReleases_ = follow; }

    // Under X11, asks the server to send a held key as presses alone, with no release
    // between them, so that a repeat can always be told from a fresh press. True when the
    // server agreed.
    static bool askForDetectableAutoRepeat();
    // The X keyboard's delay before a held key repeats, in milliseconds; 0 where there is
    // no X server to ask.
    static quint64 keyboardRepeatDelay();

  private:
    bool judge(QObject* watched, QEvent* event);
    // The keyboard's repeat delay asked again for a fresh press.
    void askDelayFor(const QKeyEvent& key);

    Clock clock_;
    RepeatDelay repeatDelay_;
    quint64 delayAskedAt_ = 0; // the stamp of the press it was last asked for
    bool followReleases_ = false;
    QHash<quint32, int> keyOfCode_; // the key each X key code was last pressed as
    InputJudge judge_;
};
