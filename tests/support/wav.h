#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// Just enough of the WAV format to check our clips and to write test fixtures.
struct WavClip {
    int format = 0; // 1 = PCM
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    QVector<qint16> samples; // 16-bit PCM only, first channel
    QString error;           // empty when the file could be read

    bool ok() const { return error.isEmpty(); }
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

WavClip readWav(const QString& path);
QByteArray wavBytes(const QVector<qint16>& samples, int sampleRate);
bool writeWav(const QString& path, const QVector<qint16>& samples, int sampleRate);

// A sine tone at `frequency` Hz, `seconds` long, with 5 ms ramps so it starts and ends clean.
QVector<qint16> sineTone(double frequency, double seconds, int sampleRate, double amplitude = 0.5);

namespace level {
// In dB relative to full scale (32768); -inf is returned as -200.
double peakDb(const qint16* samples, int count);
double rmsDb(const qint16* samples, int count);
// Strength of one frequency in a block of samples (Goertzel), as an RMS-like dB value.
double toneDb(const qint16* samples, int count, double frequency, int sampleRate);
} // namespace level
