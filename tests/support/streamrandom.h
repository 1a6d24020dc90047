#pragma once

#include "game/random.h"

#include <cstdint>

// Random numbers from a seed of the test's own, ignoring the clock: a session replayed from
// its seed draws the same numbers. Qt Core alone, for the game's own tests too.
class StreamRandom : public RandomSource
{
  public:
    explicit StreamRandom(std::uint64_t seed = 1) : state_(seed) {}
    void reseedFromClock() override {}
    double next() override { return unitInterval(splitmix64(state_)); }
    void setStream(std::uint64_t seed) { state_ = seed; }

  private:
    std::uint64_t state_;
};
