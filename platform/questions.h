#pragma once

#include <QString>

class QWidget;

// The confirmation questions and the warning beep that goes before them.
class Questions
{
  public:
    virtual ~Questions() = default;
    // A Yes/No question with a question-mark icon and Yes as the default button.
    // True for Yes; No, or closing the box, gives false.
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void beep() = 0;
};
