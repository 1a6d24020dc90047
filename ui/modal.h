#pragma once

#include <Qt>

class QDialog;
class QWidget;

// A dialog with a title bar and only a close box: no minimise or maximise button.
inline constexpr Qt::WindowFlags kCloseBoxOnly =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// A modal window that stays up until it is answered and gives the keys back when it goes:
// - a request to minimise it brings it straight back (minimised, it would leave the other
//   windows of the program deaf behind it while the draw goes on, and some window
//   managers take its parents down with it);
// - when it goes away, by any path, the window beneath it becomes active again with the
//   keys: the modal window still open, if there is one, else the nearest window it was
//   opened over that is still on screen, else the window that was active when it opened.
void keepModal(QWidget& window);

// Shows a dialog made for one opening, modal to the whole program, and lets it go once it
// is done: whatever opened it carries on at once, with no event loop of its own.
void openForOneUse(QDialog& dialog);
