// The yardstick of the start-up benchmark: a Qt window with one label and nothing else of
// ours, linked to Qt Widgets alone. Prints the moment of its first painted frame and its
// peak memory, and ends.

#include "probe.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(554, 455);
    new QLabel(QStringLiteral("Bolicanto"), &window);
    probe::FirstPaint watch([] {
        probe::printPeakMemory();
        QCoreApplication::exit(0);
    });
    app.installEventFilter(&watch);
    window.show();
    return QApplication::exec();
}
