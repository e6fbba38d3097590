// A whole class from the title, headless: the seeded player plays three school years (about 25
// days: the term exams, the holidays, the send-off and the graduation) and the second class's
// first day, as `chalkdust --headless --seed 3 --autoplay 26` in a new data folder. The game runs
// as a child process (beside this program); its wall time and its peak memory are reported.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path ProgramDir() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// Runs the game to the end of the days; false when it could not play them. `peakKb` is the child's
// largest resident set.
bool PlayCourse(const std::filesystem::path& dir, long& peakKb) {
    const std::string program = (ProgramDir() / "chalkdust").string();
    const std::string dataDir = dir.string();
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(program.c_str(), program.c_str(), "--headless", "--seed", "3", "--autoplay", "26", "--data-dir", dataDir.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    peakKb = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_WholeClassAndTheNextFirstDay(benchmark::State& state) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "chalkdust-course-bench";
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);  // every run starts with a new game
        state.ResumeTiming();
        long runPeak = 0;
        if (!PlayCourse(dir, runPeak)) {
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
