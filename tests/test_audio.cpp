#include "fakes/fakes.h"
#include "platform/qtmediaplayer.h"
#include "support/monitor.h"
#include "support/testmain.h"
#include "support/wav.h"
#include "support/windowtest.h"

#include <QTemporaryDir>
#include <QtTest>

// The real player on a real sound server: a PulseAudio null sink whose monitor we record.
// Without a server the tests are skipped, unless BOLICANTO_REQUIRE_SOUND is set (CI sets it,
// so there they must run).

namespace {

constexpr double kAudibleDb = -50.0;
const QDir kClips(QStringLiteral(BOLICANTO_PROGRAM_DIR));

// The audible length of a clip file, measured the way the recordings are.
double audibleSeconds(const QString& name)
{
    const WavClip clip = readWav(kClips.filePath(name));
    const QVector<Burst> parts = findBursts(clip.samples, kAudibleDb, 0.25);
    return parts.isEmpty() ? 0.0 : double(parts.last().end - parts.first().start) / clip.sampleRate;
}

QString describe(const QVector<Burst>& bursts)
{
    QStringList parts;
    for (const Burst& b : bursts)
        parts << QStringLiteral("%1-%2 s")
                     .arg(double(b.start) / SinkMonitor::kRate, 0, 'f', 3)
                     .arg(double(b.end) / SinkMonitor::kRate, 0, 'f', 3);
    return parts.join(QStringLiteral(", "));
}

} // namespace

class AudioTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void playedClipIsHeard_data();
    void playedClipIsHeard();
    void stopCutsTheCue();
    void stoppedSinkIsKeptAWhileThenReleased();
    void sameCueTwelveTimesIsHeardTwelveTimes();
    void drawCallsTheNumberAndThenTheDrum();

  private:
    std::unique_ptr<SinkMonitor> monitor_;
};

void AudioTest::initTestCase()
{
    const QString reason = SinkMonitor::unavailableReason();
    if (!reason.isEmpty()) {
        if (qEnvironmentVariableIsSet("BOLICANTO_REQUIRE_SOUND"))
            QFAIL(qPrintable(reason));
        QSKIP(qPrintable(reason));
    }
}

void AudioTest::init()
{
    monitor_ = std::make_unique<SinkMonitor>();
    QVERIFY(monitor_->start());
}

void AudioTest::cleanup()
{
    monitor_.reset();
    WindowTest::cleanup();
}

void AudioTest::playedClipIsHeard_data()
{
    QTest::addColumn<QString>("clip");
    for (const char* name : {"07.wav", "77.wav", "Comen.wav", "Línea.wav", "Bombo.wav", "Cartón.wav"})
        QTest::newRow(name) << QString::fromUtf8(name);
}

void AudioTest::playedClipIsHeard()
{
    QFETCH(QString, clip);
    QtSoundOutput output(kClips);
    QtMediaPlayer player(output);
    const int mark = monitor_->sampleCount();
    cue::play(player, clip);
    const double expected = audibleSeconds(clip);
    QTest::qWait(static_cast<int>(expected * 1000) + 500);

    const QVector<Burst> heard = findBursts(monitor_->samples(), kAudibleDb, 0.25, mark);
    QVERIFY2(heard.size() == 1, qPrintable(describe(heard)));
    QVERIFY2(std::abs(heard.first().seconds() - expected) < 0.1,
             qPrintable(QStringLiteral("heard %1 s of a %2 s clip").arg(heard.first().seconds()).arg(expected)));
}

void AudioTest::stopCutsTheCue()
{
    QtSoundOutput output(kClips);
    QtMediaPlayer player(output);
    const int mark = monitor_->sampleCount();
    cue::play(player, QStringLiteral("Comen.wav"));
    QTRY_VERIFY_WITH_TIMEOUT(!findBursts(monitor_->samples(), kAudibleDb, 0.25, mark).isEmpty(), 2000);
    QTest::qWait(300);
    const int stopMark = monitor_->sampleCount();
    cue::stop(player);
    QTest::qWait(1500);

    const QVector<Burst> heard = findBursts(monitor_->samples(), kAudibleDb, 0.25, mark);
    QVERIFY2(heard.size() == 1, qPrintable(describe(heard)));
    const double afterStop = double(heard.first().end - stopMark) / SinkMonitor::kRate;
    qInfo("sound ended %.3f s after Stop", afterStop);
    QVERIFY2(afterStop <= 0.1, qPrintable(QStringLiteral("sound went on %1 s after Stop").arg(afterStop)));
    QVERIFY(heard.first().seconds() < audibleSeconds(QStringLiteral("Comen.wav")) - 0.5);
}

void AudioTest::stoppedSinkIsKeptAWhileThenReleased()
{
    // A stopped sink may still be sent the sound server's answer to a drain: it has to
    // outlive that, and then go, or an evening of draws would pile up sinks.
    QtSoundOutput output(kClips);
    QtMediaPlayer player(output);
    cue::play(player, QStringLiteral("07.wav"));
    QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 1000);
    cue::play(player, QStringLiteral("07.wav")); // a new play retires the sink of the last
    cue::stop(player);
    QCOMPARE(output.retiredCount(), 2);
    QTest::qWait(QtSoundOutput::kRetireMs / 2);
    QCOMPARE(output.retiredCount(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(output.retiredCount(), 0, 3 * QtSoundOutput::kRetireMs);
    QVERIFY(!player.isPlaying());
}

void AudioTest::sameCueTwelveTimesIsHeardTwelveTimes()
{
    QtSoundOutput output(kClips);
    QtMediaPlayer player(output);
    const int wait = static_cast<int>(audibleSeconds(QStringLiteral("01.wav")) * 1000) + 300;
    const int mark = monitor_->sampleCount();
    for (int i = 0; i < 12; ++i) {
        cue::play(player, QStringLiteral("01.wav"));
        QTest::qWait(wait);
    }
    QTest::qWait(300);
    const QVector<Burst> heard = findBursts(monitor_->samples(), kAudibleDb, 0.1, mark);
    QVERIFY2(heard.size() == 12, qPrintable(describe(heard)));
}

void AudioTest::drawCallsTheNumberAndThenTheDrum()
{
    // Tones instead of voices, so the two cues can be told apart in the recording.
    constexpr double kNumberTone = 700.0;
    constexpr double kDrumTone = 2900.0;
    QTemporaryDir folder;
    QVERIFY(writeWav(folder.filePath(QStringLiteral("07.wav")), sineTone(kNumberTone, 0.8, 22050, 0.3), 22050));
    QVERIFY(writeWav(folder.filePath(QStringLiteral("Bombo.wav")), sineTone(kDrumTone, 0.8, 22050, 0.3), 22050));

    QtSoundOutput output{QDir(folder.path())};
    FakeSeams fakes;
    fakes.random.appendNumbers({7});
    FakeWindowHost host;
    FrmBingo window(fakes.seams().withSound(output), host);
    window.load();
    window.Comenzar();
    window.Timer1.stop();
    const int mark = monitor_->sampleCount();
    window.drawTick();
    QTest::qWait(1500);

    const QVector<qint16>& recording = monitor_->samples();
    const QVector<Burst> number = findBursts(recording, -45.0, 0.1, mark, kNumberTone);
    const QVector<Burst> drum = findBursts(recording, -45.0, 0.1, mark, kDrumTone);
    QVERIFY2(number.size() == 1, qPrintable(describe(number)));
    QVERIFY2(drum.size() == 1, qPrintable(describe(drum)));
    qInfo("number heard from %.3f s, drum from %.3f s", double(number.first().start - mark) / SinkMonitor::kRate,
          double(drum.first().start - mark) / SinkMonitor::kRate);
    QVERIFY(number.first().start <= drum.first().start);
}

BOLICANTO_TEST_MAIN(AudioTest)
#include "test_audio.moc"
