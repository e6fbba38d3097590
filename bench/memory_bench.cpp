// Peak memory in play: the seeded player plays 60 days from the title, headless (`chalkdust
// --headless --seed 1 --autoplay 60` in a new data folder: two whole classes of three school years
// and part of a third, with the exams, the holidays, the letters and the graduations).
// The game runs as a child process (beside this program); its largest resident set is reported as
// peak_MB, with the days played per second of wall time.
#include <benchmark/benchmark.h>

#include <string>

#include "memory_play.h"

namespace {

constexpr int kDays = 60;

void BM_PeakMemoryInPlay(benchmark::State& state) {
    benchplay::PlayFigures figures;
    if (!benchplay::PlayEachIteration(state, {"--seed", "1", "--autoplay", std::to_string(kDays)}, "chalkdust-memory-bench",
                                      "the autoplay did not play its days", figures))
        return;
    state.counters["peak_MB"] = static_cast<double>(figures.peakKb) / 1024.0;
    if (figures.seconds > 0) state.counters["days_per_s"] = kDays * static_cast<double>(state.iterations()) / figures.seconds;
}
BENCHMARK(BM_PeakMemoryInPlay)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
