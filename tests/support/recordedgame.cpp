// A game on the record, played as fast as the test wants it, for the test to kill: the real
// game and the real record, with the draw timer at a few milliseconds. It says on its
// standard output what the hall would have seen and heard, as it happens:
//   shown N    the number N was shown (a listener made after the record, like the windows)
//   called N   its cue was asked for (after the number was shown, like the sound)
//   claim      a claim was made; verdicts follow a few milliseconds later
// With "line" it plays one game only, with a sale (cards 1 to 60 at 1,50 €): the line
// claimed and accepted, the pace raised twice, no bingo. With "hold" it only keeps the record open, as a second running
// program would find it.
#include "game/cardcheck.h"
#include "game/game.h"
#include "game/prizedesk.h"
#include "game/random.h"
#include "game/record.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 64;
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString mode = QString::fromLocal8Bit(argv[2]);
    ClockSeededRandom random;
    Game game(random);
    GameRecord record(game, file);
    if (mode == QLatin1String("hold")) {
        std::printf("holding %d\n", record.keeping() ? 1 : 0);
        return QCoreApplication::exec();
    }
    if (mode == QLatin1String("drum")) {
        // A drum game: 47 and 12 entered, 47 again refused, 12 taken back, then 3, 8, 21, 60
        // and 75, a line claimed and accepted; then it waits to be killed.
        game.load();
        game.setDrumForNextGame(true);
        game.Comenzar();
        for (const int n : {47, 12, 47})
            game.enterBall(n);
        game.takeBack();
        for (const int n : {3, 8, 21, 60, 75})
            game.enterBall(n);
        if (game.claim())
            game.acceptLine();
        std::printf("ready\n");
        return QCoreApplication::exec();
    }
    static constexpr int kTick = 4;
    const bool oneLine = mode == QLatin1String("line");
    ClaimCheck check(game);
    PrizeDesk desk(game, check, &record);
    if (oneLine) {
        Sale sold;
        sold.series = QStringLiteral("A");
        sold.first = 1;
        sold.last = 60;
        sold.price = 150;
        desk.setNextSale(sold);
    }
    QRandomGenerator choices(static_cast<quint32>(QCoreApplication::applicationPid()));
    QObject::connect(&game, &Game::happened, &app, [&](Game::Moment moment) {
        if (oneLine) {
            if (moment == Game::Moment::Drawn && game.cantados() == 6)
                QTimer::singleShot(0, &game, [&game] {
                    if (game.claim())
                        game.acceptLine();
                });
            if (moment == Game::Moment::Drawn && (game.cantados() == 3 || game.cantados() == 8)) {
                game.speedUp();
                game.timer().setInterval(kTick);
            }
            return;
        }
        switch (moment) {
        case Game::Moment::Drawn:
            std::printf("shown %d\n", game.actual());
            std::printf("called %d\n", game.actual());
            // Now and then a claim, once enough numbers are out; a pace step now and then.
            if (game.claimAdmissible() && choices.bounded(6) == 0) {
                QTimer::singleShot(0, &game, [&] {
                    if (game.claim())
                        std::printf("claim\n");
                });
            } else if (choices.bounded(8) == 0) {
                QTimer::singleShot(0, &game, [&] {
                    if (choices.bounded(2) == 0)
                        game.speedUp();
                    else
                        game.slowDown();
                    game.timer().setInterval(kTick);
                });
            }
            break;
        case Game::Moment::LineClaimed:
        case Game::Moment::BingoClaimed: {
            const bool line = moment == Game::Moment::LineClaimed;
            const bool yes = choices.bounded(2) == 0;
            QTimer::singleShot(3, &game, [&game, line, yes] {
                if (line)
                    yes ? game.acceptLine() : game.rejectLine();
                else
                    yes ? game.acceptBingo() : game.rejectBingo();
            });
            break;
        }
        case Game::Moment::BingoAccepted:
            QTimer::singleShot(2, &game, [&game] {
                game.Comenzar();
                game.timer().setInterval(kTick);
            });
            break;
        default:
            break;
        }
    });
    game.load();
    game.Comenzar();
    game.timer().setInterval(kTick);
    return QCoreApplication::exec();
}
