#include "support/games.h"

#include "fakes/fakes.h"

void arrange(CallerRig& rig, Situation situation)
{
    FrmBingo& w = rig.window;
    switch (situation) {
    case Situation::BeforeFirstGame:
        break;
    case Situation::JustStarted:
        w.game().Comenzar();
        break;
    case Situation::FewNumbers:
        rig.startAndDraw({1, 2, 3, 4});
        break;
    case Situation::Running:
        rig.startAndDraw({11, 22, 33, 44, 55, 66});
        break;
    case Situation::Paused:
        rig.startAndDraw({11, 22, 33, 44, 55, 66});
        w.pauseOrResume();
        break;
    case Situation::AllDrawn: {
        QList<int> all;
        for (int n = 90; n >= 1; --n)
            all.append(n);
        rig.startAndDraw(all);
        break;
    }
    case Situation::GameOver:
        // A line accepted at the fifth number and a bingo at the fifteenth.
        rig.startAndDraw({11, 22, 33, 44, 55});
        rig.claimAnswered(&Game::acceptLine);
        rig.draw({66, 77, 88, 9, 10, 12, 13, 14, 15, 16});
        rig.claimAnswered(&Game::acceptBingo);
        break;
    }
}

QList<int> gameOrder()
{
    QList<int> order;
    for (int i = 0; i < 90; ++i)
        order << (i * 37) % 90 + 1; // 37 and 90 are coprime: every number once
    return order;
}
