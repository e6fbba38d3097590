// Glyphs rasterised ahead by the atlas's threads (faces of their own) are the glyphs the drawing
// rasterises itself: the same coverage byte for byte and the same frame on the graphics card's
// renderer, when the threads have finished, when the drawing takes every glyph over (no threads),
// and when the screen was built hidden and is shown later (its text asks for its glyphs then).
#include <SDL.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/Font.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Text.h"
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

}  // namespace
