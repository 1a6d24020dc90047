#pragma once

#include <QString>

class QWidget;

// Keys as the keyboard delivers them: to the widget with the focus in the open modal window,
// or else in the active window, through the application, with the auto-repeat flag a held
// key carries.
namespace keys {

// Where a key pressed now would go.
QWidget* target();

void press(int key, const QString& text, bool autoRepeat = false);
void release(int key, const QString& text, bool autoRepeat = false);
// A press and its release.
void tap(int key, const QString& text);
// What the X server sends while a key stays down: pairs of a release and a press of the
// same instant, flagged as auto-repeats.
void repeat(int key, const QString& text, int times);
// The same pairs as Qt reports them when a pair does not reach it together: not flagged.
void repeatUnflagged(int key, const QString& text, int times);

} // namespace keys
