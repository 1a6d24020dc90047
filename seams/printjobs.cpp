/*
 * Follows print jobs on background threads by asking the printing system over IPP for the state of
 * the job and of its printer. Each thread has its own connection and loops: a look gathers the
 * states, they are turned into Spanish words or into nothing, and the loop ends on a trouble, a
 * finished job, lost contact or a request to stop. Results go back to the owning object's thread
 * as queued calls, so the list of followers is touched there alone and needs no lock; the stop
 * flag is what both sides share.
 */
#include "seams/printjobs.h"

#include "seams/cupslib.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QThread>

#include <utility>

namespace {

// How often a job is looked at, and how long one look may take before it is given up.
constexpr int kLookEvery = 500;      // milliseconds
constexpr double kLookTimeout = 3.0; // seconds
// A job that can no longer be followed.
const QString kUnknown = QStringLiteral("no se sabe si se ha impreso: el servicio de impresión no responde");

// "media-empty-error" loses its last six characters and becomes "media-empty"; a keyword with no
// such ending comes back as it was. A warning and an error therefore read alike from here on.
QString stripped(QString keyword)
{
    // "media-empty-error", "toner-low-warning": the keyword without its severity.
    for (const char* severity : {"-error", "-warning", "-report"})
        if (keyword.endsWith(QLatin1String(severity)))
            keyword.chop(static_cast<int>(qstrlen(severity)));
    return keyword;
}

// The defaults describe a job still waiting on a working printer, so an attribute missing from an
// answer never ends the following by itself.
struct Look {
    bool answered = false; // the printing system could be asked
    ipp_jstate_t job = IPP_JSTATE_PENDING;
    QStringList jobReasons;
    ipp_pstate_t printer = IPP_PSTATE_IDLE;
    QStringList printerReasons;
};

// An attribute that is absent gives an empty list: the null test comes before the count in the
// loop's condition.
QStringList keywords(const CupsLib& cups, ipp_t* response, const char* name)
{
    QStringList out;
    ipp_attribute_t* attribute = cups.ippFindAttribute(response, name, IPP_TAG_KEYWORD);
    for (int i = 0; attribute != nullptr && i < cups.ippGetCount(attribute); ++i)
        out << QString::fromUtf8(cups.ippGetString(attribute, i, nullptr));
    return out;
}

// CUPS calls this when the time-out runs out; zero ends the wait, any other value would prolong
// it.
int giveUp(http_t*, void*)
{
    return 0; // a look that takes too long is not waited for
}

Look look(const CupsLib& cups, http_t* http, const QByteArray& queue, int job)
{
    Look seen;
    char uri[1024];
    ipp_t* request = cups.ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups.ippPort(), "/jobs/%d",
                          job);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.cupsUser());
    // cupsDoRequest frees the request whatever happens, so only the responses are deleted here.
    ipp_t* response = cups.cupsDoRequest(http, request, "/");
    if (response == nullptr || cups.ippGetStatusCode(response) >= IPP_STATUS_REDIRECTION_OTHER_SITE) {
        cups.ippDelete(response);
        return seen;
    }
    ipp_attribute_t* state = cups.ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
    if (state != nullptr)
        seen.job = static_cast<ipp_jstate_t>(cups.ippGetInteger(state, 0));
    seen.jobReasons = keywords(cups, response, "job-state-reasons");
    cups.ippDelete(response);

    request = cups.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups.ippPort(),
                          "/printers/%s", queue.constData());
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    response = cups.cupsDoRequest(http, request, "/");
    // The job's state is enough for an answer: if this second request fails, the printer stays
    // idle with no reasons and the look still counts.
    if (response != nullptr && cups.ippGetStatusCode(response) < IPP_STATUS_REDIRECTION_OTHER_SITE) {
        ipp_attribute_t* printerState = cups.ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
        if (printerState != nullptr)
            seen.printer = static_cast<ipp_pstate_t>(cups.ippGetInteger(printerState, 0));
        seen.printerReasons = keywords(cups, response, "printer-state-reasons");
    }
    cups.ippDelete(response);
    seen.answered = true;
    return seen;
}

// What is wrong with a job, from one look at it; empty while all is well or it may still be.
QString trouble(const Look& seen, bool outOfPatience)
{
    // The printer's own reason is preferred to the general wording: an aborted job with
    // "media-empty-error" is told as out of paper.
    const QString printer = printerTrouble(seen.printerReasons);
    switch (seen.job) {
    case IPP_JSTATE_COMPLETED:
        return {};
    case IPP_JSTATE_ABORTED:
        return printer.isEmpty() ? QStringLiteral("la impresora no ha podido imprimirlo") : printer;
    case IPP_JSTATE_CANCELED:
        // A person who cancels a job knows it.
        if (seen.jobReasons.contains(QLatin1String("job-canceled-by-user")) ||
            seen.jobReasons.contains(QLatin1String("job-canceled-by-operator")))
            return {};
        return printer.isEmpty() ? QStringLiteral("la impresora lo ha cancelado") : printer;
    case IPP_JSTATE_STOPPED:
        return printer.isEmpty() ? QStringLiteral("la impresora se ha detenido") : printer;
    // Not over yet: what follows depends on the printer. A stopped one is told at once, but
    // reasons such as an empty tray on a printer still running wait until patience is over, since
    // someone may be putting them right.
    case IPP_JSTATE_PENDING:
    case IPP_JSTATE_HELD:
    case IPP_JSTATE_PROCESSING:
        break;
    }
    if (seen.printer == IPP_PSTATE_STOPPED)
        return printer.isEmpty() ? QStringLiteral("la impresora se ha detenido") : printer;
    if (outOfPatience)
        return printer.isEmpty() ? QStringLiteral("la impresora no responde") : printer;
    return {};
}

} // namespace

// Keywords without words here are passed over: "toner-low-warning" followed by "media-jam-error"
// gives the paper jam.
QString printerTrouble(const QStringList& reasons)
{
    // The first reason with words, in the order CUPS lists them.
    for (const QString& reason : reasons) {
        const QString keyword = stripped(reason);
        if (keyword == QLatin1String("connecting-to-device") || keyword == QLatin1String("timed-out"))
            return QStringLiteral("la impresora no responde");
        if (keyword == QLatin1String("offline"))
            return QStringLiteral("la impresora está apagada o desconectada");
        if (keyword == QLatin1String("media-empty") || keyword == QLatin1String("media-needed"))
            return QStringLiteral("no queda papel");
        if (keyword == QLatin1String("media-jam"))
            return QStringLiteral("hay un atasco de papel");
        if (keyword == QLatin1String("toner-empty") || keyword == QLatin1String("marker-supply-empty"))
            return QStringLiteral("no queda tinta o tóner");
        if (keyword == QLatin1String("door-open") || keyword == QLatin1String("cover-open"))
            return QStringLiteral("la impresora tiene una tapa abierta");
        if (keyword == QLatin1String("paused"))
            return QStringLiteral("la impresora se ha detenido");
    }
    return {};
}

PrintJobs::PrintJobs(QObject* parent) : QObject(parent) {}

PrintJobs::~PrintJobs()
{
    // All flags are raised before the first wait, so the threads wind down together. The waits are
    // needed because the threads' code uses this object.
    for (const Follower& f : std::as_const(followers_))
        f.stop->store(true);
    // Each stops within one look: a look that hangs gives up after its time-out.
    for (const Follower& f : std::as_const(followers_)) {
        f.thread->wait();
        delete f.thread;
    }
}

int PrintJobs::following() const
{
    return static_cast<int>(followers_.size());
}

void PrintJobs::follow(const QString& queue, int job, const QString& jobName, int patience)
{
    auto stop = std::make_shared<std::atomic_bool>(false);
    // Only the queue's name goes into the printer's address: "office/draft" becomes "office".
    const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toUtf8();
    QThread* thread = QThread::create([this, stop, name, job, jobName, patience] {
        const CupsLib* lib = cupsLib();
        if (lib == nullptr)
            return;
        const CupsLib& cups = *lib;
        // Queued, so that the signal is emitted on this object's thread and not on the follower's.
        const auto say = [this, jobName](const QString& said, bool mayHavePrinted) {
            QMetaObject::invokeMethod(
                this, [this, jobName, said, mayHavePrinted] { emit failed(jobName, said, mayHavePrinted); },
                Qt::QueuedConnection);
        };
        http_t* http = cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC, cups.cupsEncryption(),
                                         1, static_cast<int>(kLookTimeout * 1000), nullptr);
        if (http == nullptr) {
            if (!stop->load())
                say(kUnknown, true);
            return;
        }
        cups.httpSetTimeout(http, kLookTimeout, giveUp, nullptr);
        QElapsedTimer waited;
        waited.start();
        QString said;
        bool reached = true;
        while (!stop->load()) {
            const Look seen = look(cups, http, name, job);
            // Measured after the look, so the time it took counts towards the patience.
            const bool outOfPatience = waited.elapsed() >= patience;
            if (seen.answered) {
                said = trouble(seen, outOfPatience);
                // A stopped job is not listed because it always has words of its own; these three
                // also end the loop in silence, as when a person cancelled.
                const bool over = seen.job == IPP_JSTATE_COMPLETED || seen.job == IPP_JSTATE_CANCELED ||
                                  seen.job == IPP_JSTATE_ABORTED;
                if (!said.isEmpty() || over)
                    break;
            } else if (outOfPatience) {
                // The printing system no longer answers: the job cannot be followed to its end.
                said = kUnknown;
                reached = false;
                break;
            }
            // Slept in ten slices of 50 ms, so that a request to stop is noticed soon.
            for (int slept = 0; slept < kLookEvery && !stop->load(); slept += 50)
                QThread::msleep(50);
        }
        // When asked to stop, the job is neither cancelled nor told: it is left to the printing
        // system.
        if (!said.isEmpty() && !stop->load()) {
            // A job still waiting is taken back before it is said: it will not come out later.
            if (reached)
                cups.cupsCancelJob2(http, name.constData(), job, 0);
            say(said, !reached);
        }
        cups.httpClose(http);
    });
    // Listed before the thread starts, so that the handler below finds its entry however soon the
    // thread ends.
    followers_.append({thread, stop});
    connect(thread, &QThread::finished, this, [this, thread] {
        for (qsizetype i = 0; i < followers_.size(); ++i)
            if (followers_.at(i).thread == thread) {
                followers_.removeAt(i);
                thread->deleteLater();
                return;
            }
    });
    thread->start();
}
