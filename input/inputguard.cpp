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

// A held key repeats many times a second once the keyboard's delay (660 ms on X by
// default) has passed. A "repeat" that comes longer than this after the key's last press
// is a fresh press whose key's release never reached the program (it went to a window
// that had just closed, or to another program).
constexpr quint64 kLongestRepeatGap = 1000;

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

bool InputJudge::keyPress(int key, bool flaggedRepeat, quint64 stamp, qint64 now)
{
    Key& k = keys_[key];
    if (k.down && !flaggedRepeat && stamp > k.pressed + kLongestRepeatGap)
        k.down = false;
    // Without detectable auto-repeat the server sends a held key as a release and a press
    // of the same instant; Qt flags the pair only when both reach it together.
    const bool sameInstant = !k.down && k.released != 0 && stamp >= k.released && stamp - k.released <= 1;
    if (k.down || flaggedRepeat || sameInstant) {
        if (!k.down && !sameInstant) // a repeat whose first press was never seen
            k.blocked = quiet(now);
        k.down = true;
        k.pressed = stamp;
        return repeats(key) && !k.blocked;
    }
    k.down = true;
    k.pressed = stamp;
    k.blocked = quiet(now);
    return !k.blocked;
}

bool InputJudge::keyRelease(int key, bool flaggedRepeat, quint64 stamp)
{
    const auto found = keys_.find(key);
    if (found == keys_.end())
        return true;
    Key& k = *found;
    // The first half of a repeat pair: the key is still down.
    if (flaggedRepeat)
        return false;
    k.down = false;
    k.released = stamp;
    // A key whose press was refused is refused to the end: a button that never saw the
    // press must not see the release either.
    return !k.blocked;
}

bool InputJudge::mousePress(int button, qint64 now)
{
    if (quiet(now)) {
        blockedButtons_.insert(button);
        return false;
    }
    blockedButtons_.remove(button);
    return true;
}

bool InputJudge::mouseDoubleClick(int button, qint64 now)
{
    return !quiet(now) && !blockedButtons_.contains(button);
}

bool InputJudge::mouseRelease(int button)
{
    return !blockedButtons_.remove(button);
}

void InputJudge::windowChanged(qint64 now)
{
    quietUntil_ = now + quiet_;
    for (Key& k : keys_)
        if (k.down)
            k.blocked = true;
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

} // namespace

InputGuard::InputGuard(Clock clock)
    : clock_(clock ? std::move(clock) : monotonicClock()),
      judge_(QGuiApplication::styleHints()->mouseDoubleClickInterval())
{
    qApp->installEventFilter(this);
}

InputGuard::~InputGuard()
{
    qApp->removeEventFilter(this);
}

bool InputGuard::eventFilter(QObject* watched, QEvent* event)
{
    return !judge(watched, event);
}

bool InputGuard::judge(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (event == lastKeyEvent_ && event->type() == lastKeyType_ && key->key() == lastKey_ &&
            key->timestamp() == lastKeyStamp_)
            return lastKeyVerdict_;
        lastKeyEvent_ = event;
        lastKeyType_ = event->type();
        lastKey_ = key->key();
        lastKeyStamp_ = key->timestamp();
        lastKeyVerdict_ = event->type() == QEvent::KeyPress
                              ? judge_.keyPress(key->key(), key->isAutoRepeat(), key->timestamp(), clock_())
                              : judge_.keyRelease(key->key(), key->isAutoRepeat(), key->timestamp());
        return lastKeyVerdict_;
    }
    case QEvent::MouseButtonPress:
        return judge_.mousePress(static_cast<const QMouseEvent*>(event)->button(), clock_());
    case QEvent::MouseButtonDblClick:
        return judge_.mouseDoubleClick(static_cast<const QMouseEvent*>(event)->button(), clock_());
    case QEvent::MouseButtonRelease:
        return judge_.mouseRelease(static_cast<const QMouseEvent*>(event)->button());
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

bool InputGuard::askForDetectableAutoRepeat()
{
    // Other platforms (the offscreen one included) may answer with no connection.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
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
