// Start-up and memory of Bolicanto against a Qt window with one label, from process start.
//
//   bench_startup [rounds] [--every-window]
//   bench_startup [rounds] --memory
//
// starts the two probes beside it in turn (bench_label_probe, bench_startup_probe), each
// `rounds` times (15 by default), and reports the medians: the time from the start of the
// process to its first painted frame, and the peak memory; with --every-window, also
// Bolicanto's peak memory after a game's first draws, and after that with every window
// opened once. The time counts from just before the process is made, so it includes
// loading the libraries. With --memory, the resident memory instead, in alternated runs:
// of the one-label window and of Bolicanto once up and left alone, and Bolicanto's peak in
// a whole game with sound, without and with the hall board. On the platform of the
// environment (QT_QPA_PLATFORM); tools/bench-startup.sh runs it on Xvfb and offscreen.

#include "probe.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QVector>
#include <algorithm>

namespace {

struct Figures {
    QVector<double> mainMs; // the stages on the way, from the start of the process
    QVector<double> appMs;
    QVector<double> shownMs;
    QVector<double> paintingMs;
    QVector<double> wholePictureMs; // Bolicanto's splash: its whole picture after its first frame
    QVector<double> firstPaintMs;
    QVector<double> peakKb;
    QVector<double> residentKb;
};

double median(QVector<double> values)
{
    if (values.isEmpty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// One start of `program`; false when it did not report.
bool measure(const QString& program, const QStringList& arguments, Figures& into)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // A record of games of its own: no run finds a game another one left unfinished.
    QTemporaryDir data;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    process.setProcessEnvironment(environment);
    const long long start = probe::monotonicNs();
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    bool painted = false;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 2)
            continue;
        const double ms = double(parts.at(1).toLongLong() - start) / 1e6;
        if (parts.at(0) == "main-ns")
            into.mainMs << ms;
        else if (parts.at(0) == "app-ns")
            into.appMs << ms;
        else if (parts.at(0) == "shown-ns")
            into.shownMs << ms;
        else if (parts.at(0) == "painting-ns")
            into.paintingMs << ms;
        else if (parts.at(0) == "whole-picture-ns")
            into.wholePictureMs << ms;
        if (parts.at(0) == "first-paint-ns") {
            into.firstPaintMs << double(parts.at(1).toLongLong() - start) / 1e6;
            painted = true;
        } else if (parts.at(0) == "peak-rss-kb") {
            into.peakKb << parts.at(1).toDouble();
        } else if (parts.at(0) == "rss-kb") {
            into.residentKb << parts.at(1).toDouble();
        }
    }
    return painted;
}

// "median (least–most)" in MiB.
QString spread(const QVector<double>& kb)
{
    if (kb.isEmpty())
        return QStringLiteral("-");
    const auto [least, most] = std::minmax_element(kb.begin(), kb.end());
    return QStringLiteral("%1 MiB (%2–%3)")
        .arg(median(kb) / 1024, 0, 'f', 1)
        .arg(*least / 1024, 0, 'f', 1)
        .arg(*most / 1024, 0, 'f', 1);
}

// Resident memory side by side, each round the four runs one after another.
int memory(const QString& label, const QString& bolicanto, int rounds)
{
    Figures bare;
    Figures up;
    Figures game;
    Figures board;
    for (int round = 0; round < rounds; ++round)
        if (!measure(label, {QStringLiteral("--up")}, bare) || !measure(bolicanto, {QStringLiteral("--up")}, up) ||
            !measure(bolicanto, {QStringLiteral("--whole-game")}, game) ||
            !measure(bolicanto, {QStringLiteral("--whole-game"), QStringLiteral("--sala")}, board)) {
            std::fprintf(stderr, "a probe did not report\n");
            return 1;
        }
    const double yardstick = median(bare.residentKb);
    std::printf("resident memory, median (least–most) of %d alternated runs on %s:\n", rounds,
                qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("the default platform"))));
    std::printf("  one-label window once up            %s\n", qPrintable(spread(bare.residentKb)));
    std::printf("  Bolicanto once up                   %s: ratio %.2f\n", qPrintable(spread(up.residentKb)),
                median(up.residentKb) / yardstick);
    std::printf("  Bolicanto's peak in a whole game    %s: ratio %.2f\n", qPrintable(spread(game.peakKb)),
                median(game.peakKb) / yardstick);
    std::printf("  the same with the hall board        %s: ratio %.2f\n", qPrintable(spread(board.peakKb)),
                median(board.peakKb) / yardstick);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool everyWindow = arguments.removeAll(QStringLiteral("--every-window")) > 0;
    const bool memoryOnly = arguments.removeAll(QStringLiteral("--memory")) > 0;
    const int rounds = arguments.isEmpty() ? 15 : qMax(1, arguments.first().toInt());
    const QDir here(QCoreApplication::applicationDirPath());
    const QString label = here.filePath(QStringLiteral("bench_label_probe"));
    const QString bolicanto = here.filePath(QStringLiteral("bench_startup_probe"));
    if (memoryOnly)
        return memory(label, bolicanto, rounds);

    Figures labelFigures;
    Figures bolicantoFigures;
    Figures gameFigures;
    Figures everyWindowFigures;
    // Interleaved, so that both see the same machine; one warm-up start of each first.
    for (int round = 0; round <= rounds; ++round) {
        Figures warmUp;
        if (!measure(label, {}, round == 0 ? warmUp : labelFigures) ||
            !measure(bolicanto, {}, round == 0 ? warmUp : bolicantoFigures)) {
            std::fprintf(stderr, "a probe did not report its first frame\n");
            return 1;
        }
    }
    if (everyWindow) {
        for (int round = 0; round < qMax(1, rounds / 5); ++round)
            if (!measure(bolicanto, {QStringLiteral("--game")}, gameFigures) ||
                !measure(bolicanto, {QStringLiteral("--every-window")}, everyWindowFigures)) {
                std::fprintf(stderr, "the probe with a game or every window did not finish\n");
                return 1;
            }
    }

    const double labelMs = median(labelFigures.firstPaintMs);
    const double bolicantoMs = median(bolicantoFigures.firstPaintMs);
    const double labelKb = median(labelFigures.peakKb);
    std::printf("first painted frame from process start, median of %d on %s:\n", rounds,
                qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("the default platform"))));
    std::printf("  one-label window %.1f ms, Bolicanto's splash %.1f ms: ratio %.2f\n", labelMs, bolicantoMs,
                bolicantoMs / labelMs);
    // Each start of Bolicanto against the label's start just before it: a machine whose load
    // drifts during the run moves both alike.
    QVector<double> pairs;
    for (qsizetype i = 0; i < labelFigures.firstPaintMs.size(); ++i)
        pairs << bolicantoFigures.firstPaintMs.at(i) / labelFigures.firstPaintMs.at(i);
    std::sort(pairs.begin(), pairs.end());
    std::printf("  ratio within each pair: median %.2f (quartiles %.2f–%.2f)\n", median(pairs),
                pairs.at(pairs.size() / 4), pairs.at(pairs.size() * 3 / 4));
    std::printf(
        "  on the way (medians, ms from the start): libraries loaded %.1f / %.1f, application made "
        "%.1f / %.1f, window asked for %.1f / %.1f, its paint begun %.1f / %.1f (one-label window / Bolicanto)\n",
        median(labelFigures.mainMs), median(bolicantoFigures.mainMs), median(labelFigures.appMs),
        median(bolicantoFigures.appMs), median(labelFigures.shownMs), median(bolicantoFigures.shownMs),
        median(labelFigures.paintingMs), median(bolicantoFigures.paintingMs));
    std::printf("  Bolicanto's splash with its whole picture %.1f ms: ratio %.2f\n",
                median(bolicantoFigures.wholePictureMs), median(bolicantoFigures.wholePictureMs) / labelMs);
    std::printf("peak resident memory: one-label window %.0f kB, Bolicanto with its whole splash %.0f kB: ratio %.2f\n",
                labelKb, median(bolicantoFigures.peakKb), median(bolicantoFigures.peakKb) / labelKb);
    if (everyWindow) {
        std::printf("  Bolicanto after a game's first draws %.0f kB: ratio %.2f\n", median(gameFigures.peakKb),
                    median(gameFigures.peakKb) / labelKb);
        std::printf("  Bolicanto after a game with every window opened once %.0f kB: ratio %.2f\n",
                    median(everyWindowFigures.peakKb), median(everyWindowFigures.peakKb) / labelKb);
    }
    return 0;
}
