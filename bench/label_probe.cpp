// The yardstick of the start-up benchmark: a Qt window with one label and nothing else of
// ours, linked to Qt Widgets alone. Prints the moment of its first painted frame and its
// peak memory, and ends; with --up, its resident memory a while later too.

#include "probe.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    probe::mark("main");
    QApplication app(argc, argv);
    probe::mark("app");
    QWidget window;
    window.resize(554, 455);
    new QLabel(QStringLiteral("Bolicanto"), &window);
    const bool up = app.arguments().contains(QStringLiteral("--up"));
    probe::FirstPaint watch([up] {
        if (!up) {
            probe::printPeakMemory();
            QCoreApplication::exit(0);
            return;
        }
        // Left alone as long as Bolicanto is, then its memory.
        QTimer::singleShot(probe::kSettleMs, qApp, [] {
            probe::printMemory();
            QCoreApplication::exit(0);
        });
    });
    app.installEventFilter(&watch);
    window.show();
    probe::mark("shown");
    return QApplication::exec();
}
