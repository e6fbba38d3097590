// A whole class from the title, headless: the seeded player plays three school years (about 25
// days: the term exams, the holidays, the send-off and the graduation) and the second class's
// first day, as `chalkdust --headless --seed 3 --autoplay 26` in a new data folder. The game runs
// as a child process (beside this program); its wall time and its peak memory are reported.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "memory_play.h"

namespace {

void BM_WholeClassAndTheNextFirstDay(benchmark::State& state) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "chalkdust-course-bench";
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);  // every run starts with a new game
        state.ResumeTiming();
        long runPeak = 0;
        if (!benchplay::PlayHeadless({"--seed", "3", "--autoplay", "26"}, dir, runPeak)) {
            state.SkipWithError("the autoplay did not play the whole class");
            break;
        }
        peak = std::max(peak, runPeak);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_WholeClassAndTheNextFirstDay)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
