#include "game/cardcheck.h"
#include "game/cardseries.h"
#include "game/recordfile.h"
#include "game/seriesbook.h"

#include <QCoreApplication>
#include <QTemporaryDir>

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

// A claimed card looked up by its number in a record holding a series of 5 000 strips, and
// read against the numbers called: what happens between the last digit typed and the card
// painted.
static void BM_CheckACard(benchmark::State& state)
{
    QTemporaryDir folder;
    QString error;
    const std::unique_ptr<recordfile::Connection> record =
        recordfile::openToWrite(folder.filePath(QStringLiteral("partidas.db")), error);
    QSqlDatabase db = record->db();
    seriesbook::Series series;
    if (seriesbook::makeSeries(db, QStringLiteral("A"), seriesbook::kMostStrips, series, error) !=
        seriesbook::Made::Yes) {
        state.SkipWithError("no series");
        return;
    }
    const QList<int> drawn{3, 17, 22, 45, 51, 60, 68, 71, 84, 90, 5, 38, 29, 77, 12};
    int number = 1;
    for (auto _ : state) {
        const std::optional<seriesbook::NumberedCard> card = seriesbook::cardOf(db, series, number);
        const cardcheck::Finding found = cardcheck::find(card->card, drawn, true);
        benchmark::DoNotOptimize(found.words.size());
        number = number % series.cards() + 7919 % series.cards();
    }
}
BENCHMARK(BM_CheckACard)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
