#include "input/inputguard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

#include <cstdlib>
#include <memory>
// The XKB header names a field "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace {

// What is added to the keyboard's repeat delay before a press of a key that is down is taken
// for a fresh one: a busy machine delivers the first repeat late.
constexpr quint64 kRepeatMargin = 500;

// Milliseconds from `earlier` to `later` on the X server's clock, which counts in 32 bits and
// starts again from 0 after 49.7 days.
quint32 between(quint64 earlier, quint64 later)
{
    return static_cast<quint32>(later - earlier);
}

} // namespace

bool InputJudge::repeats(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

bool InputJudge::seenAgain(bool press, int key, bool flagged, quint64 stamp) const
{
    return sighting_.valid && sighting_.press == press && sighting_.key == key && sighting_.flagged == flagged &&
           sighting_.stamp == stamp;
}

bool InputJudge::remember(bool press, int key, bool flagged, quint64 stamp, bool verdict)
{
    sighting_ = {true, press, key, flagged, stamp, verdict};
    return verdict;
}

bool InputJudge::keyPress(int key, bool flaggedRepeat, quint64 stamp, qint64 now)
{
    if (seenAgain(true, key, flaggedRepeat, stamp))
        return sighting_.verdict;
    return remember(true, key, flaggedRepeat, stamp, judgePress(key, flaggedRepeat, stamp, now));
}

bool InputJudge::keyRelease(int key, bool flaggedRepeat, quint64 stamp, qint64 now)
{
    if (seenAgain(false, key, flaggedRepeat, stamp))
        return sighting_.verdict;
    return remember(false, key, flaggedRepeat, stamp, judgeRelease(key, flaggedRepeat, stamp, now));
}

bool InputJudge::judgePress(int key, bool flaggedRepeat, quint64 stamp, qint64 now)
{
    last_ = {true, key, now};
    Key& k = keys_[key];
    // A platform that flags every repeat it makes (Wayland's): an unflagged press is a
    // fresh one, whatever became of the release before it.
    if (k.down && !flaggedRepeat && flagsEveryRepeat_)
        k.down = false;
    // The server told of its release since the press last seen, though the program never
    // got it: the key is up since then.
    if (k.down && k.serverReleased != 0 && between(k.pressed, k.serverReleased) < 0x80000000U) {
        k.down = false;
        k.released = k.serverReleased;
    }
    if (k.down && !flaggedRepeat && repeatDelay_ > 0 && between(k.pressed, stamp) > repeatDelay_ + kRepeatMargin)
        k.down = false; // its release was lost
    // Without detectable auto-repeat the server sends a held key as a release and a press
    // of the same instant; Qt flags the pair only when both reach it together.
    const bool sameInstant = !k.down && k.released != 0 && between(k.released, stamp) <= 1;
    if (k.down || flaggedRepeat || sameInstant) {
        // A repeat whose first press the judge never saw belongs to a key held down before
        // the program had the keyboard: it does nothing until released.
        if (!k.down && !sameInstant)
            k.blocked = true;
        k.down = true;
        k.pressed = stamp;
        return repeats(key) && !k.blocked;
    }
    k.down = true;
    k.pressed = stamp;
    k.blocked = now < k.quietUntil;
    return !k.blocked;
}

bool InputJudge::judgeRelease(int key, bool flaggedRepeat, quint64 stamp, qint64 now)
{
    const auto found = keys_.find(key);
    if (found == keys_.end())
        return true;
    Key& k = *found;
    // The first half of a repeat pair: the key is still down.
    if (flaggedRepeat)
        return false;
    last_ = {true, key, now};
    k.down = false;
    k.released = stamp;
    // A key whose press was refused is refused to the end: a button that never saw the
    // press must not see the release either.
    return !k.blocked;
}

bool InputJudge::mousePress(int button, qint64 now)
{
    sighting_.valid = false;
    last_ = {false, button, now};
    if (now < buttonQuietUntil_.value(button, 0)) {
        blockedButtons_.insert(button);
        return false;
    }
    blockedButtons_.remove(button);
    return true;
}

bool InputJudge::mouseDoubleClick(int button, qint64 now)
{
    sighting_.valid = false;
    last_ = {false, button, now};
    return now >= buttonQuietUntil_.value(button, 0) && !blockedButtons_.contains(button);
}

bool InputJudge::mouseRelease(int button, qint64 now)
{
    sighting_.valid = false;
    last_ = {false, button, now};
    return !blockedButtons_.remove(button);
}

void InputJudge::windowChanged(qint64 now)
{
    for (Key& k : keys_)
        if (k.down)
            k.blocked = true;
    // Blamed on the key or button the judge saw last, if it came within the double-click
    // interval: a window that changes by itself (a timer) blames nothing.
    if (last_.at < 0 || now - last_.at > quiet_)
        return;
    if (last_.isKey)
        keys_[last_.id].quietUntil = now + quiet_;
    else
        buttonQuietUntil_.insert(last_.id, now + quiet_);
}

void InputJudge::deactivated()
{
    sighting_.valid = false;
    for (Key& k : keys_) {
        k.down = false;
        k.released = 0;
    }
}

namespace {

// A top-level window the judge counts: an ordinary window or a dialog, not a tooltip, a
// menu or a drop-down list.
bool countsAsWindow(const QWidget& widget)
{
    const Qt::WindowType type = widget.windowType();
    return widget.isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

InputGuard::Clock monotonicClock()
{
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    return [started] { return started->elapsed(); };
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The X server's repeat delay; on Wayland, where no client can ask it, a common one.
quint64 platformRepeatDelay()
{
    constexpr quint64 kWaylandDelay = 500;
    const quint64 delay = InputGuard::keyboardRepeatDelay();
    return delay == 0 && onWayland() ? kWaylandDelay : delay;
}

} // namespace

InputGuard::InputGuard(Clock clock, RepeatDelay repeatDelay)
    : clock_(clock ? std::move(clock) : monotonicClock()),
      repeatDelay_(repeatDelay ? std::move(repeatDelay) : RepeatDelay(&platformRepeatDelay)),
      judge_(QGuiApplication::styleHints()->mouseDoubleClickInterval(), repeatDelay_())
{
    judge_.setFlagsEveryRepeat(onWayland());
    qApp->installEventFilter(this);
    qApp->installNativeEventFilter(this);
}

InputGuard::~InputGuard()
{
    qApp->removeNativeEventFilter(this);
    qApp->removeEventFilter(this);
}

bool InputGuard::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
    if (!followReleases_ || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_KEY_RELEASE)
        return false;
    const auto* release = static_cast<const xcb_key_release_event_t*>(message);
    const auto known = keyOfCode_.constFind(release->detail);
    if (known != keyOfCode_.constEnd())
        judge_.releasedOnServer(known.value(), release->time);
    return false; // Qt goes on with it as ever
}

bool InputGuard::eventFilter(QObject* watched, QEvent* event)
{
    return !judge(watched, event);
}

void InputGuard::askDelayFor(const QKeyEvent& key)
{
    // A fresh press, asked once: its shortcut-override and its press share a stamp.
    if (key.isAutoRepeat() || key.timestamp() == delayAskedAt_)
        return;
    delayAskedAt_ = key.timestamp();
    judge_.setRepeatDelay(repeatDelay_());
}

bool InputGuard::judge(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // A press is offered to the shortcuts (a button's Alt+letter among them) before it goes
    // to the widget with the focus: it is judged there first. A refused one is taken, so that
    // no shortcut acts on it and it goes on as a key press, which is refused in turn.
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        askDelayFor(*key);
        const bool let = judge_.keyPress(key->key(), key->isAutoRepeat(), key->timestamp(), clock_());
        if (!let)
            key->accept();
        return let;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (event->type() == QEvent::KeyPress) {
            askDelayFor(*key);
            if (key->nativeScanCode() != 0)
                keyOfCode_.insert(key->nativeScanCode(), key->key());
        }
        return event->type() == QEvent::KeyPress
                   ? judge_.keyPress(key->key(), key->isAutoRepeat(), key->timestamp(), clock_())
                   : judge_.keyRelease(key->key(), key->isAutoRepeat(), key->timestamp(), clock_());
    }
    case QEvent::MouseButtonPress:
        return judge_.mousePress(static_cast<const QMouseEvent*>(event)->button(), clock_());
    case QEvent::MouseButtonDblClick:
        return judge_.mouseDoubleClick(static_cast<const QMouseEvent*>(event)->button(), clock_());
    case QEvent::MouseButtonRelease:
        return judge_.mouseRelease(static_cast<const QMouseEvent*>(event)->button(), clock_());
    case QEvent::ApplicationStateChange:
        if (QGuiApplication::applicationState() != Qt::ApplicationActive)
            judge_.deactivated();
        else
            judge_.setRepeatDelay(repeatDelay_());
        return true;
    case QEvent::Show:
    case QEvent::Hide: {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget != nullptr && countsAsWindow(*widget))
            judge_.windowChanged(clock_());
        return true;
    }
    default:
        return true;
    }
}

namespace {

// The connection to the X server; null on other platforms (the offscreen one included).
xcb_connection_t* xConnection()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

} // namespace

bool InputGuard::askForDetectableAutoRepeat()
{
    xcb_connection_t* connection = xConnection();
    if (connection == nullptr)
        return false;
    const auto flag = static_cast<uint32_t>(XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT);
    const xcb_xkb_per_client_flags_cookie_t cookie =
        xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0);
    // Without the extension the reply is an error and held keys come as pairs, which the
    // judge knows too.
    xcb_xkb_per_client_flags_reply_t* reply = xcb_xkb_per_client_flags_reply(connection, cookie, nullptr);
    const bool granted = reply != nullptr && (reply->value & flag) != 0;
    std::free(reply);
    return granted;
}

quint64 InputGuard::keyboardRepeatDelay()
{
    xcb_connection_t* connection = xConnection();
    if (connection == nullptr)
        return 0;
    xcb_xkb_get_controls_reply_t* reply =
        xcb_xkb_get_controls_reply(connection, xcb_xkb_get_controls(connection, XCB_XKB_ID_USE_CORE_KBD), nullptr);
    const quint64 delay = reply != nullptr ? reply->repeatDelay : 0;
    std::free(reply);
    return delay;
}
