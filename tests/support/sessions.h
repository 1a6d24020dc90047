#pragma once

#include "game/random.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class SoundOutput;

// Random operator sessions against the real windows on fake seams, each step checked
// against a small reference model of the game. A session is a list of actions that can
// be replayed exactly, so a failing one can be cut down to the few actions that matter.
namespace sessions {

enum class Kind {
    SplashTypingKey, // a key that types a character on the splash
    SplashSilentKey, // F1, an arrow, Shift... on the splash
    SplashClickPicture,
    SplashClickNumber,
    SplashTick,
    SplashClose,
    Key,               // a key on the caller window; param indexes kKeys
    RepeatedKey,       // the same, as an auto-repeat of a held key
    Tick,              // the draw timer fires (only while it runs)
    Verdict,           // param 0..3: a verdict button of the check window (only visible ones)
    CheckWindowClosed, // the platform asks to close the check window without a verdict
    CheckWindowKey,    // param indexes kKeys: a key while the check window is up
    CloseRequest,      // the caller window's close box
};

struct Action {
    Kind kind;
    int param = 0;
    bool answer = false;    // to a question, if the action raises one
    std::uint64_t seed = 0; // the random numbers a tick draws from
};

QString describe(const Action& action);

// What the harness plays against: which seams to build the windows on.
struct Setup {
    std::function<SoundOutput&()> sound; // a real sound output, run between actions; fakes when empty
};

struct Outcome {
    bool ok = true;
    QString failure;
    int applied = 0;       // actions that were possible and were played
    QStringList trace;     // what the operator saw after every action, when asked for
    QList<Action> actions; // the actions played, up to the failure if there was one
};

// The seed of the index-th session of a run that starts at `base`.
std::uint64_t seedOf(std::uint64_t base, int index);

// One session made up from its seed as it goes: each action suits the situation.
Outcome explore(std::uint64_t seed, int maxActions, const Setup& setup = {}, bool keepTrace = false);

// Plays the actions from program start, checking after each; actions that the situation
// does not allow are skipped, so any sub-list is a valid session too.
Outcome play(const QList<Action>& actions, const Setup& setup = {}, bool keepTrace = false);

// The shortest sub-list found that still fails.
QList<Action> shrink(QList<Action> actions, const Setup& setup = {});

} // namespace sessions
