/*
 * Brings a caller rig to a named stage of play by starting, drawing and claiming through the rig's
 * own helpers, and supplies a fixed order of all 90 numbers. The numbers are constants, so each
 * stage is the same on every run.
 */
#include "support/games.h"

#include "fakes/fakes.h"

// Expects a freshly made rig, since each stage is built up from the beginning and nothing is reset
// first.
void arrange(CallerRig& rig, Stage stage)
{
    FrmBingo& w = rig.window;
    switch (stage) {
    case Stage::BeforeFirstGame:
        break;
    case Stage::JustStarted:
        w.game().Comenzar();
        break;
    case Stage::FewNumbers:
        rig.startAndDraw({1, 2, 3, 4});
        break;
    case Stage::Running:
        rig.startAndDraw({11, 22, 33, 44, 55, 66});
        break;
    // The same six numbers as Running, so the two stages differ only by the pause.
    case Stage::Paused:
        rig.startAndDraw({11, 22, 33, 44, 55, 66});
        w.commands().pauseOrResume();
        break;
    case Stage::AllDrawn: {
        QList<int> all;
        // Counts down from 90, so the last number drawn is 1.
        for (int n = 90; n >= 1; --n)
            all.append(n);
        rig.startAndDraw(all);
        break;
    }
    case Stage::GameOver:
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
    // Starts 1, 38, 75, 22: for i = 3, 111 % 90 is 21, plus 1 is 22. The added 1 moves the range
    // from 0..89 to 1..90.
    for (int i = 0; i < 90; ++i)
        order << (i * 37) % 90 + 1; // 37 and 90 are coprime: every number once
    return order;
}
