// One frame of the busiest toolkit screen at 1920 x 1080 on the software renderer: a dialogue
// typing over an open panel, with a per-student summary cover behind it. Reports the glyphs
// rasterised after the first frame of each page (the goal is none). The second figure is the same
// frame without drawing: the toolkit's own work (routines, typing, layout of the changed text).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/Player.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/CanvasLayers.h"
#include "engine/Font.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "core/DialogeManeger.h"
#include "core/UIPanelManager.h"
#include "core/UITemplates.h"
#include "support/ProgramFolder.h"

using namespace eng;
using namespace game;

namespace {

const char* kPage =
    "[玩家名]，今天的课讲得真好！孩子们回家都在说，老师讲的故事比电视还有意思。我家小明昨晚还拿着课本念了半天，"
    "说要考上县里的中学。这一篮子鸡蛋你一定要收下，算是我们一点心意。";

void ToolkitFrame(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "chalkdust-bench").string();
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
    auto* player = SceneManager::Active().Root()->AddChild("Player")->AddComponent<Player>();
    player->PlayerName = "李老师";
    app.Step(1);

    // The cover with six summary lines, drawn behind the panel and the dialogue box.
    Node* cover = CanvasLayers::Get(CanvasLayer::Cover);
    cover->SetSiblingIndex(CanvasLayers::Get(CanvasLayer::UiRoot)->GetSiblingIndex());
    std::vector<OneSentenceEventStr> lines;
    for (int i = 0; i < 6; ++i) lines.push_back({"第" + std::to_string(i + 1) + "位同学昨晚认真复习，知识增加了。", EventType::好});
    tk.panels->LongTimeActivityAndShowCondition(nullptr, nullptr, nullptr, lines, BlackCoverType::日夜交替);
    app.Step(260);
    tk.panels->ShowSettingPanel();
    app.Step(20);

    uint64_t lateRasterised = 0;
    int pages = 0;
    auto startPage = [&] {
        tk.dialogue->isWorking = false;
        tk.dialogue->dialougeBox->node()->SetActive(false);
        tk.dialogue->ShowDialogue(WordType::NPCWord, kPage, "王大妈");
        app.Step(14);  // the slide in and the page's first frame
        ++pages;
    };
    startPage();
    uint64_t before = GlyphAtlas::RasterisedCount();
    for (auto _ : state) {
        if (tk.dialogue->dialougeBox->ClickerContinueIsReady) {
            // A new page, set up untimed: the figure is one frame of a page being written out.
            state.PauseTiming();
            lateRasterised += GlyphAtlas::RasterisedCount() - before;
            startPage();
            before = GlyphAtlas::RasterisedCount();
            state.ResumeTiming();
        }
        app.Frame();
    }
    lateRasterised += GlyphAtlas::RasterisedCount() - before;
    state.counters["pages"] = pages;
    state.counters["glyphs_rasterised_after_first_frame"] = static_cast<double>(lateRasterised);
    Audio::UseDefaultDevice();
}

}  // namespace

BENCHMARK(ToolkitFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->ArgName("draw")->Arg(1)->Arg(0);

BENCHMARK_MAIN();
