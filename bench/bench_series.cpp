#include "game/cardseries.h"

#include <benchmark/benchmark.h>

// Making a series' strips: 10 000 strips (60 000 cards), each one checked valid here after
// the clock, and none repeated.
static void BM_TenThousandStrips(benchmark::State& state)
{
    cardseries::SecureBits bits;
    std::size_t valid = 0;
    for (auto _ : state) {
        const std::vector<cardseries::Strip> strips = cardseries::makeStrips(10000, bits);
        state.PauseTiming();
        for (const cardseries::Strip& strip : strips)
            valid += cardseries::validStrip(strip) ? 1U : 0U;
        state.ResumeTiming();
        benchmark::DoNotOptimize(strips.data());
    }
    state.counters["valid"] = double(valid) / double(state.iterations());
}
BENCHMARK(BM_TenThousandStrips)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
