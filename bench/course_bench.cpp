// A whole class from the title, headless: the seeded player plays three school years (about 25
// days: the term exams, the holidays, the send-off and the graduation) and the second class's
// first day, as `chalkdust --headless --seed 3 --autoplay 26` in a new data folder; then five
// classes (125 days). The game runs as a child process (beside this program); its wall time, its
// CPU time (cpu_s) and its peak memory are reported.
#include <benchmark/benchmark.h>

#include "memory_play.h"

namespace {

void BM_WholeClassAndTheNextFirstDay(benchmark::State& state) {
    benchplay::PlayFigures figures;
    if (!benchplay::PlayEachIteration(state, {"--seed", "3", "--autoplay", "26"}, "chalkdust-course-bench",
                                      "the autoplay did not play the whole class", figures))
        return;
    state.counters["peak_MB"] = static_cast<double>(figures.peakKb) / 1024.0;
    state.counters["cpu_s"] = figures.cpuSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeClassAndTheNextFirstDay)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Five whole classes (125 days) in one play: the peak stays that of one class when nothing is kept
// from class to class.
void BM_FiveClasses(benchmark::State& state) {
    benchplay::PlayFigures figures;
    if (!benchplay::PlayEachIteration(state, {"--seed", "3", "--autoplay", "125"}, "chalkdust-five-classes-bench",
                                      "the autoplay did not play five classes", figures))
        return;
    state.counters["peak_MB"] = static_cast<double>(figures.peakKb) / 1024.0;
    state.counters["cpu_s"] = figures.cpuSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FiveClasses)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
