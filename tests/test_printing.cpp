/*
 * Checks what the operator is told when printing a card succeeds, fails at once, fails later or
 * cannot reach the printing system. The setup writes a configuration into a temporary folder,
 * starts cupsd on it and points CUPS_SERVER there, so the command-line tools, the print dialog and
 * the job listing all speak to the same server. The queue tests click the print button of a card
 * window whose seams are fakes except for printing, answer the dialog from a watcher, and compare
 * the warnings with the jobs in the queue. When the server or its failing queues cannot be set up,
 * the reason is kept and the tests that depend on them skip. The last two tests use no queue: one
 * follows a job on a port that gives no answer, the other prints to a file.
 */
#include "cards/frmimpcartones.h"
#include "fakes/fakes.h"
#include "seams/cupslib.h"
#include "seams/printjobs.h"
#include "seams/qtprinting.h"
#include "support/modal.h"
#include "support/testmain.h"
#include "support/windowtest.h"
#include "ui/controls.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QMap>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <cups/cups.h>

// Printing a card through a real CUPS queue: a private cupsd on a port of its own, started
// here, with one queue that can be made to refuse jobs or be stopped, and queues whose
// printer fails a second after taking a job, or never answers.

namespace {

// Given to lpadmin both to create the queue and to make it the default, which is why the print
// dialog must come up with this name already chosen.
constexpr const char* kQueue = "bolicanto";

// A backend of the test's own: it takes the job whole, then fails a second later, or
// (called "calla") never answers.
const char* const kBackend = "#!/bin/sh\n"
                             "[ $# -eq 0 ] && exit 0\n"
                             "cat ${6:-} > /dev/null\n"
                             "case \"$0\" in *calla) sleep 600;; esac\n"
                             "sleep 1\n"
                             "echo 'ERROR: la impresora de prueba falla' >&2\n"
                             "exit 1\n";

// The jobs the queue has seen, as "name state", oldest first.
QStringList jobsInQueue(const char* queue = kQueue)
{
    // Stays null if the request fails; the loop then has nothing to visit and the list comes back
    // empty.
    cups_job_t* jobs = nullptr;
    // The default connection follows CUPS_SERVER. The 0 asks for the jobs of all users, and
    // CUPS_WHICHJOBS_ALL includes the finished ones, without which a printed or cancelled job
    // would vanish from the list.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
    // Keyed by job id because ids rise with each new job: the map's order is then the order of
    // arrival, whatever order the server answers in.
    QMap<int, QString> byId;
    for (int i = 0; i < count; ++i) {
        // Still able to come out on paper. A state that is neither one of these nor completed,
        // such as cancelled, aborted or stopped, counts as "dropped".
        const bool waiting = jobs[i].state == IPP_JSTATE_PENDING || jobs[i].state == IPP_JSTATE_HELD ||
                             jobs[i].state == IPP_JSTATE_PROCESSING;
        const bool done = jobs[i].state == IPP_JSTATE_COMPLETED;
        // Title and state in one string, such as "Bolicanto – cartón número 7 printed", so that a
        // test compares both at once.
        byId.insert(jobs[i].id, QStringLiteral("%1 %2").arg(QString::fromUtf8(jobs[i].title),
                                                            done      ? QStringLiteral("printed")
                                                            : waiting ? QStringLiteral("waiting")
                                                                      : QStringLiteral("dropped")));
    }
    // The array belongs to the CUPS library's allocation and is released by it; the titles were
    // copied into QStrings above.
    cupsFreeJobs(count, jobs);
    return byId.values();
}

} // namespace

// Qt Test runs initTestCase once before the other slots and cleanupTestCase once after them, and
// each _data slot supplies the rows of the test it is named after. The server lives through all of
// them, so a queue keeps the state one row left it in until the next row resets it.
class PrintingTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void printOutcomesThroughARealQueue_data();
    void printOutcomesThroughARealQueue();
    void aJobThatFailsAfterItWasTakenIsSaidOnce_data();
    void aJobThatFailsAfterItWasTakenIsSaidOnce();
    void aPrintingSystemThatCannotBeReachedIsSaid_data();
    void aPrintingSystemThatCannotBeReachedIsSaid();
    void aFileThatCannotBeWrittenWholeIsSaid_data();
    void aFileThatCannotBeWrittenWholeIsSaid();

  private:
    bool admin(const QString& tool, const QStringList& arguments);
    bool makeServerBin(const QDir& dir);

    // Holds the server's configuration, spool, logs, programs and output. Declared before cupsd_
    // so that it is destroyed after it: the folder is not removed under a running server.
    QTemporaryDir folder_;
    QProcess cupsd_;
    // Empty means the queue is ready. A reason here makes both queue tests skip, while whyNoFails_
    // holds back only the one that needs the failing printers.
    QString why_;        // why there is no queue to print on
    QString whyNoFails_; // why there are no failing queues
};

// Builds serverbin under dir from symbolic links, with only the backend folder a real one, since
// the test's scripts must be written into it and CUPS's own folder is to stay untouched. Returns
// false when CUPS is not installed there or a needed piece cannot be made.
bool PrintingTest::makeServerBin(const QDir& dir)
{
    // CUPS's own programs, and the backends with the test's beside them.
    const QDir cups(QStringLiteral("/usr/lib/cups"));
    if (!cups.exists() || !dir.mkpath(QStringLiteral("serverbin/backend")))
        return false;
    for (const QString& entry : cups.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (entry != QLatin1String("backend") &&
            !QFile::link(cups.filePath(entry), dir.filePath(QStringLiteral("serverbin/") + entry)))
            return false;
    // Linked one by one, as the folder itself could not be a link. A backend that fails to link is
    // passed over: the test's queues do not use CUPS's own.
    const QDir backends(cups.filePath(QStringLiteral("backend")));
    for (const QString& entry : backends.entryList(QDir::Files | QDir::NoDotAndDotDot))
        QFile::link(backends.filePath(entry), dir.filePath(QStringLiteral("serverbin/backend/") + entry));
    // The same script under two names. CUPS picks the backend by the scheme of the device address,
    // so "calla:/x" runs backend/calla, and the script tells from its own path that it must sleep.
    for (const char* name : {"falla", "calla"}) {
        QFile backend(dir.filePath(QStringLiteral("serverbin/backend/") + QLatin1String(name)));
        if (!backend.open(QIODevice::WriteOnly) || backend.write(kBackend) < 0)
            return false;
        backend.close();
        // Mode 0755: cupsd runs a backend that others may execute as an unprivileged user, and one
        // closed to them as root.
        backend.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                               QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                               QFileDevice::ExeOther);
    }
    return true;
}

// Runs a tool to its end and returns true only if it exited normally with code 0 within 10
// seconds. A tool that is not installed gives an empty program name, which fails to start and so
// returns false too. The child inherits this process's environment, hence CUPS_SERVER: before that
// is set, a CUPS tool would reach the machine's own server.
bool PrintingTest::admin(const QString& tool, const QStringList& arguments)
{
    const QString program =
        QStandardPaths::findExecutable(tool, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    QProcess run;
    run.start(program, arguments);
    return run.waitForFinished(10000) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

// Prepares the server in a fixed order: port, folders, configuration, process, then CUPS_SERVER,
// and only after that the queues. A machine without a usable cupsd is not a failure: the reason
// goes into why_ and the function returns. A failed QVERIFY here, in contrast, keeps the test
// functions from running.
void PrintingTest::initTestCase()
{
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
    if (cupsd.isEmpty()) {
        why_ = QStringLiteral("no cupsd on this machine");
        return;
    }
    // Listening without naming a port makes the system choose one. It is closed again because
    // cupsd has to bind to it.
    QTcpServer probe; // a free port for the server
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();

    const QDir dir(folder_.path());
    for (const char* sub : {"spool", "tmp", "cache", "state", "out"})
        QVERIFY(dir.mkpath(QString::fromLatin1(sub)));
    // These flags are hexadecimal, one digit each for owner, current user, group and others:
    // 0x7777 opens the folder to everybody, and 0x7755 below lets group and others read and enter
    // but not write. QTemporaryDir makes its folder private, which would shut out the unprivileged
    // programs cupsd starts when it runs as root.
    QFile::setPermissions(dir.absoluteFilePath(QStringLiteral("tmp")), QFileDevice::Permissions(0x7777));
    QFile::setPermissions(dir.absoluteFilePath(QStringLiteral("out")), QFileDevice::Permissions(0x7777));
    QFile::setPermissions(folder_.path(), QFileDevice::Permissions(0x7755));
    QFile conf(dir.absoluteFilePath(QStringLiteral("cupsd.conf")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    // Loopback only, and no authentication. The policy lets every operation through, so lpadmin
    // and the other tools work without asking for a password.
    conf.write(QStringLiteral("Listen 127.0.0.1:%1\nLogLevel warn\nBrowsing No\nDefaultAuthType None\n"
                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                   .arg(port)
                   .toUtf8());
    conf.close();
    QFile files(dir.absoluteFilePath(QStringLiteral("cups-files.conf")));
    QVERIFY(files.open(QIODevice::WriteOnly));
    // Comes before the write because its result decides whether a ServerBin line is added. Without
    // that line cupsd uses its built-in program folder, and the plain queue still works.
    const bool serverBin = makeServerBin(dir);
    if (!serverBin)
        whyNoFails_ = QStringLiteral("the test's backends could not be set beside CUPS's");
    files.write(
        QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                       "StateDir %1/state\nErrorLog %1/error_log\nAccessLog %1/access_log\n"
                       "PageLog %1/page_log\nFileDevice Yes\n%2")
            .arg(folder_.path(), serverBin ? QStringLiteral("ServerBin %1/serverbin\n").arg(folder_.path()) : QString())
            .toUtf8());
    files.close();

    // With -f cupsd stays in the foreground, so the process held here is the server itself and can
    // be watched and terminated.
    cupsd_.start(cupsd,
                 {QStringLiteral("-f"), QStringLiteral("-c"), conf.fileName(), QStringLiteral("-s"), files.fileName()});
    bool up = cupsd_.waitForStarted(5000);
    up = false;
    // A started process is not yet a listening one, so the port is tried until it answers: 50
    // rounds of at most 100 ms connecting and 100 ms pause, 10 seconds in all. The loop ends early
    // if cupsd exits.
    for (int i = 0; i < 50 && !up && cupsd_.state() == QProcess::Running; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        up = socket.waitForConnected(100);
        if (!up)
            QTest::qWait(100);
    }
    if (!up) {
        why_ = QStringLiteral("cupsd did not start here: %1").arg(QString::fromLocal8Bit(cupsd_.readAll()));
        return;
    }
    // Every CUPS request of this process goes to the private server from now on.
    qputenv("CUPS_SERVER", QStringLiteral("127.0.0.1:%1").arg(port).toLatin1());
    // Jobs end up in a file, so they can complete with no printer attached.
    const QString device = QStringLiteral("file://%1/out/card.pdf").arg(folder_.path());
    // The -E after -p enables the queue and makes it accept jobs; ahead of -p it would ask for
    // encryption instead. The second call makes the queue the default.
    if (!admin(QStringLiteral("lpadmin"),
               {QStringLiteral("-p"), QString::fromLatin1(kQueue), QStringLiteral("-E"), QStringLiteral("-v"), device,
                QStringLiteral("-m"), QStringLiteral("raw")}) ||
        !admin(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QString::fromLatin1(kQueue)}))
        why_ = QStringLiteral("the private cupsd would not take a queue");
    // A printer that stops on failing, one that drops the job, and one that never answers.
    const QList<std::pair<QString, QString>> failing{{QStringLiteral("detiene"), QStringLiteral("falla:/x")},
                                                     {QStringLiteral("aborta"), QStringLiteral("falla:/x")},
                                                     {QStringLiteral("calla"), QStringLiteral("calla:/x")}};
    // The first refusal sets whyNoFails_ and the remaining queues are not tried. Only "aborta"
    // gets abort-job; the other two stop the printer when a job fails.
    for (const auto& [queue, backend] : failing)
        if (whyNoFails_.isEmpty() && !admin(QStringLiteral("lpadmin"),
                                            {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                                             backend, QStringLiteral("-m"), QStringLiteral("raw"), QStringLiteral("-o"),
                                             QStringLiteral("printer-error-policy=") +
                                                 (queue == QLatin1String("aborta") ? QStringLiteral("abort-job")
                                                                                   : QStringLiteral("stop-printer"))}))
            whyNoFails_ = QStringLiteral("the private cupsd would not take the test's backend");
}

// Also runs after a setup that returned early; the state check covers a server that was never
// started or has already gone.
void PrintingTest::cleanupTestCase()
{
    if (cupsd_.state() == QProcess::Running) {
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(5000))
            cupsd_.kill();
    }
}

void PrintingTest::printOutcomesThroughARealQueue_data()
{
    QTest::addColumn<QString>("queue");   // as the test leaves it: "ready", "rejecting", "stopped"
    QTest::addColumn<bool>("accept");     // the print dialog accepted, or cancelled
    QTest::addColumn<bool>("closed");     // the printing window closed: the card printed
    QTest::addColumn<QString>("lastJob"); // the queue's newest job afterwards
    QTest::addColumn<QString>("said");    // what the operator is told
    const QString name = QStringLiteral("Bolicanto – cartón número 7");
    const QString check = QStringLiteral(" Comprueba la impresora y vuelve a intentarlo.");
    QTest::newRow("job accepted") << "ready" << true << true << name + QStringLiteral(" printed") << QString();
    // Refused before a job exists, so lastJob is empty and the queue must not grow.
    QTest::newRow("queue rejecting jobs")
        << "rejecting" << true << false << QString()
        << QStringLiteral("No se ha podido imprimir el cartón: la impresora no admite trabajos ahora.") + check;
    // Here the queue does take the job, as a stopped printer still accepts work. It must end as
    // "dropped", or it would come out once the printer is enabled again, after the operator was
    // told it failed.
    QTest::newRow("printer stopped") << "stopped" << true << false << name + QStringLiteral(" dropped")
                                     << QStringLiteral("No se ha podido imprimir el cartón: la impresora se ha "
                                                       "detenido.") +
                                            check;
    QTest::newRow("dialog cancelled") << "ready" << false << false << QString() << QString();
}

void PrintingTest::printOutcomesThroughARealQueue()
{
    QFETCH(QString, queue);
    QFETCH(bool, accept);
    QFETCH(bool, closed);
    QFETCH(QString, lastJob);
    QFETCH(QString, said);
    if (!why_.isEmpty())
        QSKIP(qPrintable(why_));
    const QString q = QString::fromLatin1(kQueue);
    // Accepting and enabling come first to undo what the previous row did: after "rejecting" or
    // "stopped" the queue would otherwise stay that way.
    QVERIFY(admin(QStringLiteral("cupsaccept"), {q}));
    QVERIFY(admin(QStringLiteral("cupsenable"), {q}));
    if (queue == QLatin1String("rejecting"))
        QVERIFY(admin(QStringLiteral("cupsreject"), {q}));
    if (queue == QLatin1String("stopped"))
        QVERIFY(admin(QStringLiteral("cupsdisable"), {q}));
    QVERIFY(admin(QStringLiteral("cancel"), {QStringLiteral("-a"), q}));
    // Finished and cancelled jobs of earlier rows stay listed, so the checks below compare with
    // this count and not with zero.
    const QStringList before = jobsInQueue();

    FakeSeams fakes;
    QtPrinting printing;
    FrmImpcartones window(fakes.seams().withPrinting(printing), nullptr);
    bool windowClosed = false;
    connect(&window, &QDialog::finished, &window, [&] { windowClosed = true; });
    window.showCard(7);
    window.show();
    QString printer;
    // Set up before the click, since click() does not return until the dialog has been answered. A
    // QVERIFY in the lambda leaves only the lambda, but still marks the test as failed.
    const ModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        QVERIFY(dialog != nullptr);
        printer = dialog->printer()->printerName();
        accept ? dialog->accept() : dialog->reject();
    });
    window.cmdImprimir->click();

    QCOMPARE(printer, q); // the private queue is the dialog's default
    QCOMPARE(windowClosed, closed);
    QCOMPARE(window.isVisible(), !closed);
    // A print that did not come out is said; a cancelled one is the operator's own doing.
    QCOMPARE(fakes.questions.warnings.size(), said.isEmpty() ? 0 : 1);
    if (!said.isEmpty())
        QCOMPARE(fakes.questions.warnings.first().text, said);
    const QStringList after = jobsInQueue();
    if (lastJob.isEmpty()) {
        QCOMPARE(after.size(), before.size()); // nothing reached the queue
    } else {
        QCOMPARE(after.size(), before.size() + 1);
        // The job may still be waiting or printing when the window has closed, so its state is
        // polled for up to 10 seconds. The size check above guarantees that the list has a last
        // entry.
        QTRY_COMPARE_WITH_TIMEOUT(jobsInQueue().constLast(), lastJob, 10000);
    }
}

void PrintingTest::aJobThatFailsAfterItWasTakenIsSaidOnce_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the printer stops") << QStringLiteral("detiene") << QStringLiteral("la impresora se ha detenido");
    QTest::newRow("the job is dropped") << QStringLiteral("aborta")
                                        << QStringLiteral("la impresora no ha podido imprimirlo");
    QTest::newRow("the printer never answers") << QStringLiteral("calla") << QStringLiteral("la impresora no responde");
}

// Follows a job that the queue accepts and the printer fails afterwards: the window must close as
// if all were well, and the failure must arrive later through the whenFailingLater callback,
// exactly once.
void PrintingTest::aJobThatFailsAfterItWasTakenIsSaidOnce()
{
    QFETCH(QString, queue);
    QFETCH(QString, reason);
    if (!why_.isEmpty())
        QSKIP(qPrintable(why_));
    if (!whyNoFails_.isEmpty())
        QSKIP(qPrintable(whyNoFails_));
    // A failure stops the printer of "detiene", and a stopped queue would fail the print at once
    // instead of later.
    QVERIFY(admin(QStringLiteral("cupsenable"), {queue}));
    QVERIFY(admin(QStringLiteral("cancel"), {QStringLiteral("-a"), queue}));

    FakeSeams fakes;
    QtPrinting printing;
    // Three seconds lie between the two backends: "falla" fails after about one, so its own reason
    // is reported first, while "calla" sleeps for 600 and runs out of patience.
    printing.setPatience(3000); // for the one that never answers
    QStringList told;
    printing.whenFailingLater(
        [&told](const QString& job, const QString& why, bool) { told << job + QStringLiteral(": ") + why; });
    FrmImpcartones window(fakes.seams().withPrinting(printing), nullptr);
    window.showCard(7);
    window.show();
    const ModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        QVERIFY(dialog != nullptr);
        // The printer as the operator chooses it: in the dialog's list.
        bool chosen = false;
        // The dialog has other combo boxes besides the printer list, so each is searched for the
        // queue's name; findText gives -1 where it is missing.
        for (QComboBox* printers : dialog->findChildren<QComboBox*>()) {
            const int at = printers->findText(queue);
            if (at >= 0) {
                printers->setCurrentIndex(at);
                chosen = true;
            }
        }
        QVERIFY(chosen);
        dialog->accept();
    });
    // The backend sleeps a full second before failing, so a click that waited for the outcome
    // could not return within the 1000 ms allowed.
    QElapsedTimer held;
    held.start();
    window.cmdImprimir->click();
    // Taken: the window closes at once, nothing waits for the printer.
    QVERIFY(!window.isVisible());
    QVERIFY2(held.elapsed() < 1000, qPrintable(QString::number(held.elapsed())));
    QVERIFY(fakes.questions.warnings.isEmpty());
    // Closing the window does not end the watch: the job is followed by the printing object, which
    // outlives the window.
    QCOMPARE(printing.jobs().following(), 1);
    // Said once, when the printer has failed; the job is not left to come out later.
    QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, 20000);
    QCOMPARE(told.first(), QStringLiteral("Bolicanto – cartón número 7: ") + reason);
    QTRY_COMPARE_WITH_TIMEOUT(printing.jobs().following(), 0, 5000);
    // Time for a wrong second message to turn up before the count is checked again.
    QTest::qWait(1500);
    QCOMPARE(told.size(), 1);
    // Matters most for "detiene": under stop-printer CUPS keeps the failed job for another try, so
    // "dropped" shows that it was withdrawn. It must be so before the queue is enabled again
    // below.
    QTRY_COMPARE_WITH_TIMEOUT(jobsInQueue(queue.toLatin1().constData()).constLast(),
                              QStringLiteral("Bolicanto – cartón número 7 dropped"), 5000);
    QVERIFY(admin(QStringLiteral("cupsenable"), {queue}));
}

void PrintingTest::aPrintingSystemThatCannotBeReachedIsSaid_data()
{
    QTest::addColumn<bool>("listening");
    QTest::newRow("gone before the first look") << false;
    QTest::newRow("gone after taking the job: it hangs up on every look") << true;
}

// Drives PrintJobs directly against a port of its own, so it needs the CUPS library but not the
// private server, and does not look at why_.
void PrintingTest::aPrintingSystemThatCannotBeReachedIsSaid()
{
    QFETCH(bool, listening);
    if (cupsLib() == nullptr)
        QSKIP("the printing system's library is not on this machine");
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const quint16 port = server.serverPort();
    if (listening)
        connect(&server, &QTcpServer::newConnection, &server, [&server] {
            // One signal can stand for several waiting connections, hence the loop. Each is cut
            // without a reply.
            while (QTcpSocket* taken = server.nextPendingConnection())
                taken->abort();
        });
    else
        server.close();
    const QByteArray before = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QStringLiteral("127.0.0.1:%1").arg(port).toLatin1());
    // A guard, because a failed check returns from the middle of the function; the variable would
    // then go on pointing later tests at a dead port.
    const auto restore = qScopeGuard([&before] { qputenv("CUPS_SERVER", before); });
    PrintJobs jobs;
    QStringList told;
    bool mayHavePrinted = false;
    connect(&jobs, &PrintJobs::failed, this,
            [&told, &mayHavePrinted](const QString& job, const QString& why, bool may) {
                told << job + QStringLiteral(": ") + why;
                mayHavePrinted = may;
            });
    QElapsedTimer waited;
    waited.start();
    // No such queue or job has to exist, as nothing here can answer for it. The last argument is
    // the patience in milliseconds, checked below against the elapsed time.
    jobs.follow(QStringLiteral("calla"), 4242, QStringLiteral("Bolicanto – cartón número 7"), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, 15000);
    QCOMPARE(told.first(), QStringLiteral("Bolicanto – cartón número 7: no se sabe si se ha impreso: el servicio de "
                                          "impresión no responde"));
    // With no answer from the service the card may or may not be on paper, and the flag has to
    // pass that doubt on.
    QVERIFY(mayHavePrinted);
    // Within its patience once it had looked; at once when there was nothing to look at.
    if (listening)
        QVERIFY2(waited.elapsed() >= 2000, qPrintable(QString::number(waited.elapsed())));
    QTRY_COMPARE_WITH_TIMEOUT(jobs.following(), 0, 5000);
    QTest::qWait(600);
    QCOMPARE(told.size(), 1);
}

void PrintingTest::aFileThatCannotBeWrittenWholeIsSaid_data()
{
    QTest::addColumn<QString>("file"); // under the test's folder, or a path of its own
    QTest::addColumn<QString>("reason");
    // Linux's /dev/full opens normally and fails each write with "no space left", so the error
    // shows up only while writing.
    QTest::newRow("a device that is always full")
        << QStringLiteral("/dev/full") << QStringLiteral("el disco está lleno");
    QTest::newRow("a folder that does not exist")
        << QStringLiteral("no such folder/cartón.pdf") << QStringLiteral("la carpeta no existe");
    QTest::newRow("a small full disk") << QStringLiteral("small/cartón.pdf") << QStringLiteral("el disco está lleno");
}

void PrintingTest::aFileThatCannotBeWrittenWholeIsSaid()
{
    // What the real printing does once the dialog is accepted with "print to file".
    QFETCH(QString, file);
    QFETCH(QString, reason);
    // An absolute path is taken as it stands; the others land in the temporary folder.
    QString path = file.startsWith(QLatin1Char('/')) ? file : folder_.filePath(file);
    QString mounted;
    // A tmpfs of 12 KB, three pages of 4 KB, accepts the new file and then runs out of room
    // partway, unlike /dev/full, where nothing can be written. Mounting usually needs root, so a
    // refusal skips the row.
    if (file.startsWith(QLatin1String("small/"))) {
        mounted = folder_.filePath(QStringLiteral("small"));
        QDir().mkpath(mounted);
        if (!admin(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                             QStringLiteral("size=12k"), QStringLiteral("tmpfs"), mounted}))
            QSKIP("a small filesystem cannot be mounted here (the test is not root, or in a container)");
    }
    // Declared before the printer and the window, so it runs after both are destroyed and no
    // longer hold a file on the mount. It also has to run before the temporary folder is removed.
    const auto unmount = qScopeGuard([&mounted, this] {
        if (!mounted.isEmpty())
            admin(QStringLiteral("umount"), {mounted});
    });
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    AcceptedDialogPrinting toFile(printer);
    FakeSeams fakes;
    FrmImpcartones window(fakes.seams().withPrinting(toFile), nullptr);
    window.showCard(7);
    window.show();
    window.cmdImprimir->click();
    // The window stays open after the failure, so the operator can try again, and the single
    // warning names both path and reason.
    QVERIFY(window.isVisible());
    QCOMPARE(fakes.questions.warnings.size(), 1);
    QCOMPARE(fakes.questions.warnings.first().text,
             QStringLiteral("No se ha podido guardar el cartón en %1: %2.").arg(path, reason));
    // No broken file is left; a device stays what it was.
    if (file.startsWith(QLatin1String("/dev/")))
        QVERIFY(!QFileInfo(path).isFile());
    else
        QVERIFY(!QFileInfo::exists(path));
}

BOLICANTO_TEST_MAIN(PrintingTest)
#include "test_printing.moc"
