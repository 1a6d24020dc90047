#include "seams/qtquestions.h"

#include "ui/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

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
void prepare(QMessageBox& box, NoSpaceBar& noSpaceBar)
{
    box.setWindowFlags(kCloseBoxOnly);
    keepModal(box);
    box.installEventFilter(&noSpaceBar);
    for (QAbstractButton* button : box.buttons())
        button->installEventFilter(&noSpaceBar);
}

// A box with one button to close it, and the icon of what it tells.
void tell(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    NoSpaceBar noSpaceBar;
    prepare(box, noSpaceBar);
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
    prepare(box, noSpaceBar);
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
