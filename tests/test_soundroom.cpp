#include "fakes/fakes.h"
#include "sound/clipfolder.h"
#include "sound/clipformat.h"
#include "sound/pulseloop.h"
#include "sound/serversound.h"
#include "support/monitor.h"
#include "support/testmain.h"
#include "support/wav.h"
#include "support/windowtest.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

#include <fcntl.h>
#include <pulse/pulseaudio.h>
#include <sys/stat.h>
#include <unistd.h>

// The sound room's parts on their own: the sound library run on the program's event loop,
// clip files read into the mix format, the clips' folder found, and a player whose clip
// cannot be played.
class SoundRoomTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void soundLibrarySocketIsWatchedAsItAsks();
    void soundLibraryTimerFiresWhenItAsked();
    void soundLibraryDeferredCallRunsEachTurnUntilFreed();
    void soundLibraryDeferredCallsRunWhenTheLoopSettles();
    void playerWithUnplayableClipStaysQuiet_data();
    void playerWithUnplayableClipStaysQuiet();
    void aClipThatBlocksHoldsUpNothing();
    void noNumberToBeHeardIsSaidOnce();
    void clipIsReadInTheMixFormat_data();
    void clipIsReadInTheMixFormat();
    void clipsAreFoundBesideTheProgramOrInItsDataFolder_data();
    void clipsAreFoundBesideTheProgramOrInItsDataFolder();
};

void SoundRoomTest::playerWithUnplayableClipStaysQuiet_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("exists");
    QTest::newRow("absent") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("not a WAV") << QByteArray("this is not a sound at all") << true;
    QTest::newRow("truncated header") << QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16) << true;
    // A sound that stops before the length its header promises is damaged.
    QByteArray cutShort = wavBytes(sineTone(440.0, 0.5, 22050), 22050);
    cutShort.truncate(cutShort.size() / 2);
    QTest::newRow("data cut short") << cutShort << true;
    QByteArray noData = wavBytes({}, 22050);
    QTest::newRow("no sound in it") << noData << true;
    // Samples of three bytes have no format an audio sink takes.
    QByteArray threeBytes = wavBytes(sineTone(440.0, 0.1, 22050), 22050);
    qToLittleEndian<quint16>(3, threeBytes.data() + 32);  // bytes per frame
    qToLittleEndian<quint16>(24, threeBytes.data() + 34); // bits per sample
    QTest::newRow("24-bit samples") << threeBytes << true;
    // A header that says 1 Hz would make a second of sound last six hours in the mix.
    for (const quint32 rate : {1u, 7999u, 192001u, 0xFFFFFFFFu}) {
        QByteArray implausible = wavBytes(sineTone(440.0, 0.1, 22050), 22050);
        qToLittleEndian<quint32>(rate, implausible.data() + 24);
        QTest::addRow("sample rate %u Hz", rate) << implausible << true;
    }
    QByteArray manyChannels = wavBytes(sineTone(440.0, 0.1, 22050), 22050);
    qToLittleEndian<quint16>(9, manyChannels.data() + 22);
    QTest::newRow("nine channels") << manyChannels << true;
}

namespace {

// A WAV file of any layout around the given data chunk.
QByteArray wavFile(int format, int channels, int rate, int bits, const QByteArray& data)
{
    QByteArray file = wavBytes({}, rate);
    const int frameBytes = channels * bits / 8;
    qToLittleEndian<quint16>(static_cast<quint16>(format), file.data() + 20);
    qToLittleEndian<quint16>(static_cast<quint16>(channels), file.data() + 22);
    qToLittleEndian<quint32>(static_cast<quint32>(rate * frameBytes), file.data() + 28);
    qToLittleEndian<quint16>(static_cast<quint16>(frameBytes), file.data() + 32);
    qToLittleEndian<quint16>(static_cast<quint16>(bits), file.data() + 34);
    qToLittleEndian<quint32>(static_cast<quint32>(data.size()), file.data() + 40);
    qToLittleEndian<quint32>(static_cast<quint32>(36 + data.size()), file.data() + 4);
    file += data;
    if (data.size() % 2)
        file += '\0'; // chunks are padded to an even length
    return file;
}

template <class T> QByteArray littleEndian(const QVector<T>& values)
{
    QByteArray bytes(values.size() * qsizetype(sizeof(T)), Qt::Uninitialized);
    for (qsizetype i = 0; i < values.size(); ++i)
        qToLittleEndian<T>(values.at(i), bytes.data() + i * qsizetype(sizeof(T)));
    return bytes;
}

} // namespace

void SoundRoomTest::aClipThatBlocksHoldsUpNothing()
{
    // A pipe where a number's clip should be: opening it waits for a writer that never comes,
    // as a file on a share that hangs would.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray pipe = folder.filePath(QStringLiteral("07.wav")).toLocal8Bit();
    QVERIFY(::mkfifo(pipe.constData(), 0600) == 0);
    const auto unblock = qScopeGuard([&pipe] {
        // Lets the reading thread go: a writer comes, and goes at once.
        const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        QTest::qWait(100);
    });
    for (const char* name : {"08.wav", "09.wav"})
        QVERIFY(writeWav(folder.filePath(QLatin1String(name)), sineTone(700.0, 0.3, 22050, 0.3), 22050));
    ServerSoundOutput output{QDir(folder.path())};
    ServerMediaPlayer blocked(output);
    ServerMediaPlayer other(output);
    // The interface goes on: the cue's command returns at once, and the event loop keeps time.
    QElapsedTimer asked;
    asked.start();
    cue::play(blocked, QStringLiteral("07.wav"));
    QVERIFY2(asked.elapsed() < 100, qPrintable(QString::number(asked.elapsed())));
    int ticks = 0;
    QTimer beat;
    connect(&beat, &QTimer::timeout, this, [&ticks] { ++ticks; });
    beat.start(20);
    QTest::qWait(500);
    QVERIFY2(ticks >= 15, qPrintable(QString::number(ticks)));
    if (!SinkMonitor::unavailableReason().isEmpty())
        return; // what follows needs a sound server to hear it
    // The other clips are played, and uploaded ahead past the one that blocks, all the same.
    cue::play(other, QStringLiteral("08.wav"));
    QTRY_COMPARE_WITH_TIMEOUT(output.cuesStarted(), 1, 3000);
    QCOMPARE(output.clipsOnServer(), 1);
    output.readAhead();
    QTRY_COMPARE_WITH_TIMEOUT(output.clipsOnServer(), 2, 5000);
}

void SoundRoomTest::noNumberToBeHeardIsSaidOnce()
{
    if (!SinkMonitor::unavailableReason().isEmpty())
        QSKIP("needs a sound server: the clips are read to be uploaded to it");
    // Every number's clip damaged; the drum's is fine.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (int n = 1; n <= 90; ++n) {
        QFile clip(folder.filePath(QStringLiteral("%1.wav").arg(n, 2, 10, QLatin1Char('0'))));
        QVERIFY(clip.open(QIODevice::WriteOnly));
        clip.write("not a sound");
    }
    QVERIFY(writeWav(folder.filePath(QStringLiteral("Bombo.wav")), sineTone(700.0, 0.2, 22050, 0.3), 22050));
    ServerSoundOutput output{QDir(folder.path())};
    int told = 0;
    output.setOnNoNumbers([&told] { ++told; });
    output.readAhead();
    QTRY_COMPARE_WITH_TIMEOUT(output.clipsOnServer(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(told, 1, 5000);
    // Played again, they say nothing more.
    ServerMediaPlayer player(output);
    cue::play(player, QStringLiteral("07.wav"));
    QTest::qWait(200);
    QCOMPARE(told, 1);
}

void SoundRoomTest::clipIsReadInTheMixFormat_data()
{
    // The mixer plays mono 16-bit at 22050 Hz; every playable layout is brought to it.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QVector<qint16>>("expected");

    const QVector<qint16> ramp{0, 100, 200, 300, 400, 500, 600, 700};
    const QByteArray rampBytes = littleEndian(ramp);
    QTest::newRow("mono 22050 Hz, as stored") << wavFile(1, 1, 22050, 16, rampBytes) << ramp;
    QTest::newRow("a stray byte past the last frame") << wavFile(1, 1, 22050, 16, rampBytes + 'x') << ramp;
    // Left and right in opposite directions: the mix of the two, not the first channel.
    QTest::newRow("stereo, channels averaged, half a frame over")
        << wavFile(1, 2, 22050, 16, littleEndian(QVector<qint16>{1000, 3000, -2000, 0}) + "ab")
        << QVector<qint16>{2000, -1000};
    QTest::newRow("11025 Hz, twice as many samples")
        << wavFile(1, 1, 11025, 16, littleEndian(QVector<qint16>{0, 100, 200, 300}))
        << QVector<qint16>{0, 50, 100, 150, 200, 250, 300, 300};
    QTest::newRow("44100 Hz, half as many samples")
        << wavFile(1, 1, 44100, 16, littleEndian(QVector<qint16>(8, 1000))) << QVector<qint16>(4, 1000);
    QTest::newRow("8-bit, unsigned") << wavFile(1, 1, 22050, 8, QByteArray("\x80\xC0\x40", 3))
                                     << QVector<qint16>{0, 16384, -16384};
    QTest::newRow("32-bit float") << wavFile(3, 1, 22050, 32, littleEndian(QVector<float>{0.25f, -0.5f, 2.0f}))
                                  << QVector<qint16>{8192, -16384, 32767};
}

void SoundRoomTest::clipIsReadInTheMixFormat()
{
    QFETCH(QByteArray, file);
    QFETCH(QVector<qint16>, expected);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile clipFile(folder.filePath(QStringLiteral("clip.wav")));
    QVERIFY(clipFile.open(QIODevice::WriteOnly));
    clipFile.write(file);
    clipFile.close();

    const std::vector<qint16> clip = readClip(clipFile.fileName());
    QCOMPARE(clip.size(), std::size_t(expected.size()));
    for (qsizetype i = 0; i < expected.size(); ++i)
        QVERIFY2(std::abs(clip.at(std::size_t(i)) - expected.at(i)) <= 1,
                 qPrintable(
                     QStringLiteral("sample %1: %2, not %3").arg(i).arg(clip.at(std::size_t(i))).arg(expected.at(i))));
}

// What the sound library's callbacks saw.
struct Calls {
    int count = 0;
    QElapsedTimer since;
    qint64 firedAfterMs = -1;
};

void SoundRoomTest::soundLibrarySocketIsWatchedAsItAsks()
{
    PulseLoop loop;
    pa_mainloop_api* api = loop.api();
    int ends[2];
    QCOMPARE(pipe(ends), 0);
    Calls calls;
    const auto readOne = [](pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t what, void* seen) {
        char byte = 0;
        if ((what & PA_IO_EVENT_INPUT) != 0 && read(fd, &byte, 1) == 1)
            ++static_cast<Calls*>(seen)->count;
    };
    pa_io_event* watch = api->io_new(api, ends[0], PA_IO_EVENT_INPUT, readOne, &calls);
    QTest::qWait(20);
    QCOMPARE(calls.count, 0); // nothing to read yet
    QCOMPARE(write(ends[1], "x", 1), 1);
    QTRY_COMPARE_WITH_TIMEOUT(calls.count, 1, 1000);
    // Not watched while the library says so: the byte waits.
    api->io_enable(watch, PA_IO_EVENT_NULL);
    QCOMPARE(write(ends[1], "y", 1), 1);
    QTest::qWait(50);
    QCOMPARE(calls.count, 1);
    api->io_enable(watch, PA_IO_EVENT_INPUT);
    QTRY_COMPARE_WITH_TIMEOUT(calls.count, 2, 1000);
    api->io_free(watch);
    QCOMPARE(loop.events(), 0);
    close(ends[0]);
    close(ends[1]);
}

void SoundRoomTest::soundLibraryTimerFiresWhenItAsked()
{
    // The timers of a connection (its time-outs, a stream's timing updates) as the library
    // asks for them: a time on its clock.
    constexpr int kDelayMs = 120;
    PulseLoop loop;
    pa_context* context = pa_context_new(loop.api(), "test"); // never connected: only its clock is used
    QVERIFY(context != nullptr);
    Calls calls;
    const auto fired = [](pa_mainloop_api*, pa_time_event*, const timeval*, void* seen) {
        auto* c = static_cast<Calls*>(seen);
        c->firedAfterMs = c->since.elapsed();
    };
    calls.since.start();
    pa_time_event* timer =
        pa_context_rttime_new(context, pa_rtclock_now() + kDelayMs * PA_USEC_PER_MSEC, fired, &calls);
    QVERIFY(timer != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(calls.firedAfterMs >= 0, 2000);
    QVERIFY2(calls.firedAfterMs >= kDelayMs - 2, qPrintable(QString::number(calls.firedAfterMs)));
    QVERIFY2(calls.firedAfterMs < kDelayMs + 500, qPrintable(QString::number(calls.firedAfterMs)));
    loop.api()->time_free(timer);
    pa_context_unref(context);
}

void SoundRoomTest::soundLibraryDeferredCallRunsEachTurnUntilFreed()
{
    PulseLoop loop;
    pa_mainloop_api* api = loop.api();
    Calls calls;
    // The library often frees an event from inside its own callback.
    const auto thrice = [](pa_mainloop_api* a, pa_defer_event* e, void* seen) {
        if (++static_cast<Calls*>(seen)->count == 3)
            a->defer_free(e);
    };
    api->defer_new(api, thrice, &calls);
    QTRY_COMPARE_WITH_TIMEOUT(calls.count, 3, 1000);
    QTest::qWait(30);
    QCOMPARE(calls.count, 3);
    QCOMPARE(loop.events(), 0);
    // Disabled, it waits; enabled again, it runs.
    Calls later;
    pa_defer_event* call = api->defer_new(api, thrice, &later);
    api->defer_enable(call, 0);
    QTest::qWait(30);
    QCOMPARE(later.count, 0);
    api->defer_enable(call, 1);
    QTRY_COMPARE_WITH_TIMEOUT(later.count, 3, 1000);
}

// What the deferred calls of one settle saw: each other, and the loop.
struct Deferred {
    PulseLoop* loop = nullptr;
    pa_defer_event* other = nullptr;
    int first = 0;
    int second = 0;
};

void SoundRoomTest::soundLibraryDeferredCallsRunWhenTheLoopSettles()
{
    // What the library queues in a call goes out when the call returns, not a loop turn
    // later: the loop runs its deferred calls when told to settle.
    PulseLoop loop;
    pa_mainloop_api* api = loop.api();
    Deferred seen;
    seen.loop = &loop;
    const auto first = [](pa_mainloop_api* a, pa_defer_event*, void* data) {
        auto* d = static_cast<Deferred*>(data);
        ++d->first;
        d->loop->settle(); // from inside a callback: nothing, no second run of this one
        if (d->other != nullptr) {
            a->defer_free(d->other); // due in the same pass: it must not run
            d->other = nullptr;
        }
    };
    const auto second = [](pa_mainloop_api*, pa_defer_event*, void* data) { ++static_cast<Deferred*>(data)->second; };
    pa_defer_event* a = api->defer_new(api, first, &seen);
    seen.other = api->defer_new(api, second, &seen);
    loop.settle();
    QCOMPARE(seen.first, 1);
    QCOMPARE(seen.second, 0);
    QCOMPARE(loop.events(), 1);
    // Still enabled: it runs again at each settle, and disabled it does not.
    loop.settle();
    QCOMPARE(seen.first, 2);
    api->defer_enable(a, 0);
    loop.settle();
    QTest::qWait(30);
    QCOMPARE(seen.first, 2);
    api->defer_free(a);
    QCOMPARE(loop.events(), 0);
}

void SoundRoomTest::playerWithUnplayableClipStaysQuiet()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, exists);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (exists) {
        QFile clip(folder.filePath(QStringLiteral("07.wav")));
        QVERIFY(clip.open(QIODevice::WriteOnly));
        clip.write(contents);
    }
    // Refused when read, so it never reaches a sink, with or without a sound server.
    QVERIFY(readClip(folder.filePath(QStringLiteral("07.wav"))).empty());
    ServerSoundOutput output{QDir(folder.path())};
    {
        ServerMediaPlayer player(output);
        // The whole protocol twice, with stops: none of it may fail, block or sound.
        for (int i = 0; i < 2; ++i) {
            cue::play(player, QStringLiteral("07.wav"));
            QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 1000);
            cue::stop(player);
        }
        output.stopAll();
    }
    output.stopAll(); // a player that is gone is no longer reached
}

void SoundRoomTest::clipsAreFoundBesideTheProgramOrInItsDataFolder_data()
{
    QTest::addColumn<QStringList>("clipFolders"); // under a temporary root
    QTest::addColumn<QString>("found");
    // The program runs from prefix/lib/bolicanto (installed) or from the build folder; the
    // platform's data folders are data1 and data2.
    QTest::newRow("build tree: beside the program")
        << QStringList{"usr/lib/bolicanto", "usr/share/games/bolicanto"} << "usr/lib/bolicanto";
    QTest::newRow("installed under the program's prefix")
        << QStringList{"usr/share/games/bolicanto", "data1/games/bolicanto"} << "usr/share/games/bolicanto";
    QTest::newRow("in a standard data folder") << QStringList{"data2/games/bolicanto"} << "data2/games/bolicanto";
    QTest::newRow("nowhere: the program's folder, silent") << QStringList{} << "usr/lib/bolicanto";
}

void SoundRoomTest::clipsAreFoundBesideTheProgramOrInItsDataFolder()
{
    QFETCH(QStringList, clipFolders);
    QFETCH(QString, found);
    QTemporaryDir root;
    QDir dir(root.path());
    QVERIFY(dir.mkpath(QStringLiteral("usr/lib/bolicanto")));
    for (const QString& folder : clipFolders) {
        QVERIFY(dir.mkpath(folder));
        QFile clip(dir.absoluteFilePath(folder + QStringLiteral("/Bombo.wav")));
        QVERIFY(clip.open(QIODevice::WriteOnly));
    }
    const QDir clips =
        findClipFolder(dir.absoluteFilePath(QStringLiteral("usr/lib/bolicanto")),
                       {dir.absoluteFilePath(QStringLiteral("data1")), dir.absoluteFilePath(QStringLiteral("data2"))});
    QCOMPARE(clips.absolutePath(), dir.absoluteFilePath(found));
}

BOLICANTO_TEST_MAIN(SoundRoomTest)
#include "test_soundroom.moc"
