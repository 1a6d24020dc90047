#include "support/voice.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace voice {

namespace {

constexpr double kFrameSeconds = 0.040;
constexpr double kHopSeconds = 0.010;
constexpr double kLowestHz = 60.0;
constexpr double kHighestHz = 400.0;
// Below this the frame is silence or breath; relative to the loudest frame, so a quiet
// recording is judged the same as a loud one.
constexpr double kQuietestDbBelowLoudest = 25.0;
constexpr double kQuietestDb = -55.0;
// A voiced frame repeats itself closely one period later; noise does not.
constexpr double kVoicedCorrelation = 0.6;
// Lags kept as a frame's candidates for its period: the local peaks at least this good
// against the frame's best.
constexpr double kCandidate = 0.5;
// The pitch is followed along a voiced stretch: a step costs this much correlation per octave,
// so a frame or two where the second harmonic correlates best (an /i/ whose first formant sits
// on it) does not make the pitch leap an octave and back.
constexpr double kStepCostPerOctave = 1.0;
// And among equal candidates the shorter lag wins: a whole number of periods correlates
// almost as well as one.
constexpr double kLongerLagCostPerOctave = 0.03;

struct Candidate {
    double lag = 0.0;
    double score = 0.0;
};

// Halved to 11 025 Hz at most (pairs averaged): the voice's pitch lies far below, and the
// search costs a quarter.
std::vector<double> forSearch(const qint16* samples, int count, int sampleRate, int& rate)
{
    std::vector<double> out;
    if (sampleRate >= 22050) {
        rate = sampleRate / 2;
        out.reserve(static_cast<size_t>(count / 2));
        for (int i = 0; i + 1 < count; i += 2)
            out.push_back((double(samples[i]) + double(samples[i + 1])) / 2.0);
    } else {
        rate = sampleRate;
        out.assign(samples, samples + count);
    }
    return out;
}

double dbOf(double meanSquare)
{
    return meanSquare <= 0.0 ? -200.0 : 10.0 * std::log10(meanSquare / (32768.0 * 32768.0));
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const double at = p * double(values.size() - 1);
    const auto low = static_cast<size_t>(std::floor(at));
    const size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - double(low));
}

} // namespace

QVector<double> voicedPitches(const qint16* samples, int count, int sampleRate)
{
    int rate = 0;
    const std::vector<double> x = forSearch(samples, count, sampleRate, rate);
    const int n = static_cast<int>(x.size());
    const auto frame = static_cast<int>(std::lround(kFrameSeconds * rate));
    const auto hop = static_cast<int>(std::lround(kHopSeconds * rate));
    const auto minLag = static_cast<int>(std::floor(rate / kHighestHz));
    const auto maxLag = static_cast<int>(std::ceil(rate / kLowestHz));

    std::vector<int> starts;
    std::vector<double> loudness;
    double loudest = -200.0;
    for (int s = 0; s + frame + maxLag + 1 <= n; s += hop) {
        double sum = 0.0;
        for (int i = s; i < s + frame; ++i)
            sum += x[size_t(i)] * x[size_t(i)];
        starts.push_back(s);
        loudness.push_back(dbOf(sum / frame));
        loudest = std::max(loudest, loudness.back());
    }

    // Each frame's candidate periods; none for a frame that is not voiced.
    std::vector<std::vector<Candidate>> candidates(starts.size());
    std::vector<double> nccf(size_t(maxLag + 2), 0.0);
    for (size_t f = 0; f < starts.size(); ++f) {
        if (loudness[f] < kQuietestDb || loudness[f] < loudest - kQuietestDbBelowLoudest)
            continue;
        const double* a = x.data() + starts[f];
        double energyA = 0.0;
        for (int i = 0; i < frame; ++i)
            energyA += a[i] * a[i];
        double best = 0.0;
        for (int lag = minLag - 1; lag <= maxLag + 1; ++lag) {
            const double* b = a + lag;
            double cross = 0.0;
            double energyB = 0.0;
            for (int i = 0; i < frame; ++i) {
                cross += a[i] * b[i];
                energyB += b[i] * b[i];
            }
            const double r = energyA > 0.0 && energyB > 0.0 ? cross / std::sqrt(energyA * energyB) : 0.0;
            nccf[size_t(lag)] = r;
            if (lag >= minLag && lag <= maxLag)
                best = std::max(best, r);
        }
        if (best < kVoicedCorrelation)
            continue;
        for (int lag = minLag; lag <= maxLag; ++lag) {
            const double r = nccf[size_t(lag)];
            if (r < kCandidate * best || r < nccf[size_t(lag - 1)] || r < nccf[size_t(lag + 1)])
                continue;
            // The peak between whole lags, from the parabola through its neighbours.
            const double before = nccf[size_t(lag - 1)];
            const double after = nccf[size_t(lag + 1)];
            const double bend = before - 2.0 * r + after;
            const double shift = bend < 0.0 ? 0.5 * (before - after) / bend : 0.0;
            const double exact = lag + shift;
            candidates[f].push_back({exact, r - kLongerLagCostPerOctave * std::log2(exact / minLag)});
        }
    }

    // Along each voiced stretch, the path of candidates with the best score less its steps.
    QVector<double> pitches;
    size_t f = 0;
    while (f < candidates.size()) {
        if (candidates[f].empty()) {
            ++f;
            continue;
        }
        size_t end = f;
        while (end < candidates.size() && !candidates[end].empty())
            ++end;
        std::vector<std::vector<double>> total(end - f);
        std::vector<std::vector<size_t>> from(end - f);
        for (size_t k = f; k < end; ++k) {
            const std::vector<Candidate>& here = candidates[k];
            total[k - f].assign(here.size(), 0.0);
            from[k - f].assign(here.size(), 0);
            for (size_t i = 0; i < here.size(); ++i) {
                double before = 0.0;
                if (k > f) {
                    const std::vector<Candidate>& prev = candidates[k - 1];
                    before = -1e300;
                    for (size_t j = 0; j < prev.size(); ++j) {
                        const double step = std::abs(std::log2(here[i].lag / prev[j].lag));
                        const double value = total[k - f - 1][j] - kStepCostPerOctave * step;
                        if (value > before) {
                            before = value;
                            from[k - f][i] = j;
                        }
                    }
                }
                total[k - f][i] = before + here[i].score;
            }
        }
        const std::vector<double>& last = total.back();
        size_t pick = size_t(std::max_element(last.begin(), last.end()) - last.begin());
        QVector<double> stretch(qsizetype(end - f));
        for (size_t k = end; k-- > f;) {
            stretch[qsizetype(k - f)] = rate / candidates[k][pick].lag;
            pick = from[k - f][pick];
        }
        pitches << stretch;
        f = end;
    }
    return pitches;
}

Contour contour(const qint16* samples, int count, int sampleRate)
{
    Contour c;
    const QVector<double> pitches = voicedPitches(samples, count, sampleRate);
    c.voicedFrames = static_cast<int>(pitches.size());
    if (pitches.isEmpty())
        return c;
    const std::vector<double> values(pitches.cbegin(), pitches.cend());
    c.medianHz = percentile(values, 0.5);
    c.p90Hz = percentile(values, 0.9);
    c.riseSemitones = 12.0 * std::log2(c.p90Hz / c.medianHz);
    return c;
}

QVector<Span> utterances(const qint16* samples, int count, int sampleRate, double gapSeconds, double silenceDb)
{
    // Loudness in 10 ms blocks; a span runs from the first loud block to the last one before a
    // long enough quiet stretch.
    const int block = std::max(1, sampleRate / 100);
    const auto gapBlocks = static_cast<int>(std::lround(gapSeconds * 100.0));
    QVector<Span> spans;
    int quietRun = 0;
    bool inside = false;
    Span current;
    for (int s = 0; s < count; s += block) {
        const int end = std::min(count, s + block);
        double sum = 0.0;
        for (int i = s; i < end; ++i)
            sum += double(samples[i]) * samples[i];
        const bool loud = dbOf(sum / (end - s)) > silenceDb;
        if (loud) {
            if (!inside) {
                current.begin = s;
                inside = true;
            }
            current.end = end;
            quietRun = 0;
        } else if (inside && ++quietRun >= gapBlocks) {
            spans << current;
            inside = false;
        }
    }
    if (inside)
        spans << current;
    return spans;
}

} // namespace voice
