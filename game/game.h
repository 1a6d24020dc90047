#pragma once

#include "game/drawtimer.h"

#include <QList>
#include <QObject>

class RandomSource;

// One game of bingo after another, with no window: the numbers drawn on the draw timer,
// the pace, the pause, the claims and their verdicts. The operator's commands come in as
// the methods below, each with its guard; what happened goes out as `happened` and
// `paceChanged`, for the windows that show the game and for the sound that calls it.
// Nothing here reads or writes anything outside the game. The record of games is the first
// to listen (it is made right after the game, before any window or the sound): each moment
// is on disk before anyone shows or calls it.
class Game : public QObject
{
    Q_OBJECT
  public:
    static constexpr int kNumbers = 90;
    static constexpr int kNormalPace = 400;
    static constexpr int kMaxPace = 800;
    static constexpr int kPaceStep = 100;
    static constexpr int kNormalInterval = 7000;
    static constexpr int kLineMinimum = 5;
    static constexpr int kBingoMinimum = 15;
    static constexpr int kSlowestInterval = 11000;

    // What the operator may do just now, as the control panel's lamps show it. It is set at
    // the load, a game start, each draw, a pause and an accepted bingo, and keeps its value in
    // between, so the lamps lag behind the game in three cases: after a resume it stays Paused
    // until the next draw (though a game may be started again and a claim may be admissible);
    // after an accepted line it stays ClaimsAdmissible until the next draw (though the bingo
    // needs 15 numbers); and once all 90 are drawn it stays ClaimsAdmissible (a claim is then
    // admissible, as the lamp says).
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
        Restored,      // an interrupted game brought back, paused
        TakenBack,     // a drum game: the last ball entered taken back, as if never drawn
    };
    Q_ENUM(Moment)

    explicit Game(RandomSource& random, QObject* parent = nullptr);

    // The load step: the state before the first game.
    void load();

    // The commands. Each keeps the game's own rules; the operator's guards around them (no
    // start while paused, the questions) are the commands object's (commands/commands).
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
    // An interrupted game brought back as it was: its numbers in the order drawn, whether its
    // line was accepted, its pace. It comes back paused, for the operator to resume when the
    // hall is ready. False, and nothing changed, if those numbers cannot be one game's.
    bool restore(const QList<int>& order, bool lineAccepted, int pace, bool drum = false);

    // The hall's own ball machine: from the next game on (or not), no timer draws; each ball
    // out of the drum is entered by the operator and drawn exactly as a tick draws one.
    void setDrumForNextGame(bool drum) { drumNext_ = drum; }
    bool drumForNextGame() const { return drumNext_; }
    // The game in play is played with the hall's drum.
    bool drum() const { return drum_; }
    enum class Entry { Drawn, AlreadyOut, OutOfRange, NotNow };
    // A ball entered in a drum game: drawn, or refused with nothing changed (already out,
    // outside 1-90, or no game taking balls now: none in play, paused, a question or a claim
    // up, or not a drum game).
    Entry enterBall(int number);
    // The last ball entered in a drum game taken back, while no claim was made on it: true
    // if it was.
    bool takeBack();
    bool canTakeBack() const;
    // The ball taken back last in this game (0 for none).
    int takenBack() const { return takenBack_; }
    // The draw held while the operator answers a question; true if it was running. Let go
    // with releaseDraw only if it was.
    bool holdDraw();
    // The draw goes on, while numbers are left: after a question, a resume or a verdict.
    void releaseDraw();
    // The draw is held by a question (holdDraw found it running and nothing has let it go).
    bool drawHeld() const { return held_; }

    // Numbers drawn in this game, 0 to 90.
    qint16 cantados() const { return static_cast<qint16>(drawOrder_.size()); }
    // 1 while the game is paused, 0 otherwise.
    qint16 pausa() const { return paused_ ? 1 : 0; }
    // The draw is halted for good or for now: paused, all 90 drawn, or the bingo accepted.
    bool Findejuego() const { return paused_ || phase_ == Phase::Over || cantados() == kNumbers; }
    // The fewest numbers drawn for a claim of the prize in play: 5 for the line, 15 for the
    // bingo.
    qint16 nummin() const { return cantLinea_ ? kLineMinimum : kBingoMinimum; }
    // The prize in play is the line (until a line is accepted).
    bool CantLinea() const { return cantLinea_; }
    // No game is in progress: before the first, and after an accepted bingo.
    bool FinalPartida() const { return phase_ != Phase::InPlay; }
    // What the operator may do just now, as the lamps show it (see Situation).
    Situation Alternativa() const { return alternativa_; }
    // The pace, 0 (slow) to 800 (fast) in steps of 100.
    qint16 velocidad() const { return velocidad_; }
    // Milliseconds between two numbers at a pace: 11000 less ten times the pace.
    static constexpr int intervalAt(int pace) { return kSlowestInterval - 10 * pace; }
    qint16 intervalo() const { return static_cast<qint16>(intervalAt(velocidad_)); }
    // The number drawn last in this game (25 before its first draw).
    qint16 actual() const { return drawOrder_.isEmpty() ? qint16(25) : static_cast<qint16>(drawOrder_.last()); }
    bool alreadyDrawn(int number) const { return drawOrder_.contains(number); }
    // This game's numbers in the order drawn.
    const QList<int>& drawOrder() const { return drawOrder_; }
    // A claim can be made: a game is in play, not paused, with enough numbers for the prize.
    // Once all 90 are drawn a claim is still admissible: the last ball may complete a card.
    bool claimAdmissible() const { return phase_ == Phase::InPlay && !paused_ && cantados() >= nummin(); }
    bool drawRunning() const { return timer_.isActive(); }
    // What happened last, for a view made at any time.
    Moment lastMoment() const { return lastMoment_; }

    // The draw timer, for tests that fire it themselves or read its interval.
    DrawTimer& timer() { return timer_; }
    const DrawTimer& timer() const { return timer_; }

  signals:
    void happened(Game::Moment moment);
    void paceChanged();
    void drawHeldChanged();

  private:
    enum class Phase { BeforeFirstGame, InPlay, Over };

    int drawUncalledNumber();
    void setPace(int pace);
    void tell(Moment moment);
    void setHeld(bool held);

    RandomSource& random_;
    DrawTimer timer_;
    Phase phase_ = Phase::BeforeFirstGame;
    bool paused_ = false;
    bool held_ = false;
    bool cantLinea_ = true;
    Situation alternativa_ = Situation::NoGame;
    qint16 velocidad_ = kNormalPace;
    QList<int> drawOrder_;
    Moment lastMoment_ = Moment::Waiting;
    bool drumNext_ = false;
    bool drum_ = false;
    int claimedOn_ = 0; // the numbers out at this game's last claim
    int takenBack_ = 0;
};
