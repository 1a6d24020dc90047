#pragma once

#include "game/game.h"
#include "seams/questions.h"
#include "windows/requests.h"

#include <QString>

class GameRecord;
class ProgramEnd;

// What the commands ask of the operator: a Yes/No question (Yes the default), answered or
// closed without an answer, and the warning beep that goes before it. Asked over whatever
// window is up, which the program's window set knows and the commands need not.
class OperatorQuestions
{
  public:
    virtual ~OperatorQuestions() = default;
    virtual Answer ask(const QString& title, const QString& text) = 0;
    virtual void beep() = 0;
};

// The operator's commands, each with its guard, as the caller window's keys and the control
// panel's buttons give them: the same rule in one place whichever gives it. A command whose
// guard does not hold does nothing at all. Before a command throws a game away it beeps and
// asks, with the draw held while the question is up and given back only if it was running.
class Commands
{
  public:
    // The control panel's seven rows, in its order.
    static constexpr int kRows = 7;
    // The panel's lamps, one for each row's command.
    struct Lamps {
        bool claim = false; // "Línea o bingo"
        bool start = false; // "Comenzar partida"
        bool cards = false; // "Cartones"
        bool pause = false; // "Pausa"
        bool hints = true;  // "Quitar menú"
        bool close = true;  // "Cerrar"
        bool help = true;   // "Ayuda (F1)"
        // The lamp of row `row` of the panel, 0 the top one.
        bool ofRow(int row) const;
    };

    Commands(Game& game, OperatorQuestions& questions, ProgramEnd& end, CommandWindowRequests& windows);

    void startGame();     // Enter: a new game, asking first if one is in progress; never while paused
    bool leave();         // Escape or a close request: true once the program has been ended
    void openCards();     // C: the card chooser, only while no game is in progress
    void pauseOrResume(); // Pause: only while a game is in progress
    // A drum game: a ball entered (a refused one beeps), the last one taken back after a
    // question, and the way of drawing chosen for the next game.
    Game::Entry enterBall(int number);
    bool takeBack();
    void toggleDrum();
    void speedUp();  // right arrow: one pace step faster while the draw runs
    void slowDown(); // left arrow: one pace step slower while the draw runs
    void claim();    // space bar: a claim, if admissible, examined in the check window
    void showHelp(); // F1: the help on the page that fits the game
    // Once the caller window is up: a game the record found interrupted is offered, with a
    // question, while no game is in progress. Yes brings it back paused; No closes it; the
    // question closed without an answer leaves it on offer for the next start.
    void offerInterruptedGame(GameRecord& record);

    // The guards.
    bool canStart() const;
    bool canOpenCards() const;
    bool canPause() const;
    bool canClaim() const;
    HelpPage helpPage() const;

    // The lamps lit just now. They follow the game's situation (Game::Situation), which
    // lags behind it in the cases named there; otherwise each lamp is lit exactly when its
    // command's guard holds.
    Lamps lamps() const;

  private:
    // Beeps, holds the draw and asks; unless Yes, the draw is given back if it was running
    // (closing the question throws nothing away either).
    bool confirm(const char* title, const char* text);

    Game& game_;
    OperatorQuestions& questions_;
    ProgramEnd& end_;
    CommandWindowRequests& windows_;
};
