// The game's two save-point costs on the live game scene: the morning save (gathering the state,
// encoding it and writing it with the atomic replace) and continue's load of a third-year save
// (reading, decoding, checking and putting the state in place). The data folder lies on tmpfs
// (/dev/shm) for the figures without the fsync, and on the disk for the figure with it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "../tests/support/FullGameSave.h"
#include "app/GameEntry.h"
#include "core/GameManager.h"
#include "core/GameSaver.h"
#include "core/GameStatisticSaver.h"
#include "core/SaveRoots.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/nrbf/Bind.h"
#include "core/UIPanelManager.h"

namespace {
namespace fs = std::filesystem;

std::string DataDir(bool onDisk) {
    fs::path base = !onDisk && fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = base / ("chalkdust-savebench-" + std::to_string(::getpid()) + (onDisk ? "-disk" : "-shm"));
    fs::create_directories(dir);
    return dir.string();
}

// A third-year game: the full save of the tests, moved to year 3, day 5, in the data folder.
std::string ThirdYearSave() {
    game::GameSaver s = fullsave::Make();
    s.saverPoint = game::SaverPoint::Morning;
    s.timeSystem.AbsuluteYear = 3;
    s.timeSystem.Year = 3;
    s.timeSystem.Day = 5;
    s.timeSystem.AbsoluteDay = 23;
    return eng::nrbf::WriteRecord(s);
}

struct Game {
    std::unique_ptr<eng::App> app;
    std::string dir;
    game::GameManager* gm = nullptr;

    explicit Game(bool onDisk) : dir(DataDir(onDisk)) {
        eng::AppOptions o;
        o.headless = true;
        o.render = false;
        o.dataDir = dir;
        app = std::make_unique<eng::App>(o);
        std::string error;
        if (!app->Init(error)) {
            std::fprintf(stderr, "bench: %s\n", error.c_str());
            std::exit(1);
        }
        eng::Log::SetStderrLevel(eng::LogLevel::Error);
        game::RegisterGame(*app);
        eng::AtomicWriteFile(eng::DataFolder::File(game::kGameSaveFileName), ThirdYearSave());
        game::GameStatisticSaver::CreateIfMissing();
        game::GameManager::CurrenGameBegginType = game::GameBegginType::LoadGame;
        eng::SceneManager::LoadSceneNow("01-GameScene");
        app->StepUntil([] { return game::GameManager::Instance && game::GameManager::Instance->IsStartUpDone(); }, 600);
        gm = game::GameManager::Instance.get();
        if (!gm || !game::GameManager::LastLoadError().empty()) {
            std::fprintf(stderr, "bench: the third-year save did not load: %s\n", game::GameManager::LastLoadError().c_str());
            std::exit(1);
        }
    }
    ~Game() {
        app.reset();
        fs::remove_all(dir);
    }
};

// Gathering the live state and encoding it: what the save point does before the file.
void BM_MorningSaveEncode(benchmark::State& state) {
    Game g(false);
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out = eng::nrbf::WriteRecord(g.gm->BuildSave(game::SaverPoint::Morning));
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MorningSaveEncode)->Unit(benchmark::kMicrosecond);

// The whole morning save (game save, preferences, statistics) on tmpfs, where fsync costs nothing.
void BM_MorningSave(benchmark::State& state) {
    Game g(false);
    for (auto _ : state)
        if (!g.gm->MorningSave()) state.SkipWithError("the morning save failed");
}
BENCHMARK(BM_MorningSave)->Unit(benchmark::kMicrosecond);

// The same on the disk, fsyncs included (the file and its folder, for each of the two files).
void BM_MorningSaveWithFsync(benchmark::State& state) {
    Game g(true);
    for (auto _ : state)
        if (!g.gm->MorningSave()) state.SkipWithError("the morning save failed");
}
BENCHMARK(BM_MorningSaveWithFsync)->Unit(benchmark::kMicrosecond)->Iterations(200);

// Continue's load of the third-year save: read, decode, check, and put in place (the morning's
// banner it opens is cleared outside the timing).
void BM_LoadThirdYearSave(benchmark::State& state) {
    Game g(false);
    game::UIPanelManager* ui = game::UIPanelManager::Instantce.get();
    for (auto _ : state) {
        std::string error;
        auto save = game::GameSaver::Load(&error);
        if (!save) {
            state.SkipWithError(error.c_str());
            break;
        }
        g.gm->ApplySave(*save);
        state.PauseTiming();
        if (ui) ui->DestroyAllPanel();
        g.app->Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadThirdYearSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
