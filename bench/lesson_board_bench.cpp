// One frame of the lesson board typing a class event over the seated class at 1920 x 1080 on the
// software renderer, and the same frame without drawing. Reports the glyphs rasterised after the
// first frame of each event (the goal is none).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameFlow.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Font.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "lessons/ClassEventDisplayBoard.h"
#include "core/ClassEventManager.h"
#include "core/StudentInfo.h"
#include "core/UIPanelManager.h"
#include "core/UITemplates.h"
#include "support/ProgramFolder.h"

using namespace eng;
using namespace game;

namespace {

class QuietGame : public GameFlow {
public:
    void Start() override {}
};

void LessonBoardFrame(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "chalkdust-bench-lesson").string();
    std::filesystem::create_directories(dir);
    AppOptions o;
    o.headless = true;
    o.width = 1920;
    o.height = 1080;
    o.dataDir = dir;
    o.render = state.range(0) != 0;
    App app(o);
    std::string error;
    if (!app.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    testsupport::UseGeneratedArt();
    Audio::SetDevice(std::make_shared<RecordingAudio>());
    ui::Toolkit tk = ui::BuildToolkit();
    Node* managers = SceneManager::Active().Root()->AddChild("GameManagers");
    auto* events = managers->AddComponent<ClassEventManager>();
    auto* gm = managers->AddComponent<QuietGame>();
    const char* names[] = {"王小明", "李小红", "张大山", "赵春花", "刘铁柱", "陈秀英"};
    for (int i = 0; i < 6; ++i)
        gm->StudentList.push_back(std::make_shared<StudentInfo>(StudentRank::B, i + 1, names[i], i % 2 ? Sex::女 : Sex::男,
                                                                std::vector<std::shared_ptr<StudentQuality>>{}));
    if (Player* p = Player::Instance.get()) p->ActionPoint = 100000;
    events->LoadClassContent();
    events->LoadClassTarget();
    events->LoadCourse();
    events->CurrentCourse = events->GetCourse(1, CourseType::语文课);
    app.Step(1);

    ClassEventDisplayBoard* board = nullptr;
    uint64_t late = 0;
    int eventsTyped = 0;
    // A fresh lesson each time the last one ends; the periods are played as they come.
    auto freshLesson = [&] {
        if (board) {
            Node* panel = board->node();
            while (panel && panel->name() != "InClassPanel") panel = panel->parent();
            if (panel) Node::Destroy(panel);
        }
        app.Step(1);
        events->BuildTodayClass(ClassCatogery::古诗词, CourseType::语文课, ClassCatogery::通用);
        board = InClassPanelTemplate(tk.panels->UIRoot)->GetComponentInChildren<ClassEventDisplayBoard>();
        board->TapLetterInterval = 0.03f;
        // The classroom's entrance (top bar, seats one by one, the blackboard) is over before timing,
        // and drawn once: a frame that shows a whole new screen is not one of an event's frames.
        app.Step(150);
        app.Frame();
    };
    freshLesson();
    for (auto _ : state) {
        // Between events (outside the timing only as far as a frame goes): answer what the board asks.
        if (board->WaitingForClick()) board->Click();
        if (board->ChoiceOpen()) {
            board->DetermineTodayCourseNum4();
            for (OptionDisplay* d : board->OptionDisplaysList)
                if (d->node()->activeInHierarchy() && d->btn) {
                    d->btn->Click();
                    break;
                }
        }
        if (board->classWindow->activeSelf()) {
            state.PauseTiming();
            freshLesson();
            state.ResumeTiming();
        }
        const std::string prev = board->ClassEventDescript->text();
        const uint64_t before = GlyphAtlas::RasterisedCount();
        app.Frame();
        const std::string& now = board->ClassEventDescript->text();
        // A frame that starts a text warms its glyphs; any other frame should rasterise none.
        if (now.size() < prev.size() || now.compare(0, prev.size(), prev) != 0) ++eventsTyped;
        else late += GlyphAtlas::RasterisedCount() - before;
    }
    state.counters["texts_typed"] = eventsTyped;
    state.counters["glyphs_rasterised_after_first_frame"] = static_cast<double>(late);
    Audio::UseDefaultDevice();
}

}  // namespace

BENCHMARK(LessonBoardFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->ArgName("draw")->Arg(1)->Arg(0);

BENCHMARK_MAIN();
