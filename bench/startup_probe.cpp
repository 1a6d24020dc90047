// One start of the real program for the start-up benchmark: the program as main() makes
// it; at the splash's first painted frame the moment is printed.
//
//   bench_startup_probe                 then the peak memory, and the end
//   bench_startup_probe --game          first a game with a few draws (sound included)
//   bench_startup_probe --every-window  the game, and every window opened once
//   bench_startup_probe --up            the caller window up, left alone a while: its memory
//   bench_startup_probe --whole-game    a game of all 90 numbers, sound included, drawn fast:
//                                       the memory at its end (with --sala, the hall board too)

#include "probe.h"

#include "cards/frmcartones.h"
#include "startup/frmpresentacion.h"
#include "startup/program.h"
#include "ui/controls.h"

#include <QApplication>
#include <QPointer>

namespace {

// A game with a few draws and, with everyWindow, every window opened once, each modal one
// closed once it is on screen (the card chooser first opens its printing window); then the
// peak memory.
void playOn(Program& program, bool everyWindow)
{
    auto* closer = new QTimer(qApp);
    QPointer<QWidget> chooserUsed;
    QObject::connect(closer, &QTimer::timeout, [chooserUsed]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* chooser = qobject_cast<FrmCartones*>(modal); chooser && chooserUsed != chooser) {
            chooserUsed = chooser;
            // The printing window, modal over the chooser: from a call of its own, so that
            // this timer goes on while it is open.
            QTimer::singleShot(0, chooser, [chooser] { chooser->cmdCarton.at(7)->click(); });
            return;
        }
        modal->close();
    });
    closer->start(150);

    Forms& forms = program.forms();
    // A key on the splash, as the operator does (closing it would end the program).
    probe::press(forms.frmPresentacion(), Qt::Key_Return);
    FrmBingo& caller = forms.frmBingo();
    caller.commands().startGame();
    for (int i = 0; i < 3; ++i)
        caller.game().drawTick();
    if (everyWindow) {
        forms.frmComprobacion().show();
        forms.showHelp(HelpPage::Partida);
        forms.showCardChooser();
        forms.showControlPanel();
    }
    // The last cues heard out, with the windows drawn.
    QTimer::singleShot(2500, qApp, [] {
        probe::printPeakMemory();
        QCoreApplication::exit(0);
    });
}

// The caller window up and left alone, or a whole game drawn fast; then the memory.
void upOrWholeGame(Program& program, bool wholeGame)
{
    Forms& forms = program.forms();
    probe::press(forms.frmPresentacion(), Qt::Key_Return);
    if (!wholeGame) {
        QTimer::singleShot(probe::kSettleMs, qApp, [] {
            probe::printMemory();
            QCoreApplication::exit(0);
        });
        return;
    }
    FrmBingo& caller = forms.frmBingo();
    // Once the clips are on the server, as in a hall.
    QTimer::singleShot(probe::kSettleMs, qApp, [&caller] {
        caller.commands().startGame();
        // A number every tenth of a second: each cue cut by the next, as a fast game's are.
        caller.game().timer().setInterval(100);
        QObject::connect(&caller.game(), &Game::happened, qApp, [&caller](Game::Moment) {
            if (caller.game().cantados() == Game::kNumbers)
                QTimer::singleShot(2000, qApp, [] {
                    probe::printMemory();
                    QCoreApplication::exit(0);
                });
        });
    });
}

int run(int argc, char* argv[])
{
    QApplication app(argc, argv);
    probe::mark("app");
    const bool everyWindow = app.arguments().contains(QStringLiteral("--every-window"));
    const bool game = everyWindow || app.arguments().contains(QStringLiteral("--game"));
    const bool up = app.arguments().contains(QStringLiteral("--up"));
    const bool wholeGame = app.arguments().contains(QStringLiteral("--whole-game"));
    Options options;
    options.hallBoard = app.arguments().contains(QStringLiteral("--sala"));
    Program program(app, options);
    probe::FirstPaint watch([&] {
        if (up || wholeGame) {
            QTimer::singleShot(600, &app, [&program, wholeGame] { upOrWholeGame(program, wholeGame); });
        } else if (game) {
            // The key on the splash comes once the splash has been up a moment: the program
            // takes no key in the double-click interval after a window appears.
            QTimer::singleShot(600, &app, [&program, everyWindow] { playOn(program, everyWindow); });
        }
    });
    app.installEventFilter(&watch);
    program.start();
    probe::mark("shown");
    // The splash's first frame is its ground; its whole picture follows.
    const bool firstFrameOnly = !up && !wholeGame && !game;
    QObject::connect(program.forms().frmPresentacion(), &FrmPresentacion::firstFramePainted, &app, [firstFrameOnly] {
        probe::mark("whole-picture");
        if (firstFrameOnly) {
            probe::printPeakMemory();
            QCoreApplication::exit(0);
        }
    });
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    probe::mark("main");
    return run(argc, argv);
}
