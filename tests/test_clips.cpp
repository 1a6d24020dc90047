/*
 * Checks the WAV recordings twice over: as audio (format, length, peak, loudness, a prompt start)
 * and as files, in the source directory and in the program's directory. The list from clipNames()
 * drives all of it, so a clip added or dropped there changes what every test expects. Qt Test runs
 * initTestCase() first, and the median loudness it stores is what each row of clip() is measured
 * against.
 */
#include "support/testmain.h"
#include "support/wav.h"
#include "support/windowtest.h"

#include <QDir>
#include <QtTest>
#include <algorithm>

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

const QDir kSources(QStringLiteral(BOLICANTO_SOURCE_SOUNDS));
const QDir kBesideProgram(QStringLiteral(BOLICANTO_PROGRAM_DIR));

constexpr double kPeakCeilingDb = -1.0;
constexpr double kLoudnessSpreadDb = 2.0; // each clip within this of the median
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
    void exactlyTheProgramsClipsAreKept();
    void buildPutsTheClipsBesideTheProgram();

  private:
    // In dB; holds 0 until initTestCase() has measured the whole set.
    double medianLoudness_ = 0.0;
};

void ClipsTest::initTestCase()
{
    QVector<double> loudness;
    for (const QString& name : clipNames()) {
        const WavClip clip = readWav(kSources.filePath(name));
        // A failure here makes Qt Test skip the remaining tests, so no clip is compared with a
        // median taken from an incomplete set.
        QVERIFY2(clip.ok(), qPrintable(name + QStringLiteral(": ") + clip.error));
        loudness << level::rmsDb(clip.samples.constData(), static_cast<int>(clip.samples.size()));
    }
    std::sort(loudness.begin(), loudness.end());
    // With 99 clips this is index 49, the exact middle. A median keeps one very loud or very quiet
    // clip from shifting the reference for the others.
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
    QVERIFY2(std::abs(loudness - medianLoudness_) <= kLoudnessSpreadDb,
             qPrintable(QStringLiteral("loudness %1 dBFS against a median of %2").arg(loudness).arg(medianLoudness_)));

    // The sound starts at once: little silence before the first audible sample.
    const qint16 threshold = static_cast<qint16>(32768.0 * std::pow(10.0, kVoiceThresholdDb / 20.0));
    const auto first = std::find_if(clip.samples.cbegin(), clip.samples.cend(),
                                    [threshold](qint16 s) { return std::abs(int(s)) > threshold; });
    // A clip that stays under the threshold throughout stops here, before its end position could
    // be taken for a start time.
    QVERIFY(first != clip.samples.cend());
    const double lead = double(first - clip.samples.cbegin()) / clip.sampleRate;
    QVERIFY2(lead <= kSoundStartsWithinSeconds, qPrintable(QStringLiteral("%1 s of silence first").arg(lead)));

    // Sound throughout, not a blip followed by silence: the last quarter still carries some.
    const int quarter = count / 4;
    QVERIFY(level::peakDb(data + quarter, count - 2 * quarter) > -20.0);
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
