// Start-up of the game scene, headless, with every data file loaded; and class generation alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/GameEntry.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "goods/InventoryManager.h"
#include "core/ClassEventManager.h"

namespace {
std::unique_ptr<eng::App> MakeApp() {
    std::string dir = (std::filesystem::temp_directory_path() / "chalkdust-bench").string();
    std::filesystem::create_directories(dir);
    eng::AppOptions o;
    o.headless = true;
    o.render = false;
    o.dataDir = dir;
    auto app = std::make_unique<eng::App>(o);
    std::string error;
    if (!app->Init(error)) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        std::exit(1);
    }
    eng::Log::SetStderrLevel(eng::LogLevel::Error);
    game::RegisterGame(*app);
    return app;
}

// From loading "01-GameScene" to the end of the new-game start-up.
void BM_GameSceneStartUp(benchmark::State& state) {
    auto app = MakeApp();
    for (auto _ : state) {
        eng::SceneManager::LoadSceneNow("01-GameScene");
        bool done = app->StepUntil(
            [] {
                auto* gm = game::GameManager::Instance.get();
                return gm && gm->IsStartUpDone();
            },
            600);
        if (!done) state.SkipWithError("start-up did not end");
        benchmark::DoNotOptimize(game::GameManager::Instance->StudentList.size());
    }
}
BENCHMARK(BM_GameSceneStartUp)->Unit(benchmark::kMillisecond);

// One class of six against the shipped qualities.
void BM_GenerateStudent(benchmark::State& state) {
    auto app = MakeApp();
    eng::SceneManager::LoadSceneNow("01-GameScene");
    app->StepUntil([] { return game::GameManager::Instance && game::GameManager::Instance->IsStartUpDone(); }, 600);
    game::GameManager* gm = game::GameManager::Instance.get();
    game::Player::Instance->Fame = static_cast<int>(state.range(0));
    gm->Timer.AbsuluteYear = 4;
    eng::Random::Global().Seed(7);
    for (auto _ : state) {
        gm->GenerateStudent();
        benchmark::DoNotOptimize(gm->StudentList.data());
    }
}
BENCHMARK(BM_GenerateStudent)->Arg(0)->Arg(1200)->Unit(benchmark::kMicrosecond);
// A new manager on a node of its own for each timed run, made untimed: the one before destroyed and
// a frame stepped so that it is gone. Only the loader called on it is timed.
template <class Manager>
class FreshManagers {
public:
    FreshManagers(eng::App& app, const char* name) : app_(app), name_(name) {}
    Manager* Next(benchmark::State& state) {
        state.PauseTiming();
        if (node_) {
            eng::Node::Destroy(node_);
            app_.Step(1);
        }
        node_ = eng::SceneManager::Active().Canvas()->AddChild(name_);
        Manager* m = node_->AddComponent<Manager>();
        state.ResumeTiming();
        return m;
    }

private:
    eng::App& app_;
    const char* name_;
    eng::Node* node_ = nullptr;
};

// The tables of the class-event manager, into a fresh manager each time (the loaders append).
void BM_InitClassManager(benchmark::State& state) {
    auto app = MakeApp();
    FreshManagers<game::ClassEventManager> fresh(*app, "lessons");
    for (auto _ : state) {
        game::ClassEventManager* m = fresh.Next(state);
        m->InitClassManager();
        benchmark::DoNotOptimize(m->课堂内容List.size());
    }
}
BENCHMARK(BM_InitClassManager)->Unit(benchmark::kMillisecond);

// The goods catalogue, into a fresh manager each time.
void BM_LoadGoods(benchmark::State& state) {
    auto app = MakeApp();
    FreshManagers<game::InventoryManager> fresh(*app, "goods");
    for (auto _ : state) {
        game::InventoryManager* m = fresh.Next(state);
        m->LoadGoods();
        benchmark::DoNotOptimize(m->GoodList.size());
    }
}
BENCHMARK(BM_LoadGoods)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
