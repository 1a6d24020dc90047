#pragma once

#include <QObject>
#include <QProcess>
#include <QVector>

// Records what the default PulseAudio sink plays, through its monitor source, as mono
// 16-bit samples at 22 050 Hz. Used with a null sink to prove that sound really came out: one
// recording for a whole test program, each test reading it from the sample count it starts
// at.
class SinkMonitor : public QObject
{
  public:
    static constexpr int kRate = 22050;

    // Empty when a PulseAudio server answers; otherwise why not.
    static QString unavailableReason();

    ~SinkMonitor() override;
    // Starts parec and waits until samples flow.
    bool start();
    void stop();
    // Whether the recorder is still running (a server that went takes it along).
    bool recording() const { return parec_.state() == QProcess::Running; }

    // Samples received so far; the count is a time mark in the recording.
    int sampleCount();
    const QVector<qint16>& samples();

  private:
    void drain();
    QProcess parec_;
    QByteArray pending_;
    QVector<qint16> samples_;
};

// One stretch of sound in a recording, in samples.
struct Burst {
    int start = 0;
    int end = 0; // one past the last audible sample
    double seconds() const { return double(end - start) / SinkMonitor::kRate; }
};

// Stretches louder than thresholdDb in 5 ms frames; gaps shorter than mergeSeconds are
// bridged, so the pauses between the words of one clip do not split it.
QVector<Burst> findBursts(const QVector<qint16>& samples, double thresholdDb, double mergeSeconds, int from = 0,
                          double frequency = 0.0);
