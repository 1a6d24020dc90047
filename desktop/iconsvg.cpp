// Writes the program's icon as SVG, from the same painter as its windows' icon:
// bolicanto-iconsvg <file.svg>
#include "ui/painting.h"

#include <QApplication>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

int main(int argc, char** argv)
{
    // QApplication picks its platform plugin while it is constructed, so this must come first;
    // with "offscreen" the tool runs on a machine that has no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.svg>\n", argv[0]);
        return 2;
    }
    constexpr int kSize = 128;
    QSvgGenerator svg;
    svg.setFileName(QString::fromLocal8Bit(argv[1]));
    svg.setSize(QSize(kSize, kSize));
    svg.setViewBox(QRect(0, 0, kSize, kSize));
    svg.setTitle(QStringLiteral("Bolicanto"));
    svg.setDescription(QStringLiteral("A bingo ball"));
    QPainter painter;
    if (!painter.begin(&svg))
        return 1;
    painter.setRenderHint(QPainter::Antialiasing);
    paint::programIcon(painter, QRectF(0, 0, kSize, kSize));
    // end() reports whether the painter finished properly, so a failure there also gives exit code
    // 1.
    return painter.end() ? 0 : 1;
}
