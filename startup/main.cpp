/*
 * Turns the command line into one of two kinds of run: a text command that works on the record of
 * games and ends, or the program with its windows. main parses the arguments before any Qt
 * application object exists, because the outcome decides which kind is built: QCoreApplication for
 * plain text, QGuiApplication for drawing a PDF, QApplication for the windows. Each handler makes
 * its own application object, asks for the record's file after naming the application, and returns
 * the process's exit code. Results go to standard output and errors to standard error, so output
 * can be piped.
 */
#include "game/record.h"
#include "game/recordbook.h"
#include "game/seriesbook.h"
#include "paper/strippages.h"
#include "seams/session.h"
#include "startup/oneprogram.h"
#include "startup/options.h"
#include "startup/program.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <cstdio>

namespace {

void print(FILE* to, const QString& text)
{
    // The converted bytes are a temporary that lives until the end of this full expression, so the
    // pointer stays valid for the whole fputs call.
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
        // Only an unreadable record is an error here. With no record yet, the listing is still
        // printed, from whatever the list holds, and the exit code is 0.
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
    // Leaves the switch for the message below, which ends with 1; asking for a game that is not
    // there ends with 2, so a script can tell the two apart.
    case recordbook::Found::Unreadable:
        break;
    }
    print(stderr, QStringLiteral("bolicanto: no se puede leer el registro de partidas %1: %2\n")
                      .arg(QDir::toNativeSeparators(file), error));
    return 1;
}

// --serie NOMBRE --tiras N --pdf FICHERO: a new series in the record, written as a PDF.
int makeSeries(int argc, char* argv[], const Options& options)
{
    // The pages need fonts, not a screen.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    // Qt picks its platform plugin inside this constructor, so the variable has to be set before
    // it; set later, it would have no effect and a machine without a display could not make the
    // PDF.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Bolicanto"));
    if (!seriesbook::validName(options.series)) {
        print(stderr, QStringLiteral("bolicanto: «%1» no vale como nombre de serie: una letra o una palabra corta "
                                     "(hasta 12 letras y cifras) / not a series' name: a letter or a short word\n")
                          .arg(options.series));
        return 2;
    }
    // A file that cannot be written makes no series.
    {
        QFile pdf(options.pdf);
        // Asked before opening, because opening for writing creates a missing file and the answer
        // would then be yes in every case.
        const bool existed = pdf.exists();
        // Append keeps what the file already holds; WriteOnly alone would empty it. An earlier PDF
        // therefore survives if the series is refused further down.
        if (!pdf.open(QIODevice::WriteOnly | QIODevice::Append)) {
            print(stderr, QStringLiteral("bolicanto: no se puede escribir %1: %2 / cannot write the file\n")
                              .arg(QDir::toNativeSeparators(options.pdf), pdf.errorString()));
            return 2;
        }
        pdf.close();
        // Takes away only the empty file this trial made, never one that was there before.
        if (!existed)
            pdf.remove();
    }
    const QString file = GameRecord::defaultFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QString error;
    const std::unique_ptr<recordfile::Connection> record = recordfile::openToWrite(file, error);
    if (!record) {
        print(stderr, QStringLiteral("bolicanto: no se puede escribir en el registro %1: %2\n")
                          .arg(QDir::toNativeSeparators(file), error));
        return 1;
    }
    // A QSqlDatabase is a handle sharing the connection that record owns. Locals go in reverse
    // order, so this handle is gone before the connection is.
    QSqlDatabase db = record->db();
    seriesbook::Series made;
    switch (seriesbook::makeSeries(db, options.series, options.strips, made, error)) {
    case seriesbook::Made::Yes:
        break;
    case seriesbook::Made::NameTaken:
        print(stderr,
              QStringLiteral("bolicanto: ya hay una serie %1 / there is a series %1 already\n").arg(options.series));
        return 2;
    case seriesbook::Made::BadName:
    case seriesbook::Made::BadCount:
    case seriesbook::Made::Failed:
        print(stderr, QStringLiteral("bolicanto: no se puede guardar la serie en el registro: %1\n").arg(error));
        return 1;
    }
    // Made only once the series is stored, so a taken name ends the run with the old PDF
    // untouched.
    QPdfWriter pdf(options.pdf);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    // With no margins, the drawing area is the whole sheet: A4 is 210 by 297 mm, which at 600 dots
    // per inch is about 4960 by 7016 units.
    pdf.setResolution(600);
    pdf.setTitle(QStringLiteral("Serie %1").arg(made.name));
    pdf.setCreator(QStringLiteral("Bolicanto"));
    // The series is already in the record and is not taken back, so the message says so; its name
    // stays in use.
    if (strippages::printSeries(pdf, db, made, QString(), {}, error) != strippages::Printed::Yes) {
        print(stderr, QStringLiteral("bolicanto: la serie %1 está en el registro, pero no se ha podido escribir %2: "
                                     "%3\n")
                          .arg(made.name, QDir::toNativeSeparators(options.pdf), error));
        return 1;
    }
    // The path goes in last: each arg fills the lowest marker left, so a file name such as a%2.pdf
    // put in earlier would have its own %2 replaced.
    print(stdout, QStringLiteral("Serie %1: %2 tiras, cartones 1 a %3, en %4\n")
                      .arg(made.name)
                      .arg(made.strips)
                      .arg(made.cards())
                      .arg(QDir::toNativeSeparators(options.pdf)));
    return 0;
}

// --resumen [FECHA] [--csv]: the day's games and their money.
int daySummary(int argc, char* argv[], const Options& options)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Bolicanto"));
    const QString file = GameRecord::defaultFile();
    QList<RecordedGame> games;
    QString error;
    if (recordbook::dayGames(file, options.day, games, error) != recordbook::Found::Yes) {
        print(stderr, QStringLiteral("bolicanto: no se puede leer el registro de partidas %1: %2\n")
                          .arg(QDir::toNativeSeparators(file), error));
        return 1;
    }
    print(stdout, recordbook::dayText(options.day, games, options.csv));
    return 0;
}

// --cartones NOMBRE: the series' verification table.
int listCards(int argc, char* argv[], const Options& options)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Bolicanto"));
    const QString file = GameRecord::defaultFile();
    // Stays empty in three cases, all answered by the same message and exit code 2: no record
    // file, a record that does not open, or no series of that name.
    std::optional<seriesbook::Series> series;
    // Declared outside the block below because the cards are read through this connection after
    // the series is found.
    std::unique_ptr<recordfile::Connection> record;
    if (QFileInfo::exists(file)) {
        record = std::make_unique<recordfile::Connection>(file, recordfile::Connection::Mode::ReadOnly);
        if (record->ok())
            series = seriesbook::seriesNamed(record->db(), options.series);
    }
    if (!series) {
        print(stderr, QStringLiteral("bolicanto: no hay ninguna serie %1 en el registro / there is no series %1\n")
                          .arg(options.series));
        return 2;
    }
    QString table;
    const bool read = seriesbook::eachCard(record->db(), *series, [&table](const seriesbook::NumberedCard& card) {
        table += seriesbook::verificationLine(card) + QLatin1Char('\n');
        return true;
    });
    // Printed before the result is checked, so if reading stops midway the lines gathered so far
    // still come out, followed by the error and exit code 1.
    print(stdout, table);
    if (!read) {
        print(stderr, QStringLiteral("bolicanto: no se pueden leer los cartones de la serie %1\n").arg(series->name));
        return 1;
    }
    return 0;
}

int run(int argc, char* argv[], const Options& options)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bolicanto"));
    // A second start by mistake would call every number twice: the one running comes to the
    // front instead.
    OneProgram one;
    // Claimed before Program is built, so a second start makes none of its objects and ends with
    // 0.
    if (!one.claim()) {
        std::fputs("bolicanto: ya hay un Bolicanto en marcha; se trae su ventana al frente / Bolicanto is "
                   "already running; its window is brought to the front.\n",
                   stderr);
        return 0;
    }
    // Declared after app and one, hence destroyed before both: widgets must not outlive the
    // QApplication.
    Program program(app, options);
    // Connected before start(), so a request that arrives while the windows are coming up already
    // has a receiver.
    QObject::connect(&one, &OneProgram::frontAsked, &app, [&program] { program.forms().bringToFront(); });
    program.start();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const Options options = parseOptions(arguments);
    if (options.outcome == Options::Outcome::Usage) {
        std::fputs(usage().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (options.outcome == Options::Outcome::Wrong || options.outcome == Options::Outcome::BadValue) {
        // Kept in a named variable because its bytes are used by either of the two calls below.
        const QByteArray wrong = options.wrong.toLocal8Bit();
        if (options.outcome == Options::Outcome::Wrong)
            std::fprintf(stderr, "bolicanto: opción desconocida / unknown option: %s\n\n", wrong.constData());
        else
            std::fprintf(stderr, "bolicanto: valor no válido / invalid value: %s (%s)\n\n", wrong.constData(),
                         options.expected.toLocal8Bit().constData());
        std::fputs(usage().toLocal8Bit().constData(), stderr);
        return 2;
    }
    // The text commands return before the platform and session checks, so they also work where no
    // graphical session can be reached.
    if (options.outcome == Options::Outcome::ListGames || options.outcome == Options::Outcome::ShowGame)
        return readRecord(argc, argv, options);
    if (options.outcome == Options::Outcome::MakeSeries)
        return makeSeries(argc, argv, options);
    if (options.outcome == Options::Outcome::ListCards)
        return listCards(argc, argv, options);
    if (options.outcome == Options::Outcome::DaySummary)
        return daySummary(argc, argv, options);
    // Comes before the session check and before run() builds the QApplication, which settles the
    // platform for good.
    choosePlatform();
    if (!graphicalSessionReachable()) {
        std::fputs(noGraphicalSessionMessage(), stderr);
        return 1;
    }
    // Everything of the program, its sound server connection included, is gone when run()
    // returns; the process then ends as any other does.
    return run(argc, argv, options);
}
