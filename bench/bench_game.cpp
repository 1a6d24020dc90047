// CPU of a real game: the whole program on its real seams (sound included), the splash
// dismissed with a key, a game started at the fastest pace, left to draw for a while.
//
//   bench_game [seconds [--sala]]      (60 by default; --sala: with the hall board open)
//
// prints the draws made, the process CPU time (user + system, every thread) from the start
// of the game, and the CPU per draw; on the private sound server, that server's CPU per draw
// too. With BENCH_THREADS set, also each thread's CPU and context switches over the game.
// tools/bench-game.sh runs it under Xvfb on a null sink. With BENCH_DRAWS=n it ends after n
// settled draws instead; under valgrind's callgrind it then counts the instructions of those
// draws alone (tools/bench-instructions.sh), which a noisy machine cannot blur.

#include "probe.h"

#include "startup/program.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTimer>
#include <cstdio>
#include <functional>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS
#endif
#include <sys/resource.h>
#include <unistd.h>

namespace {

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The sound server's processes: the PipeWire processes of tools/with-pipewire.sh, which lists
// them in its runtime folder, or the private PulseAudio of tools/with-null-sink.sh (PipeWire's
// PulseAudio service leaves a pid there too: the list goes first).
QStringList serverPids()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    for (const QString& name : {QStringLiteral("/bolicanto-server-pids"), QStringLiteral("/pulse/pid")}) {
        QFile pids(runtime + name);
        if (pids.open(QIODevice::ReadOnly))
            return QString::fromLatin1(pids.readAll())
                .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }
    return {};
}

// CPU of the sound server so far, every thread of every process (ms, from the scheduler's
// own count, finer than the clock ticks of /proc/.../stat); -1 when there is no private
// server.
double serverCpuMs()
{
    const QStringList pids = serverPids();
    if (pids.isEmpty())
        return -1;
    double ns = 0;
    for (const QString& pid : pids) {
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
        for (const QString& id : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile schedstat(tasks.filePath(id) + QStringLiteral("/schedstat"));
            if (schedstat.open(QIODevice::ReadOnly))
                ns += schedstat.readAll().split(' ').value(0).toDouble();
        }
    }
    return ns / 1e6;
}

// Each thread's time on a CPU so far (ns, from the scheduler's own count, finer than the
// clock ticks of /proc/.../stat) and how often it was switched out, by thread id.
struct ThreadUse {
    QByteArray name;
    double cpuMs = 0;
    qint64 switches = 0;
};
QMap<QString, ThreadUse> threadUse()
{
    QMap<QString, ThreadUse> use;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& id : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const auto read = [&](const char* file) {
            QFile f(tasks.filePath(id + QLatin1Char('/') + QLatin1String(file)));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        ThreadUse& t = use[id];
        t.name = read("comm").trimmed();
        t.cpuMs = read("schedstat").split(' ').value(0).toDouble() / 1e6;
        for (const QByteArray& row : read("status").split('\n'))
            if (row.contains("ctxt_switches:")) // voluntary (woken later) and not
                t.switches += row.mid(row.indexOf(':') + 1).trimmed().toLongLong();
    }
    return use;
}

// What each thread used since `before`.
void printThreads(const QMap<QString, ThreadUse>& before)
{
    const QMap<QString, ThreadUse> now = threadUse();
    for (auto t = now.cbegin(); t != now.cend(); ++t) {
        const ThreadUse then = before.value(t.key());
        std::printf("thread %-16s %.1f ms, %lld switches\n", t->name.constData(), t->cpuMs - then.cpuMs,
                    static_cast<long long>(t->switches - then.switches));
    }
}

int run(int argc, char* argv[])
{
    const int seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 60;
    Options options;
    options.hallBoard = argc > 2 && QByteArray(argv[2]) == "--sala";
    QApplication app(argc, argv);
    Program program(app, options);
    program.start();

    int draws = 0;
    double cpuAtStart = 0;
    double serverAtStart = 0;
    FrmBingo& caller = program.forms().frmBingo();
    // The first draws of a run also pay what happens once (the first glyphs of each size,
    // the start cue): from the third one on, what every later draw costs.
    constexpr int kSettled = 3;
    double cpuSettled = 0;
    double serverSettled = 0;
    QMap<QString, ThreadUse> threadsAtStart;
    const int fixedDraws = qEnvironmentVariableIntValue("BENCH_DRAWS");
    std::function<void()> finish;
    // After the game's own handling of the tick: a window from one tick to another holds
    // the whole work of as many draws, each with its painting, which comes after its tick.
    QObject::connect(&caller.game().timer(), &DrawTimer::timeout, [&] {
        if (++draws == kSettled) {
            cpuSettled = cpuMs();
            serverSettled = serverCpuMs();
            CALLGRIND_ZERO_STATS;
        }
        if (fixedDraws > 0 && draws == kSettled + fixedDraws) {
            CALLGRIND_DUMP_STATS;
            finish();
        }
    });

    // Once the splash is up: a key for the caller window, Enter for a game, four steps to
    // the fastest pace (the start cue and the first number come while they are made).
    QTimer::singleShot(1500, [&] {
        probe::press(program.forms().frmPresentacion(), Qt::Key_Return);
        QTimer::singleShot(1000, [&] { // after the moment in which a new window takes no key
            cpuAtStart = cpuMs();
            threadsAtStart = threadUse();
            serverAtStart = serverCpuMs();
            probe::press(&caller, Qt::Key_Return);
            for (int i = 0; i < 4; ++i)
                probe::press(&caller, Qt::Key_Right);
            finish = [&] {
                const double cpu = cpuMs() - cpuAtStart;
                std::printf("interval-ms %d\ndraws %d\ncpu-ms %.1f\ncpu-ms-per-draw %.2f\n", caller.game().intervalo(),
                            draws, cpu, draws > 0 ? cpu / draws : 0.0);
                const double server = serverCpuMs();
                if (server >= 0 && draws > 0)
                    std::printf("server-cpu-ms-per-draw %.2f\n", (server - serverAtStart) / draws);
                if (draws > kSettled) {
                    std::printf("settled-cpu-ms-per-draw %.2f\n", (cpuMs() - cpuSettled) / (draws - kSettled));
                    if (server >= 0)
                        std::printf("settled-server-cpu-ms-per-draw %.2f\n",
                                    (server - serverSettled) / (draws - kSettled));
                }
                if (qEnvironmentVariableIsSet("BENCH_THREADS"))
                    printThreads(threadsAtStart);
                std::fflush(stdout);
                QCoreApplication::exit(draws > 0 ? 0 : 1);
            };
            if (fixedDraws == 0)
                QTimer::singleShot(seconds * 1000, finish);
        });
    });
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    return run(argc, argv);
}
