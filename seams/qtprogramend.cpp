#include "seams/qtprogramend.h"

#include "sound/mediaplayer.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

QtProgramEnd::QtProgramEnd(SoundOutput& sound) : sound_(sound) {}

void QtProgramEnd::endProgram()
{
    if (ended_)
        return;
    ended_ = true;
    sound_.stopAll();
    // Hiding, not closing: a close would run the windows' own close handlers again.
    // Their timers stop too, so no tick is handled while the event loops unwind.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        const QList<QTimer*> timers = window->findChildren<QTimer*>();
        for (QTimer* timer : timers)
            timer->stop();
        window->hide();
    }
    // Leaves every running event loop, nested modal ones included.
    QCoreApplication::exit(0);
}
