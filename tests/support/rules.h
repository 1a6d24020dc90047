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
        running = true;
        velocidad = 400;
        intervalo = 7000;
        drawn.clear();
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
            running = cantados() < 90; // the situation keeps Paused until the next draw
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
        // The draw goes on while numbers are left, except after the bingo.
        running = cantados() < 90;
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
