#include "game/game.h"
#include "game/random.h"
#include "support/streamrandom.h"

#include <QSet>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <numeric>

// The rules of the game on Qt Core alone: no window, no sound. Thousands of random sessions
// of the operator's commands, each step checked against a reference model of the rules,
// and what the game tells its listeners.

namespace {

using Moment = Game::Moment;
using Situation = Game::Situation;

// What the operator can do to a game, through the keys and the check window.
enum class Command {
    Start,        // Enter with no game in progress, or Yes to the restart question
    StartRefused, // Enter during a game, No to the question: the draw goes on
    LeaveRefused, // Escape during a game, No to the question: the draw as it was
    Pause,        // the pause key, both ways
    Faster,       // right arrow
    Slower,       // left arrow
    Claim,        // the space bar
    Tick,         // the draw timer fires
    AcceptLine,   // the verdicts, while the check window is open
    RejectLine,
    AcceptBingo,
    RejectBingo,
};
constexpr int kCommands = 12;

// The rules, kept apart from the game's own code.
struct Model {
    int cantados = 0;
    int pausa = 0;
    bool findejuego = false;
    int nummin = 5;
    bool cantLinea = true;
    bool finalPartida = true;
    Situation alternativa = Situation::NoGame;
    bool running = false;
    int velocidad = 400;
    int intervalo = 7000;
    bool claimOpen = false;
    QList<int> drawn;

    // Whether the windows let the operator give this command now.
    bool allows(Command c) const
    {
        switch (c) {
        case Command::Start:
            return !claimOpen && pausa == 0;
        case Command::StartRefused:
            return !claimOpen && pausa == 0 && !finalPartida;
        case Command::LeaveRefused:
            return !claimOpen && !finalPartida;
        case Command::Tick:
            return !claimOpen && running;
        case Command::AcceptLine:
        case Command::RejectLine:
            return claimOpen && cantLinea;
        case Command::AcceptBingo:
        case Command::RejectBingo:
            return claimOpen && !cantLinea;
        default:
            return !claimOpen;
        }
    }

    void verdict(bool drawOn)
    {
        claimOpen = false;
        pausa = 0;
        running = drawOn;
    }

    void apply(Command c, int number)
    {
        switch (c) {
        case Command::Start:
            *this = Model{};
            finalPartida = false;
            alternativa = Situation::ClaimsTooEarly;
            running = true;
            break;
        case Command::StartRefused:
            running = true;
            break;
        case Command::LeaveRefused:
            break;
        case Command::Pause:
            if (finalPartida)
                break;
            pausa = 1 - pausa;
            running = pausa == 0;
            findejuego = pausa == 1;
            if (pausa == 1)
                alternativa = Situation::Paused;
            break;
        case Command::Faster:
            if (running && velocidad < 800) {
                velocidad += 100;
                intervalo -= 1000;
            }
            break;
        case Command::Slower:
            if (running && velocidad > 0) {
                velocidad -= 100;
                intervalo += 1000;
            }
            break;
        case Command::Claim:
            if (cantados >= nummin && !findejuego) {
                claimOpen = true;
                running = false;
            }
            break;
        case Command::Tick:
            if (cantados == 90) {
                running = false;
                break;
            }
            drawn << number;
            ++cantados;
            alternativa = cantados >= nummin ? Situation::ClaimsAdmissible : Situation::ClaimsTooEarly;
            if (cantados == 90) {
                findejuego = true;
                running = false;
            }
            break;
        case Command::AcceptLine:
            verdict(true);
            nummin = 15;
            cantLinea = false;
            break;
        case Command::RejectLine:
        case Command::RejectBingo:
            verdict(true);
            break;
        case Command::AcceptBingo:
            verdict(false);
            findejuego = true;
            finalPartida = true;
            alternativa = Situation::NoGame;
            break;
        }
    }
};

void give(Game& game, Command c)
{
    switch (c) {
    case Command::Start:
        game.Comenzar();
        break;
    case Command::StartRefused:
        game.holdDraw();
        game.releaseDraw();
        break;
    case Command::LeaveRefused:
        if (game.holdDraw())
            game.releaseDraw();
        break;
    case Command::Pause:
        game.pauseOrResume();
        break;
    case Command::Faster:
        game.speedUp();
        break;
    case Command::Slower:
        game.slowDown();
        break;
    case Command::Claim:
        game.claim();
        break;
    case Command::Tick:
        game.drawTick();
        break;
    case Command::AcceptLine:
        game.acceptLine();
        break;
    case Command::RejectLine:
        game.rejectLine();
        break;
    case Command::AcceptBingo:
        game.acceptBingo();
        break;
    case Command::RejectBingo:
        game.rejectBingo();
        break;
    }
}

// Empty when the game agrees with the model and with itself.
QString differences(const Game& game, const Model& m)
{
    QStringList out;
    const auto expect = [&out](const char* what, auto actual, auto expected) {
        if (actual != expected)
            out << QStringLiteral("%1 is %2, expected %3").arg(what).arg(actual).arg(expected);
    };
    expect("cantados", int(game.cantados()), m.cantados);
    expect("pausa", int(game.pausa()), m.pausa);
    expect("Findejuego", game.Findejuego(), m.findejuego);
    expect("nummin", int(game.nummin()), m.nummin);
    expect("CantLinea", game.CantLinea(), m.cantLinea);
    expect("FinalPartida", game.FinalPartida(), m.finalPartida);
    expect("Alternativa", int(game.Alternativa()), int(m.alternativa));
    expect("draw running", game.drawRunning(), m.running);
    expect("velocidad", int(game.velocidad()), m.velocidad);
    expect("intervalo", int(game.intervalo()), m.intervalo);
    expect("timer interval", game.timer().interval(), m.intervalo);
    // Element by element: Qt 6.4 compares two empty lists with a null pointer to memcmp.
    const QList<int>& order = game.drawOrder();
    if (order.size() != m.drawn.size() || !std::equal(order.cbegin(), order.cend(), m.drawn.cbegin()))
        out << QStringLiteral("numbers drawn differ");
    std::array<bool, 91> seen{};
    for (const int n : m.drawn) {
        if (n < 1 || n > 90 || seen.at(static_cast<std::size_t>(n)))
            return QStringLiteral("number %1 drawn twice or out of 1..90").arg(n);
        seen.at(static_cast<std::size_t>(n)) = true;
    }
    for (int n = 1; n <= Game::kNumbers; ++n)
        expect("alreadyDrawn", game.alreadyDrawn(n), seen.at(static_cast<std::size_t>(n)));
    if (!m.drawn.isEmpty())
        expect("actual", int(game.actual()), m.drawn.last());
    return out.join(QStringLiteral("; "));
}

const char* name(Command c)
{
    static const char* names[kCommands] = {"start",       "start refused", "leave refused", "pause",
                                           "faster",      "slower",        "claim",         "tick",
                                           "accept line", "reject line",   "accept bingo",  "reject bingo"};
    return names[static_cast<int>(c)];
}

} // namespace

class GameTest : public QObject
{
    Q_OBJECT
  private slots:
    void randomSessionsKeepTheRules();
    void everyChangeIsToldOnceTheStateHasChanged();
    void frozenClockStillDrawsEveryNumberOnce();
};

void GameTest::randomSessionsKeepTheRules()
{
    const int sessions = qEnvironmentVariableIsSet("BOLICANTO_GAME_SESSIONS")
                             ? qEnvironmentVariableIntValue("BOLICANTO_GAME_SESSIONS")
                             : 20000;
    // Ticks and claims often, so that games reach their verdicts and their end.
    static const int weights[kCommands] = {3, 2, 2, 6, 5, 5, 14, 40, 8, 8, 8, 8};
    const int total = std::accumulate(std::begin(weights), std::end(weights), 0);
    int bingos = 0;
    for (int s = 0; s < sessions; ++s) {
        std::uint64_t choice = 0xB01CA7 + static_cast<std::uint64_t>(s);
        StreamRandom numbers(splitmix64(choice));
        Game game(numbers);
        game.load();
        Model model;
        QStringList steps;
        for (int step = 0; step < 300; ++step) {
            int pick = static_cast<int>(splitmix64(choice) % static_cast<std::uint64_t>(total));
            int c = 0;
            while (pick >= weights[c])
                pick -= weights[c++];
            const auto command = static_cast<Command>(c);
            if (!model.allows(command))
                continue;
            steps << QString::fromLatin1(name(command));
            give(game, command);
            model.apply(command, game.actual());
            bingos += command == Command::AcceptBingo;
            const QString wrong = differences(game, model);
            if (!wrong.isEmpty())
                QFAIL(qPrintable(QStringLiteral("session %1 after %2: %3").arg(s).arg(steps.join(", "), wrong)));
        }
    }
    QVERIFY(bingos > sessions / 10); // the sessions reach the end of games, not only their start
    qInfo("%d sessions, %d games won by a bingo", sessions, bingos);
}

void GameTest::everyChangeIsToldOnceTheStateHasChanged()
{
    StreamRandom numbers(7);
    Game game(numbers);
    QList<Moment> told;
    QList<int> countWhenTold;
    connect(&game, &Game::happened, this, [&](Moment m) {
        told << m;
        countWhenTold << game.cantados();
    });
    QSignalSpy pace(&game, &Game::paceChanged);
    game.load();
    game.Comenzar();
    for (int i = 0; i < 5; ++i)
        game.drawTick();
    QVERIFY(game.claim());
    game.acceptLine();
    game.pauseOrResume();
    QVERIFY(!game.claim()); // refused while paused: nothing told
    game.pauseOrResume();
    game.speedUp();
    game.speedUp();
    for (int i = 0; i < 10; ++i)
        game.drawTick();
    QVERIFY(game.claim());
    game.rejectBingo();
    QVERIFY(game.claim());
    game.acceptBingo();
    game.pauseOrResume(); // no game in progress: nothing happens
    game.speedUp();       // the draw is stopped: nothing happens

    const QList<Moment> expected =
        QList<Moment>{Moment::Waiting, Moment::Started} + QList<Moment>(5, Moment::Drawn) +
        QList<Moment>{Moment::LineClaimed, Moment::LineAccepted, Moment::Paused, Moment::Resumed} +
        QList<Moment>(10, Moment::Drawn) +
        QList<Moment>{Moment::BingoClaimed, Moment::BingoRejected, Moment::BingoClaimed, Moment::BingoAccepted};
    QCOMPARE(told, expected);
    // Each number is told with the count that includes it.
    QCOMPARE(countWhenTold.mid(2, 5), (QList<int>{1, 2, 3, 4, 5}));
    // The pace: at the load, at the start, and at each of the two steps.
    QCOMPARE(pace.count(), 4);
    QCOMPARE(game.velocidad(), qint16(600));
}

void GameTest::frozenClockStillDrawsEveryNumberOnce()
{
    ClockSeededRandom frozen([] { return 43200.0; });
    Game game(frozen);
    game.load();
    for (int round = 0; round < 3; ++round) {
        game.Comenzar();
        QSet<int> seen;
        for (int i = 0; i < 90; ++i) {
            game.drawTick();
            seen.insert(game.actual());
        }
        QCOMPARE(seen.size(), 90);
        QCOMPARE(game.cantados(), qint16(90));
        QVERIFY(!game.drawRunning());
    }
}

QTEST_GUILESS_MAIN(GameTest)
#include "test_game.moc"
