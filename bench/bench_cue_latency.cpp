// Time from "Play" to the first audible sample on the default sink (a null sink under
// tools/with-null-sink.sh or with-pipewire.sh), for our cue player, its clip already in the
// server's cache. Prints the median and the spread.
//
//   sh tools/with-null-sink.sh build/bench/bench_cue_latency [plays]

#include "sound/serversound.h"
#include "support/monitor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {

constexpr double kAudibleDb = -50.0;

// Milliseconds between `play` and the first audible sample it caused; -1 if none came.
double measureOnce(SinkMonitor& monitor, const std::function<void()>& play, const std::function<void()>& stop)
{
    const int mark = monitor.sampleCount();
    play();
    QElapsedTimer waited;
    waited.start();
    double latency = -1.0;
    while (waited.elapsed() < 2000) {
        QTest::qWait(1);
        const QVector<Burst> heard = findBursts(monitor.samples(), kAudibleDb, 0.0, mark);
        if (!heard.isEmpty()) {
            latency = 1000.0 * (heard.first().start - mark) / SinkMonitor::kRate;
            break;
        }
    }
    stop();
    QTest::qWait(250); // silence between plays
    return latency;
}

void report(const char* what, QVector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) { return samples.at(static_cast<int>(q * (samples.size() - 1))); };
    qInfo("%-34s median %6.1f ms   min %6.1f   p90 %6.1f   max %6.1f   (%d plays)", what, at(0.5), at(0.0), at(0.9),
          at(1.0), static_cast<int>(samples.size()));
}

} // namespace

int run(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int plays = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 30;
    if (const QString reason = SinkMonitor::unavailableReason(); !reason.isEmpty()) {
        qCritical("%s", qPrintable(reason));
        return 1;
    }
    const QDir clips(QStringLiteral(BOLICANTO_PROGRAM_DIR));
    const QString clip = QStringLiteral("07.wav");
    SinkMonitor monitor;
    if (!monitor.start()) {
        qCritical("cannot record the sink's monitor");
        return 1;
    }

    QVector<double> ours;
    ServerSoundOutput output(clips);
    // As in the program: the clips reach the server's cache while it waits after start-up.
    output.readAhead();
    const int files = static_cast<int>(clips.entryList({QStringLiteral("*.wav")}, QDir::Files).size());
    QElapsedTimer uploading;
    uploading.start();
    while (output.clipsOnServer() < files && uploading.elapsed() < 10000)
        QTest::qWait(10);
    qInfo("%d clips uploaded in %lld ms", output.clipsOnServer(), uploading.elapsed());
    ServerMediaPlayer player(output);
    for (int i = 0; i < plays; ++i)
        ours << measureOnce(
            monitor, [&] { cue::play(player, clip); }, [&] { cue::stop(player); });
    if (ours.contains(-1.0)) {
        qCritical("some plays were never heard");
        return 1;
    }
    report("cue player (Open, Play, Prev)", ours);
    return 0;
}

int main(int argc, char* argv[])
{
    return run(argc, argv);
}
