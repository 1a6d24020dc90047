// Time from "Play" to the first audible sample on the default sink (a null sink under
// tools/with-null-sink.sh or with-pipewire.sh), for our cue player, its clip already in the
// server's cache. Prints the median and the spread: once with the sink awake (a recorder
// keeps it running), once with the sink suspended before each cue as on an idle desktop.
//
//   sh tools/with-null-sink.sh build/bench/bench_cue_latency [plays]

#include "sound/serversound.h"
#include "support/monitor.h"

#include <pulse/pulseaudio.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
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

qint64 nowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Records the default sink's monitor without keeping the sink awake, and tells when the
// first audible sound reached it (in microseconds of the monotonic clock). The time is an
// upper bound of the onset: it also holds the recorder's own fragment (10 ms).
class WakeRecorder
{
  public:
    WakeRecorder()
    {
        loop_ = pa_threaded_mainloop_new();
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "bench_cue_latency");
        pa_context_set_state_callback(
            context_,
            [](pa_context*, void* loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0); },
            loop_);
        pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
        pa_threaded_mainloop_start(loop_);
        pa_threaded_mainloop_lock(loop_);
        while (pa_context_get_state(context_) != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)))
            pa_threaded_mainloop_wait(loop_);
        if (pa_context_get_state(context_) == PA_CONTEXT_READY) {
            const pa_sample_spec format{PA_SAMPLE_S16LE, 22050, 1};
            stream_ = pa_stream_new(context_, "onset probe", &format, nullptr);
            pa_stream_set_read_callback(stream_, read, this);
            pa_buffer_attr attr{};
            attr.maxlength = static_cast<uint32_t>(-1);
            attr.fragsize = static_cast<uint32_t>(pa_usec_to_bytes(10000, &format));
            pa_stream_connect_record(
                stream_, "@DEFAULT_MONITOR@", &attr,
                static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_INHIBIT_AUTO_SUSPEND));
        }
        pa_threaded_mainloop_unlock(loop_);
    }
    ~WakeRecorder()
    {
        pa_threaded_mainloop_stop(loop_);
        if (stream_ != nullptr)
            pa_stream_unref(stream_);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        pa_threaded_mainloop_free(loop_);
    }
    bool ok() { return stream_ != nullptr; }
    // Whether the default sink is suspended now.
    bool sinkSuspended()
    {
        pa_threaded_mainloop_lock(loop_);
        struct Asked {
            pa_threaded_mainloop* loop;
            int state = -1;
        } asked{loop_};
        pa_operation* operation = pa_context_get_sink_info_by_name(
            context_, "@DEFAULT_SINK@",
            [](pa_context*, const pa_sink_info* info, int, void* self) {
                auto& me = *static_cast<Asked*>(self);
                if (info != nullptr)
                    me.state = info->state;
                pa_threaded_mainloop_signal(me.loop, 0);
            },
            &asked);
        while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
            pa_threaded_mainloop_wait(loop_);
        pa_operation_unref(operation);
        pa_threaded_mainloop_unlock(loop_);
        return asked.state == PA_SINK_SUSPENDED;
    }
    void arm() { heardAt_.store(-1); }
    qint64 heardAt() const { return heardAt_.load(); }

  private:
    static void read(pa_stream* stream, size_t, void* self)
    {
        auto& me = *static_cast<WakeRecorder*>(self);
        const void* data = nullptr;
        size_t bytes = 0;
        while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &data, &bytes) == 0) {
            if (bytes == 0)
                break;
            if (data != nullptr && me.heardAt_.load() < 0) {
                const auto* samples = static_cast<const qint16*>(data);
                for (size_t i = 0; i < bytes / 2; ++i)
                    if (std::abs(samples[i]) > 100) { // above -50 dB
                        me.heardAt_.store(nowUs());
                        break;
                    }
            }
            pa_stream_drop(stream);
        }
        pa_threaded_mainloop_signal(me.loop_, 0);
    }
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::atomic<qint64> heardAt_{-1};
};

void report(const char* what, QVector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) { return samples.at(static_cast<int>(q * static_cast<double>(samples.size() - 1))); };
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

    // Now with nothing keeping the sink awake: each cue once the server has suspended it.
    monitor.stop();
    WakeRecorder recorder;
    if (!recorder.ok()) {
        qCritical("cannot record the sink's monitor without keeping it awake");
        return 1;
    }
    // A desktop's PulseAudio suspends an idle sink (after 5 s); the private one of the tests
    // does not until told. PipeWire's session manager does it on its own.
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"),
                {QStringLiteral("load-module"), QStringLiteral("module-suspend-on-idle"), QStringLiteral("timeout=1")});
    pactl.waitForFinished(5000);
    QVector<double> woken;
    const int wakes = std::max(3, plays / 3);
    for (int i = 0; i < wakes; ++i) {
        QElapsedTimer idle;
        idle.start();
        while (!recorder.sinkSuspended() && idle.elapsed() < 20000)
            QTest::qWait(100);
        if (!recorder.sinkSuspended()) {
            qInfo("the sink did not suspend in %lld ms (a server that lets the recorder keep it awake, as PipeWire's "
                  "PulseAudio service does, or one that never suspends): no wake-up to measure",
                  idle.elapsed());
            return 0;
        }
        recorder.arm();
        QElapsedTimer asked;
        asked.start();
        const qint64 askedAt = nowUs();
        cue::play(player, clip);
        while (recorder.heardAt() < 0 && asked.elapsed() < 2000)
            QTest::qWait(1);
        woken << (recorder.heardAt() < 0 ? -1.0 : double(recorder.heardAt() - askedAt) / 1000.0);
        QTest::qWait(1500);
        cue::stop(player);
    }
    if (woken.contains(-1.0)) {
        qCritical("some plays from a suspended sink were never heard");
        return 1;
    }
    report("from a suspended sink (upper bound)", woken);
    return 0;
}

int main(int argc, char* argv[])
{
    return run(argc, argv);
}
