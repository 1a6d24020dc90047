/*
 * Turns each operator command into a guard test followed by one call to the game, the program end
 * or the windows. Commands that would throw something away go through confirm first, which on Yes
 * leaves the draw held for the caller to act on. Nothing is stored here beyond the four
 * references, so guards, help page and lamps are worked out afresh from the game at each call.
 */
#include "commands/commands.h"

#include "game/game.h"
#include "game/record.h"
#include "seams/programend.h"

Commands::Commands(Game& game, OperatorQuestions& questions, ProgramEnd& end, CommandWindowRequests& windows)
    : game_(game), questions_(questions), end_(end), windows_(windows)
{
}

// Only Yes returns true; No and a closed question take the same path. After Yes the draw is still
// held, so the caller must carry out what it asked about.
bool Commands::confirm(const char* title, const char* text)
{
    questions_.beep();
    // Held before the question goes up, since a number drawn while it waits would change the very
    // game being asked about.
    const bool wasRunning = game_.holdDraw();
    if (questions_.ask(QString::fromUtf8(title), QString::fromUtf8(text)) == Answer::Yes)
        return true;
    // A paused game stays paused, and a draw that had ended stays ended.
    if (wasRunning)
        game_.releaseDraw();
    return false;
}

bool Commands::canStart() const
{
    return game_.pausa() != 1;
}

void Commands::startGame()
{
    if (!canStart())
        return;
    if (game_.FinalPartida() || confirm("Comenzar partida", "¿Queréis empezar otra partida sin acabar ésta?"))
        game_.Comenzar();
}

bool Commands::leave()
{
    if (!game_.FinalPartida() && !confirm("Salir del programa", "¿Queréis salir sin acabar la partida?"))
        return false;
    end_.endProgram();
    return true;
}

Game::Entry Commands::enterBall(int number)
{
    const Game::Entry entered = game_.enterBall(number);
    if (entered == Game::Entry::AlreadyOut || entered == Game::Entry::OutOfRange)
        questions_.beep();
    return entered;
}

bool Commands::takeBack()
{
    if (!game_.canTakeBack()) {
        if (game_.drum() && !game_.FinalPartida())
            questions_.beep();
        return false;
    }
    const QString text = QStringLiteral("¿Retiramos el %1, entrado por error?").arg(game_.actual());
    // The temporary made by toUtf8 lives until the whole condition has been evaluated, so the
    // pointer stays valid while the question is up.
    if (!confirm("Retirar la bola", text.toUtf8().constData()))
        return false;
    return game_.takeBack();
}

void Commands::toggleDrum()
{
    game_.setDrumForNextGame(!game_.drumForNextGame());
}

bool Commands::canOpenCards() const
{
    return game_.FinalPartida();
}

void Commands::openCards()
{
    if (canOpenCards())
        windows_.showCardChooser();
}

bool Commands::canPause() const
{
    return !game_.FinalPartida();
}

void Commands::pauseOrResume()
{
    game_.pauseOrResume();
}

void Commands::speedUp()
{
    game_.speedUp();
}

void Commands::slowDown()
{
    game_.slowDown();
}

bool Commands::canClaim() const
{
    return game_.claimAdmissible();
}

void Commands::claim()
{
    if (game_.claim())
        windows_.examineClaim();
}

HelpPage Commands::helpPage() const
{
    // Each later test overrides the earlier ones.
    HelpPage page = HelpPage::Presentacion;
    if (game_.cantados() != 0)
        page = HelpPage::Partida;
    if (game_.Findejuego())
        page = HelpPage::Final;
    // Tested last, so a paused game gets Pausa even when numbers have been called and Partida was
    // already chosen.
    if (game_.pausa() == 1)
        page = HelpPage::Pausa;
    return page;
}

void Commands::showHelp()
{
    windows_.showHelp(helpPage());
}

Commands::Lamps Commands::lamps() const
{
    // Each lamp reads its command's guard through the situation: claims admissible, not
    // paused, no game in progress, a game in progress. The hint, close and help rows are
    // always of use.
    using S = Game::Situation;
    // Read once, so the four lamps describe the same situation. When it is Paused, claim, start
    // and cards are dark and pause stays lit.
    const S now = game_.Alternativa();
    Lamps lit;
    lit.claim = now == S::ClaimsAdmissible;
    lit.start = now != S::Paused;
    lit.cards = now == S::NoGame;
    lit.pause = now != S::NoGame;
    return lit;
}

bool Commands::Lamps::ofRow(int row) const
{
    // The order is that of the panel's rows from the top and must change with them. A row outside
    // 0 to 6 is unlit, tested before the array is indexed.
    const bool rows[kRows] = {claim, start, cards, pause, hints, close, help};
    return row >= 0 && row < kRows && rows[row];
}

// Asks directly instead of through confirm, because No and Unanswered lead to different calls on
// the record, and with no game in progress there is no draw to hold.
void Commands::offerInterruptedGame(GameRecord& record)
{
    const std::optional<RecordedGame> saved = record.interrupted();
    if (!saved)
        return;
    // A game started meanwhile has taken its place (the record closes it then).
    if (!game_.FinalPartida())
        return;
    // Days are compared in local time: a game begun at 23:30 and cut at 00:10 shows the date of
    // the cut as well, one cut the same day only the time.
    const QDateTime last = saved->lastEvent.toLocalTime();
    const QString text =
        QStringLiteral("La partida del %1, empezada a las %2, se interrumpió a las %3 con %4 %5.\n\n")
            .arg(saved->started.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")),
                 saved->started.toLocalTime().toString(QStringLiteral("HH:mm")),
                 last.toString(last.date() == saved->started.toLocalTime().date()
                                   ? QStringLiteral("HH:mm:ss")
                                   : QStringLiteral("HH:mm:ss 'del' dd/MM/yyyy")))
            .arg(saved->numbers)
            .arg(saved->numbers == 1 ? QStringLiteral("número cantado") : QStringLiteral("números cantados")) +
        (saved->recordCut ? QStringLiteral("Su registro está incompleto: el disco dejó de admitirlo antes de que "
                                           "acabara, y pueden faltar los últimos números y lo que se dijo de ellos."
                                           "\n\n")
                          : QString()) +
        QStringLiteral("¿Queréis continuarla? Volverá en pausa: pulsad PAUSA para seguir.");
    questions_.beep();
    switch (questions_.ask(QStringLiteral("Partida interrumpida"), text)) {
    case Answer::Yes:
        record.resume(*saved);
        break;
    case Answer::No:
        record.closeInterrupted();
        break;
    case Answer::Unanswered:
        // Nobody chose to lose it: offered again next time.
        record.leaveOnOffer();
        break;
    }
}
