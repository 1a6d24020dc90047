// How a voice clip sounds in figures: its length, its loudness and how its pitch moves.
//   voice_figures FILE.wav ...          one line per file
//   voice_figures --split RECORDING.wav one line per cue heard in a recording (the null sink's)
//   voice_figures --track FILE.wav      and the pitch of each voiced frame
#include "support/voice.h"
#include "support/wav.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace {

bool track = false;

void printFigures(const QString& name, const qint16* samples, int count, int rate)
{
    const voice::Contour c = voice::contour(samples, count, rate);
    std::printf("%-22s %5.2f s  rms %6.1f dBFS  peak %6.1f dBFS  pitch median %6.1f Hz  p90 %6.1f Hz  "
                "rise %4.1f st  (%d voiced frames)\n",
                qPrintable(name), double(count) / rate, level::rmsDb(samples, count), level::peakDb(samples, count),
                c.medianHz, c.p90Hz, c.riseSemitones, c.voicedFrames);
    if (track) {
        for (const double hz : voice::voicedPitches(samples, count, rate))
            std::printf(" %.0f", hz);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool split = args.removeAll(QStringLiteral("--split")) > 0;
    track = args.removeAll(QStringLiteral("--track")) > 0;
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: voice_figures [--split] [--track] FILE.wav ...\n");
        return 2;
    }
    int status = 0;
    for (const QString& path : args) {
        const WavClip clip = readWav(path);
        if (!clip.ok()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(clip.error));
            status = 1;
            continue;
        }
        const int count = static_cast<int>(clip.samples.size());
        if (!split) {
            printFigures(QFileInfo(path).fileName(), clip.samples.constData(), count, clip.sampleRate);
            continue;
        }
        for (const voice::Span& span : voice::utterances(clip.samples.constData(), count, clip.sampleRate))
            printFigures(QStringLiteral("at %1 s").arg(double(span.begin) / clip.sampleRate, 0, 'f', 2),
                         clip.samples.constData() + span.begin, span.end - span.begin, clip.sampleRate);
    }
    return status;
}
