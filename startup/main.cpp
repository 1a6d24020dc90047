#include "game/record.h"
#include "game/recordbook.h"
#include "seams/session.h"
#include "startup/oneprogram.h"
#include "startup/options.h"
#include "startup/program.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

namespace {

void print(FILE* to, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
}

// --partidas and --partida N: the record read and printed, with no window.
int readRecord(int argc, char* argv[], const Options& options)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Bolicanto"));
    const QString file = GameRecord::defaultFile();
    QString error;
    if (options.outcome == Options::Outcome::ListGames) {
        QList<RecordedGame> games;
        const recordbook::Found found = recordbook::listGames(file, games, error);
        if (found == recordbook::Found::Unreadable) {
            print(stderr, QStringLiteral("bolicanto: no se puede leer el registro de partidas %1: %2\n")
                              .arg(QDir::toNativeSeparators(file), error));
            return 1;
        }
        print(stdout, recordbook::listText(games));
        return 0;
    }
    RecordedGame game;
    switch (recordbook::readGame(file, options.game, game, error)) {
    case recordbook::Found::Yes:
        print(stdout, recordbook::gameText(game));
        return 0;
    case recordbook::Found::NoRecord:
    case recordbook::Found::NoSuchGame:
        print(stderr, QStringLiteral("bolicanto: no hay ninguna partida número %1 en el registro "
                                     "(bolicanto --partidas las lista)\n")
                          .arg(options.game));
        return 2;
    case recordbook::Found::Unreadable:
        break;
    }
    print(stderr, QStringLiteral("bolicanto: no se puede leer el registro de partidas %1: %2\n")
                      .arg(QDir::toNativeSeparators(file), error));
    return 1;
}

int run(int argc, char* argv[], const Options& options)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bolicanto"));
    // A second start by mistake would call every number twice: the one running comes to the
    // front instead.
    OneProgram one;
    if (!one.claim()) {
        std::fputs("bolicanto: ya hay un Bolicanto en marcha; se trae su ventana al frente / Bolicanto is "
                   "already running; its window is brought to the front.\n",
                   stderr);
        return 0;
    }
    Program program(app, options);
    QObject::connect(&one, &OneProgram::frontAsked, &app, [&program] { program.forms().bringToFront(); });
    program.start();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const Options options = parseOptions(arguments);
    if (options.outcome == Options::Outcome::Usage) {
        std::fputs(usage().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (options.outcome == Options::Outcome::Wrong || options.outcome == Options::Outcome::BadValue) {
        const QByteArray wrong = options.wrong.toLocal8Bit();
        if (options.outcome == Options::Outcome::Wrong)
            std::fprintf(stderr, "bolicanto: opción desconocida / unknown option: %s\n\n", wrong.constData());
        else
            std::fprintf(stderr, "bolicanto: valor no válido / invalid value: %s (%s)\n\n", wrong.constData(),
                         options.expected.toLocal8Bit().constData());
        std::fputs(usage().toLocal8Bit().constData(), stderr);
        return 2;
    }
    if (options.outcome == Options::Outcome::ListGames || options.outcome == Options::Outcome::ShowGame)
        return readRecord(argc, argv, options);
    choosePlatform();
    if (!graphicalSessionReachable()) {
        std::fputs(noGraphicalSessionMessage(), stderr);
        return 1;
    }
    // Everything of the program, its sound server connection included, is gone when run()
    // returns; the process then ends as any other does.
    return run(argc, argv, options);
}
