#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `act` on the next modal window once it is on screen, from inside its event loop:
// the way a test answers a question box or gives a verdict. Watching stops when `act` has
// run or when the watcher goes out of scope, whichever comes first.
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
