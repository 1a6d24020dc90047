#pragma once

#include <QString>

class QWidget;

// How a question was left: answered with one of its buttons, or closed without an answer
// (its close box, the window manager's Alt+F4, Escape).
enum class Answer { Yes, No, Unanswered };

// The confirmation questions, the warning beep that goes before them, and warnings.
class Questions
{
  public:
    virtual ~Questions() = default;
    // A Yes/No question with a question-mark icon and Yes as the default button.
    virtual Answer ask(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void beep() = 0;
    // A warning with an exclamation icon and one button to close it.
    virtual void warn(QWidget* parent, const QString& title, const QString& text) = 0;
    // A piece of news with an information icon and one button to close it.
    virtual void inform(QWidget* parent, const QString& title, const QString& text) = 0;
};
