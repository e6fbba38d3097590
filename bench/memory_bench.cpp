// Peak memory in play.
// BM_PeakMemoryInPlay: the seeded player plays 60 days from the title, headless (`chalkdust
// --headless --seed 1 --autoplay 60` in a new data folder: two whole classes of three school years
// and part of a third, with the exams, the holidays, the letters and the graduations).
// BM_PeakMemoryInAWindow: 25 days played in a window, as a player on a desktop has it: on a
// virtual X screen (Xvfb, started by the bench; it needs the xvfb package), drawn by the renderer
// SDL picks there by itself (OpenGL, Mesa's, through GLX), at the game's own window size. A software
// graphics driver keeps the textures in the program's own memory, and its own libraries are
// large: mesa_window_MB is the peak of a trivial program that opens the same window with the same
// renderer and draws a few frames (a picture, a fill, triangles, a render target), and game_MB
// what the game adds to it.
// The game runs as a child process (beside this program); its largest resident set is reported as
// peak_MB, with the days played per second of wall time.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "memory_play.h"
#include "virtual_screen.h"

namespace {

constexpr int kDays = 60;
constexpr int kWindowDays = 25;

void BM_PeakMemoryInPlay(benchmark::State& state) {
    benchplay::PlayFigures figures;
    if (!benchplay::PlayEachIteration(state, {"--seed", "1", "--autoplay", std::to_string(kDays)}, "chalkdust-memory-bench",
                                      "the autoplay did not play its days", figures))
        return;
    state.counters["peak_MB"] = static_cast<double>(figures.peakKb) / 1024.0;
    if (figures.seconds > 0) state.counters["days_per_s"] = kDays * static_cast<double>(state.iterations()) / figures.seconds;
}
BENCHMARK(BM_PeakMemoryInPlay)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The peak memory (kB) of a trivial program in the game's window with the game's renderer, on the
// display: what the graphics driver's own libraries and buffers take. 0 when it could not draw.
long TrivialWindowPeakKb(const std::string& display) {
    pid_t pid = fork();
    if (pid < 0) return 0;
    if (pid == 0) {
#if defined(__GLIBC__)
        mallopt(M_MMAP_THRESHOLD, 256 << 10);  // as the game has it on a graphics card
#endif
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        unsetenv("SDL_RENDER_DRIVER");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(1);
        SDL_Window* w = SDL_CreateWindow("x", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!r) _exit(1);
        SDL_Texture* picture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
        SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1280, 720);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        for (int i = 0; i < 60; ++i) {
            SDL_SetRenderTarget(r, target);
            SDL_SetRenderDrawColor(r, static_cast<Uint8>(i), 40, 80, 255);
            SDL_RenderClear(r);
            const SDL_Rect rect{10 + i, 10, 200, 120};
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, 0, 255, 0, 128);
            SDL_RenderFillRect(r, &rect);
            SDL_RenderCopy(r, picture, nullptr, &rect);
            const SDL_Vertex v[3] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}}, {{300, 0}, {200, 100, 50, 255}, {1, 0}},
                                     {{0, 300}, {255, 255, 255, 128}, {0, 1}}};
            SDL_RenderGeometry(r, picture, v, 3, nullptr, 0);
            SDL_SetRenderTarget(r, nullptr);
            SDL_RenderCopy(r, target, nullptr, nullptr);
            SDL_RenderPresent(r);
            SDL_PumpEvents();
        }
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
    return usage.ru_maxrss;
}

void BM_PeakMemoryInAWindow(benchmark::State& state) {
    benchscreen::VirtualScreen screen(1920, 1080);
    if (screen.display().empty()) {
        state.SkipWithError("no virtual X screen (install xvfb)");
        return;
    }
    const long mesaKb = TrivialWindowPeakKb(screen.display());
    if (mesaKb == 0) {
        state.SkipWithError("no window drawn by a graphics card's renderer on the virtual screen");
        return;
    }
    benchplay::PlayFigures figures;
    if (!benchplay::PlayEachIteration(state, {"--seed", "1", "--autoplay", std::to_string(kWindowDays)},
                                      "chalkdust-window-memory-bench", "the autoplay did not play its days in a window", figures,
                                      screen.display()))
        return;
    state.counters["peak_MB"] = static_cast<double>(figures.peakKb) / 1024.0;
    state.counters["mesa_window_MB"] = static_cast<double>(mesaKb) / 1024.0;
    state.counters["game_MB"] = static_cast<double>(figures.peakKb - mesaKb) / 1024.0;
    if (figures.seconds > 0) state.counters["days_per_s"] = kWindowDays * static_cast<double>(state.iterations()) / figures.seconds;
}
BENCHMARK(BM_PeakMemoryInAWindow)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
