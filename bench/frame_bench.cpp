// One frame of each of the game's busy screens at 1920 x 1080 on the software renderer: the
// office morning, the card lesson, the map, the farm, the fishing game, a letter being written,
// the achievements and the term exam's result page. Each screen is reached in a new game as the
// game itself opens it; the lesson board's own frame is bench/lesson_board_bench.
// whole:0 is the frame as the game runs it (only the areas that changed are drawn again);
// whole:1 draws the whole screen every frame, as on the frame a screen comes in.
// glyph_atlas_MB is what the glyph atlas holds after the screen's frames.
// Set CHALKDUST_FRAME_BENCH_SHOTS to a folder to have a picture of each timed screen written there,
// before its timed frames and after them. Each run plays the same seed, so pictures compare.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_art.h"
#include "core/AutoPlayer.h"
#include "core/GameEntry.h"
#include "core/GameManager.h"
#include "core/OpenScreen.h"
#include "engine/App.h"
#include "engine/Font.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "goods/FishingManager.h"
#include "goods/FishingPanel.h"
#include "lessons/CardHand.h"
#include "lessons/ClassEventManager.h"
#include "students/ExamPanel.h"
#include "ui/UIPanelManager.h"

using namespace eng;
using namespace game;

namespace {

// Taps the dialogue box away while it shows (at most a few pages).
void DismissDialogues(App& app) {
    app.Step(240);  // the day's banner goes first
    for (int i = 0; i < 12; ++i) {
        app.Step(40);
        Node* box = nullptr;
        for (Node* r : World::Roots())
            if ((box = r->FindInDescendants("DialougeBox", true))) break;
        if (!box || !box->activeInHierarchy() || !AutoPlayer::Tappable(box)) return;
        app.TapNode("DialougeBox");
    }
}

// The frame buffer as it stands, not drawn again.
void SaveFrame(App& app, const std::string& path) {
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    if (!app.ReadFrame(argb, w, h)) return;
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888)) {
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
    }
}

struct Screen {
    const char* name;
    // Opens the screen in a started game; false when it could not.
    std::function<bool(App&, UIPanelManager&)> open;
};

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens{
        {"office_morning", [](App& app, UIPanelManager&) {
             DismissDialogues(app);
             return true;
         }},
        {"card_lesson", [](App& app, UIPanelManager&) {
             // The draw pile shuffles by a source of its own, unseeded: dealt again from one order, so
             // that every run draws the same hand.
             for (Node* r : World::Roots())
                 for (CardDest* d : r->GetComponentsInChildren<CardDest>(true)) {
                     std::vector<CardRef> deck = d->CardDestCards;
                     std::stable_sort(deck.begin(), deck.end(), [](const CardRef& a, const CardRef& b) { return a->CardName < b->CardName; });
                     d->rng.Seed(1);
                     d->ArrangerCardDest(deck);
                 }
             if (!OpenScreen("CardSystem")) return false;
             app.Step(400);
             return true;
         }},
        {"village_map", [](App& app, UIPanelManager& ui) {
             DismissDialogues(app);
             if (!ui.ShowMapPanel()) return false;
             app.Step(120);
             return true;
         }},
        {"farm", [](App& app, UIPanelManager& ui) {
             DismissDialogues(app);
             GameManager::Instance->IsFirstTimeToFarm = false;
             ui.GoToFarm();
             app.Step(120);
             return true;
         }},
        {"fishing_game", [](App& app, UIPanelManager& ui) {
             DismissDialogues(app);
             if (FishingManager* f = FishingManager::Instance.get()) f->SetBaitValue("普通鱼饵");
             Node* n = ui.fishingPanelPrefabs ? ui.fishingPanelPrefabs(ui.UIRoot) : nullptr;
             auto* panel = n ? n->GetComponent<FishingPanel>() : nullptr;
             if (!panel) return false;
             panel->StarFishing1();
             DismissDialogues(app);
             app.Step(60);
             if (panel->beforeFishing) panel->beforeFishing->ClickThis();
             DismissDialogues(app);
             app.Step(240);
             return true;
         }},
        {"letter", [](App& app, UIPanelManager& ui) {
             DismissDialogues(app);
             if (!ui.ShowTodayLetter()) return false;
             app.Step(60);
             app.TapNode("Envelope");
             app.Step(90);  // the columns are being written
             return true;
         }},
        {"achievements", [](App& app, UIPanelManager& ui) {
             DismissDialogues(app);
             if (!ui.ShowAchivePanel()) return false;
             app.Step(90);
             return true;
         }},
        {"exam_result_page", [](App& app, UIPanelManager& ui) {
             DismissDialogues(app);
             Node* n = ui.ExamPanelPrefabs ? ui.ExamPanelPrefabs(ui.UIRoot) : nullptr;
             auto* exam = n ? n->GetComponent<ExamPanel>() : nullptr;
             if (!exam) return false;
             exam->DoExam();
             exam->ShowExamResult();
             app.Step(240);
             return true;
         }},
    };
    return screens;
}

void ScreenFrame(benchmark::State& state) {
    const Screen& screen = Screens()[static_cast<size_t>(state.range(0))];
    const bool whole = state.range(1) != 0;
    state.SetLabel(screen.name);
    std::string dir = (std::filesystem::temp_directory_path() / "chalkdust-frame-bench").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    AppOptions o;
    o.executablePath = benchart::ProgramPath();  // the package beside the program, as the game finds it
    o.headless = true;
    o.width = 1920;
    o.height = 1080;
    o.dataDir = dir;
    o.seeded = true;  // the same class and the same hand every run, so that pictures compare
    o.seed = 1;
    {
        App app(o);
        std::string error;
        if (!app.Init(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (!benchart::ArtFoundOrSkip(state)) return;
        Log::SetStderrLevel(LogLevel::Error);
        RegisterGame(app);
        GameManager::CurrenGameBegginType = GameBegginType::NewGame;
        SceneManager::LoadSceneNow("01-GameScene");
        UIPanelManager* ui = UIPanelManager::Instantce.get();
        if (!ui || !app.StepUntil(StartUpOver, 3600) || !screen.open(app, *ui)) {
            state.SkipWithError("the screen could not be opened");
            World::Reset();
            return;
        }
        if (const char* shots = std::getenv("CHALKDUST_FRAME_BENCH_SHOTS"))
            app.SaveScreenshot(std::string(shots) + "/frame-" + screen.name + ".png");
        for (auto _ : state) {
            if (whole) Node::MarkRenderDirty();
            app.Frame();
        }
        state.counters["glyph_atlas_MB"] = static_cast<double>(GlyphAtlas::MemoryBytes()) / (1024.0 * 1024.0);
        if (const char* shots = std::getenv("CHALKDUST_FRAME_BENCH_SHOTS"))  // the frame as the timed frames left it
            SaveFrame(app, std::string(shots) + "/frame-" + screen.name + (whole ? "-whole" : "-run") + ".png");
        World::Reset();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace

// A fixed count of frames: each run starts a new game, which is too slow to repeat for the count.
BENCHMARK(ScreenFrame)->Unit(benchmark::kMillisecond)->ArgNames({"screen", "whole"})->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {0}})->Iterations(600);
BENCHMARK(ScreenFrame)->Unit(benchmark::kMillisecond)->ArgNames({"screen", "whole"})->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {1}})->Iterations(40);

BENCHMARK_MAIN();
