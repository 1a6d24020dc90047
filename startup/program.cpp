#include "startup/program.h"

#include "seams/locale.h"
#include "sound/clipfolder.h"
#include "ui/look.h"
#include "ui/settings.h"

#include <QApplication>
#include <QDir>
#include <QSettings>

Program::Program(QApplication& app, const Options& options)
    : sound_(defaultClipFolder()), end_(sound_), forms_(Seams{sound_, random_, questions_, end_, browser_, printing_})
{
    QApplication::setApplicationName(QStringLiteral("Bolicanto"));
    // The desktop entry and the icon go by this name (the window manager's class stays "Bolicanto").
    QGuiApplication::setDesktopFileName(QStringLiteral("example.bolicanto.Bolicanto"));
    // The question boxes answer "Sí" and "No".
    installSpanishLocale(app);
    look::useSansSerifFont();
    // The program ends only through its own leave command, close question or splash.
    QApplication::setQuitOnLastWindowClosed(false);
    inputGuard_.followServerReleases(InputGuard::askForDetectableAutoRepeat());
    forms_.keepRecordIn(GameRecord::defaultFile());
    sound_.setOnNoNumbers([this] {
        forms_.tellLater(QStringLiteral("Sonido"),
                         QStringLiteral("No se puede oír ningún número: ninguna de sus grabaciones se puede leer en "
                                        "%1. La partida se juega igual, sin voz para los números.")
                             .arg(QDir::toNativeSeparators(sound_.clipFolder().absolutePath())));
    });
    if (options.hallBoard)
        forms_.askForHallBoard(options.hallScreen);
    // The way of drawing, as the operator left it, or the hall's drum when asked for: read
    // when the game is made, after the splash's first frame.
    const bool drum = options.drum;
    forms_.setDrawingSource([drum]() -> Forms::Drawing {
        const QSettings remembered = programSettings();
        return {drum || remembered.value(QStringLiteral("bombo/usar"), false).toBool(),
                remembered.value(QStringLiteral("bombo/sonido"), true).toBool()};
    });
}

Program::~Program()
{
    const Forms::Drawing drawing = forms_.drawing();
    QSettings remembered = programSettings();
    remembered.setValue(QStringLiteral("bombo/usar"), drawing.drum);
    remembered.setValue(QStringLiteral("bombo/sonido"), drawing.drumSound);
}
