// Glyphs rasterised ahead by the atlas's threads (faces of their own) are the glyphs the drawing
// rasterises itself: the same coverage byte for byte and the same frame on the graphics card's
// renderer, when the threads have finished, when the drawing takes every glyph over (no threads),
// and when the screen was built hidden and is shown later (its text asks for its glyphs then).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/Font.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Utf8.h"
#include "support/EngineFixture.h"
#include "support/GlyphPage.h"
#include "support/SamplePanel.h"

using namespace eng;

namespace {

class GlyphsAhead : public testsupport::HeadlessTest {
protected:
    void SetUp() override {}
    void TearDown() override {
        GlyphAtlas::SetRasterisingAhead(false);
        HeadlessTest::TearDown();
        Resources::SetPackageRoots({});
    }
    struct Drawn {
        std::vector<uint32_t> argb;
        std::map<std::pair<int, char32_t>, std::vector<uint8_t>> coverage;  // by size and code point
        uint64_t rasterised = 0, taken = 0;
    };
    // The sample panel's first frame on the GL renderer, with a line the font has no glyph for (a
    // box is drawn); glyphs are rasterised ahead on `threads` threads unless `threads` < 0.
    Drawn Draw(int threads, bool drain, bool builtHidden) {
        renderer = RendererKind::Gles2;
        StartApp(640, 360, true);
        Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
        GlyphAtlas::SetRasterisingAhead(threads >= 0, std::max(threads, 0));
        Node* holder = Canvas()->AddChild("Holder");
        holder->Stretch();
        holder->SetActive(!builtHidden);
        const uint64_t rasterised = GlyphAtlas::RasterisedCount(), taken = GlyphAtlas::TakenAheadCount();
        Node* panel = testsupport::SamplePanel(holder);
        Node* extra = panel->AddChild("Extra");
        extra->Place({0.5f, 0.5f}, {0, 0}, {800, 60});
        auto* lacking = extra->AddComponent<Text>("", 28, Color::RGB8(20, 20, 20));
        lacking->SetText("无字\U000F0001可写 ，。");
        holder->SetActive(true);
        if (drain) GlyphAtlas::DrainAhead();
        app->Step(1);
        Drawn d;
        int w = 0, h = 0;
        EXPECT_TRUE(app->ReadFrame(d.argb, w, h));
        d.rasterised = GlyphAtlas::RasterisedCount() - rasterised;
        d.taken = GlyphAtlas::TakenAheadCount() - taken;
        std::vector<std::vector<uint8_t>> pages;  // read back from their textures
        for (Text* t : panel->GetComponentsInChildren<Text>(true)) {
            const int px = static_cast<int>(std::lround(t->fontSize() * Canvas::Scale()));
            for (const GlyphQuad& q : t->Mesh().quads) {
                const AtlasGlyph& g = GlyphAtlas::Get(*app->renderer(), px, q.cp);
                std::vector<uint8_t>& rows = d.coverage[{px, q.cp}];
                rows.assign({static_cast<uint8_t>(g.w), static_cast<uint8_t>(g.h), static_cast<uint8_t>(g.minX), static_cast<uint8_t>(g.maxY)});
                const std::vector<uint8_t> c = testsupport::GlyphCoverage(app->renderer()->sdl(), g, pages);
                rows.insert(rows.end(), c.begin(), c.end());
            }
        }
        EXPECT_EQ(GlyphAtlas::RasterisedCount() - rasterised, d.rasterised) << "every glyph looked at was drawn in the frame";
        return d;
    }
};

TEST_F(GlyphsAhead, GiveTheSameCoverageAndFrameAsGlyphsRasterisedOnFirstDrawing) {
    const Drawn plain = Draw(-1, false, false);
    ASSERT_FALSE(plain.argb.empty());
    ASSERT_GT(plain.rasterised, 20u);
    EXPECT_EQ(plain.taken, 0u);
    struct Case {
        const char* what;
        int threads;
        bool drain, builtHidden;
        bool allTaken;  // every glyph the font has came from the threads
    };
    const Case cases[] = {
        {"the threads have finished", 2, true, false, true},
        {"the drawing takes every glyph over", 0, false, false, false},
        {"a screen built hidden and shown", 2, true, true, true},
        {"the drawing meets the threads at work", 2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Drawn d = Draw(c.threads, c.drain, c.builtHidden);
        EXPECT_EQ(d.rasterised, plain.rasterised);
        // The box of the glyph the font lacks is drawn by the main thread.
        if (c.allTaken) {
            EXPECT_EQ(d.taken, plain.rasterised - 1);
        }
        if (c.threads == 0) {
            EXPECT_EQ(d.taken, 0u);
        }
        EXPECT_TRUE(d.coverage == plain.coverage) << "a glyph's coverage differs from the one rasterised on first drawing";
        EXPECT_TRUE(d.argb == plain.argb) << "the frame differs from the one rasterised on first drawing";
    }
}

// A line typed in letter by letter asks for its glyphs Later, before it is typed (the typewriter's
// warming). The frames as it is typed, and each glyph's coverage and metrics (the layout takes
// them from the threads where they were rasterised at its size), are those of a line whose glyphs
// were all put in the atlas by the main thread first, whether the threads finished the glyphs, met
// the typing at work, or left every one to the drawing; a shown text's glyph asked for Now after
// the line asked Later is rasterised the same.
class WarmedLines : public testsupport::HeadlessTest {
protected:
    void SetUp() override {}
    void TearDown() override {
        GlyphAtlas::SetRasterisingAhead(false);
        HeadlessTest::TearDown();
    }
    struct Typed {
        std::vector<std::vector<uint32_t>> frames;
        std::map<char32_t, std::vector<uint8_t>> coverage;
        uint64_t taken = 0;
    };
    // `threads` < 0: no rasterising ahead (the warming rasterises every glyph now).
    Typed Type(int threads, bool drain, bool shownAsksNow) {
        renderer = RendererKind::Gles2;
        StartApp(1920, 1080, true);  // the canvas's own scale: text is laid out at the size its glyphs are rasterised at
        GlyphAtlas::SetRasterisingAhead(threads >= 0, std::max(threads, 0));
        Node* box = Canvas()->AddChild("Box");
        box->Place({0.5f, 0.5f}, {0, 0}, {600, 120});
        auto* label = box->AddComponent<Text>("", 30, Color::RGB8(30, 30, 60));
        label->SetText("先生");  // a page in use before the line is warmed
        app->Step(1);
        const std::string line = "今天我们学写春天的诗句，读给家人听。";
        const int px = static_cast<int>(std::lround(30 * Canvas::Scale()));
        std::vector<char32_t> cps;
        for (char32_t cp : utf8::Decode(line)) cps.push_back(cp);
        const uint64_t taken = GlyphAtlas::TakenAheadCount();
        GlyphAtlas::Warm(*app->renderer(), px, cps);
        if (shownAsksNow) GlyphAtlas::RasteriseAhead(px, {cps.back(), cps[3]});
        if (drain) GlyphAtlas::DrainAhead();
        Typed t;
        for (size_t k = 1;; k = std::min(k + 3, cps.size())) {  // three letters a frame, the last frame whole
            label->SetText("先生" + utf8::Prefix(line, k));
            app->Step(1);
            int w = 0, h = 0;
            t.frames.emplace_back();
            EXPECT_TRUE(app->ReadFrame(t.frames.back(), w, h));
            if (k == cps.size()) break;
        }
        t.taken = GlyphAtlas::TakenAheadCount() - taken;
        for (char32_t cp : cps) {
            const AtlasGlyph& g = GlyphAtlas::Get(*app->renderer(), px, cp);
            std::vector<uint8_t>& rows = t.coverage[cp];
            const GlyphMetrics& m = Font::Metrics(30, cp);  // as the layout asked for them
            rows.assign({static_cast<uint8_t>(g.w), static_cast<uint8_t>(g.h), static_cast<uint8_t>(g.minX), static_cast<uint8_t>(g.maxY),
                         static_cast<uint8_t>(m.advance), static_cast<uint8_t>(m.minX), static_cast<uint8_t>(m.maxX),
                         static_cast<uint8_t>(m.minY), static_cast<uint8_t>(m.maxY)});
            if (const uint8_t* c = GlyphAtlas::Coverage(g))
                for (int y = 0; y < g.h; ++y) rows.insert(rows.end(), c + y * GlyphAtlas::kPageSize, c + y * GlyphAtlas::kPageSize + g.w);
        }
        return t;
    }
};

TEST_F(WarmedLines, TypeInTheSameFramesAsALineWarmedOnTheMainThread) {
    const Typed now = Type(-1, false, false);
    ASSERT_GT(now.frames.size(), 4u);
    EXPECT_EQ(now.taken, 0u);
    struct Case {
        const char* what;
        int threads;
        bool drain, shownAsksNow;
        uint64_t taken;  // glyphs the drawing took from the threads (-1: any)
    };
    // The line's glyphs, its full stop and comma among them, less none: every one is drawn.
    const uint64_t all = now.coverage.size();
    const Case cases[] = {
        {"the threads have finished", 2, true, false, all},
        {"a shown text asked for two of them after", 2, true, true, all},
        {"the drawing takes every glyph over", 0, false, false, 0},
        {"the typing meets the threads at work", 2, false, true, ~uint64_t{0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Typed t = Type(c.threads, c.drain, c.shownAsksNow);
        if (c.taken != ~uint64_t{0}) {
            EXPECT_EQ(t.taken, c.taken);
        }
        EXPECT_TRUE(t.coverage == now.coverage) << "a glyph's coverage or metrics differ from the one warmed on the main thread";
        ASSERT_EQ(t.frames.size(), now.frames.size());
        for (size_t i = 0; i < t.frames.size(); ++i) EXPECT_TRUE(t.frames[i] == now.frames[i]) << "typed frame " << i << " differs";
    }
}

// New glyphs of a page already drawn from reach its texture together when the page is next drawn
// from: a text of many new glyphs sends one rectangle of a shelf, not one a glyph, and the frame is
// the one drawn when the page was made with all of them.
class GlyphUploads : public testsupport::HeadlessTest {
protected:
    void SetUp() override {}
    std::vector<uint32_t> Frame() {
        std::vector<uint32_t> argb;
        int w = 0, h = 0;
        EXPECT_TRUE(app->ReadFrame(argb, w, h));
        return argb;
    }
    // Two texts on one page; the second given its text only after a first frame when `later`.
    std::vector<uint32_t> Draw(bool later, int* uploadsOfTheNewText) {
        renderer = RendererKind::Gles2;
        StartApp(640, 360, true);
        GlyphAtlas::SetRasterisingAhead(false);
        Node* a = Canvas()->AddChild("A");
        a->Place({0.5f, 0.7f}, {0, 0}, {600, 60});
        a->AddComponent<Text>("", 26, Color::RGB8(10, 40, 10))->SetText("早上好");
        Node* b = Canvas()->AddChild("B");
        b->Place({0.5f, 0.3f}, {0, 0}, {600, 60});
        auto* second = b->AddComponent<Text>("", 26, Color::RGB8(90, 20, 20));
        const std::string words = "同学们把作业本交上来吧";
        if (!later) second->SetText(words);
        app->Step(1);
        if (later) {
            second->SetText(words);
            Node::MarkRenderDirty();
            app->Step(1);
            if (uploadsOfTheNewText) *uploadsOfTheNewText = app->renderer()->stats().textureUploads;
        }
        return Frame();
    }
};

TEST_F(GlyphUploads, NewGlyphsOfAPageInUseAreSentTogetherAndDrawnAsAFreshPage) {
    const std::vector<uint32_t> fresh = Draw(false, nullptr);
    int uploads = -1;
    const std::vector<uint32_t> added = Draw(true, &uploads);
    ASSERT_FALSE(fresh.empty());
    EXPECT_TRUE(added == fresh) << "glyphs added to a page in use are drawn differently from a page made with them";
    EXPECT_GE(uploads, 1);
    EXPECT_LE(uploads, 2) << "the new glyphs of one line on one page went to the texture one by one";
}

}  // namespace
