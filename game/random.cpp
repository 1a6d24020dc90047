#include "game/random.h"

#include <QRandomGenerator>
#include <QTime>
#include <cstring>

std::uint64_t splitmix64(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double unitInterval(std::uint64_t bits)
{
    // Dropping 11 bits leaves 53, which a double holds exactly; all ones give 1 - 2^-53, still
    // below 1.
    return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

TimeOfDayClock systemTimeOfDay()
{
    return [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; };
}

std::uint64_t unforeseeableSeed()
{
    return QRandomGenerator::system()->generate64();
}

ClockSeededRandom::ClockSeededRandom(TimeOfDayClock clock, std::uint64_t initialState)
    : clock_(std::move(clock)), state_(initialState)
{
}

void ClockSeededRandom::reseedFromClock()
{
    const double seconds = clock_();
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof seconds);
    std::memcpy(&bits, &seconds, sizeof bits);
    // Mix, never replace: the state carries over from one reseed to the next.
    std::uint64_t mixer = state_ ^ (bits * 0xD1342543DE82EF95ULL);
    state_ = splitmix64(mixer);
}

std::uint64_t ClockSeededRandom::nextBits()
{
    return splitmix64(state_);
}

double ClockSeededRandom::next()
{
    return unitInterval(nextBits());
}
