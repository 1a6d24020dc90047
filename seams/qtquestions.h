/*
 * Puts each question, warning and piece of news in a modal message box, holding the caller until
 * it closes.
 */
#pragma once

#include "seams/questions.h"

class QtQuestions : public Questions
{
  public:
    Answer ask(QWidget* parent, const QString& title, const QString& text) override;
    void beep() override;
    void warn(QWidget* parent, const QString& title, const QString& text) override;
    void inform(QWidget* parent, const QString& title, const QString& text) override;
};
