/*
 * Runs the card window's print button against a real CUPS server and checks what the operator is
 * told and what reaches the queue. initTestCase starts the server in a temporary folder and points
 * CUPS_SERVER at it, so the command-line tools and the job queries here all talk to that server.
 * If this cannot be done, it leaves the reason in why_ and the queue rows skip themselves. Each
 * row sets the queue's condition, answers the print dialog, then compares the window, the warnings
 * and the job list with the table. The print-to-file test needs no server.
 */
#include "cards/frmimpcartones.h"
#include "fakes/fakes.h"
#include "seams/qtprinting.h"
#include "support/modal.h"
#include "support/testmain.h"
#include "support/windowtest.h"
#include "ui/controls.h"

#include <QMap>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <cups/cups.h>

// Printing a card through a real CUPS queue: a private cupsd on a port of its own, started
// here, with one queue that can be made to refuse jobs or be stopped.

namespace {

constexpr const char* kQueue = "bolicanto";

// The jobs the queue has seen, as "name state", oldest first.
QStringList jobsInQueue()
{
    // CUPS_WHICHJOBS_ALL includes finished jobs, and the 0 asks for the jobs of every user. A
    // failed query returns -1, so the loop does not run and the list is empty.
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, kQueue, 0, CUPS_WHICHJOBS_ALL);
    // Keyed by job id, which grows with each new job, so values() comes out oldest first whatever
    // order CUPS returns.
    QMap<int, QString> byId;
    for (int i = 0; i < count; ++i) {
        const bool waiting = jobs[i].state == IPP_JSTATE_PENDING || jobs[i].state == IPP_JSTATE_HELD ||
                             jobs[i].state == IPP_JSTATE_PROCESSING;
        // Stopped, cancelled and aborted jobs are neither done nor waiting, so they read as
        // "dropped".
        const bool done = jobs[i].state == IPP_JSTATE_COMPLETED;
        byId.insert(jobs[i].id, QStringLiteral("%1 %2").arg(QString::fromUtf8(jobs[i].title),
                                                            done      ? QStringLiteral("printed")
                                                            : waiting ? QStringLiteral("waiting")
                                                                      : QStringLiteral("dropped")));
    }
    cupsFreeJobs(count, jobs);
    return byId.values();
}

} // namespace

class PrintingTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void printOutcomesThroughARealQueue_data();
    void printOutcomesThroughARealQueue();
    void aFileThatCannotBeWrittenIsSaid();

  private:
    bool admin(const QString& tool, const QStringList& arguments);

    // Declared before cupsd_ and so destroyed after it: the server is gone before its folder is
    // removed.
    QTemporaryDir folder_;
    QProcess cupsd_;
    QString why_; // why there is no queue to print on
};

// Runs one CUPS command and waits up to ten seconds. A tool that is not found, hangs, crashes or
// exits with a non-zero code gives false.
bool PrintingTest::admin(const QString& tool, const QStringList& arguments)
{
    const QString program =
        QStandardPaths::findExecutable(tool, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    QProcess run;
    run.start(program, arguments);
    return run.waitForFinished(10000) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

void PrintingTest::initTestCase()
{
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
    if (cupsd.isEmpty()) {
        why_ = QStringLiteral("no cupsd on this machine");
        return;
    }
    // Listening without a port number makes the system choose one. It has to be read before
    // close(), and the probe closed before cupsd can bind the same port.
    QTcpServer probe; // a free port for the server
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();

    const QDir dir(folder_.path());
    for (const char* sub : {"spool", "tmp", "cache", "state", "out"})
        QVERIFY(dir.mkpath(QString::fromLatin1(sub)));
    // The hex digits stand for owner, current user, group and others. QTemporaryDir makes its
    // folder private to the owner, so it is opened to 0x7755 below for server helpers under
    // another account to get through to tmp and out.
    QFile::setPermissions(dir.absoluteFilePath(QStringLiteral("tmp")), QFileDevice::Permissions(0x7777));
    QFile::setPermissions(dir.absoluteFilePath(QStringLiteral("out")), QFileDevice::Permissions(0x7777));
    QFile::setPermissions(folder_.path(), QFileDevice::Permissions(0x7755));
    QFile conf(dir.absoluteFilePath(QStringLiteral("cupsd.conf")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    // No operation asks for a login, so admin() can run the tools unattended.
    conf.write(QStringLiteral("Listen 127.0.0.1:%1\nLogLevel warn\nBrowsing No\nDefaultAuthType None\n"
                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                   .arg(port)
                   .toUtf8());
    conf.close();
    QFile files(dir.absoluteFilePath(QStringLiteral("cups-files.conf")));
    QVERIFY(files.open(QIODevice::WriteOnly));
    files.write(QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                               "StateDir %1/state\nErrorLog %1/error_log\nAccessLog %1/access_log\n"
                               "PageLog %1/page_log\nFileDevice Yes\n")
                    .arg(folder_.path())
                    .toUtf8());
    files.close();

    // -f keeps cupsd in the foreground, so cupsd_ stays attached to the server itself and can stop
    // it later.
    cupsd_.start(cupsd,
                 {QStringLiteral("-f"), QStringLiteral("-c"), conf.fileName(), QStringLiteral("-s"), files.fileName()});
    bool up = cupsd_.waitForStarted(5000);
    up = false;
    // A started process may not be listening yet, so connect until it answers. Fifty rounds of at
    // most 100 ms connecting and 100 ms waiting give about ten seconds; the loop ends early if
    // cupsd exits.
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
    const QString device = QStringLiteral("file://%1/out/card.pdf").arg(folder_.path());
    // The raw model passes the data on unfiltered, and -E after -p enables the queue and lets it
    // accept jobs. The second call makes it the default printer, which the dialog check relies on.
    if (!admin(QStringLiteral("lpadmin"),
               {QStringLiteral("-p"), QString::fromLatin1(kQueue), QStringLiteral("-E"), QStringLiteral("-v"), device,
                QStringLiteral("-m"), QStringLiteral("raw")}) ||
        !admin(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QString::fromLatin1(kQueue)}))
        why_ = QStringLiteral("the private cupsd would not take a queue");
}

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
    const QString name = QStringLiteral("Bolicanto – cartón N.º 7");
    QTest::newRow("job accepted") << "ready" << true << true << name + QStringLiteral(" printed");
    QTest::newRow("queue rejecting jobs") << "rejecting" << true << false << QString();
    // A stopped printer still takes the job, so one appears in the queue, but it must end as
    // dropped and not wait there to print later.
    QTest::newRow("printer stopped") << "stopped" << true << false << name + QStringLiteral(" dropped");
    QTest::newRow("dialog cancelled") << "ready" << false << false << QString();
}

void PrintingTest::printOutcomesThroughARealQueue()
{
    QFETCH(QString, queue);
    QFETCH(bool, accept);
    QFETCH(bool, closed);
    QFETCH(QString, lastJob);
    if (!why_.isEmpty())
        QSKIP(qPrintable(why_));
    const QString q = QString::fromLatin1(kQueue);
    // The previous row may have left the queue rejecting or stopped, so each row starts by undoing
    // both.
    QVERIFY(admin(QStringLiteral("cupsaccept"), {q}));
    QVERIFY(admin(QStringLiteral("cupsenable"), {q}));
    if (queue == QLatin1String("rejecting"))
        QVERIFY(admin(QStringLiteral("cupsreject"), {q}));
    if (queue == QLatin1String("stopped"))
        QVERIFY(admin(QStringLiteral("cupsdisable"), {q}));
    // Cancelled jobs stay in the history that jobsInQueue() reads. The count is therefore taken
    // after this, and the checks below look at its growth, not at an empty queue.
    QVERIFY(admin(QStringLiteral("cancel"), {QStringLiteral("-a"), q}));
    const QStringList before = jobsInQueue();

    FakeSeams fakes;
    QtPrinting printing;
    FrmImpcartones window(fakes.seams().withPrinting(printing), nullptr);
    bool windowClosed = false;
    connect(&window, &QDialog::finished, &window, [&] { windowClosed = true; });
    window.showCard(7);
    window.show();
    QString printer;
    // Set up before the click, because the dialog runs inside click() and has to be answered from
    // there.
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
    const bool failed = accept && !closed;
    QCOMPARE(fakes.questions.warnings.size(), failed ? 1 : 0);
    if (failed)
        QCOMPARE(fakes.questions.warnings.first().text,
                 QStringLiteral("No se ha podido imprimir el cartón. Comprueba la impresora y vuelve a intentarlo."));
    const QStringList after = jobsInQueue();
    if (lastJob.isEmpty()) {
        QCOMPARE(after.size(), before.size()); // nothing reached the queue
    } else {
        QCOMPARE(after.size(), before.size() + 1);
        // The queue settles a job's state in its own time, so the list is read again for up to ten
        // seconds. The newest job is the last one.
        QTRY_COMPARE_WITH_TIMEOUT(jobsInQueue().constLast(), lastJob, 10000);
    }
}

void PrintingTest::aFileThatCannotBeWrittenIsSaid()
{
    // What the real printing does once the dialog is accepted with "print to file", on a
    // folder that does not exist.
    QPrinter printer(QPrinter::HighResolution);
    // PDF output goes straight to a file, so this test runs even where there is no cupsd.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder_.filePath(QStringLiteral("no such folder/cartón.pdf")));
    AcceptedDialogPrinting toFile(printer);
    FakeSeams fakes;
    FrmImpcartones window(fakes.seams().withPrinting(toFile), nullptr);
    window.showCard(7);
    window.show();
    window.cmdImprimir->click();
    QVERIFY(window.isVisible());
    QCOMPARE(fakes.questions.warnings.size(), 1);
}

BOLICANTO_TEST_MAIN(PrintingTest)
#include "test_printing.moc"
