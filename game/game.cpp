#include "game/game.h"

#include "game/random.h"

Game::Game(RandomSource& random, QObject* parent) : QObject(parent), random_(random)
{
    timer_.setParent(this);
    timer_.setInterval(kNormalInterval);
    connect(&timer_, &DrawTimer::timeout, this, &Game::drawTick);
}

void Game::load()
{
    timer_.stop();
    velocidad_ = kNormalPace;
    alternativa_ = Situation::NoGame;
    nummin_ = kLineMinimum;
    findejuego_ = false;
    cantLinea_ = true;
    actual_ = 25;
    finalPartida_ = true;
    emit paceChanged();
    emit happened(Moment::Waiting);
}

void Game::Comenzar()
{
    timer_.stop();
    velocidad_ = kNormalPace;
    intervalo_ = kNormalInterval;
    timer_.setInterval(intervalo_);
    alternativa_ = Situation::ClaimsTooEarly;
    finalPartida_ = false;
    cantLinea_ = true;
    cantados_ = 0;
    findejuego_ = false;
    nummin_ = kLineMinimum;
    yaCantado_.fill(false);
    drawOrder_.clear();
    emit paceChanged();
    emit happened(Moment::Started);
    timer_.start();
}

int Game::drawUncalledNumber()
{
    // Every attempt reseeds; the generator keeps enough state of its own that attempts
    // within one clock reading still differ, so this always ends while a number is left.
    int n = 0;
    do {
        random_.reseedFromClock();
        const double r = random_.next();
        n = static_cast<int>(r * kNumbers) + 1;
        n = qBound(1, n, kNumbers); // a generator out of [0, 1) must not index out of the table
    } while (yaCantado_.at(static_cast<std::size_t>(n)));
    return n;
}

void Game::drawTick()
{
    // The timer can be restarted after the 90th number (a resume, or No to the start
    // question); with nothing left to draw, the tick only stops it again.
    if (cantados_ >= kNumbers) {
        timer_.stop();
        return;
    }
    const int n = drawUncalledNumber();
    actual_ = static_cast<qint16>(n);
    cantados_ = static_cast<qint16>(cantados_ + 1);
    alternativa_ = cantados_ >= nummin_ ? Situation::ClaimsAdmissible : Situation::ClaimsTooEarly;
    yaCantado_.at(static_cast<std::size_t>(n)) = true;
    drawOrder_.append(n);
    if (cantados_ == kNumbers) {
        findejuego_ = true;
        timer_.stop();
    }
    emit happened(Moment::Drawn);
}

bool Game::claim()
{
    if (!claimAdmissible())
        return false;
    timer_.stop();
    emit happened(cantLinea_ ? Moment::LineClaimed : Moment::BingoClaimed);
    return true;
}

void Game::pauseOrResume()
{
    if (finalPartida_)
        return;
    if (pausa_ == 0) {
        pausa_ = 1;
        timer_.stop();
        findejuego_ = true;
        alternativa_ = Situation::Paused;
        emit happened(Moment::Paused);
    } else {
        pausa_ = 0;
        timer_.start();
        findejuego_ = false;
        emit happened(Moment::Resumed);
    }
}

void Game::setPace(int pace, int interval)
{
    velocidad_ = static_cast<qint16>(pace);
    intervalo_ = static_cast<qint16>(interval);
    timer_.setInterval(intervalo_);
    emit paceChanged();
}

void Game::speedUp()
{
    if (timer_.isActive() && velocidad_ < kMaxPace)
        setPace(velocidad_ + kPaceStep, intervalo_ - kIntervalStep);
}

void Game::slowDown()
{
    if (timer_.isActive() && velocidad_ > 0)
        setPace(velocidad_ - kPaceStep, intervalo_ + kIntervalStep);
}

void Game::acceptLine()
{
    pausa_ = 0;
    nummin_ = kBingoMinimum;
    cantLinea_ = false;
    emit happened(Moment::LineAccepted);
    timer_.start();
}

void Game::rejectLine()
{
    pausa_ = 0;
    emit happened(Moment::LineRejected);
    timer_.start();
}

void Game::acceptBingo()
{
    pausa_ = 0;
    findejuego_ = true;
    finalPartida_ = true;
    alternativa_ = Situation::NoGame;
    // The draw stays stopped until the next game.
    emit happened(Moment::BingoAccepted);
}

void Game::rejectBingo()
{
    pausa_ = 0;
    emit happened(Moment::BingoRejected);
    timer_.start();
}

bool Game::holdDraw()
{
    const bool wasRunning = timer_.isActive();
    timer_.stop();
    return wasRunning;
}

void Game::releaseDraw()
{
    timer_.start();
}
