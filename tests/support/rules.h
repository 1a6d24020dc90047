#pragma once

#include <QList>

// The rules of the game and of the operator's commands, written out again apart from the
// program's own code: the reference against which the random sessions of the game alone
// (test_game) and of the whole window set (test_sessions) check every step.
namespace rules {

// The control panel's hint, as the game calls it.
enum Situation { NoGame = 1, ClaimsTooEarly = 2, ClaimsAdmissible = 3, Paused = 4 };
enum class Verdict { AcceptLine, RejectLine, AcceptBingo, RejectBingo };

struct Game {
    bool started = false; // a game has been started in this run
    bool over = false;    // and its bingo accepted
    int pausa = 0;
    bool cantLinea = true;
    int alternativa = NoGame;
    bool running = false; // the draw timer
    int velocidad = 400;
    int intervalo = 7000;
    bool claimOpen = false;
    QList<int> drawn;
    // The hall's drum: chosen for the next game, and the game in play's; the numbers out at
    // its last claim.
    bool drumNext = false;
    bool drum = false;
    int claimedOn = 0;

    int cantados() const { return static_cast<int>(drawn.size()); }
    int nummin() const { return cantLinea ? 5 : 15; }
    bool finalPartida() const { return !started || over; }
    // The draw is halted: paused, all drawn, or the bingo accepted.
    bool findejuego() const { return pausa == 1 || over || cantados() == 90; }
    // The last ball may complete a card: all 90 drawn does not stop a claim.
    bool claimAdmissible() const { return !finalPartida() && pausa == 0 && cantados() >= nummin(); }

    void comenzar()
    {
        started = true;
        over = false;
        cantLinea = true;
        alternativa = ClaimsTooEarly;
        drum = drumNext;
        claimedOn = 0;
        running = !drum; // a drum game's balls come from the operator
        velocidad = 400;
        intervalo = 7000;
        drawn.clear();
    }

    // A ball of a drum game typed and entered: true when drawn. Refused outside a drum game
    // in play, while paused or a claim is checked, or for a number out of 1-90 or out already.
    bool enterBall(int number)
    {
        if (!drum || finalPartida() || pausa == 1 || claimOpen || cantados() == 90 || number < 1 || number > 90 ||
            drawn.contains(number))
            return false;
        tick(number);
        return true;
    }

    // The last ball of a drum game can be taken back: no claim was made on it.
    bool canTakeBack() const
    {
        return drum && !finalPartida() && pausa == 0 && !claimOpen && !drawn.isEmpty() && claimedOn != cantados();
    }

    // Delete, and the question answered `yes`: true when the ball was taken back.
    bool takeBack(bool yes)
    {
        if (!canTakeBack() || !yes)
            return false;
        drawn.removeLast();
        alternativa = cantados() >= nummin() ? ClaimsAdmissible : ClaimsTooEarly;
        return true;
    }

    // Enter: nothing while paused; during a game the question, and No leaves the draw as it
    // was (running, or ended after the 90th).
    void enter(bool yes)
    {
        if (pausa == 1)
            return;
        if (finalPartida() || yes)
            comenzar();
    }

    // Escape or the close box: true when the program ends. No leaves everything as it was.
    bool leave(bool yes) const { return finalPartida() || yes; }

    void pause()
    {
        if (finalPartida())
            return;
        if (pausa == 0) {
            pausa = 1;
            running = false;
            alternativa = Paused;
        } else {
            pausa = 0;
            running = !drum && cantados() < 90; // the situation keeps Paused until the next draw
        }
    }

    void faster()
    {
        if (running && velocidad < 800) {
            velocidad += 100;
            intervalo -= 1000;
        }
    }

    void slower()
    {
        if (running && velocidad > 0) {
            velocidad -= 100;
            intervalo += 1000;
        }
    }

    // True when the claim is made: the draw stops and the check window opens.
    bool claim()
    {
        if (!claimAdmissible())
            return false;
        claimOpen = true;
        claimedOn = cantados();
        running = false;
        return true;
    }

    void tick(int number)
    {
        if (cantados() == 90) {
            running = false;
            return;
        }
        drawn << number;
        alternativa = cantados() >= nummin() ? ClaimsAdmissible : ClaimsTooEarly;
        if (cantados() == 90)
            running = false;
    }

    void verdict(Verdict v)
    {
        claimOpen = false;
        pausa = 0;
        // The draw goes on while numbers are left, except after the bingo and in a drum game.
        running = !drum && cantados() < 90;
        switch (v) {
        case Verdict::AcceptLine:
            cantLinea = false;
            break;
        case Verdict::AcceptBingo:
            over = true;
            alternativa = NoGame;
            running = false;
            break;
        case Verdict::RejectLine:
        case Verdict::RejectBingo:
            break;
        }
    }
};

} // namespace rules
