#include "platform/qtquestions.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSet>

namespace {

// A key held down when the question opened (the Enter or Escape that asked it) must not
// answer it: its auto-repeats are dropped. A key pressed while the question is open acts
// as usual, held or not. The X server repeats a held key as a release and a press with
// the same time stamp; Qt flags such pairs, but only when both have arrived together, so a
// press that comes in the same millisecond as the key's release counts as a repeat too: no
// finger lets go and presses again that fast.
class HeldKeyFilter : public QObject
{
  public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyRelease) {
            lastRelease_.insert(key->key(), key->timestamp());
            return key->isAutoRepeat() && !pressedWhileOpen_.contains(key->key());
        }
        const auto released = lastRelease_.constFind(key->key());
        const bool sameInstant =
            released != lastRelease_.cend() && key->timestamp() >= *released && key->timestamp() - *released <= 1;
        if ((key->isAutoRepeat() || sameInstant) && !pressedWhileOpen_.contains(key->key()))
            return true;
        pressedWhileOpen_.insert(key->key());
        return false;
    }

  private:
    QSet<int> pressedWhileOpen_;
    QHash<int, quint64> lastRelease_;
};

} // namespace

bool QtQuestions::askYesNo(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    HeldKeyFilter heldKeys;
    qApp->installEventFilter(&heldKeys);
    const bool yes = box.exec() == QMessageBox::Yes;
    qApp->removeEventFilter(&heldKeys);
    return yes;
}

void QtQuestions::warn(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    HeldKeyFilter heldKeys;
    qApp->installEventFilter(&heldKeys);
    box.exec();
    qApp->removeEventFilter(&heldKeys);
}

void QtQuestions::beep()
{
    QApplication::beep();
}
