#pragma once

#include <QList>
#include <QMetaType>

struct CallerRig;

// The stages of a game that the operator's commands are tried in, each reached by the
// operator's own commands.
enum class Stage { BeforeFirstGame, JustStarted, FewNumbers, Running, Paused, AllDrawn, GameOver };
Q_DECLARE_METATYPE(Stage)

// Puts a fresh caller window into one stage of a game.
void arrange(CallerRig& rig, Stage stage);

// The 90 numbers in a fixed order that is not the natural one, every number once.
QList<int> gameOrder();
