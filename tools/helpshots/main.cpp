// Renders the program's windows from the real window classes:
//   bolicanto-helpshots <folder>                 the help pages' pictures (pagina0..7.png)
//   bolicanto-helpshots --screenshots <folder>   the README's screenshots, full size
// The build's help_pictures and screenshots targets run it on the sources.
#include "helpshots.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

namespace {

const char* const kScreenshotNames[] = {
    "presentacion", "opciones", "cartones", "partida", "linea", "pausa", "bingo", "final", "ayuda",
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool screenshots = argc == 3 && QByteArray(argv[1]) == "--screenshots";
    if (argc != 2 && !screenshots) {
        std::fprintf(stderr, "usage: %s [--screenshots] <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[argc - 1]));
    const QList<QImage> images = screenshots ? helpshots::renderScreenshots() : helpshots::renderAll();
    for (int k = 0; k < images.size(); ++k) {
        const QString name = screenshots ? QString::fromLatin1(kScreenshotNames[k]) : QStringLiteral("pagina%1").arg(k);
        const QString file = folder.filePath(name + QStringLiteral(".png"));
        if (!images.at(k).save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
