// Start-up and memory against a bare Qt window built in the same tree.
//
//   bench_startup bolicanto | bare | bare-text
//
// prints the milliseconds from main to the first painted frame of the first window (the
// splash, or the bare window), then, for bolicanto, reads every clip into memory and plays
// one, which brings up the sound stack. Last it prints the peak resident memory in kB.
// "bare-text" is the bare window with one line of text in it: the first text any program
// shows starts the font machinery (fontconfig), which the bare window never does.
// tools/bench-startup.sh runs them many times and reports the medians and ratios.

#include "platform/leave.h"
#include "startup/program.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

QElapsedTimer sinceMain;

// Notes the first paint of a window, then runs `next`.
class FirstPaint : public QObject
{
  public:
    explicit FirstPaint(std::function<void()> next) : next_(std::move(next)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, watched, [this] {
                std::printf("first-paint-ms %.3f\n", sinceMain.nsecsElapsed() / 1e6);
                next_();
            });
        }
        return false;
    }

  private:
    std::function<void()> next_;
    bool seen_ = false;
};

void finish()
{
    std::printf("peak-rss-kb %lld\n", static_cast<long long>(peakResidentKb()));
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

} // namespace

int run(int argc, char* argv[])
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("bolicanto");
    QApplication app(argc, argv);

    if (mode.startsWith("bare")) {
        QWidget window;
        window.resize(554, 455);
        if (mode == "bare-text")
            new QLabel(QStringLiteral("Bolicanto"), &window);
        FirstPaint watch(finish);
        window.installEventFilter(&watch);
        window.show();
        return QApplication::exec();
    }

    Program program(app);

    // Every clip of the program in memory, as after a long evening.
    auto loadEveryClip = [&sound = program.sound()] {
        const QDir folder = QtSoundOutput::defaultClipFolder();
        for (const QString& name : folder.entryList({QStringLiteral("*.wav")}, QDir::Files))
            sound.clip(folder.absoluteFilePath(name));
        const std::unique_ptr<MediaPlayer> player = sound.createPlayer(QStringLiteral("bench"));
        cue::play(*player, QStringLiteral("Comen.wav"));
        finish();
    };
    FirstPaint watch(loadEveryClip);
    // The splash is the first window painted; watch every window shown from here on.
    app.installEventFilter(&watch);
    program.start();
    return QApplication::exec();
}

int main(int argc, char* argv[])
{
    sinceMain.start();
    // Out the way the program leaves, past the sound library's shutdown race.
    leaveProcess(run(argc, argv));
}
