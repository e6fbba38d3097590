// Peak memory in play: the seeded player plays 60 days from the title, headless (`chalkdust
// --headless --seed 1 --autoplay 60` in a new data folder: two whole classes of three school years
// and part of a third, with every place, the exams, the holidays, the letters and the graduations). The game runs as a child process (beside this
// program); its largest resident set is reported as peak_MB (goal: under 150 MB), with the days
// played per second of wall time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "memory_play.h"

namespace {

constexpr int kDays = 60;

void BM_PeakMemoryInPlay(benchmark::State& state) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "chalkdust-memory-bench";
    long peak = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);  // every run starts with a new game
        state.ResumeTiming();
        long runPeak = 0;
        const auto start = std::chrono::steady_clock::now();
        if (!benchplay::PlayHeadless({"--seed", "1", "--autoplay", std::to_string(kDays)}, dir, runPeak)) {
            state.SkipWithError("the autoplay did not play its days");
            break;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        peak = std::max(peak, runPeak);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    if (seconds > 0) state.counters["days_per_s"] = kDays * static_cast<double>(state.iterations()) / seconds;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PeakMemoryInPlay)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
