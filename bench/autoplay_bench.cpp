// A headless 30-day autoplay from the title, as the harness runs it (`chalkdust --headless --seed 3
// --autoplay 30`, the game program beside this one, a new data folder each time): the seeded
// player taps its way through the title, thirty school days with their outings in the village,
// the nights and the mornings, saves included. The program's start (about 25 ms, see title_bench)
// is inside the time. Reported as days played per second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/ProgramFolder.h"

namespace {

using testsupport::ProgramDir;

void BM_Autoplay30Days(benchmark::State& state) {
    const int days = 30;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "chalkdust-autoplay-bench";
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"" + (ProgramDir() / "chalkdust").string() +
                      "\" --headless --seed 3 --autoplay " + std::to_string(days) + " --data-dir \"" + dir.string() + "\"";
    int64_t played = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);  // every run starts with a new game
        state.ResumeTiming();
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("the autoplay found no way on");
            break;
        }
        played += days;
    }
    state.counters["days_per_second"] = benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_Autoplay30Days)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
