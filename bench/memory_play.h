#pragma once
// Plays the game headless as a child process (the `chalkdust` beside the running benchmark) in a
// data folder of its own, for the benches that report a whole play's wall time and peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ProgramFolder.h"

namespace benchplay {

using testsupport::ProgramDir;

// Runs `chalkdust --headless <args> --data-dir <dir>` to its end; false when it did not end well.
// `peakKb` is the child's largest resident set, `cpuSeconds` the CPU it used (user and system).
// With a `display` (an X server's, such as ":99"), the game plays in a window on it instead, drawn
// by the renderer SDL picks there by itself, as on a player's desktop (OpenGL through GLX, Mesa here).
inline bool PlayGame(const std::vector<std::string>& args, const std::filesystem::path& dir, long& peakKb,
                         double* cpuSeconds = nullptr, const std::string& display = "") {
    const std::string program = (ProgramDir() / "chalkdust").string();
    std::vector<std::string> all = {program};
    if (display.empty()) all.push_back("--headless");
    all.insert(all.end(), args.begin(), args.end());
    all.push_back("--data-dir");
    all.push_back(dir.string());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (display.empty()) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        } else {
            setenv("DISPLAY", display.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            unsetenv("SDL_RENDER_DRIVER");
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    peakKb = usage.ru_maxrss;
    if (cpuSeconds)
        *cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What the plays of a benchmark measured: the largest resident set of any, their wall time and the
// CPU time they used.
struct PlayFigures {
    long peakKb = 0;
    double seconds = 0;
    double cpuSeconds = 0;
};

// Plays once per iteration of `state`, each time in a new data folder (the folder's time is not
// counted); false, with the benchmark marked as failed, when a play did not end well.
inline bool PlayEachIteration(benchmark::State& state, const std::vector<std::string>& args, const std::string& folder,
                              const char* failure, PlayFigures& figures, const std::string& display = "") {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / folder;
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);  // every run starts with a new game
        state.ResumeTiming();
        long peakKb = 0;
        double cpu = 0;
        const auto start = std::chrono::steady_clock::now();
        if (!PlayGame(args, dir, peakKb, &cpu, display)) {
            state.SkipWithError(failure);
            ok = false;
            break;
        }
        figures.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        figures.peakKb = std::max(figures.peakKb, peakKb);
        figures.cpuSeconds += cpu;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return ok;
}

}  // namespace benchplay
