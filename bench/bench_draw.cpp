// CPU cost of the draw: one tick, and a whole game of 90 ticks from its start, on the
// real caller window (offscreen) with fake sound and a fixed order of numbers. And the
// wall time of one tick with the record of games kept on this machine's disk (each number
// committed and synced before it is shown), with the slowest tick seen.

#include "fakes/fakes.h"
#include "support/games.h"

#include "game/record.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// Once a game has drawn all 90, a new one with the same order, outside the timing.
void nextGameWhenAllDrawn(benchmark::State& state, CallerRig& rig, const QList<int>& order, int& drawn)
{
    if (drawn < Game::kNumbers)
        return;
    state.PauseTiming();
    rig.window.game().Comenzar();
    rig.random = ScriptedRandom();
    rig.random.appendNumbers(order);
    rig.sound.log.clear();
    drawn = 0;
    state.ResumeTiming();
}

void BM_DrawTick(benchmark::State& state)
{
    CallerRig rig;
    const QList<int> order = gameOrder();
    int drawn = 90;
    for (auto _ : state) {
        nextGameWhenAllDrawn(state, rig, order, drawn);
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

void BM_DrawTickOnRecord(benchmark::State& state)
{
    // On the disk of the build, not a memory filesystem: the sync is what this measures.
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/bench-record-XXXXXX"));
    CallerRig rig;
    GameRecord record(rig.game, folder.filePath(QStringLiteral("partidas.db")));
    if (!record.keeping()) {
        state.SkipWithError(qPrintable(record.problem()));
        return;
    }
    const QList<int> order = gameOrder();
    int drawn = 90;
    double slowest = 0;
    QElapsedTimer tick;
    for (auto _ : state) {
        nextGameWhenAllDrawn(state, rig, order, drawn);
        tick.start();
        rig.window.game().drawTick();
        slowest = std::max(slowest, static_cast<double>(tick.nsecsElapsed()) / 1e6);
        ++drawn;
    }
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_DrawTickOnRecord)->UseRealTime()->Iterations(900);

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
