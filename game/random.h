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

// One step of the splitmix64 generator: advances `state` and returns 64 well-mixed bits.
std::uint64_t splitmix64(std::uint64_t& state);
// The top 53 bits as a double in [0, 1): every value on a 2^-53 grid, 1.0 never reached.
double unitInterval(std::uint64_t bits);

// Seconds since midnight, with their fraction.
using TimeOfDayClock = std::function<double()>;
TimeOfDayClock systemTimeOfDay();

// 64 bits from the operating system's secure random source: a different start every run,
// which nobody can work out from the program and the time it was started.
std::uint64_t unforeseeableSeed();

// A 64-bit generator (splitmix64 output over a xorshift-style state). Reseeding mixes the
// clock reading into the current state instead of replacing it, so two reseeds within one
// clock tick still lead to different numbers. The state starts unforeseeable unless a test
// or a picture maker gives it a fixed one.
class ClockSeededRandom : public RandomSource
{
  public:
    explicit ClockSeededRandom(TimeOfDayClock clock = systemTimeOfDay(),
                               std::uint64_t initialState = unforeseeableSeed());

    void reseedFromClock() override;
    double next() override;

  private:
    std::uint64_t nextBits();

    TimeOfDayClock clock_;
    std::uint64_t state_;
};
