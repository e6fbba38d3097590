// Headless launch to the first drawn frame of the title: the app and its renderer, the game's
// scenes, the title scene with its panels, and one frame drawn (fonts and sprites loaded cold).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/GameEntry.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/World.h"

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

}  // namespace

BENCHMARK_MAIN();
