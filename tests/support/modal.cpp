/*
 * Polls every 5 ms for a visible modal window, then stops the timer and hands that window to the
 * callback.
 */
#include "support/modal.h"

#include <QApplication>

ModalWatcher::ModalWatcher(std::function<void(QWidget*)> act) : act_(std::move(act))
{
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->isVisible()) {
            poll_.stop();
            act_(modal);
        }
    });
    poll_.start();
}
