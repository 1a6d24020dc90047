#include "seams/qtquestions.h"

#include "ui/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QShortcutEvent>

namespace {

// The space bar is the claim key: an operator presses it on hearing a player call, with or
// without a question on screen. In a question box it answers nothing, although Qt's buttons
// take it; Enter, Escape, the buttons' letters and a click still answer.
class NoSpaceBar : public QObject
{
  public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    }
};

// A button's letter answers at once: a box shows the click for a tenth of a second before it
// acts, and the operator's next key, pressed meanwhile, would reach the box instead of the
// window beneath. Alt and the letter, or the letter alone, as the box takes them.
class LettersAtOnce : public QObject
{
  public:
    explicit LettersAtOnce(const QMessageBox& box) : box_(box) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Shortcut) {
            auto* button = qobject_cast<QAbstractButton*>(watched);
            if (button != nullptr && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
                button->click();
                return true;
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress || watched != &box_)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
            return false;
        for (QAbstractButton* button : box_.buttons()) {
            const QKeySequence letter = button->shortcut();
            if (!letter.isEmpty() && letter[0].key() == key->key()) {
                button->click();
                return true;
            }
        }
        return false;
    }

  private:
    const QMessageBox& box_;
};

// Notes a box closed without an answer: Escape, or a close that no button asked for.
class Unanswered : public QObject
{
  public:
    explicit Unanswered(const QMessageBox& box) : box_(box) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if ((event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) ||
            (event->type() == QEvent::Close && box_.clickedButton() == nullptr))
            closed = true;
        return false;
    }
    bool closed = false;

  private:
    const QMessageBox& box_;
};

// A question or a warning as a modal window of the program: up until it is answered, the
// keys back to the window beneath afterwards, and no space bar.
void prepare(QMessageBox& box, NoSpaceBar& noSpaceBar, LettersAtOnce& letters)
{
    box.setWindowFlags(kCloseBoxOnly);
    keepModal(box);
    box.installEventFilter(&noSpaceBar);
    box.installEventFilter(&letters);
    for (QAbstractButton* button : box.buttons()) {
        button->installEventFilter(&noSpaceBar);
        button->installEventFilter(&letters);
    }
}

// A box with one button to close it, and the icon of what it tells.
void tell(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    NoSpaceBar noSpaceBar;
    LettersAtOnce letters(box);
    prepare(box, noSpaceBar, letters);
    box.exec();
}

} // namespace

Answer QtQuestions::ask(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    // The box may be closed (the window manager's close box or Alt+F4, Escape), which it
    // takes for its No button: noted apart, as no answer.
    box.setEscapeButton(QMessageBox::No);
    NoSpaceBar noSpaceBar;
    LettersAtOnce letters(box);
    prepare(box, noSpaceBar, letters);
    Unanswered unanswered(box);
    box.installEventFilter(&unanswered);
    const bool yes = box.exec() == QMessageBox::Yes;
    if (unanswered.closed)
        return Answer::Unanswered;
    return yes ? Answer::Yes : Answer::No;
}

void QtQuestions::warn(QWidget* parent, const QString& title, const QString& text)
{
    tell(QMessageBox::Warning, parent, title, text);
}

void QtQuestions::inform(QWidget* parent, const QString& title, const QString& text)
{
    tell(QMessageBox::Information, parent, title, text);
}

void QtQuestions::beep()
{
    QApplication::beep();
}
