#include "ui/modal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>

namespace {

// Gives the keys to a window, and keeps them there for a double click's time: the second
// click of a double click that closed a window lands where the window was, which may be
// outside the program (the desktop, another program), and would take the keyboard away
// from the operator with no window of the program to type into.
void giveKeysTo(const QPointer<QWidget>& window)
{
    if (window == nullptr || !window->isVisible())
        return;
    window->activateWindow();
    // A window that takes the keys itself (the caller window) gets them back too.
    if (window->focusWidget() == nullptr && window->focusPolicy() != Qt::NoFocus)
        window->setFocus(Qt::ActiveWindowFocusReason);
    auto* watch = new QObject(qApp);
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, watch, [window](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive && window != nullptr && window->isVisible() &&
            QApplication::activeModalWidget() == nullptr) {
            window->raise();
            window->activateWindow();
        }
    });
    QTimer::singleShot(QGuiApplication::styleHints()->mouseDoubleClickInterval(), watch, &QObject::deleteLater);
}

class ModalKeeper : public QObject
{
  public:
    explicit ModalKeeper(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &window_)
            return false;
        if (event->type() == QEvent::WindowStateChange && (window_.windowState() & Qt::WindowMinimized))
            QTimer::singleShot(0, &window_, [this] { restore(); });
        else if (event->type() == QEvent::Show && !event->spontaneous() && QApplication::activeWindow() != &window_)
            opener_ = QApplication::activeWindow();
        else if (event->type() == QEvent::Hide && !event->spontaneous())
            giveKeysBack();
        return false;
    }

  private:
    void restore()
    {
        if (!window_.isVisible() || !(window_.windowState() & Qt::WindowMinimized))
            return;
        window_.setWindowState((window_.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window_.raise();
        window_.activateWindow();
    }

    void giveKeysBack()
    {
        // The window may be gone by the time the platform has taken it off the screen, and
        // the one it was opened over may go in the same handler: who gets the keys is
        // decided once the handler is over.
        QList<QPointer<QWidget>> beneath;
        for (QWidget* w = window_.parentWidget(); w != nullptr; w = w->parentWidget())
            if (w->isWindow())
                beneath << w;
        beneath << opener_; // a window made with no parent goes back to the one it was opened from
        QTimer::singleShot(0, qApp, [beneath] {
            QPointer<QWidget> next = QApplication::activeModalWidget();
            for (int i = 0; (next == nullptr || !next->isVisible()) && i < beneath.size(); ++i)
                next = beneath.at(i);
            giveKeysTo(next);
        });
    }

    QWidget& window_;
    QPointer<QWidget> opener_; // the active window when it was shown
};

} // namespace

void openForOneUse(QDialog& dialog)
{
    dialog.setAttribute(Qt::WA_DeleteOnClose);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
}

void keepModal(QWidget& window)
{
    new ModalKeeper(window);
}
