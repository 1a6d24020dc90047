#include "startup/options.h"

namespace {

// Qt's command-line options that the application takes, with and without a value.
const QStringList kQtOptionsWithValue{QStringLiteral("platform"),
                                      QStringLiteral("platformpluginpath"),
                                      QStringLiteral("platformtheme"),
                                      QStringLiteral("plugin"),
                                      QStringLiteral("qwindowgeometry"),
                                      QStringLiteral("qwindowicon"),
                                      QStringLiteral("qwindowtitle"),
                                      QStringLiteral("display"),
                                      QStringLiteral("geometry"),
                                      QStringLiteral("style"),
                                      QStringLiteral("stylesheet"),
                                      QStringLiteral("session"),
                                      QStringLiteral("qmljsdebugger"),
                                      QStringLiteral("name"),
                                      QStringLiteral("title")};
const QStringList kQtFlags{QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
                           QStringLiteral("dograb"), QStringLiteral("sync")};

} // namespace

Options parseOptions(const QStringList& arguments)
{
    Options options;
    const auto wrong = [&options](const QString& argument) {
        options.outcome = Options::Outcome::Wrong;
        options.wrong = argument;
        return options;
    };
    const auto badValue = [&options](const QString& argument, const char* expected) {
        options.outcome = Options::Outcome::BadValue;
        options.wrong = argument;
        options.expected = QString::fromUtf8(expected);
        return options;
    };
    const char* const gameNumber = "el número de una partida, desde 1 / the number of a game, from 1";
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.outcome = Options::Outcome::Usage;
            return options;
        }
        if (argument == QLatin1String("--partidas")) {
            options.outcome = Options::Outcome::ListGames;
            continue;
        }
        if (argument == QLatin1String("--partida") || argument.startsWith(QLatin1String("--partida="))) {
            const bool joined = argument.contains(QLatin1Char('='));
            if (!joined && i + 1 >= arguments.size())
                return badValue(argument, "falta el número de la partida / the game's number is missing");
            const QString value = joined ? argument.section(QLatin1Char('='), 1) : arguments.at(++i);
            bool number = false;
            options.game = value.toLongLong(&number);
            if (!number || options.game < 1)
                return badValue(joined ? argument : argument + QLatin1Char(' ') + value, gameNumber);
            options.outcome = Options::Outcome::ShowGame;
            continue;
        }
        if (argument == QLatin1String("--sala")) {
            options.hallBoard = true;
            continue;
        }
        if (argument.startsWith(QLatin1String("--sala="))) {
            bool number = false;
            const int screen = argument.mid(7).toInt(&number);
            if (!number || screen < 1)
                return badValue(argument, "el número de una pantalla, desde 1 / the number of a screen, from 1");
            options.hallBoard = true;
            options.hallScreen = screen;
            continue;
        }
        // Qt takes its own options with one dash or two, a value joined by '=' or following.
        if (!argument.startsWith(QLatin1Char('-')))
            return wrong(argument);
        const QString option = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const QString name = option.section(QLatin1Char('='), 0, 0);
        if (kQtFlags.contains(name))
            continue;
        if (kQtOptionsWithValue.contains(name)) {
            if (name == option)
                ++i; // its value
            continue;
        }
        return wrong(argument);
    }
    return options;
}

QString usage()
{
    return QStringLiteral(
        "Uso: bolicanto [--sala[=N]]\n"
        "     bolicanto --partidas | --partida N\n"
        "  --sala        abre también el tablero de sala para los jugadores: a pantalla completa en\n"
        "                otra pantalla (un proyector), o en una ventana si solo hay una\n"
        "  --sala=N      lo abre en la pantalla N (1 es la primera)\n"
        "  --partidas    lista las partidas del registro: número, comienzo, números cantados y final\n"
        "  --partida N   muestra la partida N entera: cada número con su orden y su hora, las\n"
        "                líneas y bingos cantados y lo que se decidió\n"
        "  --help        muestra esta ayuda\n"
        "\n"
        "Usage: bolicanto [--sala[=N]]\n"
        "       bolicanto --partidas | --partida N\n"
        "  --sala        also opens the hall board for the players: full screen on another screen\n"
        "                (a projector), or in a window if there is only one\n"
        "  --sala=N      opens it on screen N (1 is the first)\n"
        "  --partidas    lists the games on record: number, start, numbers called and ending\n"
        "  --partida N   prints game N whole: each number with its order and time, the claims\n"
        "                and their verdicts\n"
        "  --help        shows this help\n");
}
