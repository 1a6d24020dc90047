#pragma once

#include <cstdint>
#include <functional>

// Random numbers as the draw uses them: reseed from the time of day, then take values
// uniform in [0, 1).
class RandomSource
{
  public:
    virtual ~RandomSource() = default;
    virtual void reseedFromClock() = 0;
    virtual double next() = 0;
};

// Seconds since midnight, with their fraction.
using TimeOfDayClock = std::function<double()>;
TimeOfDayClock systemTimeOfDay();

// A 64-bit generator (splitmix64 output over a xorshift-style state). Reseeding mixes the
// clock reading into the current state instead of replacing it, so two reseeds within one
// clock tick still lead to different numbers.
class ClockSeededRandom : public RandomSource
{
  public:
    explicit ClockSeededRandom(TimeOfDayClock clock = systemTimeOfDay(),
                               std::uint64_t initialState = 0x9E3779B97F4A7C15ULL);

    void reseedFromClock() override;
    double next() override;

  private:
    std::uint64_t nextBits();

    TimeOfDayClock clock_;
    std::uint64_t state_;
};
