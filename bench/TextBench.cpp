// Text and canvas drawing costs: a 200-character Chinese paragraph (cold and warm), a full screen
// of labels and images with the software renderer, and the glyph atlas's memory.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/App.h"
#include "engine/Font.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Text.h"
#include "engine/Utf8.h"
#include "engine/World.h"

using namespace eng;

namespace {
std::unique_ptr<App> MakeApp() {
    AppOptions o;
    o.headless = true;
    o.width = 1920;
    o.height = 1080;
    o.render = false;
    auto a = std::make_unique<App>(o);
    std::string error;
    if (!a->Init(error)) std::abort();
    return a;
}
std::unique_ptr<App>& AppHolder() {
    static std::unique_ptr<App> app = MakeApp();
    return app;
}
App& TheApp() { return *AppHolder(); }
// A new app, with an empty scene and atlas, in place of the one before.
App& FreshApp() {
    AppHolder().reset();
    AppHolder() = MakeApp();
    return TheApp();
}

std::string Paragraph(int offset = 0) {
    // 200 different characters of common Chinese text (a slice of the CJK block is not text-like,
    // but every glyph is a fresh one, which is what the cold case needs).
    static const std::string base =
        "村小学的早晨总是从一声清脆的铃声开始。老师把粉笔放在讲台上，看着六个孩子陆续走进教室。"
        "窗外的稻田一片金黄，远处的山上飘着薄雾。今天要讲的是古诗，孩子们翻开课本，大声地朗读起来。"
        "小明的声音最响，小红读得最认真，而坐在最后一排的阿强却在偷偷看窗外的麻雀。下课以后，"
        "大家一起去河边捡石头，有人说要给老师做一块最漂亮的镇纸。太阳落山的时候，村口的炊烟升起来了。";
    auto cps = utf8::Decode(base);
    std::vector<char32_t> out(cps.begin(), cps.begin() + std::min<size_t>(200, cps.size()));
    if (offset) out.back() = 0x4E00 + offset % 20000;
    return utf8::Encode(out);
}

Text* MakeParagraph(Node*& holder) {
    FreshApp();
    holder = SceneManager::Active().Canvas()->AddChild("Paragraph");
    holder->Place({0.5f, 0.5f}, {0, 0}, {1200, 600});
    return holder->AddComponent<Text>(Paragraph(), 32);
}

void DrawText(Text* t, Node* n) {
    DrawContext ctx{*TheApp().renderer(), *n, 1.0f};
    t->Draw(ctx);
}

// Cold: a fresh atlas, so every glyph is rasterised and uploaded.
void BM_Paragraph_Cold(benchmark::State& state) {
    Node* n = nullptr;
    Text* t = MakeParagraph(n);
    uint64_t before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GlyphAtlas::Clear();
        t->SetText(Paragraph(static_cast<int>(state.iterations())));
        before = GlyphAtlas::RasterisedCount();
        state.ResumeTiming();
        DrawText(t, n);
    }
    state.counters["glyphs_rasterised_per_frame"] = static_cast<double>(GlyphAtlas::RasterisedCount() - before);
}
BENCHMARK(BM_Paragraph_Cold)->Unit(benchmark::kMillisecond);

// Warm, laid out again each frame (the text changed) and drawn: nothing is rasterised.
void BM_Paragraph_WarmRelayoutAndDraw(benchmark::State& state) {
    Node* n = nullptr;
    Text* t = MakeParagraph(n);
    std::string a = Paragraph(), b = Paragraph() + " ";
    DrawText(t, n);
    uint64_t before = GlyphAtlas::RasterisedCount();
    bool flip = false;
    for (auto _ : state) {
        t->SetText((flip = !flip) ? b : a);
        DrawText(t, n);
    }
    state.counters["glyphs_rasterised_total"] = static_cast<double>(GlyphAtlas::RasterisedCount() - before);
}
BENCHMARK(BM_Paragraph_WarmRelayoutAndDraw)->Unit(benchmark::kMicrosecond);

// Warm, laid out again each frame, without the pixel fill: what a frame costs before the renderer.
void BM_Paragraph_WarmRelayoutOnly(benchmark::State& state) {
    Node* n = nullptr;
    Text* t = MakeParagraph(n);
    std::string a = Paragraph(), b = Paragraph() + " ";
    bool flip = false;
    for (auto _ : state) {
        t->SetText((flip = !flip) ? b : a);
        benchmark::DoNotOptimize(t->Mesh().quads.data());
    }
}
BENCHMARK(BM_Paragraph_WarmRelayoutOnly)->Unit(benchmark::kMicrosecond);

// A steady frame: the mesh is kept, the glyphs are drawn from the atlas.
void BM_Paragraph_WarmDraw(benchmark::State& state) {
    Node* n = nullptr;
    Text* t = MakeParagraph(n);
    DrawText(t, n);
    uint64_t before = GlyphAtlas::RasterisedCount();
    for (auto _ : state) DrawText(t, n);
    state.counters["glyphs_rasterised_total"] = static_cast<double>(GlyphAtlas::RasterisedCount() - before);
}
BENCHMARK(BM_Paragraph_WarmDraw)->Unit(benchmark::kMicrosecond);

// A full 1920 x 1080 frame with 40 labels and 40 images on the software renderer.
void BM_Screen_40Labels40Images(benchmark::State& state) {
    FreshApp();
    Node* canvas = SceneManager::Active().Canvas();
    for (int i = 0; i < 40; ++i) {
        Node* img = canvas->AddChild("Image");
        img->Place({0, 1}, {100.0f + (i % 8) * 230, -100.0f - (i / 8) * 200}, {200, 160});
        img->AddComponent<Image>(Color::RGB8(200, 180 + i, 150));
        Node* label = img->AddChild("Label");
        label->Stretch();
        label->AddComponent<Text>("第" + std::to_string(i + 1) + "号：<color=red>知识+5</color>", 30, Color::Black(),
                                  TextAnchor::MiddleCenter);
    }
    World::Render(*TheApp().renderer(), true);
    // Drawn whole every time (a steady frame of this screen would draw nothing).
    for (auto _ : state) World::Render(*TheApp().renderer(), true);
    state.counters["draw_calls"] = TheApp().renderer()->stats().drawCalls;
}
BENCHMARK(BM_Screen_40Labels40Images)->Unit(benchmark::kMillisecond);

// Atlas memory once 3,000 distinct characters have been drawn at one size.
void BM_Atlas_3000Characters(benchmark::State& state) {
    TheApp();
    for (auto _ : state) {
        GlyphAtlas::Clear();
        for (char32_t cp = 0x4E00; cp < 0x4E00 + 3000; ++cp) GlyphAtlas::Get(*TheApp().renderer(), 32, cp);
    }
    state.counters["atlas_bytes"] = static_cast<double>(GlyphAtlas::MemoryBytes());
    state.counters["atlas_pages"] = GlyphAtlas::PageCount();
    state.counters["glyphs"] = static_cast<double>(GlyphAtlas::GlyphCount());
}
BENCHMARK(BM_Atlas_3000Characters)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AppHolder().reset();  // before the engine's own statics go away
    return 0;
}
