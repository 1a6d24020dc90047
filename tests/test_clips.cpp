#include "support/testmain.h"
#include "support/voice.h"
#include "support/wav.h"
#include "support/windowtest.h"

#include <QDir>
#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>
#include <cmath>

// The committed recordings, checked so that a bad regeneration fails here.

namespace {

QStringList clipNames()
{
    QStringList names;
    // Numbers are padded to two digits, so 7 gives "07.wav" and 90 gives "90.wav".
    for (int n = 1; n <= 90; ++n)
        names << QStringLiteral("%1.wav").arg(n, 2, 10, QLatin1Char('0'));
    names << QStringLiteral("Bombo.wav") << QStringLiteral("Comen.wav") << QStringLiteral("Línea.wav")
          << QStringLiteral("Bingo.wav") << QStringLiteral("Lincorr.wav") << QStringLiteral("Lininco.wav")
          << QStringLiteral("Bincorr.wav") << QStringLiteral("Bininco.wav") << QStringLiteral("Cartón.wav");
    return names;
}

// Called out rather than said: the claims, the verdicts and the start of a game.
bool exclaimed(const QString& name)
{
    static const QStringList names{QStringLiteral("Comen.wav"),   QStringLiteral("Línea.wav"),
                                   QStringLiteral("Bingo.wav"),   QStringLiteral("Lincorr.wav"),
                                   QStringLiteral("Lininco.wav"), QStringLiteral("Bincorr.wav"),
                                   QStringLiteral("Bininco.wav")};
    return names.contains(name);
}

const QDir kSources(QStringLiteral(BOLICANTO_SOURCE_SOUNDS));
const QDir kBesideProgram(QStringLiteral(BOLICANTO_PROGRAM_DIR));

constexpr double kPeakCeilingDb = -1.0;
constexpr double kLoudnessSpreadDb = 2.0; // each clip within this of the numbers' median
// What is exclaimed stands out of the numbers by this much, no more: louder still would
// startle the hall.
constexpr double kExclaimedLouderDb[] = {2.0, 3.0};
constexpr double kExclaimedRiseSemitones = 3.0;
constexpr double kSoundStartsWithinSeconds = 0.030;
// An amplitude ratio of 0.01: on 16-bit samples the cut comes to 327, so a sample of 328 or -328
// already counts as sound.
constexpr double kVoiceThresholdDb = -40.0;

} // namespace

class ClipsTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void clip_data();
    void clip();
    void exclaimedClipRises_data();
    void exclaimedClipRises();
    void pitchTracker_data();
    void pitchTracker();
    void exactlyTheProgramsClipsAreKept();
    void buildPutsTheClipsBesideTheProgram();

  private:
    // In dB; holds 0 until initTestCase() has measured the whole set.
    double medianLoudness_ = 0.0;
};

void ClipsTest::initTestCase()
{
    QVector<double> loudness;
    for (int n = 1; n <= 90; ++n) {
        const QString name = QStringLiteral("%1.wav").arg(n, 2, 10, QLatin1Char('0'));
        const WavClip clip = readWav(kSources.filePath(name));
        QVERIFY2(clip.ok(), qPrintable(name + QStringLiteral(": ") + clip.error));
        loudness << level::rmsDb(clip.samples.constData(), static_cast<int>(clip.samples.size()));
    }
    std::sort(loudness.begin(), loudness.end());
    medianLoudness_ = loudness.at(loudness.size() / 2);
}

void ClipsTest::clip_data()
{
    QTest::addColumn<QString>("name");
    for (const QString& name : clipNames())
        QTest::newRow(qPrintable(name)) << name;
}

void ClipsTest::clip()
{
    QFETCH(QString, name);
    const WavClip clip = readWav(kSources.filePath(name));
    QVERIFY2(clip.ok(), qPrintable(clip.error));
    QCOMPARE(clip.format, 1);
    QCOMPARE(clip.channels, 1);
    QCOMPARE(clip.bitsPerSample, 16);
    QVERIFY(clip.sampleRate >= 22050);
    QVERIFY2(clip.seconds() > 0.25 && clip.seconds() < 3.0, qPrintable(QString::number(clip.seconds())));

    const qint16* data = clip.samples.constData();
    const int count = static_cast<int>(clip.samples.size());
    const double peak = level::peakDb(data, count);
    QVERIFY2(peak <= kPeakCeilingDb, qPrintable(QStringLiteral("peak %1 dBFS").arg(peak)));
    const double loudness = level::rmsDb(data, count);
    const QString loudnessText =
        QStringLiteral("loudness %1 dBFS against the numbers' median of %2").arg(loudness).arg(medianLoudness_);
    if (exclaimed(name)) {
        QVERIFY2(loudness - medianLoudness_ >= kExclaimedLouderDb[0], qPrintable(loudnessText));
        QVERIFY2(loudness - medianLoudness_ <= kExclaimedLouderDb[1], qPrintable(loudnessText));
    } else {
        QVERIFY2(std::abs(loudness - medianLoudness_) <= kLoudnessSpreadDb, qPrintable(loudnessText));
    }

    // The sound starts at once: little silence before the first audible sample.
    const qint16 threshold = static_cast<qint16>(32768.0 * std::pow(10.0, kVoiceThresholdDb / 20.0));
    const auto first = std::find_if(clip.samples.cbegin(), clip.samples.cend(),
                                    [threshold](qint16 s) { return std::abs(int(s)) > threshold; });
    QVERIFY(first != clip.samples.cend());
    const double lead = double(first - clip.samples.cbegin()) / clip.sampleRate;
    QVERIFY2(lead <= kSoundStartsWithinSeconds, qPrintable(QStringLiteral("%1 s of silence first").arg(lead)));

    // Sound throughout, not a blip followed by silence: the last quarter still carries some.
    const int quarter = count / 4;
    QVERIFY(level::peakDb(data + quarter, count - 2 * quarter) > -20.0);
}

void ClipsTest::exclaimedClipRises_data()
{
    QTest::addColumn<QString>("name");
    for (const QString& name : clipNames())
        if (exclaimed(name))
            QTest::newRow(qPrintable(name)) << name;
}

// An exclamation climbs well above where the voice mostly sits; a flat one is no louder to
// the ear in a noisy hall than a number.
void ClipsTest::exclaimedClipRises()
{
    QFETCH(QString, name);
    const WavClip clip = readWav(kSources.filePath(name));
    QVERIFY2(clip.ok(), qPrintable(clip.error));
    const voice::Contour c =
        voice::contour(clip.samples.constData(), static_cast<int>(clip.samples.size()), clip.sampleRate);
    QVERIFY2(c.voicedFrames >= 20, qPrintable(QString::number(c.voicedFrames)));
    QVERIFY2(c.riseSemitones >= kExclaimedRiseSemitones,
             qPrintable(QStringLiteral("rises %1 semitones (median %2 Hz, 90th percentile %3 Hz)")
                            .arg(c.riseSemitones)
                            .arg(c.medianHz)
                            .arg(c.p90Hz)));
}

namespace {

// A voice-like sound: harmonics falling off as a voice's do, the second as strong as asked
// and the odd ones scaled by `odd`, its pitch gliding from `fromHz` to `toHz` (evenly in
// semitones) over `seconds`.
QVector<qint16> harmonicGlide(double fromHz, double toHz, double seconds, double secondHarmonic, int rate,
                              double odd = 1.0)
{
    QVector<qint16> out;
    const int count = static_cast<int>(seconds * rate);
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const double hz = fromHz * std::pow(toHz / fromHz, double(i) / count);
        phase += 2.0 * M_PI * hz / rate;
        double value = 0.0;
        for (int k = 1; k <= 12; ++k)
            value += (k == 2 ? secondHarmonic : 1.0 / k) * (k % 2 == 1 ? odd : 1.0) * std::sin(k * phase);
        out << static_cast<qint16>(value * 4000.0);
    }
    return out;
}

} // namespace

void ClipsTest::pitchTracker_data()
{
    QTest::addColumn<QString>("sound");
    QTest::addColumn<double>("medianHz"); // 0: no voiced frame at all
    QTest::addColumn<double>("riseSemitones");
    QTest::newRow("steady voice") << QStringLiteral("steady") << 120.0 << 0.0;
    // 100 → 200 Hz evenly in semitones over a second, of which the frames' middles cover
    // 0.02–0.97 s (a frame and its longest lag must fit): median at 5.9, 90th percentile at
    // 10.5 of the 12 semitones.
    QTest::newRow("rising glide") << QStringLiteral("glide") << 140.9 << 4.5;
    // A second harmonic stronger than the first, as in an /i/ whose first formant sits on
    // it: the pitch is still the first's, not an octave up.
    QTest::newRow("strong second harmonic") << QStringLiteral("second") << 145.0 << 0.0;
    // For 150 ms the odd harmonics all but vanish, so that the sound repeats itself every
    // half period: the voice has not leapt an octave for that while.
    QTest::newRow("octave island") << QStringLiteral("island") << 145.0 << 0.0;
    // A level word and a high peak a third of its length: the climb of an exclamation.
    QTest::newRow("level, then a high peak") << QStringLiteral("peak") << 100.0 << 7.0;
    QTest::newRow("noise has no pitch") << QStringLiteral("noise") << 0.0 << 0.0;
    QTest::newRow("silence has no pitch") << QStringLiteral("silence") << 0.0 << 0.0;
}

void ClipsTest::pitchTracker()
{
    QFETCH(QString, sound);
    QFETCH(double, medianHz);
    QFETCH(double, riseSemitones);
    constexpr int kRate = 22050;
    QVector<qint16> samples;
    if (sound == QLatin1String("steady"))
        samples = harmonicGlide(120.0, 120.0, 1.0, 0.5, kRate);
    else if (sound == QLatin1String("glide"))
        samples = harmonicGlide(100.0, 200.0, 1.0, 0.5, kRate);
    else if (sound == QLatin1String("second"))
        samples = harmonicGlide(145.0, 145.0, 1.0, 2.0, kRate);
    else if (sound == QLatin1String("island"))
        samples = harmonicGlide(145.0, 145.0, 0.45, 0.5, kRate) + harmonicGlide(145.0, 145.0, 0.15, 0.5, kRate, 0.03) +
                  harmonicGlide(145.0, 145.0, 0.4, 0.5, kRate);
    else if (sound == QLatin1String("peak"))
        samples = harmonicGlide(100.0, 100.0, 0.7, 0.5, kRate) + harmonicGlide(150.0, 150.0, 0.3, 0.5, kRate);
    else if (sound == QLatin1String("noise")) {
        QRandomGenerator random(7);
        for (int i = 0; i < kRate; ++i)
            samples << static_cast<qint16>(random.bounded(-8000, 8000));
    } else {
        samples.fill(0, kRate);
    }
    const voice::Contour c = voice::contour(samples.constData(), static_cast<int>(samples.size()), kRate);
    if (medianHz == 0.0) {
        QCOMPARE(c.voicedFrames, 0);
        return;
    }
    QVERIFY2(c.voicedFrames >= 60, qPrintable(QString::number(c.voicedFrames)));
    QVERIFY2(std::abs(c.medianHz - medianHz) <= medianHz * 0.01, qPrintable(QString::number(c.medianHz)));
    QVERIFY2(std::abs(c.riseSemitones - riseSemitones) <= 0.3, qPrintable(QString::number(c.riseSemitones)));
}

void ClipsTest::exactlyTheProgramsClipsAreKept()
{
    QStringList kept = kSources.entryList({QStringLiteral("*.wav")}, QDir::Files);
    QStringList expected = clipNames();
    // Directory order and list order differ, so both are sorted first. A stray WAV file then fails
    // the test just as a missing one does.
    kept.sort();
    expected.sort();
    QCOMPARE(kept, expected);
}

void ClipsTest::buildPutsTheClipsBesideTheProgram()
{
    for (const QString& name : clipNames()) {
        QFile built(kBesideProgram.filePath(name));
        QFile source(kSources.filePath(name));
        QVERIFY2(built.open(QIODevice::ReadOnly), qPrintable(name));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // Compared byte for byte, so a stale copy fails even when its name and size are right.
        QVERIFY2(built.readAll() == source.readAll(), qPrintable(name));
    }
}

BOLICANTO_TEST_MAIN(ClipsTest)
#include "test_clips.moc"
