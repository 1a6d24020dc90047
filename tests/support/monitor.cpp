/*
 * Turns the raw bytes parec delivers into a growing list of samples and finds the stretches of
 * sound in it. QProcess buffers the bytes while the event loop runs; sampleCount(), samples() and
 * stop() move them into samples_ through drain(). A count taken before an action can be passed to
 * findBursts() as `from`, which leaves out the sound heard earlier.
 */
#include "support/monitor.h"

#include "support/wav.h"

#include <QElapsedTimer>
#include <QtEndian>
#include <QtTest>

QString SinkMonitor::unavailableReason()
{
    QProcess info;
    info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    if (!info.waitForStarted(3000))
        return QStringLiteral("pactl is not installed");
    if (!info.waitForFinished(5000) || info.exitCode() != 0)
        return QStringLiteral("no PulseAudio server answers: ") + QString::fromLocal8Bit(info.readAllStandardError());
    return {};
}

SinkMonitor::~SinkMonitor()
{
    stop();
}

bool SinkMonitor::start()
{
    // PipeWire's service, just after being held still, now and then never links a new
    // recorder; a second one is.
    for (int attempt = 0; attempt < 2; ++attempt) {
        stop();
        parec_.start(QStringLiteral("parec"),
                     {QStringLiteral("--device=@DEFAULT_MONITOR@"), QStringLiteral("--format=s16le"),
                      QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=1"),
                      QStringLiteral("--latency-msec=10"), QStringLiteral("--raw")});
        if (!parec_.waitForStarted(3000))
            return false;
        QElapsedTimer waited;
        waited.start();
        // A tenth of a second of sound, 2205 samples, shows that the recorder is linked; qWait
        // runs the event loop, so the output can arrive meanwhile.
        while (sampleCount() < kRate / 10 && waited.elapsed() < 5000)
            QTest::qWait(10);
        if (sampleCount() >= kRate / 10)
            return true;
    }
    return false;
}

void SinkMonitor::stop()
{
    if (parec_.state() == QProcess::NotRunning)
        return;
    drain();
    parec_.terminate();
    if (!parec_.waitForFinished(2000))
        parec_.kill();
    parec_.waitForFinished(2000);
}

void SinkMonitor::drain()
{
    pending_ += parec_.readAllStandardOutput();
    // A read can end inside a sample: of 5 bytes, 2 samples are decoded and the last byte stays in
    // pending_ for the next read.
    const qsizetype whole = pending_.size() / 2;
    const qsizetype first = samples_.size();
    samples_.resize(first + whole);
    for (qsizetype i = 0; i < whole; ++i)
        samples_[first + i] = qFromLittleEndian<qint16>(pending_.constData() + 2 * i);
    pending_.remove(0, whole * 2);
}

int SinkMonitor::sampleCount()
{
    drain();
    return static_cast<int>(samples_.size());
}

// The reference is to the live list, which later calls extend.
const QVector<qint16>& SinkMonitor::samples()
{
    drain();
    return samples_;
}

QVector<Burst> findBursts(const QVector<qint16>& samples, double thresholdDb, double mergeSeconds, int from,
                          double frequency)
{
    // 22050 / 200 gives 110 samples; a shorter remainder at the end of the recording is not
    // measured.
    const int frame = SinkMonitor::kRate / 200;
    const int merge = static_cast<int>(mergeSeconds * SinkMonitor::kRate);
    QVector<Burst> bursts;
    for (int at = from; at + frame <= samples.size(); at += frame) {
        const qint16* block = samples.constData() + at;
        const double db =
            frequency > 0.0 ? level::toneDb(block, frame, frequency, SinkMonitor::kRate) : level::rmsDb(block, frame);
        if (db < thresholdDb)
            continue;
        // Adjoining loud frames have a gap of 0. With merge at 110, loud frames at 0 and 220 are
        // 110 apart and become one burst, 0 to 330.
        if (!bursts.isEmpty() && at - bursts.last().end <= merge)
            bursts.last().end = at + frame;
        else
            bursts.append({at, at + frame});
    }
    return bursts;
}
