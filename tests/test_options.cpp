#include "startup/oneprogram.h"
#include "startup/options.h"

#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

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
};

void OptionsTest::optionsAreRead_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Options::Outcome>("outcome");
    QTest::addColumn<bool>("board");
    QTest::addColumn<int>("screen");
    using O = Options::Outcome;
    QTest::newRow("none") << QStringList{} << O::Run << false << 0;
    QTest::newRow("--sala") << QStringList{QStringLiteral("--sala")} << O::Run << true << 0;
    QTest::newRow("--sala=2") << QStringList{QStringLiteral("--sala=2")} << O::Run << true << 2;
    QTest::newRow("--sala=0") << QStringList{QStringLiteral("--sala=0")} << O::BadValue << false << 0;
    QTest::newRow("--sala=dos") << QStringList{QStringLiteral("--sala=dos")} << O::BadValue << false << 0;
    QTest::newRow("--partida=cero") << QStringList{QStringLiteral("--partida=cero")} << O::BadValue << false << 0;
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << O::Usage << false << 0;
    QTest::newRow("-h after --sala") << QStringList{QStringLiteral("--sala"), QStringLiteral("-h")} << O::Usage << true
                                     << 0;
    QTest::newRow("unknown") << QStringList{QStringLiteral("--salas")} << O::Wrong << false << 0;
    QTest::newRow("a stray word") << QStringList{QStringLiteral("sala")} << O::Wrong << false << 0;
    QTest::newRow("Qt's own, with a value")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--sala")} << O::Run << true
        << 0;
    QTest::newRow("Qt's own, joined") << QStringList{QStringLiteral("--style=Fusion")} << O::Run << false << 0;
}

void OptionsTest::optionsAreRead()
{
    QFETCH(QStringList, arguments);
    const Options options = parseOptions(arguments);
    QTEST(options.outcome, "outcome");
    QTEST(options.hallBoard, "board");
    QTEST(options.hallScreen, "screen");
}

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
    QVERIFY(QFile::setPermissions(runtime.path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), runtime.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const auto started = [&environment](QProcess& program, const QStringList& arguments = {}) {
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(BOLICANTO_PROGRAM_DIR "/bolicanto"), arguments);
        return program.waitForStarted(5000);
    };
    QProcess first;
    QVERIFY(started(first));
    const auto stop = qScopeGuard([&first] {
        first.kill();
        first.waitForFinished();
    });
    // Listening once it answers on its socket.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const auto listening = [] {
        QLocalSocket probe;
        probe.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        probe.connectToServer(OneProgram::socketName());
        return probe.waitForConnected(100);
    };
    QTRY_VERIFY_WITH_TIMEOUT(listening(), 10000);

    QProcess second;
    QVERIFY(started(second));
    QVERIFY(second.waitForFinished(5000));
    QCOMPARE(second.exitCode(), 0);
    const QString said = QString::fromUtf8(second.readAllStandardError());
    QVERIFY2(said.contains(QStringLiteral("ya hay un Bolicanto en marcha")), qPrintable(said));
    QCOMPARE(first.state(), QProcess::Running);

    QProcess list;
    QVERIFY(started(list, {QStringLiteral("--partidas")}));
    QVERIFY(list.waitForFinished(5000));
    QCOMPARE(list.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(OptionsTest)
#include "test_options.moc"
