#pragma once

#include "game/drawtimer.h"

#include <QList>
#include <QObject>
#include <array>

class RandomSource;

// One game of bingo after another, with no window: the numbers drawn on the draw timer,
// the pace, the pause, the claims and their verdicts. The operator's commands come in as
// the methods below, each with its guard; what happened goes out as `happened` and
// `paceChanged`, for the windows that show the game and for the sound that calls it.
// Nothing here reads or writes anything outside the game.
class Game : public QObject
{
    Q_OBJECT
  public:
    static constexpr int kNumbers = 90;
    static constexpr int kNormalPace = 400;
    static constexpr int kMaxPace = 800;
    static constexpr int kPaceStep = 100;
    static constexpr int kIntervalStep = 1000;
    static constexpr int kNormalInterval = 7000;
    static constexpr int kLineMinimum = 5;
    static constexpr int kBingoMinimum = 15;

    // What the operator may do just now, as the control panel's lamps show it.
    enum class Situation : qint16 {
        NoGame = 1,           // before the first game, and after an accepted bingo
        ClaimsTooEarly = 2,   // a game runs, too few numbers for the prize in play
        ClaimsAdmissible = 3, // a game runs, enough numbers for a claim
        Paused = 4,           // from the pause until the next number
    };
    Q_ENUM(Situation)

    // The last thing that happened in the game.
    enum class Moment {
        Waiting, // loaded: no game yet
        Started, // a new game: nothing drawn, normal pace
        Drawn,   // a number was drawn (the 90th ends the draw)
        Paused,
        Resumed,
        LineClaimed,   // a claim for the line: the draw stops until the verdict
        BingoClaimed,  // a claim for the bingo, likewise
        LineAccepted,  // the draw goes on, now for the bingo
        LineRejected,  // the draw goes on
        BingoAccepted, // the game is over
        BingoRejected, // the draw goes on
    };
    Q_ENUM(Moment)

    explicit Game(RandomSource& random, QObject* parent = nullptr);

    // The load step: the state before the first game.
    void load();

    // The commands.
    void Comenzar();      // a new game at once, whatever was going on
    void drawTick();      // the draw timer's tick: the next number, if any is left
    bool claim();         // a claim, if one is admissible: the draw stops; true if made
    void pauseOrResume(); // only while a game is in progress
    void speedUp();       // one pace step faster, only while the draw runs
    void slowDown();      // one pace step slower, only while the draw runs
    void acceptLine();
    void rejectLine();
    void acceptBingo();
    void rejectBingo();
    // The draw held while the operator answers a question, and let go again. holdDraw
    // says whether the draw was running.
    bool holdDraw();
    void releaseDraw();

    // Numbers drawn in this game, 0 to 90.
    qint16 cantados() const { return cantados_; }
    // 1 while the game is paused, 0 otherwise.
    qint16 pausa() const { return pausa_; }
    // No claim can be made: all 90 are drawn, the game is paused, or the bingo was accepted.
    bool Findejuego() const { return findejuego_; }
    // The fewest numbers drawn for a claim of the prize in play: 5 for the line, 15 for the
    // bingo.
    qint16 nummin() const { return nummin_; }
    // The prize in play is the line (until a line is accepted).
    bool CantLinea() const { return cantLinea_; }
    // No game is in progress: before the first, and after an accepted bingo.
    bool FinalPartida() const { return finalPartida_; }
    // What the operator may do just now.
    Situation Alternativa() const { return alternativa_; }
    // The pace, 0 (slow) to 800 (fast) in steps of 100.
    qint16 velocidad() const { return velocidad_; }
    // Milliseconds between two numbers: 11000 less ten times the pace.
    qint16 intervalo() const { return intervalo_; }
    // The number drawn last (25 before any draw, as the load step leaves it).
    qint16 actual() const { return actual_; }
    bool alreadyDrawn(int number) const { return yaCantado_.at(static_cast<std::size_t>(number)); }
    // This game's numbers in the order drawn.
    const QList<int>& drawOrder() const { return drawOrder_; }
    bool claimAdmissible() const { return cantados_ >= nummin_ && !findejuego_; }
    bool drawRunning() const { return timer_.isActive(); }

    // The draw timer, for tests that fire it themselves or read its interval.
    DrawTimer& timer() { return timer_; }
    const DrawTimer& timer() const { return timer_; }

  signals:
    void happened(Game::Moment moment);
    void paceChanged();

  private:
    int drawUncalledNumber();
    void setPace(int pace, int interval);

    RandomSource& random_;
    DrawTimer timer_;
    qint16 cantados_ = 0;
    qint16 pausa_ = 0;
    bool findejuego_ = false;
    qint16 nummin_ = kLineMinimum;
    bool cantLinea_ = true;
    bool finalPartida_ = true;
    Situation alternativa_ = Situation::NoGame;
    qint16 velocidad_ = kNormalPace;
    qint16 intervalo_ = kNormalInterval;
    qint16 actual_ = 25;
    std::array<bool, kNumbers + 1> yaCantado_{};
    QList<int> drawOrder_;
};
