#include "fakes/fakes.h"
#include "sound/serversound.h"
#include "support/monitor.h"
#include "support/testmain.h"
#include "support/wav.h"
#include "support/windowtest.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// The real player on a real sound server: a null sink whose monitor we record, on PulseAudio
// or on PipeWire's PulseAudio service.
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

// Two tones far apart, so that two cues can be told apart in the recording.
constexpr double kLowTone = 700.0;
constexpr double kHighTone = 2900.0;

// A clip of a tone at 22050 Hz, as our clips are, written into `folder`.
bool writeTone(const QTemporaryDir& folder, const QString& name, double frequency, double seconds)
{
    return writeWav(folder.filePath(name), sineTone(frequency, seconds, 22050, 0.3), 22050);
}

// Whether the private server is PipeWire's PulseAudio service (tools/with-pipewire.sh)
// rather than PulseAudio itself (tools/with-null-sink.sh).
bool onPipeWire()
{
    return qEnvironmentVariable("BOLICANTO_SOUND_SERVER") == QLatin1String("pipewire");
}

// The process id of the private server's PulseAudio side (PulseAudio itself, or PipeWire's
// service), which it leaves in its runtime folder; -1 when there is no such file.
pid_t privateServer()
{
    QFile pidText(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/pulse/pid"));
    return pidText.open(QIODevice::ReadOnly) ? static_cast<pid_t>(pidText.readAll().trimmed().toLongLong()) : -1;
}

// Whether the sound server answers.
bool serverAnswers()
{
    QProcess info;
    info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    return info.waitForFinished(3000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
}

// The private server, started again in its runtime folder.
bool startServer()
{
    return QProcess::execute(QStringLiteral("sh"),
                             {onPipeWire() ? QStringLiteral(BOLICANTO_SOURCE_DIR "/tools/start-pipewire-pulse.sh")
                                           : QStringLiteral(BOLICANTO_SOURCE_DIR "/tools/start-null-sink.sh")}) == 0;
}

} // namespace

class AudioTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void playedClipIsHeard_data();
    void playedClipIsHeard();
    void stopCutsTheCue();
    void aCueIsPlayingUntilTheServerSaysItEnded();
    void clipsAreUploadedAheadAndPlayedFromTheServer();
    void theServerKeepsTheClipsNotTheProgram();
    void stoppingOneCueLeavesTheOtherSounding();
    void sameCueTwelveTimesIsHeardTwelveTimes();
    void drawCallsTheNumberAndThenTheDrum();
    void aServerThatDoesNotAnswerStallsNothing();
    void aCueTheServerIsSlowToTakeIsHeardWhole();
    void endingRightAfterAStopLeavesTheServerUp();
    // Last: PipeWire's PulseAudio service of Debian 12, once started again, may crash when it
    // is held still afterwards (its own fault, whichever client plays), so nothing holds it
    // still after this.
    void soundComesBackWithTheServer();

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
    // One recording for the whole program: a new recorder waits a good while for its first
    // samples, and each test reads the recording from a mark of its own.
    monitor_ = std::make_unique<SinkMonitor>();
    QVERIFY(monitor_->start());
}

void AudioTest::init()
{
    QVERIFY2(serverAnswers(), "the sound server is gone: an earlier test took it down");
    if (!monitor_->recording())
        QVERIFY(monitor_->start());
}

void AudioTest::cleanupTestCase()
{
    monitor_.reset();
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
    ServerSoundOutput output(kClips);
    ServerMediaPlayer player(output);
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
    ServerSoundOutput output(kClips);
    ServerMediaPlayer player(output);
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

void AudioTest::aCueIsPlayingUntilTheServerSaysItEnded()
{
    // The number and the drum of a draw: two cues the server mixes.
    ServerSoundOutput output(kClips);
    ServerMediaPlayer number(output);
    ServerMediaPlayer drum(output);
    cue::play(number, QStringLiteral("77.wav"));
    cue::play(drum, QStringLiteral("Bombo.wav"));
    QVERIFY(number.isPlaying());
    QVERIFY(drum.isPlaying());
    const int longest = static_cast<int>(
        1000 * std::max(audibleSeconds(QStringLiteral("77.wav")), audibleSeconds(QStringLiteral("Bombo.wav"))));
    QTest::qWait(longest - 300);
    QVERIFY(number.isPlaying() || drum.isPlaying()); // not before it has been heard
    QTRY_VERIFY_WITH_TIMEOUT(!number.isPlaying() && !drum.isPlaying(), 1500);
    QCOMPARE(output.cuesStarted(), 2);
    QVERIFY(!output.cacheRefused());
}

void AudioTest::clipsAreUploadedAheadAndPlayedFromTheServer()
{
    QTemporaryDir folder;
    const QStringList names{QStringLiteral("07.wav"), QStringLiteral("Bombo.wav"), QStringLiteral("Línea.wav")};
    for (const QString& name : names)
        QVERIFY(writeTone(folder, name, kLowTone, 0.4));
    ServerSoundOutput output{QDir(folder.path())};
    output.readAhead();
    // Nothing is read on the spot: the program uploads them while it has nothing else to do.
    QCOMPARE(output.clipsOnServer(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(output.clipsOnServer(), names.size(), 2000);
    // The server has them: the files can go, and the cues still sound.
    for (const QString& name : names)
        QVERIFY(QFile::remove(folder.filePath(name)));
    ServerMediaPlayer player(output);
    const int mark = monitor_->sampleCount();
    cue::play(player, QStringLiteral("Bombo.wav"));
    QTRY_VERIFY_WITH_TIMEOUT(!findBursts(monitor_->samples(), -45.0, 0.1, mark).isEmpty(), 2000);
}

namespace {

// What this process holds resident of the sound server's shared memory (its own pool and the
// server's, as mapped here), in kB.
long pulseSharedMemoryKb()
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    long kb = 0;
    bool pulse = false;
    static const QRegularExpression mapping(QStringLiteral("^[0-9a-f]+-[0-9a-f]+ "));
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (mapping.match(QString::fromLatin1(line)).hasMatch())
            pulse = line.contains("pulse");
        else if (pulse && line.startsWith("Rss:"))
            kb += line.mid(4).trimmed().split(' ').value(0).toLong();
    }
    return kb;
}

} // namespace

void AudioTest::theServerKeepsTheClipsNotTheProgram()
{
    // Forty short clips, each small enough to travel in one block of shared memory.
    QTemporaryDir folder;
    constexpr int kClips = 40;
    constexpr double kSeconds = 1.2;
    for (int k = 0; k < kClips; ++k)
        QVERIFY(writeTone(folder, QStringLiteral("%1.wav").arg(k, 2, 10, QLatin1Char('0')), kLowTone, kSeconds));
    const long before = pulseSharedMemoryKb();
    QVERIFY(before >= 0);
    ServerSoundOutput output{QDir(folder.path())};
    output.readAhead();
    QTRY_COMPARE_WITH_TIMEOUT(output.clipsOnServer(), kClips, 10000);
    QTest::qWait(300);
    const long held = pulseSharedMemoryKb() - before;
    const long clipsKb = static_cast<long>(kClips * kSeconds * ServerSoundOutput::kRate * 2 / 1024);
    qInfo("the clips: %ld kB; shared memory the program holds for them: %ld kB", clipsKb, held);
    // A few blocks of the pool stay touched, reused by each upload in turn; the clips are not
    // in them.
    QVERIFY2(held < clipsKb / 8, qPrintable(QStringLiteral("%1 kB of %2 kB").arg(held).arg(clipsKb)));
}

void AudioTest::stoppingOneCueLeavesTheOtherSounding()
{
    constexpr double kStoppedTone = kLowTone;
    constexpr double kGoingOnTone = kHighTone;
    QTemporaryDir folder;
    QVERIFY(writeTone(folder, QStringLiteral("a.wav"), kStoppedTone, 1.5));
    QVERIFY(writeTone(folder, QStringLiteral("b.wav"), kGoingOnTone, 1.5));
    ServerSoundOutput output{QDir(folder.path())};
    ServerMediaPlayer stopped(output);
    ServerMediaPlayer goingOn(output);
    const int mark = monitor_->sampleCount();
    cue::play(stopped, QStringLiteral("a.wav"));
    cue::play(goingOn, QStringLiteral("b.wav"));
    QTRY_VERIFY_WITH_TIMEOUT(!findBursts(monitor_->samples(), -45.0, 0.1, mark, kStoppedTone).isEmpty(), 2000);
    QTest::qWait(400);
    const int stopMark = monitor_->sampleCount();
    cue::stop(stopped);
    QTest::qWait(2000);

    const QVector<qint16>& recording = monitor_->samples();
    // PipeWire clicks for a few milliseconds here and there (where the other tone ends, say),
    // and may play up to a few of its 21 ms cycles of a killed sample some moments after the
    // kill: the stopped cue heard again, or never stopped, lasts longer than that.
    const double shortest = onPipeWire() ? 0.1 : 0.02;
    const auto heard = [&](double tone) {
        QVector<Burst> bursts = findBursts(recording, -45.0, 0.1, mark, tone);
        bursts.removeIf([shortest](const Burst& b) { return b.seconds() < shortest; });
        return bursts;
    };
    const QVector<Burst> cut = heard(kStoppedTone);
    const QVector<Burst> whole = heard(kGoingOnTone);
    QVERIFY2(cut.size() == 1, qPrintable(describe(cut)));
    QVERIFY2(whole.size() == 1, qPrintable(describe(whole)));
    const double afterStop = double(cut.first().end - stopMark) / SinkMonitor::kRate;
    qInfo("stopped tone ended %.3f s after Stop; the other lasted %.3f s", afterStop, whole.first().seconds());
    QVERIFY2(afterStop <= 0.1, qPrintable(QStringLiteral("sound went on %1 s after Stop").arg(afterStop)));
    // Heard to its end.
    QVERIFY2(std::abs(whole.first().seconds() - 1.5) < 0.1,
             qPrintable(QStringLiteral("the other tone lasted %1 s of 1.5").arg(whole.first().seconds())));
}

void AudioTest::sameCueTwelveTimesIsHeardTwelveTimes()
{
    ServerSoundOutput output(kClips);
    ServerMediaPlayer player(output);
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
    constexpr double kNumberTone = kLowTone;
    constexpr double kDrumTone = kHighTone;
    QTemporaryDir folder;
    QVERIFY(writeTone(folder, QStringLiteral("07.wav"), kNumberTone, 0.8));
    QVERIFY(writeTone(folder, QStringLiteral("Bombo.wav"), kDrumTone, 0.8));

    ServerSoundOutput output{QDir(folder.path())};
    FakeSeams fakes;
    fakes.random.appendNumbers({7});
    Game game(fakes.random);
    Cues cues(game, output);
    game.load();
    game.Comenzar();
    game.timer().stop();
    const int mark = monitor_->sampleCount();
    game.drawTick();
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

void AudioTest::soundComesBackWithTheServer()
{
    const pid_t pid = privateServer();
    if (pid < 0)
        QSKIP(
            "needs the private sound server of tools/with-null-sink.sh or with-pipewire.sh, which it stops and starts");
    QVERIFY(pid > 0);
    // Whatever happens here, the tests after this one find the server up.
    const auto upAgain = qScopeGuard([] {
        if (!serverAnswers())
            startServer();
    });

    QTemporaryDir folder;
    QVERIFY(writeTone(folder, QStringLiteral("07.wav"), kLowTone, 0.5));
    ServerSoundOutput output{QDir(folder.path())};
    QList<bool> told; // what the operator is told of the voice
    output.setOnHearing([&told](bool heard) { told << heard; });
    ServerMediaPlayer player(output);
    const auto heard = [&](ServerMediaPlayer& which) {
        const int mark = monitor_->sampleCount();
        cue::play(which, QStringLiteral("07.wav"));
        return QTest::qWaitFor([&] { return !findBursts(monitor_->samples(), -45.0, 0.1, mark).isEmpty(); }, 2000);
    };
    QVERIFY(heard(player));

    // The server goes away in the middle of a game: the cues are silent, nothing stalls.
    monitor_.reset();
    QCOMPARE(::kill(pid, SIGTERM), 0);
    QVERIFY(QTest::qWaitFor([] { return !serverAnswers(); }, 5000));
    QElapsedTimer silent;
    silent.start();
    for (int i = 0; i < 5; ++i) {
        cue::play(player, QStringLiteral("07.wav"));
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 1000);
    }
    qInfo("five cues without a server took %lld ms", silent.elapsed());
    QCOMPARE(told, QList<bool>{false}); // once, not at every cue
    // An output made while there is no server at all, as a program started then would be.
    ServerSoundOutput late{QDir(folder.path())};
    QList<bool> toldLate;
    late.setOnHearing([&toldLate](bool hearing) { toldLate << hearing; });
    ServerMediaPlayer latePlayer(late);
    cue::play(latePlayer, QStringLiteral("07.wav"));
    QTRY_VERIFY_WITH_TIMEOUT(!latePlayer.isPlaying(), 1000);
    QCOMPARE(toldLate, QList<bool>{false});

    // Back: the next cue of each is heard, and said once.
    QVERIFY(startServer());
    monitor_ = std::make_unique<SinkMonitor>();
    QVERIFY(monitor_->start());
    QVERIFY(heard(player));
    QVERIFY(heard(latePlayer));
    QTRY_COMPARE_WITH_TIMEOUT(told, (QList<bool>{false, true}), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(toldLate, (QList<bool>{false, true}), 2000);
}

void AudioTest::aServerThatDoesNotAnswerStallsNothing()
{
    const pid_t pid = privateServer();
    if (pid < 0)
        QSKIP("needs the private sound server of tools/with-null-sink.sh or with-pipewire.sh, which it holds still");
    QVERIFY(pid > 0);
    QTemporaryDir folder;
    QVERIFY(writeTone(folder, QStringLiteral("07.wav"), kLowTone, 0.3));
    ServerSoundOutput output{QDir(folder.path())};
    ServerMediaPlayer player(output);
    int mark = monitor_->sampleCount();
    cue::play(player, QStringLiteral("07.wav"));
    QTRY_VERIFY_WITH_TIMEOUT(!findBursts(monitor_->samples(), -45.0, 0.1, mark).isEmpty(), 2000);

    // The server hangs (stopped, as a debugger or an overloaded machine would hold it): the
    // cues of a draw must not wait for it.
    QCOMPARE(::kill(pid, SIGSTOP), 0);
    const auto goOn = qScopeGuard([pid] { ::kill(pid, SIGCONT); });
    QElapsedTimer draw;
    draw.start();
    for (int i = 0; i < 3; ++i) {
        cue::play(player, QStringLiteral("07.wav"));
        QTest::qWait(20);
    }
    const qint64 took = draw.elapsed();
    QVERIFY2(took < 500, qPrintable(QStringLiteral("three cues took %1 ms").arg(took)));

    // Going again, it plays the next cue.
    QCOMPARE(::kill(pid, SIGCONT), 0);
    QTest::qWait(200);
    mark = monitor_->sampleCount();
    cue::play(player, QStringLiteral("07.wav"));
    QTRY_VERIFY_WITH_TIMEOUT(!findBursts(monitor_->samples(), -45.0, 0.1, mark).isEmpty(), 3000);
}

void AudioTest::aCueTheServerIsSlowToTakeIsHeardWhole()
{
    const pid_t pid = privateServer();
    if (pid < 0)
        QSKIP("needs the private sound server of tools/with-null-sink.sh or with-pipewire.sh, which it holds still");
    QTemporaryDir folder;
    constexpr double kSeconds = 1.0;
    QVERIFY(writeTone(folder, QStringLiteral("07.wav"), kLowTone, kSeconds));
    QVERIFY(writeTone(folder, QStringLiteral("08.wav"), kHighTone, 0.2));
    ServerSoundOutput output{QDir(folder.path())};
    ServerMediaPlayer player(output);
    // Connected first, as in a game.
    cue::play(player, QStringLiteral("08.wav"));
    QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 2000);
    QTest::qWait(300);

    // The server is slow to make the cue's stream (a busy machine), for a good part of the
    // cue's length: the cue is late, and heard to its end all the same.
    QCOMPARE(::kill(pid, SIGSTOP), 0);
    auto goOn = qScopeGuard([pid] { ::kill(pid, SIGCONT); });
    const int mark = monitor_->sampleCount();
    cue::play(player, QStringLiteral("07.wav"));
    QTest::qWait(700);
    QCOMPARE(::kill(pid, SIGCONT), 0);
    goOn.dismiss();
    QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 3000);
    QTest::qWait(400);
    const QVector<Burst> heard = findBursts(monitor_->samples(), kAudibleDb, 0.25, mark);
    QVERIFY2(heard.size() == 1, qPrintable(describe(heard)));
    QVERIFY2(std::abs(heard.first().seconds() - kSeconds) < 0.1,
             qPrintable(QStringLiteral("heard %1 s of a %2 s cue").arg(heard.first().seconds()).arg(kSeconds)));
}

void AudioTest::endingRightAfterAStopLeavesTheServerUp()
{
    // The operator leaves while a number is being called: the cue is stopped and the
    // connection goes at once. The desktop's sound server must still be there afterwards.
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer ending;
        {
            ServerSoundOutput output(kClips);
            ServerMediaPlayer player(output);
            const int mark = monitor_->sampleCount();
            cue::play(player, QStringLiteral("Comen.wav"));
            QTRY_VERIFY_WITH_TIMEOUT(!findBursts(monitor_->samples(), kAudibleDb, 0.25, mark).isEmpty(), 2000);
            cue::stop(player);
            ending.start();
        }
        QVERIFY2(ending.elapsed() < 500, qPrintable(QStringLiteral("ending took %1 ms").arg(ending.elapsed())));
        QTest::qWait(300);
        QVERIFY2(serverAnswers(), qPrintable(QStringLiteral("the server went in round %1").arg(round + 1)));
    }
}

BOLICANTO_TEST_MAIN(AudioTest)
#include "test_audio.moc"
