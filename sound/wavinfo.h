#pragma once

#include <QByteArray>
#include <QString>

// The layout of a WAV file, read from its chunk headers without decoding the sound.
struct WavInfo {
    int format = 0; // 1 = integer PCM, 3 = float
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    qint64 dataOffset = 0;
    qint64 dataBytes = 0;
    QString error; // why the file cannot be played; empty when it can

    bool playable() const { return error.isEmpty(); }
};

// A file is playable when it is RIFF/WAVE with a PCM or float format chunk of a rate and a
// number of channels that sound cards play, and a data chunk that the file really holds. A
// file cut short, or with an implausible header, is refused as damaged.
WavInfo inspectWav(const QString& path);

// The sound of a playable file as stored: the data chunk, cut to whole frames. Empty when
// it cannot be read.
QByteArray readWavFrames(const QString& path, const WavInfo& info);
