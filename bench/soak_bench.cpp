// The soak's pace with the plain build: the seeded player of scripts/soak (seed 3) plays from the
// title, headless, in a new data folder, as `chalkdust --headless --seed 3 --autoplay 75`: three
// classes of 25 days, each to its graduation, so two changes of class are inside. (The soak itself
// plays five classes with the sanitized build; three keep this run under a minute.) The game runs
// as a child process beside this program, its start included; reported as days played per second
// of wall time, with the child's peak memory.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ProgramFolder.h"

extern char** environ;

namespace {

constexpr int kClasses = 3;
constexpr int kDaysPerClass = 25;

struct Run {
    bool ok = false;
    double seconds = 0;
    long peakKb = 0;
};

// Plays the days in a new data folder under `dir`.
Run PlaySoak(const std::filesystem::path& dir, int days) {
    const std::string program = (testsupport::ProgramDir() / "chalkdust").string();
    std::vector<std::string> args = {program,  "--headless", "--seed", "3", "--autoplay", std::to_string(days),
                                     "--data-dir", (dir / "data").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("SDL_", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    Run run;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKb = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void BM_SoakDaysPerSecond(benchmark::State& state) {
    const int days = kClasses * kDaysPerClass;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "chalkdust-soak-bench";
    Run last;
    for (auto _ : state) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);  // every run starts with a new game
        last = PlaySoak(dir, days);
        if (!last.ok) {
            state.SkipWithError("the autoplay did not play the three classes");
            break;
        }
        state.SetIterationTime(last.seconds);
    }
    if (last.ok) {
        state.counters["days"] = days;
        state.counters["days_per_s"] = days / last.seconds;
        state.counters["peak_MB"] = static_cast<double>(last.peakKb) / 1024.0;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SoakDaysPerSecond)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
