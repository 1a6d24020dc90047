/*
 * Runs bingo games as a state machine: a command checks its guard, changes the state and announces
 * a Moment to the listeners. Numbers reach drawOrder_ from the timer's ticks or, in a drum game,
 * from enterBall, and the size of that list decides when a claim is admissible. A claim stops the
 * timer, and a verdict sets it going again through releaseDraw, except an accepted bingo, which
 * ends the game.
 */
#include "game/game.h"

#include "game/random.h"

Game::Game(RandomSource& random, QObject* parent) : QObject(parent), random_(random)
{
    timer_.setParent(this);
    timer_.setInterval(kNormalInterval);
    connect(&timer_, &DrawTimer::timeout, this, &Game::drawTick);
}

// Stores the moment before emitting it, so a listener that asks lastMoment() gets the one it is
// being told of.
void Game::tell(Moment moment)
{
    lastMoment_ = moment;
    emit happened(moment);
}

void Game::setHeld(bool held)
{
    if (held_ == held)
        return;
    held_ = held;
    emit drawHeldChanged();
}

void Game::load()
{
    timer_.stop();
    setHeld(false);
    alternativa_ = Situation::NoGame;
    cantLinea_ = true;
    phase_ = Phase::BeforeFirstGame;
    setPace(kNormalPace);
    tell(Moment::Waiting);
}

void Game::Comenzar()
{
    timer_.stop();
    setHeld(false);
    alternativa_ = Situation::ClaimsTooEarly;
    phase_ = Phase::InPlay;
    cantLinea_ = true;
    drawOrder_.clear();
    // The choice of the drum is fixed here for the whole game; a later setDrumForNextGame changes
    // only drumNext_.
    drum_ = drumNext_;
    claimedOn_ = 0;
    takenBack_ = 0;
    setPace(kNormalPace);
    tell(Moment::Started);
    // A drum game's balls come from the operator, not from a timer.
    if (!drum_)
        timer_.start();
}

int Game::drawUncalledNumber()
{
    // Every attempt reseeds; the generator keeps enough state of its own that attempts
    // within one clock reading still differ, so this always ends while a number is left.
    int n = 0;
    // Tries again until the number is not yet out, which could never end with all 90 drawn, so
    // drawTick checks for that first. A random value of 0.5 gives int(45.0) + 1 = 46.
    do {
        random_.reseedFromClock();
        const double r = random_.next();
        n = static_cast<int>(r * kNumbers) + 1;
        n = qBound(1, n, kNumbers); // a generator out of [0, 1) must not index out of the table
    } while (alreadyDrawn(n));
    return n;
}

void Game::drawTick()
{
    // Nothing restarts the draw once all 90 are out; a tick that still comes (a test firing
    // the timer itself) only stops it.
    if (cantados() >= kNumbers) {
        timer_.stop();
        return;
    }
    drawOrder_.append(drawUncalledNumber());
    alternativa_ = cantados() >= nummin() ? Situation::ClaimsAdmissible : Situation::ClaimsTooEarly;
    // DrawTimer schedules its next tick before it emits timeout, so the timer is already running
    // again when the 90th number is drawn and has to be stopped. Doing so before tell lets
    // listeners see drawRunning() false.
    if (cantados() == kNumbers)
        timer_.stop();
    tell(Moment::Drawn);
}

// Starting the timer counts a whole interval from now, whatever was left of the last one when the
// draw stopped.
void Game::releaseDraw()
{
    setHeld(false);
    if (cantados() < kNumbers && !drum_)
        timer_.start();
}

Game::Entry Game::enterBall(int number)
{
    // claim() leaves phase_ and paused_ as they were, so a claim still awaiting its verdict is
    // recognised by the last moment.
    const bool claimOpen = lastMoment_ == Moment::LineClaimed || lastMoment_ == Moment::BingoClaimed;
    if (!drum_ || phase_ != Phase::InPlay || paused_ || held_ || claimOpen || cantados() >= kNumbers)
        return Entry::NotNow;
    if (number < 1 || number > kNumbers)
        return Entry::OutOfRange;
    if (drawOrder_.contains(number))
        return Entry::AlreadyOut;
    drawOrder_.append(number);
    alternativa_ = cantados() >= nummin() ? Situation::ClaimsAdmissible : Situation::ClaimsTooEarly;
    tell(Moment::Drawn);
    return Entry::Drawn;
}

// claimedOn_ keeps the count at the last claim, so a ball that was claimed on stays out. After a
// claim at 12 balls the 13th can be taken back, but the count is then 12 again and the 12th
// cannot.
bool Game::canTakeBack() const
{
    const bool claimOpen = lastMoment_ == Moment::LineClaimed || lastMoment_ == Moment::BingoClaimed;
    return drum_ && phase_ == Phase::InPlay && !paused_ && !held_ && !claimOpen && !drawOrder_.isEmpty() &&
           claimedOn_ != cantados();
}

bool Game::takeBack()
{
    if (!canTakeBack())
        return false;
    takenBack_ = drawOrder_.takeLast();
    alternativa_ = cantados() >= nummin() ? Situation::ClaimsAdmissible : Situation::ClaimsTooEarly;
    tell(Moment::TakenBack);
    return true;
}

bool Game::claim()
{
    if (!claimAdmissible())
        return false;
    claimedOn_ = cantados();
    timer_.stop();
    tell(cantLinea_ ? Moment::LineClaimed : Moment::BingoClaimed);
    return true;
}

void Game::pauseOrResume()
{
    if (phase_ != Phase::InPlay)
        return;
    paused_ = !paused_;
    if (paused_) {
        timer_.stop();
        alternativa_ = Situation::Paused;
        tell(Moment::Paused);
    } else {
        releaseDraw();
        tell(Moment::Resumed);
    }
}

void Game::setPace(int pace)
{
    // Set first because intervalo() computes from it: pace 500 gives 11000 - 5000 = 6000 ms.
    velocidad_ = static_cast<qint16>(pace);
    timer_.setInterval(intervalo());
    emit paceChanged();
}

void Game::speedUp()
{
    if (timer_.isActive() && velocidad_ < kMaxPace)
        setPace(velocidad_ + kPaceStep);
}

void Game::slowDown()
{
    if (timer_.isActive() && velocidad_ > 0)
        setPace(velocidad_ - kPaceStep);
}

void Game::acceptLine()
{
    paused_ = false;
    // Changed before tell, so that listeners already find the bingo in play, with its minimum of
    // 15 numbers.
    cantLinea_ = false;
    tell(Moment::LineAccepted);
    releaseDraw();
}

void Game::rejectLine()
{
    paused_ = false;
    tell(Moment::LineRejected);
    releaseDraw();
}

void Game::acceptBingo()
{
    paused_ = false;
    phase_ = Phase::Over;
    alternativa_ = Situation::NoGame;
    // The draw stays stopped until the next game.
    tell(Moment::BingoAccepted);
}

void Game::rejectBingo()
{
    paused_ = false;
    tell(Moment::BingoRejected);
    releaseDraw();
}

// Checks everything before touching the state, so a refusal leaves the game as it was. The table
// has 91 places so that 1 to 90 index it directly; a repeated number or a pace such as 450 is
// refused.
bool Game::restore(const QList<int>& order, bool lineAccepted, int pace, bool drum)
{
    QList<bool> seen(kNumbers + 1, false);
    for (const int n : order) {
        if (n < 1 || n > kNumbers || seen.at(n))
            return false;
        seen[n] = true;
    }
    if (order.isEmpty() || pace < 0 || pace > kMaxPace || pace % kPaceStep != 0)
        return false;
    timer_.stop();
    setHeld(false);
    phase_ = Phase::InPlay;
    drawOrder_ = order;
    cantLinea_ = !lineAccepted;
    drum_ = drum;
    claimedOn_ = 0;
    paused_ = true;
    alternativa_ = Situation::Paused;
    setPace(pace);
    tell(Moment::Restored);
    return true;
}

bool Game::holdDraw()
{
    const bool wasRunning = timer_.isActive();
    timer_.stop();
    // Marked only if the timer was running, so that a pause or an open claim does not count as
    // held by a question.
    if (wasRunning)
        setHeld(true);
    return wasRunning;
}
