/*
 * Checks the command line at two levels. The first table calls parseOptions directly and compares
 * the fields it returns; the other tests start the built program as a separate process and judge
 * it by exit status, output and files. Those that keep data or a socket point the program at a
 * temporary folder through its environment, so the user's own games and series are not touched.
 */
#include "startup/oneprogram.h"
#include "startup/options.h"

#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Lets the outcome serve as a column type in the test table.
Q_DECLARE_METATYPE(Options::Outcome)

// The program's command line: what each option asks for, and what the program answers to
// help asked for, an unknown option or a wrong value.
class OptionsTest : public QObject
{
    Q_OBJECT
  private slots:
    void optionsAreRead_data();
    void optionsAreRead();
    void programAnswersItsOptions_data();
    void programAnswersItsOptions();
    void oneProgramAtATime();
    void aSeriesIsMadeWrittenAndListed();
};

// Board and screen are given for refused command lines too, so the rows also fix what is left in
// the options after an error.
void OptionsTest::optionsAreRead_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Options::Outcome>("outcome");
    QTest::addColumn<bool>("board");
    QTest::addColumn<int>("screen");
    using O = Options::Outcome;
    QTest::newRow("none") << QStringList{} << O::Run << false << 0;
    // Screen 0 stands for no screen named, which is why --sala=0 is refused as a value further
    // down.
    QTest::newRow("--sala") << QStringList{QStringLiteral("--sala")} << O::Run << true << 0;
    QTest::newRow("--sala=2") << QStringList{QStringLiteral("--sala=2")} << O::Run << true << 2;
    QTest::newRow("--sala=0") << QStringList{QStringLiteral("--sala=0")} << O::BadValue << false << 0;
    QTest::newRow("--sala=dos") << QStringList{QStringLiteral("--sala=dos")} << O::BadValue << false << 0;
    QTest::newRow("--partida=cero") << QStringList{QStringLiteral("--partida=cero")} << O::BadValue << false << 0;
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << O::Usage << false << 0;
    // Options are read in order: --sala has already set the board when -h turns the outcome into
    // Usage.
    QTest::newRow("-h after --sala") << QStringList{QStringLiteral("--sala"), QStringLiteral("-h")} << O::Usage << true
                                     << 0;
    // A near miss is refused, not taken for the option it resembles.
    QTest::newRow("unknown") << QStringList{QStringLiteral("--salas")} << O::Wrong << false << 0;
    QTest::newRow("a stray word") << QStringList{QStringLiteral("sala")} << O::Wrong << false << 0;
    // Qt's option takes the next word as its value, so xcb must not be refused as a stray word,
    // and reading goes on to --sala.
    QTest::newRow("Qt's own, with a value")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--sala")} << O::Run << true
        << 0;
    QTest::newRow("Qt's own, joined") << QStringList{QStringLiteral("--style=Fusion")} << O::Run << false << 0;
    QTest::newRow("a new series") << QStringList{"--serie", "A", "--tiras", "20", "--pdf", "a.pdf"} << O::MakeSeries
                                  << false << 0;
    QTest::newRow("a new series, values joined")
        << QStringList{"--serie=A", "--tiras=20", "--pdf=a.pdf"} << O::MakeSeries << false << 0;
    // A new series needs its name, its number of strips and its file; with one missing it is a
    // wrong value, not an unknown option.
    QTest::newRow("a new series with no file")
        << QStringList{"--serie", "A", "--tiras", "20"} << O::BadValue << false << 0;
    QTest::newRow("no strips") << QStringList{"--serie", "A", "--tiras", "0", "--pdf", "a.pdf"} << O::BadValue << false
                               << 0;
    QTest::newRow("a series' table") << QStringList{"--cartones", "A"} << O::ListCards << false << 0;
    QTest::newRow("a series' table with no name") << QStringList{"--cartones"} << O::BadValue << false << 0;
}

void OptionsTest::optionsAreRead()
{
    QFETCH(QStringList, arguments);
    const Options options = parseOptions(arguments);
    // QTEST compares with the column of that name in the current row, with no QFETCH needed.
    QTEST(options.outcome, "outcome");
    QTEST(options.hallBoard, "board");
    QTEST(options.hallScreen, "screen");
}

// Help that was asked for goes to standard output with status 0; a mistake gives status 2, with
// the usage on standard error after the reason.
void OptionsTest::programAnswersItsOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("usageOnStdout");
    QTest::addColumn<bool>("usageOnStderr");
    QTest::addColumn<QString>("said"); // on standard error
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << true << false << QString();
    QTest::newRow("unknown") << QStringList{QStringLiteral("--tablero")} << 2 << false << true
                             << QStringLiteral("opción desconocida / unknown option: --tablero");
    QTest::newRow("--sala=0") << QStringList{QStringLiteral("--sala=0")} << 2 << false << true
                              << QStringLiteral("valor no válido / invalid value: --sala=0 (el número de una "
                                                "pantalla, desde 1 / the number of a screen, from 1)");
    // Only part of the message need be given, because the test looks for it within all that was
    // written.
    QTest::newRow("--sala=abc") << QStringList{QStringLiteral("--sala=abc")} << 2 << false << true
                                << QStringLiteral("valor no válido / invalid value: --sala=abc");
    QTest::newRow("--partida with no number")
        << QStringList{QStringLiteral("--partida")} << 2 << false << true
        << QStringLiteral("valor no válido / invalid value: --partida (falta el número de la partida / the game's "
                          "number is missing)");
}

void OptionsTest::programAnswersItsOptions()
{
    QFETCH(QStringList, arguments);
    QProcess program;
    program.start(QStringLiteral(BOLICANTO_PROGRAM_DIR "/bolicanto"), arguments);
    QVERIFY(program.waitForFinished(10000));
    // Both streams are checked for the usage line, so usage on the wrong one fails as well as
    // usage that is absent.
    QTEST(program.exitCode(), "status");
    const QString usageLine = QStringLiteral("Uso: bolicanto [--sala[=N]]");
    QTEST(QString::fromUtf8(program.readAllStandardOutput()).contains(usageLine), "usageOnStdout");
    const QString error = QString::fromUtf8(program.readAllStandardError());
    QTEST(error.contains(usageLine), "usageOnStderr");
    QFETCH(QString, said);
    QVERIFY2(error.contains(said), qPrintable(error));
}

void OptionsTest::oneProgramAtATime()
{
    // Two starts in a runtime folder of the test's own: the second brings the first to the
    // front and ends; the record still answers the command line meanwhile.
    QTemporaryDir runtime;
    // The XDG rules want the runtime folder open to its owner alone.
    QVERIFY(QFile::setPermissions(runtime.path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // A copy of this process's environment: the changes below reach only the programs started with
    // it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), runtime.path());
    // The offscreen platform lets the windows exist without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Returns as soon as the process has started, which doesn't yet mean that it is ready; that is
    // what the probe below waits for.
    const auto started = [&environment](QProcess& program, const QStringList& arguments = {}) {
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(BOLICANTO_PROGRAM_DIR "/bolicanto"), arguments);
        return program.waitForStarted(5000);
    };
    QProcess first;
    QVERIFY(started(first));
    // A failed check returns from the test at once, so the first program is stopped by a guard.
    // The guard is declared after the process and so runs before the process object is destroyed.
    const auto stop = qScopeGuard([&first] {
        first.kill();
        first.waitForFinished();
    });
    // Listening once it answers on its socket.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // Connects from the test's own process, which therefore needs the same runtime folder in its
    // environment as the programs.
    const auto listening = [] {
        QLocalSocket probe;
        probe.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        probe.connectToServer(OneProgram::socketName());
        return probe.waitForConnected(100);
    };
    // The second start must find the first one already listening, so the probe is repeated for up
    // to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(listening(), 10000);

    QProcess second;
    QVERIFY(started(second));
    QVERIFY(second.waitForFinished(5000));
    // Finding another one running is not an error: the second start ends with status 0 and a
    // message.
    QCOMPARE(second.exitCode(), 0);
    const QString said = QString::fromUtf8(second.readAllStandardError());
    QVERIFY2(said.contains(QStringLiteral("ya hay un Bolicanto en marcha")), qPrintable(said));
    QCOMPARE(first.state(), QProcess::Running);

    // Listing games doesn't count as a second start: it finishes by itself and leaves the first
    // program running.
    QProcess list;
    QVERIFY(started(list, {QStringLiteral("--partidas")}));
    QVERIFY(list.waitForFinished(5000));
    QCOMPARE(list.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
}

void OptionsTest::aSeriesIsMadeWrittenAndListed()
{
    // A series of three strips as a print shop makes it, read back from its PDF (the text
    // kept) against the verification table: a strip a page, every card's number, code and
    // numbers on it.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    // Runs the program once and returns its exit status, or -1 if it doesn't finish in time, which
    // matches neither of the statuses expected here. All runs share one data folder, so a later
    // run finds the series an earlier one made.
    const auto run = [&environment](const QStringList& arguments, QString* out = nullptr, QString* err = nullptr) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(BOLICANTO_PROGRAM_DIR "/bolicanto"), arguments);
        if (!program.waitForFinished(30000))
            return -1;
        if (out != nullptr)
            *out = QString::fromUtf8(program.readAllStandardOutput());
        if (err != nullptr)
            *err = QString::fromUtf8(program.readAllStandardError());
        return program.exitCode();
    };
    const QString pdf = home.filePath(QStringLiteral("serie-A.pdf"));
    QCOMPARE(run({QStringLiteral("--serie"), QStringLiteral("A"), QStringLiteral("--tiras"), QStringLiteral("3"),
                  QStringLiteral("--pdf"), pdf}),
             0);
    QString table;
    QCOMPARE(run({QStringLiteral("--cartones"), QStringLiteral("A")}, &table), 0);
    const QStringList lines = table.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Six cards to a strip: 3 strips give 18 lines.
    QCOMPARE(lines.size(), 18);
    QProcess text;
    // The layout option keeps the numbers of a row on one line, and the final dash sends the text
    // to standard output.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Without the tool the test ends here as skipped, and the refusals at the end are not tried
    // either.
    if (!text.waitForStarted())
        QSKIP("pdftotext is not installed (tools/install-deps.sh --tests installs it)");
    QVERIFY(text.waitForFinished(30000));
    // pdftotext closes each page with a form feed; the empty piece after the last one is dropped
    // so that the count is right.
    const QStringList pages =
        QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 3);
    for (int k = 0; k < lines.size(); ++k) {
        // "17 K7QF 3 21 45 60 82 / 8 14 ..."
        const QStringList words = lines.at(k).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Card numbers start at 1 and run on from strip to strip without a gap.
        QCOMPARE(words.first().toInt(), k + 1);
        // Six cards to a page: indexes 0 to 5 are on the first, and card 18, index 17, is on the
        // third, since 17 / 6 is 2.
        const QString& page = pages.at(k / 6);
        QVERIFY2(
            page.contains(QRegularExpression(QStringLiteral("Cartón %1\\s+Código %2").arg(k + 1).arg(words.at(1)))),
            qPrintable(lines.at(k)));
        // The card's rows in the page's text, one line each, in the same order.
        const QStringList rows = lines.at(k).section(QLatin1Char(' '), 2).split(QStringLiteral(" / "));
        // What follows the number and the code is the card itself, its rows parted by " / ".
        QCOMPARE(rows.size(), 3);
        for (const QString& row : rows) {
            // The row "3 21 45 60 82" is matched with any width of space between its numbers, as
            // the page spreads them over columns. The pattern must fill a whole line, so a row
            // can't match inside a longer one.
            const QString pattern = row.split(QLatin1Char(' ')).join(QStringLiteral("\\s+"));
            QVERIFY2(page.contains(
                         QRegularExpression(QStringLiteral("(^|\\n)\\s*") + pattern + QStringLiteral("\\s*(\\n|$)"))),
                     qPrintable(row));
        }
    }
    // The same name again, too many strips, a file that cannot be written: status 2, and no
    // series made.
    QString said;
    QCOMPARE(run({QStringLiteral("--serie"), QStringLiteral("A"), QStringLiteral("--tiras"), QStringLiteral("1"),
                  QStringLiteral("--pdf"), home.filePath(QStringLiteral("b.pdf"))},
                 nullptr, &said),
             2);
    QVERIFY2(said.contains(QStringLiteral("ya hay una serie A")), qPrintable(said));
    // The name B is still free, so the refusal can only come from the number of strips.
    QCOMPARE(run({QStringLiteral("--serie"), QStringLiteral("B"), QStringLiteral("--tiras"), QStringLiteral("5001"),
                  QStringLiteral("--pdf"), home.filePath(QStringLiteral("b.pdf"))}),
             2);
    QCOMPARE(run({QStringLiteral("--serie"), QStringLiteral("B"), QStringLiteral("--tiras"), QStringLiteral("1"),
                  QStringLiteral("--pdf"), home.filePath(QStringLiteral("no/such/folder/b.pdf"))},
                 nullptr, &said),
             2);
    QVERIFY2(said.contains(QStringLiteral("no se puede escribir")), qPrintable(said));
    // Asks for B after both failed attempts: had either left a series behind, the list would
    // succeed with status 0.
    QCOMPARE(run({QStringLiteral("--cartones"), QStringLiteral("B")}, nullptr, &said), 2);
    QVERIFY2(said.contains(QStringLiteral("no hay ninguna serie B")), qPrintable(said));
}

// This test opens no window itself, so it runs without a GUI application; the windows belong to
// the programs it starts.
QTEST_GUILESS_MAIN(OptionsTest)
#include "test_options.moc"
