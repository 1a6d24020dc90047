#pragma once

#include "fakes/fakes.h"
#include "support/keys.h"

#include <QList>
#include <QString>

#include <functional>

// The operator at the program's real windows, one event a step, as the keyboard and the
// mouse give them: the windows with the judge of keys in front of them, steps run from
// whichever event loop is running when they come, and a snapshot of everything a key could
// have changed.

// The program's windows with the judge in front of them, in one situation of a game.
struct OperatorRig : GuardedProgramRig {
    // "no game", "game" (seven numbers out) or "paused", by the caller's own commands.
    void arrange(const QString& state)
    {
        if (state == QLatin1String("no game"))
            return;
        caller.game().Comenzar();
        for (int i = 0; i < 7; ++i)
            caller.game().drawTick();
        if (state == QLatin1String("paused"))
            caller.commands().pauseOrResume();
    }
};

// Everything a key could have changed: the windows open, the one with the keys, the game,
// what was heard, printed and ended.
QString snapshot(OperatorRig& rig);

// Runs the operator's steps one after another, each from the event loop that is running
// when it comes: a step that opens a modal window waits in it, and the next one runs
// inside that wait, as the operator's next key would. Between two steps the program
// handles what is pending (a window giving the keys back). Returns the snapshot taken after
// the last step, with every window closed again afterwards. Nothing waits on a clock: each
// step is posted as an event of its own, taken by whichever loop runs.
QString run(OperatorRig& rig, const QList<std::function<void()>>& steps);

using Steps = QList<std::function<void()>>;

// A key as the operator's finger gives it, one event a step.
Steps tap(const keys::Named& key);

Steps gesture(const QString& how, const keys::Named& key);

// How the operator opens a window: by its key or its click.
Steps opening(OperatorRig& rig, const QString& window);
