#include "commands/commands.h"
#include "game/game.h"
#include "game/random.h"
#include "seams/programend.h"
#include "support/rules.h"
#include "support/streamrandom.h"

#include <QSet>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

// The rules of the game and of the operator's commands on Qt Core alone: no window, no
// sound. Thousands of random sessions of the operator's commands, each step checked against
// the reference model of the rules (support/rules.h), and what the game tells its listeners.

namespace {

using Moment = Game::Moment;

// What the operator can do to a game, through the keys and the check window.
enum class Command {
    Start,        // Enter answered Yes (or with no game in progress, no question)
    StartRefused, // Enter answered No
    LeaveRefused, // Escape during a game, No to the question
    Pause,        // the pause key, both ways
    Faster,       // right arrow
    Slower,       // left arrow
    Claim,        // the space bar
    Tick,         // the draw timer fires
    AcceptLine,   // the verdicts, while the check window is open
    RejectLine,
    AcceptBingo,
    RejectBingo,
    ToggleDrum,      // B: the next game with the hall's drum, or not
    EnterBall,       // a drum game's ball typed and entered (any number, 0 to 91)
    TakeBack,        // Delete, the question answered Yes
    TakeBackRefused, // Delete, answered No
};
constexpr int kCommands = 16;

// The operator at the questions, and the windows the commands open, noted.
class Operator : public OperatorQuestions, public ProgramEnd, public CommandWindowRequests
{
  public:
    Answer ask(const QString&, const QString&) override { return answer ? Answer::Yes : Answer::No; }
    void beep() override {}
    void endProgram() override { ++ends; }
    void examineClaim() override { ++claimsExamined; }
    void showCardChooser() override {}
    void showHelp(HelpPage) override {}

    bool answer = false;
    int ends = 0;
    int claimsExamined = 0;
};

// Whether the windows let the operator give this command now.
bool allows(const rules::Game& m, Command c)
{
    switch (c) {
    case Command::LeaveRefused:
        return !m.claimOpen && !m.finalPartida();
    case Command::Tick:
        return !m.claimOpen && m.running;
    case Command::AcceptLine:
    case Command::RejectLine:
        return m.claimOpen && m.cantLinea;
    case Command::AcceptBingo:
    case Command::RejectBingo:
        return m.claimOpen && !m.cantLinea;
    default:
        return !m.claimOpen;
    }
}

// Gives the command to the game through the operator's commands, and to the model; empty
// when both took it alike.
QString give(Game& game, Commands& commands, Operator& op, rules::Game& m, Command c, std::uint64_t& ballChoice)
{
    switch (c) {
    case Command::Start:
    case Command::StartRefused:
        op.answer = c == Command::Start;
        commands.startGame();
        m.enter(op.answer);
        break;
    case Command::LeaveRefused:
        op.answer = false;
        if (commands.leave() || op.ends != 0)
            return QStringLiteral("the program ended on No");
        break;
    case Command::Pause:
        commands.pauseOrResume();
        m.pause();
        break;
    case Command::Faster:
        commands.speedUp();
        m.faster();
        break;
    case Command::Slower:
        commands.slowDown();
        m.slower();
        break;
    case Command::Claim: {
        const int before = op.claimsExamined;
        commands.claim();
        const bool made = op.claimsExamined > before;
        if (made != m.claim())
            return made ? QStringLiteral("a claim was examined that the rules refuse")
                        : QStringLiteral("a claim the rules admit was refused");
        break;
    }
    case Command::Tick:
        game.drawTick();
        m.tick(game.actual());
        break;
    case Command::AcceptLine:
        game.acceptLine();
        m.verdict(rules::Verdict::AcceptLine);
        break;
    case Command::RejectLine:
        game.rejectLine();
        m.verdict(rules::Verdict::RejectLine);
        break;
    case Command::AcceptBingo:
        game.acceptBingo();
        m.verdict(rules::Verdict::AcceptBingo);
        break;
    case Command::RejectBingo:
        game.rejectBingo();
        m.verdict(rules::Verdict::RejectBingo);
        break;
    case Command::ToggleDrum:
        commands.toggleDrum();
        m.drumNext = !m.drumNext;
        break;
    case Command::EnterBall: {
        // Mostly numbers not out yet, now and then one out already or out of range.
        int number = 0;
        do
            number = static_cast<int>(splitmix64(ballChoice) % 92U);
        while (m.drawn.contains(number) && splitmix64(ballChoice) % 4U != 0U);
        const bool drawn = commands.enterBall(number) == Game::Entry::Drawn;
        if (drawn != m.enterBall(number))
            return drawn ? QStringLiteral("ball %1 entered that the rules refuse").arg(number)
                         : QStringLiteral("ball %1 refused that the rules admit").arg(number);
        break;
    }
    case Command::TakeBack:
    case Command::TakeBackRefused: {
        op.answer = c == Command::TakeBack;
        const bool taken = commands.takeBack();
        if (taken != m.takeBack(op.answer))
            return taken ? QStringLiteral("a ball taken back that the rules keep")
                         : QStringLiteral("a ball kept that the rules take back");
        break;
    }
    }
    return {};
}

// Empty when the game agrees with the model and with itself.
QString differences(const Game& game, const Commands& commands, const rules::Game& m)
{
    QStringList out;
    const auto expect = [&out](const char* what, auto actual, auto expected) {
        if (actual != expected)
            out << QStringLiteral("%1 is %2, expected %3").arg(QLatin1String(what)).arg(actual).arg(expected);
    };
    expect("cantados", int(game.cantados()), m.cantados());
    expect("pausa", int(game.pausa()), m.pausa);
    expect("Findejuego", game.Findejuego(), m.findejuego());
    expect("nummin", int(game.nummin()), m.nummin());
    expect("CantLinea", game.CantLinea(), m.cantLinea);
    expect("FinalPartida", game.FinalPartida(), m.finalPartida());
    expect("Alternativa", int(game.Alternativa()), m.alternativa);
    expect("claim admissible", game.claimAdmissible(), m.claimAdmissible());
    expect("draw running", game.drawRunning(), m.running);
    expect("velocidad", int(game.velocidad()), m.velocidad);
    expect("drum", game.drum(), m.drum);
    expect("drum for the next game", game.drumForNextGame(), m.drumNext);
    expect("can take back", game.canTakeBack(), m.canTakeBack());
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
    // Outside the cases where the situation lags behind the game, each lamp of the panel is
    // lit exactly when its command would act.
    const bool lagging = m.alternativa == rules::Paused
                             ? m.pausa == 0
                             : m.alternativa == rules::ClaimsAdmissible && !m.cantLinea && m.cantados() < m.nummin();
    if (!lagging && !m.claimOpen) {
        const Commands::Lamps lamps = commands.lamps();
        expect("claim lamp", lamps.claim, commands.canClaim());
        expect("start lamp", lamps.start, commands.canStart());
        expect("cards lamp", lamps.cards, commands.canOpenCards());
        expect("pause lamp", lamps.pause, commands.canPause());
    }
    return out.join(QStringLiteral("; "));
}

const char* name(Command c)
{
    static const char* names[kCommands] = {"start",       "start refused", "leave refused", "pause",
                                           "faster",      "slower",        "claim",         "tick",
                                           "accept line", "reject line",   "accept bingo",  "reject bingo",
                                           "toggle drum", "enter ball",    "take back",     "take back refused"};
    return names[static_cast<int>(c)];
}

} // namespace

class GameTest : public QObject
{
    Q_OBJECT
  private slots:
    void aDrumGameTakesTheBallsEntered_data();
    void aDrumGameTakesTheBallsEntered();
    void randomSessionsKeepTheRules();
    void everyChangeIsToldOnceTheStateHasChanged();
    void frozenClockStillDrawsEveryNumberOnce();
    void everyPositionOfTheDrawIsUniform();
    void runsStartedAtTheSameClockReadingsDrawDifferently();
};

void GameTest::aDrumGameTakesTheBallsEntered_data()
{
    // Steps: "N" a ball entered, "back" the last one taken back, "claim"/"reject" a line
    // claimed and rejected, "pause" Pause. Marks, one per step: + done, = already out,
    // ! outside 1-90, - not now (or not taken back).
    QTest::addColumn<bool>("drum");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("new numbers") << true << QStringLiteral("47 12") << QStringLiteral("++") << QList<int>{47, 12};
    QTest::newRow("one already out") << true << QStringLiteral("47 12 47") << QStringLiteral("++=")
                                     << QList<int>{47, 12};
    QTest::newRow("0 and 91") << true << QStringLiteral("0 91 90") << QStringLiteral("!!+") << QList<int>{90};
    QTest::newRow("the last taken back") << true << QStringLiteral("47 12 back back back") << QStringLiteral("++++-")
                                         << QList<int>{};
    QTest::newRow("taken back, then entered again")
        << true << QStringLiteral("47 back 47") << QStringLiteral("+++") << QList<int>{47};
    QTest::newRow("no taking back the ball a claim was made on")
        << true << QStringLiteral("1 2 3 4 5 claim reject back 6 back") << QStringLiteral("+++++++-++")
        << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("paused: no ball") << true << QStringLiteral("47 pause 12 back pause 12") << QStringLiteral("++--++")
                                     << QList<int>{47, 12};
    QTest::newRow("not a drum game") << false << QStringLiteral("47 back") << QStringLiteral("--") << QList<int>{};
}

void GameTest::aDrumGameTakesTheBallsEntered()
{
    QFETCH(bool, drum);
    QFETCH(QString, steps);
    StreamRandom random(7);
    Game game(random);
    game.load();
    game.setDrumForNextGame(drum);
    game.Comenzar();
    QCOMPARE(game.drum(), drum);
    // No timer runs in a drum game.
    QCOMPARE(game.drawRunning(), !drum);
    game.timer().stop();
    QString marks;
    for (const QString& step : steps.split(QLatin1Char(' '))) {
        if (step == QLatin1String("back")) {
            marks += game.takeBack() ? QLatin1Char('+') : QLatin1Char('-');
        } else if (step == QLatin1String("claim")) {
            marks += game.claim() ? QLatin1Char('+') : QLatin1Char('-');
        } else if (step == QLatin1String("reject")) {
            game.rejectLine();
            marks += QLatin1Char('+');
        } else if (step == QLatin1String("pause")) {
            game.pauseOrResume();
            marks += QLatin1Char('+');
        } else {
            switch (game.enterBall(step.toInt())) {
            case Game::Entry::Drawn:
                marks += QLatin1Char('+');
                break;
            case Game::Entry::AlreadyOut:
                marks += QLatin1Char('=');
                break;
            case Game::Entry::OutOfRange:
                marks += QLatin1Char('!');
                break;
            case Game::Entry::NotNow:
                marks += QLatin1Char('-');
                break;
            }
        }
        QVERIFY(!game.drawRunning() || !drum);
    }
    QTEST(marks, "marks");
    // As vectors: Qt 6.4 compares two empty lists with a null pointer to memcmp.
    QFETCH(QList<int>, order);
    QCOMPARE(std::vector<int>(game.drawOrder().cbegin(), game.drawOrder().cend()),
             std::vector<int>(order.cbegin(), order.cend()));
}

void GameTest::randomSessionsKeepTheRules()
{
    const int sessions = qEnvironmentVariableIsSet("BOLICANTO_GAME_SESSIONS")
                             ? qEnvironmentVariableIntValue("BOLICANTO_GAME_SESSIONS")
                             : 20000;
    // Ticks and claims often, so that games reach their verdicts and their end.
    static const int weights[kCommands] = {3, 2, 2, 6, 5, 5, 14, 40, 8, 8, 8, 8, 2, 30, 3, 2};
    const int total = std::accumulate(std::begin(weights), std::end(weights), 0);
    int bingos = 0;
    for (int s = 0; s < sessions; ++s) {
        std::uint64_t choice = 0xB01CA7 + static_cast<std::uint64_t>(s);
        StreamRandom numbers(splitmix64(choice));
        Game game(numbers);
        Operator op;
        Commands commands(game, op, op, op);
        game.load();
        rules::Game model;
        QStringList steps;
        for (int step = 0; step < 300; ++step) {
            int pick = static_cast<int>(splitmix64(choice) % static_cast<std::uint64_t>(total));
            int c = 0;
            while (pick >= weights[c])
                pick -= weights[c++];
            const auto command = static_cast<Command>(c);
            if (!allows(model, command))
                continue;
            steps << QString::fromLatin1(name(command));
            QString wrong = give(game, commands, op, model, command, choice);
            bingos += command == Command::AcceptBingo;
            if (wrong.isEmpty())
                wrong = differences(game, commands, model);
            if (!wrong.isEmpty())
                QFAIL(qPrintable(
                    QStringLiteral("session %1 after %2: %3").arg(s).arg(steps.join(QStringLiteral(", ")), wrong)));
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

namespace {

// A clock that moves on a millisecond at every reading, the same for every generator made on it.
TimeOfDayClock steppingClock(double start)
{
    return [now = start]() mutable { return now += 0.001; };
}

QList<int> firstNumbers(RandomSource& random, int count)
{
    Game game(random);
    game.load();
    game.Comenzar();
    for (int i = 0; i < count; ++i)
        game.drawTick();
    return game.drawOrder();
}

} // namespace

void GameTest::everyPositionOfTheDrawIsUniform()
{
    // Where each number falls, over many games drawn by the game's own code (from a fixed
    // start, for this test alone): at every place of the order, every number about equally
    // often. Chi-square with 89 degrees of freedom; 157 is passed by chance once in 10^5 per
    // place, so once in a thousand runs for one of the 90.
    constexpr int kGames = 4500;
    ClockSeededRandom random(steppingClock(36000.0), 20261231);
    Game game(random);
    game.load();
    std::vector<std::array<int, Game::kNumbers>> counts(Game::kNumbers);
    for (int g = 0; g < kGames; ++g) {
        game.Comenzar();
        for (int i = 0; i < Game::kNumbers; ++i)
            game.drawTick();
        for (int place = 0; place < Game::kNumbers; ++place)
            ++counts[static_cast<std::size_t>(place)][static_cast<std::size_t>(game.drawOrder().at(place) - 1)];
    }
    const double expected = double(kGames) / Game::kNumbers;
    double worst = 0.0;
    int worstPlace = 0;
    for (int place = 0; place < Game::kNumbers; ++place) {
        double chi = 0.0;
        for (const int seen : counts[static_cast<std::size_t>(place)])
            chi += (seen - expected) * (seen - expected) / expected;
        if (chi > worst) {
            worst = chi;
            worstPlace = place + 1;
        }
    }
    QVERIFY2(worst < 157.0, qPrintable(QStringLiteral("chi-square %1 at place %2").arg(worst).arg(worstPlace)));
}

void GameTest::runsStartedAtTheSameClockReadingsDrawDifferently()
{
    // Two runs of the program whose clock reads the same at every draw: the numbers still
    // differ, because each run starts from the system's secure random source.
    ClockSeededRandom one(steppingClock(72000.5));
    ClockSeededRandom other(steppingClock(72000.5));
    QVERIFY(firstNumbers(one, 10) != firstNumbers(other, 10));
}

QTEST_GUILESS_MAIN(GameTest)
#include "test_game.moc"
