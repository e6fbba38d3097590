// Engine figures: headless start to the first frame, a busy frame of a 2,000-node tree, and the
// same tree idle.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/App.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/World.h"

using namespace eng;

namespace {
AppOptions HeadlessOptions() {
    AppOptions o;
    o.headless = true;
    o.width = 1920;
    o.height = 1080;
    o.dataDir = (std::filesystem::temp_directory_path() / "chalkdust-bench").string();
    return o;
}

// Its update does next to nothing, so the frame figures show what it costs the engine to reach the
// behaviours, not work done inside them.
struct Spinner : Behaviour {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// 40 panels x 49 children: images with a behaviour on every other node.
void BuildTree(Node* canvas) {
    // 40 panels and 40 x 49 = 1,960 cells make the 2,000 nodes, the canvas not counted.
    for (int p = 0; p < 40; ++p) {
        Node* panel = canvas->AddChild("panel" + std::to_string(p));
        // Eight panels to a row: p = 39 is column 7, row 4, at {1665, 860}; adding its size gives
        // {1885, 1060}, still inside the 1920 x 1080 of HeadlessOptions.
        panel->Place({0, 0}, {static_cast<float>(20 + (p % 8) * 235), static_cast<float>(20 + (p / 8) * 210)}, {220, 200},
                     {0, 0});
        panel->AddComponent<Image>(Color::RGB8(30 + p * 5, 80, 120));
        for (int c = 0; c < 49; ++c) {
            Node* cell = panel->AddChild("cell");
            // Seven cells to a row: c = 48 lands at {184, 172} and ends at {210, 196}, inside the
            // 220 x 200 panel.
            cell->Place({0, 0}, {static_cast<float>(4 + (c % 7) * 30), static_cast<float>(4 + (c / 7) * 28)}, {26, 24},
                        {0, 0});
            cell->AddComponent<Image>(Color::RGB8(200, 100 + c * 2, 60));
            // Even c from 0 to 48 gives 25 per panel, 1,000 in the tree.
            if (c % 2 == 0) cell->AddComponent<Spinner>();
        }
    }
}
}  // namespace

static void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        // Built inside the timed loop and destroyed at the end of each pass, so shutdown is part
        // of the figure too.
        App app(HeadlessOptions());
        std::string error;
        if (!app.Init(error)) state.SkipWithError(error.c_str());
        SceneManager::Register("bench-empty", [](Scene&) {});
        SceneManager::LoadSceneNow("bench-empty");
        app.Frame();
        benchmark::DoNotOptimize(app.renderer());
    }
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond);

static void BM_Frame2000Nodes(benchmark::State& state) {
    App app(HeadlessOptions());
    std::string error;
    app.Init(error);
    SceneManager::Register("bench-tree", [](Scene& s) { BuildTree(s.Canvas()); });
    SceneManager::LoadSceneNow("bench-tree");
    // The new tree's first frame is run untimed.
    app.Frame();
    Node* first = SceneManager::Active().Canvas()->child(0);
    float x = 20;
    for (auto _ : state) {
        // x starts at panel 0's own offset, climbs to 41 and drops back to 20, so each frame's
        // position differs from the last.
        x = x > 40 ? 20 : x + 1;  // one move: the whole tree is laid out and drawn again
        first->SetAnchoredPosition({x, 20});
        Node::MarkLayoutDirty();
        app.Frame();
    }
}
BENCHMARK(BM_Frame2000Nodes)->Unit(benchmark::kMillisecond);

static void BM_IdleFrame2000Nodes(benchmark::State& state) {
    App app(HeadlessOptions());
    std::string error;
    app.Init(error);
    SceneManager::Register("bench-tree", [](Scene& s) { BuildTree(s.Canvas()); });
    SceneManager::LoadSceneNow("bench-tree");
    // Untimed frames take the new tree's first layout and drawing out of the idle figure.
    app.Frame();
    app.Frame();
    for (auto _ : state) app.Frame();  // nothing changes: update runs, layout and drawing do not
}
BENCHMARK(BM_IdleFrame2000Nodes)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
