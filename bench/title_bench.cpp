// Start to the first drawn frame of the title, two ways:
// - in this process: the app and its renderer, the game's scenes, the title scene with its panels,
//   and one frame drawn (fonts and sprites loaded cold);
// - as a player starts it: `chalkdust --headless --frames 1` run as a child process (beside this
//   program), from the fork to its exit after the title's first frame. The time is the child's wall
//   time (its exit included); its CPU time and peak memory are reported beside it.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameEntry.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "support/ProgramFolder.h"

namespace {

void BM_LaunchToFirstTitleFrame(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "chalkdust-title-bench").string();
    std::filesystem::create_directories(dir);
    for (auto _ : state) {
        eng::AppOptions o;
        o.headless = true;
        o.dataDir = dir;
        auto app = std::make_unique<eng::App>(o);
        std::string error;
        if (!app->Init(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        eng::Log::SetStderrLevel(eng::LogLevel::Error);
        game::RegisterGame(*app);
        eng::SceneManager::LoadSceneNow(game::FirstScene());
        app->Frame();
        app.reset();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_LaunchToFirstTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

using testsupport::ProgramDir;

// One run of the game to its first title frame; false when it did not exit cleanly.
bool RunToFirstTitleFrame(const std::string& dataDir, double& wallSeconds, double& cpuSeconds, long& peakKb) {
    const std::string program = (ProgramDir() / "chalkdust").string();
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(program.c_str(), program.c_str(), "--headless", "--frames", "1", "--data-dir", dataDir.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    peakKb = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_ProcessStartToFirstTitleFrame(benchmark::State& state) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "chalkdust-title-process-bench";
    std::filesystem::create_directories(dir);
    double cpu = 0;
    long peak = 0;
    for (auto _ : state) {
        double wall = 0, runCpu = 0;
        long runPeak = 0;
        if (!RunToFirstTitleFrame(dir.string(), wall, runCpu, runPeak)) {
            state.SkipWithError("the game did not start to its title");
            break;
        }
        state.SetIterationTime(wall);
        cpu += runCpu;
        peak = std::max(peak, runPeak);
    }
    if (state.iterations() > 0) state.counters["child_cpu_ms"] = cpu * 1000.0 / static_cast<double>(state.iterations());
    state.counters["child_peak_MB"] = static_cast<double>(peak) / 1024.0;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_ProcessStartToFirstTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
