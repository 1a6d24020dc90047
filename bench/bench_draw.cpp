// CPU cost of the draw: one tick, and a whole game of 90 ticks from its start, on the
// real caller window (offscreen) with fake sound and a fixed order of numbers.

#include "fakes/fakes.h"
#include "support/games.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_DrawTick(benchmark::State& state)
{
    CallerRig rig;
    const QList<int> order = gameOrder();
    int drawn = 90;
    for (auto _ : state) {
        if (drawn == 90) {
            state.PauseTiming();
            rig.window.game().Comenzar();
            rig.random = ScriptedRandom();
            rig.random.appendNumbers(order);
            rig.sound.log.clear();
            drawn = 0;
            state.ResumeTiming();
        }
        rig.window.game().drawTick();
        ++drawn;
    }
}
BENCHMARK(BM_DrawTick);

void BM_WholeGame(benchmark::State& state)
{
    CallerRig rig;
    const QList<int> order = gameOrder();
    for (auto _ : state) {
        rig.random = ScriptedRandom();
        rig.sound.log.clear();
        rig.startAndDraw(order);
    }
}
BENCHMARK(BM_WholeGame);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
