/*
 * Reads the command line in one pass from left to right and turns it into an Options value,
 * printing nothing and acting on nothing. The first argument that does not fit ends the pass at
 * once and is kept for the message. The last option naming a task decides the outcome, while the
 * others just fill in their fields. An option whose value stands apart takes the next argument
 * too, by moving the loop's own index. Qt's options are stepped over, and the help text is kept
 * apart from the parsing.
 */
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
// These take no value, so the argument after one is judged on its own.
const QStringList kQtFlags{QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
                           QStringLiteral("dograb"), QStringLiteral("sync")};

} // namespace

// The list must come without the program's name, since a word with no dash that is not some
// option's value is refused. Order matters between a mistake and the help: "--foo --help" gives
// Wrong for "--foo", while "--help --foo" gives Usage.
Options parseOptions(const QStringList& arguments)
{
    Options options;
    // Replaces any outcome set so far and hands back a copy, in which the fields read before the
    // mistake keep their values.
    const auto wrong = [&options](const QString& argument) {
        options.outcome = Options::Outcome::Wrong;
        options.wrong = argument;
        return options;
    };
    // `expected` has to be UTF-8: the Spanish texts carry accented letters.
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
        // The pass goes on after a task, so a later one replaces it: "--partidas --partida 3"
        // shows game 3.
        if (argument == QLatin1String("--partidas")) {
            options.outcome = Options::Outcome::ListGames;
            continue;
        }
        // The '=' in the second test keeps longer names that begin the same way from being taken
        // for this option.
        if (argument == QLatin1String("--partida") || argument.startsWith(QLatin1String("--partida="))) {
            const bool joined = argument.contains(QLatin1Char('='));
            if (!joined && i + 1 >= arguments.size())
                return badValue(argument, "falta el número de la partida / the game's number is missing");
            // The joined value is all that follows the first '=', so "--partida=7=8" gives "7=8"
            // and is refused. A separate value is taken whatever it looks like: in "--partida
            // --csv" the number read is "--csv", and both words go into the message.
            const QString value = joined ? argument.section(QLatin1Char('='), 1) : arguments.at(++i);
            bool number = false;
            // Text that is no number and a number too big for 64 bits both leave `number` false.
            options.game = value.toLongLong(&number);
            if (!number || options.game < 1)
                return badValue(joined ? argument : argument + QLatin1Char(' ') + value, gameNumber);
            options.outcome = Options::Outcome::ShowGame;
            continue;
        }
        // The series' options take their value after them or joined by '='.
        const auto valueOf = [&](const QString& option, QString& value) {
            // Moving `i`, captured by reference, keeps the main loop from judging the value as an
            // argument. `argument` still refers to the option itself, so messages built later name
            // it correctly.
            if (argument == option) {
                if (i + 1 >= arguments.size())
                    return false;
                value = arguments.at(++i);
                return true;
            }
            // In "--serie=Feria" the option has 7 characters and mid(8) leaves "Feria". The '=' is
            // skipped without a look, so isOption must have matched the argument first.
            value = argument.mid(option.size() + 1);
            return true;
        };
        const auto isOption = [&argument](const char* option) {
            return argument == QLatin1String(option) || argument.startsWith(QLatin1String(option) + QLatin1Char('='));
        };
        // Both options write the same field, so with both given the later one sets the name as
        // well as the outcome.
        if (isOption("--serie") || isOption("--cartones")) {
            const bool cards = isOption("--cartones");
            // An empty name, as in "--serie=", is refused just like a missing one.
            if (!valueOf(QLatin1String(cards ? "--cartones" : "--serie"), options.series) || options.series.isEmpty())
                return badValue(argument, "falta el nombre de la serie / the series' name is missing");
            options.outcome = cards ? Options::Outcome::ListCards : Options::Outcome::MakeSeries;
            continue;
        }
        if (argument == QLatin1String("--resumen")) {
            options.outcome = Options::Outcome::DaySummary;
            options.day = QDate::currentDate();
            // The date is optional: a following argument with a dash is left as the next option,
            // so "--resumen --csv" means today in CSV. Without a dash it is taken as the date and
            // must be one.
            if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(QLatin1Char('-'))) {
                const QString written = arguments.at(++i);
                options.day = QDate::fromString(written, QStringLiteral("yyyy-MM-dd"));
                // Tried only when the year-first form fails. The day comes before the month:
                // "03/01/2027" is 3 January.
                if (!options.day.isValid())
                    options.day = QDate::fromString(written, QStringLiteral("dd/MM/yyyy"));
                if (!options.day.isValid())
                    return badValue(argument + QLatin1Char(' ') + written,
                                    "una fecha como 2027-01-03 o 03/01/2027 / a date such as 2027-01-03 or 03/01/2027");
            }
            continue;
        }
        if (argument == QLatin1String("--csv")) {
            // Leaves the outcome alone, so it may come before or after --resumen.
            options.csv = true;
            continue;
        }
        if (isOption("--tiras")) {
            QString value;
            // Starts false so that a missing value ends in the same message as one that is not a
            // number.
            bool number = false;
            if (valueOf(QStringLiteral("--tiras"), value))
                options.strips = value.toInt(&number);
            // Refusing 0 here lets the check after the loop read 0 as "--tiras was not given".
            if (!number || options.strips < 1 || options.strips > 5000)
                return badValue(argument == QLatin1String("--tiras") ? argument + QLatin1Char(' ') + value : argument,
                                "un número de tiras de 1 a 5000 / a number of strips from 1 to 5000");
            continue;
        }
        if (isOption("--pdf")) {
            if (!valueOf(QStringLiteral("--pdf"), options.pdf) || options.pdf.isEmpty())
                return badValue(argument, "falta el fichero / the file is missing");
            continue;
        }
        if (argument == QLatin1String("--sala")) {
            // Takes no separate value: in "--sala 2" the "2" is judged next as an argument and
            // refused. The screen number is left as it was.
            options.hallBoard = true;
            continue;
        }
        if (argument == QLatin1String("--bombo")) {
            options.drum = true;
            continue;
        }
        if (argument.startsWith(QLatin1String("--sala="))) {
            bool number = false;
            // "--sala=" has 7 characters, so "--sala=2" gives 2. Only the lower bound is tested
            // here; the screens present are not consulted.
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
        // "-platform", "--platform" and "--platform=xcb" all come down to the name "platform". A
        // lone "-" leaves an empty name, which is in neither list.
        const QString option = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const QString name = option.section(QLatin1Char('='), 0, 0);
        if (kQtFlags.contains(name))
            continue;
        if (kQtOptionsWithValue.contains(name)) {
            // No '=' means the value is the next argument. Without this step "-style fusion" would
            // be refused for "fusion". If the option comes last, the index just passes the end and
            // the loop stops.
            if (name == option)
                ++i; // its value
            continue;
        }
        return wrong(argument);
    }
    // A new series needs its strips and its file.
    if (options.outcome == Options::Outcome::MakeSeries && (options.strips == 0 || options.pdf.isEmpty()))
        return badValue(QStringLiteral("--serie"), "con --tiras N y --pdf FICHERO / with --tiras N and --pdf FICHERO");
    // The series check has to wait for the end of the list, because --tiras and --pdf may stand on
    // either side of --serie.
    return options;
}

QString usage()
{
    // The limit of 5000 strips and the two ways of writing a date are also fixed in parseOptions:
    // change them in both places, and here in both languages.
    return QStringLiteral(
        "Uso: bolicanto [--sala[=N]] [--bombo]\n"
        "     bolicanto --partidas | --partida N\n"
        "     bolicanto --serie NOMBRE --tiras N --pdf FICHERO | --cartones NOMBRE\n"
        "     bolicanto --resumen [FECHA] [--csv]\n"
        "  --sala        abre también el tablero de sala para los jugadores: a pantalla completa en\n"
        "                otra pantalla (un proyector), o en una ventana si solo hay una\n"
        "  --sala=N      lo abre en la pantalla N (1 es la primera)\n"
        "  --bombo       las partidas con el bombo de la sala: el operador teclea cada bola\n"
        "  --partidas    lista las partidas del registro: número, comienzo, números cantados y final\n"
        "  --partida N   muestra la partida N entera: cada número con su orden y su hora, las\n"
        "                líneas y bingos cantados y lo que se decidió\n"
        "  --serie NOMBRE --tiras N --pdf FICHERO\n"
        "                hace una serie nueva de N tiras de seis cartones numerados (N de 1 a\n"
        "                5000) y la escribe en FICHERO en PDF, una tira por página\n"
        "  --cartones NOMBRE\n"
        "                la tabla de comprobación de la serie: por cartón, su número, su código\n"
        "                y sus quince números fila a fila\n"
        "  --resumen [FECHA]\n"
        "                las partidas del día (hoy si no se dice; FECHA como 2027-01-03 o\n"
        "                03/01/2027) con lo recaudado, los premios pagados, la prima y los totales;\n"
        "                con --csv, en CSV para una hoja de cálculo\n"
        "  --help        muestra esta ayuda\n"
        "\n"
        "Usage: bolicanto [--sala[=N]] [--bombo]\n"
        "       bolicanto --partidas | --partida N\n"
        "       bolicanto --serie NOMBRE --tiras N --pdf FICHERO | --cartones NOMBRE\n"
        "       bolicanto --resumen [FECHA] [--csv]\n"
        "  --sala        also opens the hall board for the players: full screen on another screen\n"
        "                (a projector), or in a window if there is only one\n"
        "  --sala=N      opens it on screen N (1 is the first)\n"
        "  --bombo       the games with the hall's own ball machine: the operator types each ball\n"
        "  --partidas    lists the games on record: number, start, numbers called and ending\n"
        "  --partida N   prints game N whole: each number with its order and time, the claims\n"
        "                and their verdicts\n"
        "  --serie NOMBRE --tiras N --pdf FICHERO\n"
        "                makes a new series of N strips of six numbered cards (N from 1 to\n"
        "                5000) and writes it to FICHERO as a PDF, a strip a page\n"
        "  --cartones NOMBRE\n"
        "                the series' verification table: for each card, its number, its code\n"
        "                and its fifteen numbers row by row\n"
        "  --resumen [FECHA]\n"
        "                the day's games (today unless given; FECHA as 2027-01-03 or 03/01/2027)\n"
        "                with their takings, prizes paid, jackpot and the totals; with --csv, as\n"
        "                CSV for a spreadsheet\n"
        "  --help        shows this help\n");
}
