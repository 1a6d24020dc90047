#pragma once

#include <QList>
#include <QMetaType>

struct CallerRig;

// The situations of a game that the operator's commands are tried in, each reached by the
// operator's own commands.
enum class Situation { BeforeFirstGame, JustStarted, FewNumbers, Running, Paused, AllDrawn, GameOver };
Q_DECLARE_METATYPE(Situation)

// Puts a fresh caller window into one situation of a game.
void arrange(CallerRig& rig, Situation situation);

// The 90 numbers in a fixed order that is not the natural one, every number once.
QList<int> gameOrder();
