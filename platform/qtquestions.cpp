#include "platform/qtquestions.h"

#include <QApplication>
#include <QMessageBox>

bool QtQuestions::askYesNo(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtQuestions::beep()
{
    QApplication::beep();
}
