// Renders the help pages' pictures into a folder: bolicanto-helpshots <folder>.
// The build's help_pictures target runs it on the sources' help/pictures.
#include "helpshots.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QList<QImage> pages = helpshots::renderAll();
    for (int k = 0; k < pages.size(); ++k) {
        const QString file = folder.filePath(QStringLiteral("pagina%1.png").arg(k));
        if (!pages.at(k).save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
