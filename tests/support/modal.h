#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `act` on the next modal window once it is on screen, from inside its event loop:
// the way a test answers a question box or gives a verdict. Watching stops when `act` has
// run or when the watcher goes out of scope, whichever comes first.
// The modal window on screen if it is a Window, else null: how a test finds a window that
// the program opened without waiting for it.
template <class Window> Window* shownModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal->isVisible() ? qobject_cast<Window*>(modal) : nullptr;
}

class ModalWatcher
{
  public:
    explicit ModalWatcher(std::function<void(QWidget*)> act);
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;

  private:
    std::function<void(QWidget*)> act_;
    QTimer poll_;
};
