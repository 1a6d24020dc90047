#pragma once

#include <QVector>
#include <QtGlobal>

// What a listener hears of a spoken clip: how its pitch moves. Enough to tell an exclaimed
// "¡Bingo!" from a flat one, and a voice from a rattle.
namespace voice {

// The pitch in Hz of each voiced frame (40 ms long, 10 ms apart) from the normalised
// autocorrelation between 60 and 400 Hz. Frames too quiet, or too aperiodic to carry a pitch
// (noise, a drum), are left out.
QVector<double> voicedPitches(const qint16* samples, int count, int sampleRate);

struct Contour {
    int voicedFrames = 0;
    double medianHz = 0.0;
    double p90Hz = 0.0;
    // How far the pitch climbs above where it mostly sits: the 90th percentile of the voiced
    // frames against their median, in semitones.
    double riseSemitones = 0.0;
};
Contour contour(const qint16* samples, int count, int sampleRate);

// Stretches of sound parted by at least `gapSeconds` below `silenceDb`: the cues of a
// recording, one by one.
struct Span {
    int begin = 0;
    int end = 0;
};
QVector<Span> utterances(const qint16* samples, int count, int sampleRate, double gapSeconds = 0.3,
                         double silenceDb = -50.0);

} // namespace voice
