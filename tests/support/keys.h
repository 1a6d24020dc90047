#pragma once

#include <QString>
#include <Qt>
#include <QtGlobal>
#include <array>
#include <functional>

class QWidget;

// Keys as the keyboard delivers them: to the widget with the focus in the open modal window,
// or else in the active window, through the application, with the auto-repeat flag a held
// key carries.
namespace keys {

// A key as the tests name it, with the text it types.
struct Named {
    int qtKey;
    const char* text;
    const char* name;
};

// The caller window's keys and a few that are not its own. The session harness draws keys
// from this list by position.
inline constexpr std::array<Named, 13> kKnown{{
    {Qt::Key_Return, "\r", "Enter"},
    {Qt::Key_Escape, "\x1b", "Escape"},
    {Qt::Key_C, "c", "C"},
    {Qt::Key_Pause, "", "Pause"},
    {Qt::Key_Right, "", "Right"},
    {Qt::Key_Left, "", "Left"},
    {Qt::Key_Space, " ", "Space"},
    {Qt::Key_F1, "", "F1"},
    {Qt::Key_Up, "", "Up"},
    {Qt::Key_Down, "", "Down"},
    {Qt::Key_A, "a", "A"},
    {Qt::Key_F2, "", "F2"},
    {Qt::Key_Tab, "\t", "Tab"},
}};

// The key of kKnown with that name; a test that asks for another fails loudly.
const Named& named(const QString& name);

// Where a key pressed now would go.
QWidget* target();

// With modifiers, the key is sent as the keyboard sends it while they are held.
void press(int key, const QString& text, bool autoRepeat = false, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void release(int key, const QString& text, bool autoRepeat = false, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A press and its release.
void tap(int key, const QString& text);
// What the X server sends while a key stays down: pairs of a release and a press of the
// same instant, flagged as auto-repeats.
void repeat(int key, const QString& text, int times);
// The same pairs as Qt reports them when a pair does not reach it together: not flagged.
void repeatUnflagged(int key, const QString& text, int times);
// What the X server sends for a held key with detectable auto-repeat: presses alone, not
// flagged.
void repeatPresses(int key, const QString& text, int times, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The keyboard's clock, in milliseconds, which stamps every key sent above; an input
// guard made by a test reads its time from it (see guardClock).
quint64 now();
// The operator waits before the next key.
void pause(int milliseconds);
// now(), as the clock of an InputGuard.
std::function<qint64()> guardClock();

} // namespace keys
