// A screen left alone, as a player has it: in a real window on a virtual X screen (Xvfb, started
// by the bench) at 2400 x 1080, drawn by the renderer SDL picks there by itself (OpenGL, Mesa's);
// beside it at 1920 x 1080 on the software renderer over SDL's dummy video driver (the window's
// surface, no display needed) and on OpenGL ES 2 over SDL's offscreen driver (EGL, no display
// needed either). The screens: the title, the office on a new game's first morning with its place
// icons bobbing, the travel map over it with its marker bobbing, the first lesson's board with the
// first period's event typed and its options waiting for a choice, and the card lesson with the
// first hand dealt on the player's turn (where the glow round the cards that can be played pulses
// all the while: nothing there is at rest); and an empty scene with nothing scheduled at all, whose
// wake-ups are the loop's own. After five seconds to settle (the title's fades, the
// first frames' decoding), the game's own loop (App::FrameAndWait: a frame, then the sleep the
// game sleeps) runs for three seconds of real time; reported is the CPU the process spent in it,
// as a share of one core (cpu_pct), the frames presented each second and those of them that drew
// nothing (empty_presents_per_s), the frames that drew anything, the times a second the main
// thread woke from a sleep (wakeups_per_s, the kernel's count of its waits), and the draw calls,
// texture uploads and pixels of the changed areas drawn again each second.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_art.h"
#include "bench_cards.h"
#include "virtual_screen.h"
#include "app/AutoPlayer.h"
#include "app/GameEntry.h"
#include "app/LoadGamePanel.h"
#include "app/OpenScreen.h"
#include "core/ClassEventManager.h"
#include "core/GameManager.h"
#include "lessons/ClassEventDisplayBoard.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "core/UIPanelManager.h"

using namespace eng;
using namespace game;

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The times the calling thread has given up the processor to wait (its voluntary context
// switches): every sleep it woke from.
int64_t WaitsOfThisThread() {
    std::ifstream in("/proc/thread-self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stoll(line.substr(24));
    return 0;
}

// A frame, then the sleep until the next is due: the game's own loop.
void FrameAtItsPace(App& app) { app.FrameAndWait(); }

// That many frames at their pace: the fades and pauses take their own time however little a
// frame costs to draw.
void StepPaced(App& app, int frames) {
    for (int i = 0; i < frames; ++i) FrameAtItsPace(app);
}

// Taps the dialogue box away while it shows (the first morning's greeting).
void DismissDialogues(App& app) {
    StepPaced(app, 240);
    for (int i = 0; i < 12; ++i) {
        StepPaced(app, 40);
        Node* box = nullptr;
        for (Node* r : World::Roots())
            if ((box = r->FindInDescendants("DialougeBox", true))) break;
        if (!box || !box->activeInHierarchy() || !AutoPlayer::Tappable(box)) return;
        app.TapNode("DialougeBox");
    }
}

// The first morning's introduction of the new class put away, as its last 关闭 puts it away (all
// panels closed): the office lies bare with its tags bobbing (under the introduction's dim they
// hold still). False when the introduction never showed.
bool CloseTheIntroduction(App& app) {
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    if (!ui || !ui->UIRoot || !ui->UIRoot->Find("ShowStudentAtBegginingPanel")) return false;
    ui->DestroyAllPanel();
    app.Step(60);
    return !ui->UIRoot->Find("ShowStudentAtBegginingPanel");
}

// The day's lesson as the classroom hands over to it (the first day's course, Chinese, when none is
// chosen yet), played at its pace to the first period's options: four periods asked for, the
// taps to go on given. False when the board never got there.
bool OpenTheLesson(App& app) {
    ClassEventManager* events = ClassEventManager::Instance.get();
    if (!events) return false;
    if (!events->CurrentCourse) events->CurrentCourse = events->GetCourse(1, CourseType::语文课);
    if (!events->DoArrangeTodayClass()) return false;
    bool counted = false;
    for (int i = 0; i < 60 * 60; ++i) {
        FrameAtItsPace(app);
        ClassEventDisplayBoard* board = nullptr;
        for (Node* r : World::Roots())
            if ((board = r->GetComponentInChildren<ClassEventDisplayBoard>())) break;
        if (!board) continue;
        if (board->WaitingForClick()) board->Click();
        if (!board->ChoiceOpen()) continue;
        if (!counted) {
            board->DetermineTodayCourseNum4();
            counted = true;
            continue;
        }
        if (!board->OptionDisplaysList.empty() && board->OptionDisplaysList[0]->node()->activeInHierarchy()) return true;
    }
    return false;
}

// The card lesson as the game opens it, its draw pile dealt from one order, played to the player's
// first turn.
bool OpenTheCardLesson(App& app) {
    benchcards::DealTheDrawPileInOneOrder();
    if (!OpenScreen("CardSystem")) return false;
    StepPaced(app, 400);
    return true;
}

// The game's loop for that many seconds of real time: a frame, then a sleep until the next is due.
// Returns the frames that drew anything.
struct Loop {
    int64_t drawn = 0, calls = 0, uploads = 0, areaPixels = 0, presents = 0, emptyPresents = 0, waits = 0;
};
Loop RunTheLoop(App& app, int seconds) {
    const Uint64 end = SDL_GetPerformanceCounter() + static_cast<Uint64>(seconds) * SDL_GetPerformanceFrequency();
    Loop l;
    const int64_t waits = WaitsOfThisThread();
    while (SDL_GetPerformanceCounter() < end) {
        app.renderer()->ResetStats();
        const int64_t presents = app.renderer()->presents();
        FrameAtItsPace(app);
        const auto& stats = app.renderer()->stats();
        const int64_t presented = app.renderer()->presents() - presents;
        // a present draws one call of its own when it copies the kept frame
        const int calls = stats.drawCalls - (presented > 0 && !app.renderer()->keepsFrameInBackBuffer() && app.renderer()->accelerated() ? 1 : 0);
        l.drawn += calls > 0;
        l.calls += stats.drawCalls;
        l.uploads += stats.textureUploads;
        l.areaPixels += stats.areaPixels;
        l.presents += presented;
        l.emptyPresents += presented > 0 && calls <= 0;
    }
    l.waits = WaitsOfThisThread() - waits;
    return l;
}

enum class Screen { Title, Office, Map, Lesson, CardLesson, Nothing };
constexpr const char* kScreenNames[] = {"title", "office", "map", "lesson", "card lesson", "nothing scheduled"};

// Where the screen is drawn: a real window at 2400 x 1080 with SDL's own choice of renderer, or
// one of the two without a display.
enum class Where { Software, Gles2, Window };
constexpr const char* kWhereNames[] = {" software", " gles2", " window"};

void IdleInAWindow(benchmark::State& state) {
    const auto screen = static_cast<Screen>(state.range(0));
    const auto where = static_cast<Where>(state.range(1));
    const bool gles2 = where == Where::Gles2;
    state.SetLabel(std::string(kScreenNames[state.range(0)]) + kWhereNames[state.range(1)]);
    if (where == Where::Window) {
        static benchscreen::VirtualScreen x(2400, 1080);  // one for the whole run
        if (x.display().empty()) {
            state.SkipWithError("no virtual X screen (install xvfb)");
            return;
        }
        setenv("DISPLAY", x.display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    } else {
        setenv("SDL_VIDEODRIVER", gles2 ? "offscreen" : "dummy", 1);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string dir = (std::filesystem::temp_directory_path() / "chalkdust-idle-bench").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    AppOptions o;
    o.executablePath = benchart::ProgramPath();  // the package beside the program, as the game finds it
    o.renderer = where == Where::Window ? RendererKind::Default : gles2 ? RendererKind::Gles2 : RendererKind::Software;
    o.width = where == Where::Window ? 2400 : 1920;
    o.height = 1080;
    o.dataDir = dir;
    o.seeded = true;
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
        if (screen != Screen::Nothing) RegisterGame(app);
        if (screen == Screen::Nothing) {
            app.Frame();  // an empty scene: no routine, no bob, no timed source
        } else if (screen != Screen::Title) {
            GameManager::CurrenGameBegginType = GameBegginType::NewGame;
            SceneManager::LoadSceneNow("01-GameScene");
            if (!StepUntilStartedUp(app, 3600)) {
                state.SkipWithError("the game did not start");
                return;
            }
            if (screen == Screen::CardLesson) {
                if (!OpenTheCardLesson(app)) {
                    state.SkipWithError("the card lesson did not open");
                    return;
                }
            } else {
                DismissDialogues(app);
                if ((screen == Screen::Office || screen == Screen::Map) && !CloseTheIntroduction(app)) {
                    state.SkipWithError("the new class's introduction did not close");
                    return;
                }
            }
            UIPanelManager* ui = UIPanelManager::Instantce.get();
            if (screen == Screen::Map && (!ui || !ui->ShowMapPanel())) {
                state.SkipWithError("the map did not open");
                return;
            }
            if (screen == Screen::Lesson && !OpenTheLesson(app)) {
                state.SkipWithError("the lesson did not reach its first options");
                return;
            }
        } else {
            SceneManager::LoadSceneNow(LoadGamePanel::kLaunchScene);
            StepPaced(app, 120);
        }
        Time::UseRealClock();  // the real clock from here, as a player's run
        RunTheLoop(app, 5);  // what comes in (the fades, the first frames' decoding) settles first
        double cpu = 0, wall = 0;
        Loop all;
        for (auto _ : state) {
            const double cpu0 = CpuSeconds();
            const Uint64 start = SDL_GetPerformanceCounter();
            const Loop l = RunTheLoop(app, 3);
            all.drawn += l.drawn;
            all.calls += l.calls;
            all.uploads += l.uploads;
            all.areaPixels += l.areaPixels;
            all.presents += l.presents;
            all.emptyPresents += l.emptyPresents;
            all.waits += l.waits;
            cpu += CpuSeconds() - cpu0;
            wall += static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
        }
        auto perSecond = [&](int64_t n) { return wall > 0 ? static_cast<double>(n) / wall : 0; };
        state.counters["cpu_pct"] = wall > 0 ? 100 * cpu / wall : 0;
        state.counters["frames_drawn_per_s"] = perSecond(all.drawn);
        state.counters["presents_per_s"] = perSecond(all.presents);
        state.counters["empty_presents_per_s"] = perSecond(all.emptyPresents);
        state.counters["wakeups_per_s"] = perSecond(all.waits);
        state.counters["draw_calls_per_s"] = perSecond(all.calls);
        state.counters["texture_uploads_per_s"] = perSecond(all.uploads);
        state.counters["area_pixels_per_s"] = perSecond(all.areaPixels);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace

BENCHMARK(IdleInAWindow)->ArgNames({"screen", "where"})->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1, 2}})->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
