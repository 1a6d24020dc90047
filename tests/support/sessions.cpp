/*
 * Plays operator actions against the program's windows and, after each one, compares what they
 * show with a model moved by the same action. explore makes its actions up from a seed and play
 * takes them from a list; both hand run a function that supplies the next one. run skips what the
 * situation rules out, applies the rest, lets queued events through and verifies, stopping at the
 * first disagreement. The timers are silenced, and answers and random streams travel inside each
 * action, so a recorded list can be replayed. shrink relies on that to replay ever smaller lists,
 * each from program start.
 */
#include "support/sessions.h"

#include "fakes/fakes.h"
#include "startup/forms.h"
#include "support/keys.h"
#include "support/rules.h"
#include "support/streamrandom.h"
#include "ui/controls.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace sessions {

namespace {

using keys::kKnown;
// Also sizes the weights in choose: fewer keys than weights stops the build, while keys added at
// the end get weight 0 and are not picked until given one.
constexpr int kKeyCount = static_cast<int>(kKnown.size());
// Positions in keys::kKnown.
enum KeyIndex { kEnter, kEscape, kC, kPause, kRight, kLeft, kSpace, kF1 };

// The program's windows with the modal waits taken out: the harness gives the verdict
// itself, as the next action; the help and the card chooser, which change nothing in the
// game, are only noted.
class SessionForms : public Forms
{
  public:
    using Forms::Forms;
    // Returns at once instead of waiting for a verdict. The flag stays up until apply has clicked
    // a verdict button, and meanwhile allowed admits only check window actions.
    void examineClaim() override
    {
        frmComprobacion().readGame(); // what the check window does as it opens
        claimOpen = true;
    }
    void showHelp(HelpPage) override { ++helpOpened; }
    void showCardChooser() override { ++cardsOpened; }
    bool claimOpen = false;
    int helpOpened = 0;
    int cardsOpened = 0;
};

// What the windows should show, kept by the rules alone: the game's own rules (shared with
// the game's sessions) and what the windows make of them.
struct Model {
    bool splashUp = true;
    bool ended = false;
    rules::Game game;
    // Which pair of verdict buttons the check window offers: false for the line pair, true for the
    // bingo pair. An accepted line raises it; an accepted bingo or a new game lowers it.
    bool bingoPair = false;
    // Whether the notice for all 90 numbers is up; set by the tick that draws the ninetieth.
    bool todos = false;
    bool messageShown = false;
    QString message;

    // What a new game shows.
    void showStart()
    {
        // The buttons go back to the line pair too, since a game can be started again after its
        // line was accepted but before any bingo.
        messageShown = true;
        message = QStringLiteral("Comienza la partida");
        todos = false;
        bingoPair = false;
    }
};

// One run of the program, from splash to end, with the model beside it. The caller asks allowed,
// then apply, then verify for each action; verify is meaningful only once apply has moved both
// sides.
class Session
{
  public:
    // A real sound output replaces the fake one only when the setup supplies it; the random source
    // is replaced in both cases, so that apply can choose the stream for each tick.
    Session(const Setup& setup, bool keepTrace)
        : questions_(fakes_.questions), end_(fakes_.end),
          forms_((setup.sound ? fakes_.seams().withSound(setup.sound()) : fakes_.seams()).withRandom(random_)),
          keepTrace_(keepTrace)
    {
        forms_.start();
        splash().tmrAlea.stop(); // the harness gives the splash its ticks
        // ...and the draw its ticks: a real one, should a slow session last seconds, is ignored.
        forms_.game().timer().blockSignals(true);
        // Runs while a question is up, in the middle of an event, where no result can be returned.
        // The finding is kept in violation_ for the next verify.
        questions_.whileAsking = [this] {
            if (caller().game().timer().isActive())
                violation_ = QStringLiteral("the draw timer runs while a question is on screen");
        };
        // The inverse of Raya, from stroke to number, so that verify can walk the check window's
        // children and recognise the strokes. Numbers start at 1, which leaves 0 to mean "not a
        // stroke".
        for (int n = 1; n <= 90; ++n)
            rayaNumber_.insert(check().Raya.at(static_cast<std::size_t>(n)), n);
    }

    FrmBingo& caller() { return forms_.frmBingo(); }
    FrmComprobacion& check() { return forms_.frmComprobacion(); }
    FrmPresentacion& splash() { return *forms_.frmPresentacion(); }
    const Model& model() const { return m_; }

    // The order is shared by choose, modelVerdict and describe: 0 line accepted, 1 line rejected,
    // 2 bingo accepted, 3 bingo rejected. Change it in all of them together.
    QPushButton* verdictButton(int index)
    {
        QPushButton* buttons[] = {check().cmdLineaCorr, check().cmdLineaInc, check().cmdBingoCorr, check().cmdBingoInc};
        return buttons[index];
    }

    // Tells whether an action can happen now, so that a list with actions removed still plays:
    // what no longer fits is skipped, not failed. Most answers come from the model, but the
    // verdict button and the draw timer are read from the real windows.
    bool allowed(const Action& a)
    {
        if (m_.ended)
            return false;
        switch (a.kind) {
        case Kind::SplashTypingKey:
        case Kind::SplashSilentKey:
        case Kind::SplashClickPicture:
        case Kind::SplashClickNumber:
        case Kind::SplashTick:
        case Kind::SplashClose:
            return m_.splashUp;
        case Kind::Verdict:
            // isHidden asks about the button's own state. isVisible would also be false whenever
            // the window around it is not on screen.
            return !m_.splashUp && m_.game.claimOpen && !verdictButton(a.param)->isHidden();
        case Kind::CheckWindowClosed:
        case Kind::CheckWindowKey:
            return !m_.splashUp && m_.game.claimOpen;
        case Kind::Tick:
            return !m_.splashUp && !m_.game.claimOpen && caller().game().timer().isActive();
        case Kind::Key:
        case Kind::RepeatedKey:
        case Kind::CloseRequest:
            return !m_.splashUp && !m_.game.claimOpen;
        }
        return false;
    }

    // Drives the real window first and the model second. The order matters for a tick, where the
    // model has to read the number the game has just drawn.
    void apply(const Action& a)
    {
        // Set before the event is sent, because a question is raised and answered while the event
        // is being handled. The list is emptied at the end so that an unused answer cannot serve a
        // later action.
        questions_.answers = {a.answer};
        switch (a.kind) {
        case Kind::SplashTypingKey:
            sendKey(&splash(), Qt::Key_B, QStringLiteral("b"), false);
            m_.splashUp = false;
            break;
        // The model is left alone, so verify expects the splash to be still up.
        case Kind::SplashSilentKey:
            sendKey(&splash(), Qt::Key_F1, QString(), false);
            break;
        case Kind::SplashClickPicture:
            QTest::mouseClick(&splash(), Qt::LeftButton, {}, QPoint(280, 30));
            m_.splashUp = false;
            break;
        case Kind::SplashClickNumber:
            // Maps the parameter to labels 1 to 7: 0 gives 1, 6 gives 7.
            QTest::mouseClick(splash().lblNum.at(static_cast<std::size_t>(1 + a.param % 7)), Qt::LeftButton);
            break;
        case Kind::SplashTick:
            // Restarting the stream at each tick ties its random numbers to this action alone;
            // removing earlier actions does not shift them.
            random_.setStream(a.seed);
            splash().animationTick();
            break;
        case Kind::SplashClose:
            splash().close();
            m_.ended = true;
            break;
        case Kind::Key:
        case Kind::RepeatedKey: {
            const keys::Named& key = kKnown.at(static_cast<std::size_t>(a.param));
            sendKey(&caller(), key.qtKey, QString::fromLatin1(key.text), a.kind == Kind::RepeatedKey);
            modelKey(a.param, a.answer);
            break;
        }
        case Kind::Tick:
            random_.setStream(a.seed);
            // Called directly, since the timer's own signals are blocked.
            caller().game().drawTick();
            modelTick();
            break;
        case Kind::Verdict:
            verdictButton(a.param)->click();
            modelVerdict(a.param);
            forms_.claimOpen = false;
            break;
        case Kind::CheckWindowClosed:
            // Refused: only a verdict leaves the check window, so nothing changes.
            if (check().close())
                violation_ = QStringLiteral("the check window closed without a verdict");
            break;
        // No model step follows, so a key that altered anything verify compares would be reported.
        case Kind::CheckWindowKey: {
            const keys::Named& key = kKnown.at(static_cast<std::size_t>(a.param));
            sendKey(&check(), key.qtKey, QString::fromLatin1(key.text), false);
            break;
        }
        case Kind::CloseRequest: {
            // Sent straight to the window's handler. Going through close() would also let Qt hide
            // the window once the event is accepted.
            QCloseEvent close;
            QCoreApplication::sendEvent(&caller(), &close);
            modelLeave(a.answer);
            break;
        }
        }
        // Carries a claim the windows have opened into the model. Nothing here lowers the model's
        // flag: after a verdict the rules must have done so, or verify reports the difference.
        if (forms_.claimOpen)
            m_.game.claimOpen = true;
        questions_.answers.clear();
    }

    // Empty when the windows agree with the model and with themselves.
    QString verify()
    {
        // Comes first because a violation may have left the model behind, as in modelTick, and the
        // later comparisons would then report a consequence instead of the cause.
        if (!violation_.isEmpty())
            return violation_;
        if ((end_.ends > 0) != m_.ended)
            return QStringLiteral("program ended: %1, expected %2").arg(end_.ends).arg(m_.ended);
        // Once the program has ended the windows are no longer compared, and no trace line is
        // added.
        if (m_.ended)
            return {};
        if (splash().isHidden() == m_.splashUp)
            return QStringLiteral("splash shown: %1").arg(!splash().isHidden());
        // The caller window and the splash take turns: exactly one of them is expected to be
        // shown.
        if (caller().isHidden() != m_.splashUp)
            return QStringLiteral("caller window shown: %1").arg(!caller().isHidden());
        if (forms_.claimOpen != m_.game.claimOpen)
            return QStringLiteral("check window open: %1").arg(forms_.claimOpen);

        FrmBingo& w = caller();
// Leaves verify at the first mismatch, with the source text of the expression as its name. The
// actual value is evaluated twice on a mismatch, so it must have no side effects. The uses need no
// semicolon, as the macro ends in one.
#define BOLICANTO_EXPECT(actual, expected)                                                                             \
    if ((actual) != (expected))                                                                                        \
        return QStringLiteral(#actual " is %1, expected %2").arg(actual).arg(expected);
        BOLICANTO_EXPECT(w.game().cantados(), m_.game.cantados())
        BOLICANTO_EXPECT(w.game().pausa(), m_.game.pausa)
        BOLICANTO_EXPECT(w.game().Findejuego(), m_.game.findejuego())
        BOLICANTO_EXPECT(w.game().nummin(), m_.game.nummin())
        BOLICANTO_EXPECT(w.game().CantLinea(), m_.game.cantLinea)
        BOLICANTO_EXPECT(w.game().FinalPartida(), m_.game.finalPartida())
        BOLICANTO_EXPECT(static_cast<int>(w.game().Alternativa()), m_.game.alternativa)
        BOLICANTO_EXPECT(w.game().timer().isActive(), m_.game.running)
        BOLICANTO_EXPECT(w.game().velocidad(), m_.game.velocidad)
        BOLICANTO_EXPECT(w.proVelocidad->value(), m_.game.velocidad)
        BOLICANTO_EXPECT(w.game().timer().interval(), m_.game.intervalo)
        BOLICANTO_EXPECT(w.lblMensajes->isHidden(), !m_.messageShown)
        BOLICANTO_EXPECT(w.lblTodos->isHidden(), !m_.todos)
        if (m_.game.claimOpen) {
            // The model says which pair is wanted, and all four buttons are checked, so a pair
            // left over from the previous claim is noticed as well as a missing one.
            BOLICANTO_EXPECT(check().cmdBingoCorr->isHidden(), !m_.bingoPair)
            BOLICANTO_EXPECT(check().cmdBingoInc->isHidden(), !m_.bingoPair)
            BOLICANTO_EXPECT(check().cmdLineaCorr->isHidden(), m_.bingoPair)
            BOLICANTO_EXPECT(check().cmdLineaInc->isHidden(), m_.bingoPair)
        }
#undef BOLICANTO_EXPECT
        if (m_.messageShown && w.lblMensajes->text() != m_.message)
            return QStringLiteral("message \"%1\", expected \"%2\"").arg(w.lblMensajes->text(), m_.message);
        // The wait falls as the pace rises: pace 0 gives 11000, 400 gives 7000 and 800 gives 3000.
        if (m_.game.started && w.game().intervalo() != 11000 - 10 * w.game().velocidad())
            return QStringLiteral("interval %1 at pace %2").arg(w.game().intervalo()).arg(w.game().velocidad());

        // Exactly the pace mark of the pace, or none.
        const QString marks = QLatin1String(w.Label2->hasSingleBorder() ? "L" : "") +
                              QLatin1String(w.Label4->hasSingleBorder() ? "N" : "") +
                              QLatin1String(w.Label3->hasSingleBorder() ? "R" : "");
        // Joining the letters catches two marks lit at once: "LN" equals none of the expected
        // strings. Any pace other than 0, 400 and 800 expects no mark.
        const QLatin1String expectedMarks(m_.game.velocidad == 0     ? "L"
                                          : m_.game.velocidad == 400 ? "N"
                                          : m_.game.velocidad == 800 ? "R"
                                                                     : "");
        if (marks != expectedMarks)
            return QStringLiteral("pace marks \"%1\" at pace %2").arg(marks, QString::number(m_.game.velocidad));

        // Counters, big number and strip follow the numbers drawn in this game.
        const int c = static_cast<int>(m_.game.drawn.size());
        // Empty before the first game. Once started, the two counters add up to 90: after 10
        // numbers they read 10 and 80.
        const QString counted = m_.game.started ? QString::number(c) : QString();
        const QString left = m_.game.started ? QString::number(90 - c) : QString();
        if (w.lblCantados->text() != counted || w.lblFaltan->text() != left)
            return QStringLiteral("counters %1/%2 with %3 drawn")
                .arg(w.lblCantados->text(), w.lblFaltan->text())
                .arg(c);
        const QString number = c > 0 ? QString::number(m_.game.drawn.last()) : QString();
        if (m_.game.started && w.lblNumero->text() != number)
            return QStringLiteral("big number \"%1\", expected \"%2\"").arg(w.lblNumero->text(), number);
        if (m_.game.started) {
            for (int k = 1; k <= 6; ++k) {
                // The strip holds the six numbers before the big one, newest at position 6. With
                // 10 drawn, position 6 shows index 8 (the ninth number) and position 1 shows index
                // 3 (the fourth). With 3 drawn, positions 6 and 5 show indexes 1 and 0, and the
                // rest are empty.
                const int back = 8 - k;
                const QString expected = c >= back ? QString::number(m_.game.drawn.at(c - back)) : QString();
                if (w.lblVisor.at(static_cast<std::size_t>(k))->text() != expected)
                    return QStringLiteral("lblVisor(%1) \"%2\", expected \"%3\"")
                        .arg(k)
                        .arg(w.lblVisor.at(static_cast<std::size_t>(k))->text(), expected);
            }
        }

        // While a claim is checked, the board strikes exactly the numbers of this game: the
        // strokes above the panel.
        if (!m_.game.claimOpen)
            return traceLine();
        // Qt keeps child widgets in stacking order, so those listed after Label1 lie above it and
        // those before it are covered. Index 0 stays unused in both arrays, which lets a number be
        // its own index.
        std::array<bool, 91> struck{};
        bool abovePanel = false;
        for (QObject* child : check().children()) {
            if (child == check().Label1)
                abovePanel = true;
            else if (abovePanel)
                if (const int n = rayaNumber_.value(child, 0))
                    struck.at(static_cast<std::size_t>(n)) = true;
        }
        std::array<bool, 91> drawnSet{};
        for (const int n : m_.game.drawn)
            drawnSet.at(static_cast<std::size_t>(n)) = true;
        if (struck != drawnSet)
            return QStringLiteral("the board's strokes differ from the numbers drawn");
        return traceLine();
    }

    // Notes what the operator sees, when a trace is kept; always empty (no failure).
    QString traceLine()
    {
        // Reached only when all the checks of a step have passed, so a step that fails or ends the
        // program leaves no line and the trace can be shorter than the list of actions.
        FrmBingo& w = caller();
        if (keepTrace_) {
            QStringList strip;
            for (int k = 1; k <= 6; ++k)
                strip << w.lblVisor.at(static_cast<std::size_t>(k))->text();
            trace_ << QStringLiteral("%1 [%2] %3/%4 msg=%5 timer=%6 alt=%7")
                          .arg(w.lblNumero->text(), strip.join(QLatin1Char(',')), w.lblCantados->text(),
                               w.lblFaltan->text(),
                               w.lblMensajes->isHidden() ? QStringLiteral("-") : w.lblMensajes->text())
                          .arg(w.game().timer().isActive())
                          .arg(static_cast<int>(w.game().Alternativa()));
        }
        return {};
    }

    QStringList trace() const
    {
        return trace_;
    }

  private:
    static void sendKey(QWidget* target, int key, const QString& text, bool repeat)
    {
        // Both halves of a key stroke are sent, with the same repeat flag. The events may live on
        // the stack because sendEvent returns only after they are handled; posting them would hand
        // over ownership.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, repeat);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text, repeat);
        QCoreApplication::sendEvent(target, &release);
    }

    // Shared by Escape and the close box, which must therefore behave alike: the program ends only
    // if the rules let this answer end it.
    void modelLeave(bool yes)
    {
        if (m_.game.leave(yes))
            m_.ended = true;
    }

    void modelKey(int key, bool yes)
    {
        rules::Game& g = m_.game;
        switch (key) {
        case kEnter: {
            // Worked out before enter changes the state it depends on. A paused game never starts
            // anew; a finished one starts without regard to the answer; one in progress needs a
            // Yes.
            const bool starts = g.pausa == 0 && (g.finalPartida() || yes);
            g.enter(yes);
            if (starts)
                m_.showStart();
            break;
        }
        case kEscape:
            modelLeave(yes);
            break;
        case kPause:
            if (g.finalPartida())
                break;
            // The message is chosen after this call, from the state the pause has just switched
            // to.
            g.pause();
            m_.messageShown = true;
            m_.message = g.pausa == 1 ? QStringLiteral("Partida en pausa") : QStringLiteral("Continúa la partida");
            break;
        case kRight:
            g.faster();
            break;
        case kLeft:
            g.slower();
            break;
        case kSpace:
            g.claim();
            break;
        default:
            break; // C, F1 and the keys that are not the window's change nothing here
        }
    }

    void modelTick()
    {
        rules::Game& g = m_.game;
        // With all 90 out there is no new number to read, so the rules get 0; the message and the
        // notice keep their state.
        if (g.cantados() >= 90) {
            g.tick(0);
            return;
        }
        // The model cannot predict the draw, so it takes the number from the game and checks only
        // what must hold: from 1 to 90 and not yet drawn. A bad number is not added to the model.
        const int n = caller().game().actual();
        if (n < 1 || n > 90 || g.drawn.contains(n)) {
            violation_ = QStringLiteral("number %1 drawn twice or out of range").arg(n);
            return;
        }
        g.tick(n);
        m_.messageShown = false;
        m_.todos = g.cantados() == 90;
    }

    void modelVerdict(int button)
    {
        // Both tables follow the button order of verdictButton.
        static const rules::Verdict verdicts[] = {rules::Verdict::AcceptLine, rules::Verdict::RejectLine,
                                                  rules::Verdict::AcceptBingo, rules::Verdict::RejectBingo};
        static const char* messages[] = {"Línea correcta", "La línea no es correcta", "Partida finalizada",
                                         "El bingo no es correcto"};
        m_.game.verdict(verdicts[button]);
        m_.messageShown = true;
        m_.message = QString::fromUtf8(messages[button]);
        // A rejected claim leaves the pair as it was: after a wrong line the next claim is for a
        // line again.
        if (button == 0)
            m_.bingoPair = true;
        if (button == 2)
            m_.bingoPair = false;
    }

    // The order of these members counts. The references and forms_ are built from the fakes and
    // the random source, so those come first; destruction runs backwards, and the windows go
    // before what they were built on.
    FakeSeams fakes_;
    StreamRandom random_; // each tick draws from the stream its action names
    FakeQuestions& questions_;
    FakeProgramEnd& end_;
    SessionForms forms_;
    bool keepTrace_;
    Model m_;
    QString violation_;
    QHash<QObject*, int> rayaNumber_;
    QStringList trace_;
};

// An action that suits the situation, from the session's own random numbers.
Action choose(Session& s, std::uint64_t& rng)
{
    // Gives 0 to n - 1; n must be positive.
    const auto below = [&rng](int n) { return static_cast<int>(splitmix64(rng) % static_cast<std::uint64_t>(n)); };
    const Model& m = s.model();
    Action a{Kind::Tick};
    // Seed and answer are drawn for every action, needed or not. Adding, removing or reordering
    // draws in this function changes the session that a given seed produces.
    a.seed = splitmix64(rng);
    a.answer = below(100) < 45;
    if (m.splashUp) {
        const int r = below(100);
        // The bounds are cumulative: 55 in 100 type a key, 10 press a silent one, 20 tick, 7 click
        // the picture, 7 click a number, and only r = 99 closes the splash, so most sessions get
        // to the game.
        a.kind = r < 55   ? Kind::SplashTypingKey
                 : r < 65 ? Kind::SplashSilentKey
                 : r < 85 ? Kind::SplashTick
                 : r < 92 ? Kind::SplashClickPicture
                 : r < 99 ? Kind::SplashClickNumber
                          : Kind::SplashClose;
        a.param = below(7);
        return a;
    }
    if (m.game.claimOpen) {
        const int r = below(100);
        if (r < 80) {
            a.kind = Kind::Verdict;
            // Picks within the pair on view: 0 or 1 for a line, 2 or 3 for a bingo. The other pair
            // would be refused by allowed.
            a.param = (m.bingoPair ? 2 : 0) + below(2);
        } else if (r < 88) {
            a.kind = Kind::CheckWindowClosed;
        } else {
            a.kind = Kind::CheckWindowKey;
            a.param = below(kKeyCount);
        }
        return a;
    }
    const int r = below(100);
    // While the draw runs, 55 in 100 actions are ticks. Otherwise the same r falls through to the
    // close request or, below 98, to the keys.
    if (m.game.running && r < 55) {
        a.kind = Kind::Tick;
        return a;
    }
    if (r >= 98) {
        a.kind = Kind::CloseRequest;
        // Drawn again with a lower chance of Yes, 20 in 100 instead of 45, so that few sessions
        // are cut short.
        a.answer = below(100) < 20;
        return a;
    }
    a.kind = below(100) < 8 ? Kind::RepeatedKey : Kind::Key;
    // Claims and pauses often, so the games reach their verdicts; leaving seldom.
    static const int weights[kKeyCount] = {6, 2, 3, 8, 6, 6, 16, 2, 1, 1, 1, 1, 1};
    int total = 0;
    for (const int w : weights)
        total += w;
    // Walks the weights until the pick falls inside one. They add up to 54; a pick of 20 loses 6,
    // 2, 3 and 8, leaving 1, which is below the next 6, so the key is kRight. As the pick is below
    // the total, the walk stops inside the table.
    int pick = below(total);
    a.param = 0;
    while (pick >= weights[a.param])
        pick -= weights[a.param++];
    if (a.param == kEscape)
        a.answer = below(100) < 20;
    return a;
}

// next sees the session as the previous action left it and returns false to stop. Actions that are
// not allowed are passed over without being recorded or counted, so next must come to an end by
// itself.
Outcome run(const std::function<bool(Session&, Action&)>& next, const Setup& setup, bool keepTrace)
{
    Outcome out;
    Session session(setup, keepTrace);
    Action a;
    for (int i = 0; next(session, a); ++i) {
        if (!session.allowed(a))
            continue;
        session.apply(a);
        // What the event loop would do between two of the operator's actions. A real sound
        // output mixes the cues of a step on a zero-time timer; otherwise only posted events
        // matter, and the harness fires the draw's ticks itself.
        if (setup.sound)
            QCoreApplication::processEvents();
        else
            QCoreApplication::sendPostedEvents();
        // Recorded before the check, so that a failing action is the last of the list and
        // replaying the list reaches it.
        out.actions << a;
        ++out.applied;
        const QString failure = session.verify();
        if (!failure.isEmpty()) {
            out.ok = false;
            out.failure = failure;
            break;
        }
    }
    out.trace = session.trace();
    return out;
}

// The windows of a session are gone with it; what they left queued goes too.
Outcome runAndTidy(const std::function<bool(Session&, Action&)>& next, const Setup& setup, bool keepTrace)
{
    // The session is destroyed when run returns, so the calls below find only what outlived it.
    // Deferred deletions are requested by type because a plain sendPostedEvents can leave them to
    // the event loop; without this they could spill into the next session.
    Outcome out = run(next, setup, keepTrace);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
    return out;
}

} // namespace

QString describe(const Action& a)
{
    static const char* kinds[] = {"splash: typing key",
                                  "splash: silent key",
                                  "splash: click picture",
                                  "splash: click number",
                                  "splash: tick",
                                  "splash: close",
                                  "key",
                                  "held key",
                                  "tick",
                                  "verdict",
                                  "check window closed",
                                  "check window key",
                                  "close request"};
    // Indexed by the value of Kind: the table must keep the order of the enum, and a new kind
    // needs its text at the same place.
    QString text = QString::fromLatin1(kinds[static_cast<int>(a.kind)]);
    if (a.kind == Kind::Key || a.kind == Kind::RepeatedKey || a.kind == Kind::CheckWindowKey)
        text += QLatin1Char(' ') + QString::fromLatin1(kKnown.at(static_cast<std::size_t>(a.param)).name);
    if (a.kind == Kind::Verdict) {
        static const char* verdicts[] = {"LÍNEA CORRECTA", "LÍNEA NO CORRECTA", "BINGO CORRECTO", "BINGO NO CORRECTO"};
        text += QLatin1Char(' ') + QString::fromUtf8(verdicts[a.param]);
    }
    // The answer is named only for actions that can raise a question, and the stream only for
    // ticks, the two things besides the parameter that a replay depends on.
    if (a.kind == Kind::Key || a.kind == Kind::RepeatedKey || a.kind == Kind::CloseRequest)
        text += a.answer ? QStringLiteral(" (Yes if asked)") : QStringLiteral(" (No if asked)");
    if (a.kind == Kind::Tick || a.kind == Kind::SplashTick)
        text += QStringLiteral(" (stream %1)").arg(a.seed);
    return text;
}

std::uint64_t seedOf(std::uint64_t base, int index)
{
    // Unsigned arithmetic wraps, so large products are well defined. Both multipliers are odd and
    // each mixing step can be undone, so different indexes under one base give different seeds,
    // while neighbours look unrelated.
    std::uint64_t z = base + std::uint64_t{0x9E3779B97F4A7C15ULL} * static_cast<std::uint64_t>(index + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    return z ^ (z >> 31);
}

Outcome explore(std::uint64_t seed, int maxActions, const Setup& setup, bool keepTrace)
{
    std::uint64_t rng = seed;
    int made = 0;
    return runAndTidy(
        [&](Session& s, Action& a) {
            // Counts the actions chosen, including any that run then skips, so the session always
            // ends. A limit of 0 plays nothing and returns a good outcome.
            if (made++ >= maxActions || s.model().ended)
                return false;
            a = choose(s, rng);
            return true;
        },
        setup, keepTrace);
}

Outcome play(const QList<Action>& actions, const Setup& setup, bool keepTrace)
{
    int at = 0;
    return runAndTidy(
        [&](Session&, Action& a) {
            // The position advances for skipped actions too; the outcome's own list holds only
            // those played.
            if (at >= actions.size())
                return false;
            a = actions.at(at++);
            return true;
        },
        setup, keepTrace);
}

// Eight actions are tried without chunks of 4, then 2, then 1. Each trial is a whole new session,
// and any failure counts, even one other than the first. A list that passes, with no failing part
// among those tried, comes back unchanged, as does one of fewer than two actions.
QList<Action> shrink(QList<Action> actions, const Setup& setup)
{
    // Drop chunks, then single actions, as long as the session still fails.
    for (int chunk = static_cast<int>(actions.size()) / 2; chunk >= 1; chunk /= 2) {
        for (int from = 0; from + chunk <= actions.size();) {
            QList<Action> candidate = actions;
            candidate.remove(from, chunk);
            const Outcome outcome = play(candidate, setup);
            // After a successful cut, from stays where it is, because the following actions have
            // moved down into the gap. The list may shrink by more than the chunk, which is why
            // the loop reads its size each time.
            if (!outcome.ok)
                actions = outcome.actions; // only what was played up to the failure
            else
                from += chunk;
        }
    }
    return actions;
}

} // namespace sessions
