/*
 * Turns Qt's key numbers into virtual-key codes, by offset for letters, digits and function keys
 * and case by case for the rest.
 */
#include "input/keycodes.h"

#include <QKeyEvent>

namespace vk {

int fromQtKey(int key)
{
    // Both numberings run without gaps here, so the distance carries over: Key_C is 2 past Key_A
    // and gives 67.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 65 + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 48 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return kF1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnter;
    case Qt::Key_Escape:
        return kEscape;
    case Qt::Key_Pause:
        return kPause;
    case Qt::Key_Space:
        return kSpace;
    case Qt::Key_Left:
        return kLeft;
    case Qt::Key_Up:
        return kUp;
    case Qt::Key_Right:
        return kRight;
    case Qt::Key_Down:
        return kDown;
    case Qt::Key_Backspace:
        return kBackspace;
    case Qt::Key_Delete:
        return kDelete;
    case Qt::Key_Tab:
        return 9;
    default:
        // 0 is no mapped key's code.
        return kNone;
    }
}

int fromEvent(const QKeyEvent& event)
{
    return fromQtKey(event.key());
}

} // namespace vk
