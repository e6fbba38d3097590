// One frame of each of the game's busy screens: the office morning, the card lesson, the map, the
// farm, the fishing game, a letter being written, the achievements, the term exam's result page,
// the fish being caught beside the teacher and the night sky after the whole class's extra lessons,
// on the software renderer and on OpenGL ES 2 (SDL's offscreen driver through EGL: Mesa here, as a
// phone draws), at 1920 x 1080 and 2400 x 1080. Each screen is reached in a new game as the game
// itself opens it; the lesson board's own frame is bench/lesson_board_bench.
// whole:0 is the frame as the game runs it (on both renderers only the areas that changed are drawn
// again); whole:1 draws the whole screen every frame, as on the frame a screen comes in.
// Counters:
//   p99_drawn_ms       the 99th percentile of the timed frames that drew anything (wall time: on
//                      OpenGL here it holds Mesa's software rasterising, a phone's graphics card's work)
//   p99_drawn_cpu_ms   the same of the main thread's own CPU time
//   drawn_frames       how many of the timed frames drew
//   open_max_ms        the slowest frame from the moment the screen is asked for until it has
//                      settled, its pictures decoded on the way (the real first frames of a screen);
//                      open_max_cpu_ms the same of the main thread's own CPU time; open_late_decodes
//                      how many of the pictures drawn on the way were not decoded ahead in time
//                      (the drawing decoded them, or waited for the decode pool); open_late_glyphs
//                      how many glyphs drawn on the way the main thread rasterised itself (none
//                      were rasterised ahead in time: always all of them on the software renderer)
//   draw_calls, texture_uploads, uploaded_MB
//                      per frame that drew, as the renderer counts them
//   texture_MB         the textures alive after the frames (pictures, glyph pages)
//   glyph_atlas_MB     what the glyph atlas holds after the screen's frames
// Set CHALKDUST_FRAME_BENCH_SHOTS to a folder to have a picture of each timed screen written there,
// before its timed frames and after them. Each run plays the same seed, so pictures compare.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_art.h"
#include "bench_cards.h"
#include "app/AutoPlayer.h"
#include "app/GameEntry.h"
#include "core/GameManager.h"
#include "app/OpenScreen.h"
#include "engine/App.h"
#include "engine/Font.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "goods/FishingManager.h"
#include "goods/FishingPanel.h"
#include "goods/InventoryManager.h"
#include "core/ClassEventManager.h"
#include "core/DialogeManeger.h"
#include "core/Player.h"
#include "students/AfterClass.h"
#include "students/ExamPanel.h"
#include "core/UIPanelManager.h"

using namespace eng;
using namespace game;

namespace {

// The main thread's own CPU time, in milliseconds (a graphics card's work, done by Mesa's threads
// here, is not in it; waits for it are not either).
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// One frame, timed: its wall time and the main thread's CPU time (ms), and whether it drew.
struct Timed {
    double wall = 0, cpu = 0;
    bool drew = false;
};
Timed TimedFrame(App& app) {
    app.renderer()->ResetStats();
    const double cpu0 = ThreadCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    app.Frame();
    Timed t;
    t.wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    t.cpu = ThreadCpuMs() - cpu0;
    t.drew = app.renderer()->stats().drawCalls > 0;
    return t;
}

// The frames run while a screen is being opened, each timed: the slowest that drew.
double g_openMaxMs = 0, g_openMaxCpuMs = 0;
void Step(App& app, int frames) {
    for (int i = 0; i < frames; ++i) {
        const Timed t = TimedFrame(app);
        if (!t.drew) continue;
        g_openMaxMs = std::max(g_openMaxMs, t.wall);
        g_openMaxCpuMs = std::max(g_openMaxCpuMs, t.cpu);
    }
}

// Taps the dialogue box away while it shows (at most a few pages).
void DismissDialogues(App& app) {
    Step(app, 240);  // the day's banner goes first
    for (int i = 0; i < 12; ++i) {
        Step(app, 40);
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

// Opens the fishing game as the lake's fishing icon does: the trip offered (a line to answer), the
// bait picker, a bait picked and confirmed, up to the strength bar.
bool OpenFishing(App& app, UIPanelManager& ui) {
    DismissDialogues(app);
    if (InventoryManager* goods = InventoryManager::Instance.get()) goods->GainGood("普通鱼饵", 1);
    ui.DecodeFishingAhead();
    Step(app, 30);
    ui.BeggingToFishing();
    Step(app, 30);
    if (!app.TapNode("ShowGood")) return false;
    Step(app, 10);
    if (!app.TapNode("ComfirmBtn")) return false;
    Step(app, 1);
    Node* n = nullptr;
    for (Node* r : World::Roots())
        if ((n = r->FindInDescendants("FishingPanel", true))) break;
    auto* panel = n ? n->GetComponent<FishingPanel>() : nullptr;
    if (!panel) return false;
    DismissDialogues(app);
    Step(app, 60);
    if (panel->beforeFishing) panel->beforeFishing->ClickThis();
    DismissDialogues(app);
    Step(app, 240);
    return true;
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
             benchcards::DealTheDrawPileInOneOrder();
             if (!OpenScreen("CardSystem")) return false;
             Step(app, 400);
             return true;
         }},
        {"village_map", [](App& app, UIPanelManager& ui) {
             DismissDialogues(app);
             if (!ui.ShowMapPanel()) return false;
             Step(app, 120);
             return true;
         }},
        {"farm", [](App& app, UIPanelManager& ui) {
             DismissDialogues(app);
             GameManager::Instance->IsFirstTimeToFarm = false;
             ui.GoToFarm();
             Step(app, 120);
             return true;
         }},
        {"fishing_game", [](App& app, UIPanelManager& ui) { return OpenFishing(app, ui); }},
        {"letter", [](App& app, UIPanelManager& ui) {
             DismissDialogues(app);
             if (!ui.ShowTodayLetter()) return false;
             Step(app, 60);
             app.TapNode("Envelope");
             Step(app, 90);  // the columns are being written
             return true;
         }},
        {"achievements", [](App& app, UIPanelManager& ui) {
             DismissDialogues(app);
             if (!ui.ShowAchivePanel()) return false;
             Step(app, 90);
             return true;
         }},
        {"exam_result_page", [](App& app, UIPanelManager& ui) {
             DismissDialogues(app);
             // The game opens the exam under its 0.4 s black cover, having asked for the room's
             // picture as the cover began: the decode gets that lead here too.
             Resources::DecodeAhead(ExamPanelPictures());
             std::this_thread::sleep_for(std::chrono::milliseconds(400));
             Node* n = ui.ExamPanelPrefabs ? ui.ExamPanelPrefabs(ui.UIRoot) : nullptr;
             auto* exam = n ? n->GetComponent<ExamPanel>() : nullptr;
             if (!exam) return false;
             exam->DoExam();
             exam->ShowExamResult();
             Step(app, 240);
             return true;
         }},
        {"fishing_catch", [](App& app, UIPanelManager& ui) {
             // The cast, the first trip's guide and the bite's lines tapped away, then the catching
             // view beside the teacher with its countdown running.
             if (!OpenFishing(app, ui)) return false;
             auto find = [](const char* name) {
                 Node* n = nullptr;
                 for (Node* r : World::Roots())
                     if ((n = r->FindInDescendants(name, true))) break;
                 return n && n->activeInHierarchy() ? n : nullptr;
             };
             bool cast = false;
             for (int i = 0; i < 1200; ++i) {
                 Step(app, 3);
                 if (find("TimeLeftText")) {
                     Step(app, 30);
                     return true;
                 }
                 DialogeManeger* d = DialogeManeger::Instance.get();
                 if (find("InductionPanel")) app.TapNode("InductionPanel");
                 else if (d && d->isWorking) app.TapNode("DialougeBox");
                 else if (Node* bar = find("StrengthBar"); !cast && bar && AutoPlayer::Tappable(bar)) cast = app.TapNode("StrengthBar");
             }
             return false;
         }},
        {"night_after_lessons", [](App& app, UIPanelManager& ui) {
             DismissDialogues(app);
             // The whole class kept for an extra lesson: the night sky over their lines.
             GameManager* gm = GameManager::Instance.get();
             if (!gm || !Player::Instance) return false;
             Player::Instance->ActionPoint = Player::Instance->MaxActionPoint();
             if (InventoryManager* goods = InventoryManager::Instance.get())
                 goods->GainGood(afterclass::kLessonGood, static_cast<int>(gm->StudentList.size()));
             if (!ui.GiveStudentLesson(gm->StudentList)) return false;
             Step(app, 300);
             return true;
         }},
    };
    return screens;
}

struct Size {
    int w, h;
};
constexpr Size kSizes[] = {{1920, 1080}, {2400, 1080}};

void ScreenFrame(benchmark::State& state) {
    const Screen& screen = Screens()[static_cast<size_t>(state.range(0))];
    const bool whole = state.range(1) != 0;
    const bool gles2 = state.range(2) != 0;
    const Size size = kSizes[state.range(3)];
    state.SetLabel(std::string(screen.name) + (gles2 ? " gles2 " : " software ") + std::to_string(size.w) + "x" +
                   std::to_string(size.h));
    // The software frames at 1920 x 1080 keep their pictures' names; the others say how they were drawn.
    const std::string shotName = std::string("frame-") + screen.name +
                                 (gles2 ? "-gles2" : "") + (size.w != 1920 ? "-" + std::to_string(size.w) : "");
    std::string dir = (std::filesystem::temp_directory_path() / "chalkdust-frame-bench").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    AppOptions o;
    o.executablePath = benchart::ProgramPath();  // the package beside the program, as the game finds it
    o.headless = true;
    o.renderer = gles2 ? RendererKind::Gles2 : RendererKind::Software;
    o.width = size.w;
    o.height = size.h;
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
        if (std::string(screen.name) == "card_lesson") DecodeScreenAhead("CardSystem");  // as --open decides it
        SceneManager::LoadSceneNow("01-GameScene");
        UIPanelManager* ui = UIPanelManager::Instantce.get();
        const bool started = ui && app.StepUntil(StartUpOver, 3600);
        g_openMaxMs = g_openMaxCpuMs = 0;
        const size_t lateBefore = Resources::PrefetchMisses();
        const uint64_t glyphsBefore = GlyphAtlas::RasterisedCount() - GlyphAtlas::TakenAheadCount();
        if (!started || !screen.open(app, *ui)) {
            state.SkipWithError("the screen could not be opened");
            return;
        }
        const size_t lateDecodes = Resources::PrefetchMisses() - lateBefore;
        const uint64_t lateGlyphs = GlyphAtlas::RasterisedCount() - GlyphAtlas::TakenAheadCount() - glyphsBefore;
        if (const char* shots = std::getenv("CHALKDUST_FRAME_BENCH_SHOTS"))
            app.SaveScreenshot(std::string(shots) + "/" + shotName + ".png");
        std::vector<double> drawnMs, drawnCpuMs;
        drawnMs.reserve(static_cast<size_t>(state.max_iterations));
        drawnCpuMs.reserve(static_cast<size_t>(state.max_iterations));
        double calls = 0, uploads = 0, uploaded = 0;
        Renderer& r = *app.renderer();
        for (auto _ : state) {
            if (whole) Node::MarkRenderDirty();
            const Timed t = TimedFrame(app);
            if (t.drew) {
                drawnMs.push_back(t.wall);
                drawnCpuMs.push_back(t.cpu);
                calls += r.stats().drawCalls;
                uploads += r.stats().textureUploads;
                uploaded += static_cast<double>(r.stats().uploadedBytes);
            }
        }
        const double drawn = static_cast<double>(drawnMs.size());
        auto p99 = [](std::vector<double>& v) {
            std::sort(v.begin(), v.end());
            return v.empty() ? 0 : v[std::min(v.size() - 1, v.size() * 99 / 100)];
        };
        state.counters["p99_drawn_ms"] = p99(drawnMs);
        state.counters["p99_drawn_cpu_ms"] = p99(drawnCpuMs);
        state.counters["drawn_frames"] = drawn;
        state.counters["open_max_ms"] = g_openMaxMs;
        state.counters["open_max_cpu_ms"] = g_openMaxCpuMs;
        state.counters["open_late_decodes"] = static_cast<double>(lateDecodes);
        state.counters["open_late_glyphs"] = static_cast<double>(lateGlyphs);
        state.counters["draw_calls"] = drawn > 0 ? calls / drawn : 0;
        state.counters["texture_uploads"] = drawn > 0 ? uploads / drawn : 0;
        state.counters["uploaded_MB"] = drawn > 0 ? uploaded / drawn / (1024.0 * 1024.0) : 0;
        state.counters["texture_MB"] = static_cast<double>(Renderer::Current()->textureBytes()) / (1024.0 * 1024.0);
        state.counters["glyph_atlas_MB"] = static_cast<double>(GlyphAtlas::MemoryBytes()) / (1024.0 * 1024.0);
        if (const char* shots = std::getenv("CHALKDUST_FRAME_BENCH_SHOTS"))  // the frame as the timed frames left it
            SaveFrame(app, std::string(shots) + "/" + shotName + (whole ? "-whole" : "-run") + ".png");
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace

// A fixed count of frames: each run starts a new game, which is too slow to repeat for the count.
BENCHMARK(ScreenFrame)->Unit(benchmark::kMillisecond)->ArgNames({"screen", "whole", "gles2", "size"})->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int64_t>(Screens().size()) - 1, 1), {0}, {0, 1}, {0, 1}})->Iterations(600);
BENCHMARK(ScreenFrame)->Unit(benchmark::kMillisecond)->ArgNames({"screen", "whole", "gles2", "size"})->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int64_t>(Screens().size()) - 1, 1), {1}, {0, 1}, {0, 1}})->Iterations(40);

BENCHMARK_MAIN();
