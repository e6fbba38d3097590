// On a graphics card a glyph page is its texture alone: the texture holds, texel for texel, the
// coverage the software renderer's page keeps (the same glyphs, nothing between them), whether
// the glyphs were there before the page was first drawn, came while it was being drawn (a page
// that grows), or spilled into a further page; no copy of the coverage is kept beside it, and a
// grown page draws the frame a page made whole draws.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/Font.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Text.h"
#include "engine/Utf8.h"
#include "support/EngineFixture.h"
#include "support/GlyphPage.h"

using namespace eng;

namespace {

constexpr int kPage = GlyphAtlas::kPageSize;

class GlyphPages : public testsupport::HeadlessTest {
protected:
    void SetUp() override {}

    struct Made {
        std::map<char32_t, AtlasGlyph> glyphs;
        std::map<char32_t, std::vector<uint8_t>> coverage;  // each glyph's, as its page holds it
        std::vector<std::vector<uint8_t>> pages;            // on the card: each page's texture read back
        std::vector<uint32_t> frame;                         // the text shown whole
        size_t glyphCount = 0, bytes = 0;
        int pageCount = 0;
        bool coverageKept = false;  // some glyph's coverage is kept apart from its texture
    };
    // The text's glyphs rasterised on the renderer, its first `shownFirst` characters drawn in a
    // frame before the rest come; then the whole text is drawn.
    Made Make(RendererKind kind, int fontSize, const std::string& text, size_t shownFirst) {
        renderer = kind;
        StartApp(1280, 720, true);
        Node* n = Canvas()->AddChild("Label");
        n->Stretch();
        const std::vector<char32_t> cps = utf8::Decode(text);
        const std::vector<char32_t> first(cps.begin(), cps.begin() + std::min(shownFirst, cps.size()));
        auto* t = n->AddComponent<Text>(utf8::Encode(first), fontSize, Color::RGB8(30, 30, 30));
        app->Step(1);
        t->SetText(text);
        app->Step(1);
        Made m;
        int w = 0, h = 0;
        EXPECT_TRUE(app->ReadFrame(m.frame, w, h));
        const int px = static_cast<int>(std::lround(fontSize * Canvas::Scale()));
        for (char32_t cp : cps) {
            const AtlasGlyph& g = GlyphAtlas::Get(*app->renderer(), px, cp);
            m.glyphs[cp] = g;
            m.coverageKept = m.coverageKept || GlyphAtlas::Coverage(g);
            m.coverage[cp] = testsupport::GlyphCoverage(app->renderer()->sdl(), g, m.pages);
        }
        m.glyphCount = GlyphAtlas::GlyphCount();
        m.bytes = GlyphAtlas::MemoryBytes();
        m.pageCount = GlyphAtlas::PageCount();
        if (kind == RendererKind::Gles2)
            for (int p = 0; p < m.pageCount; ++p)
                if (m.pages.size() <= static_cast<size_t>(p) || m.pages[p].empty()) {
                    m.pages.resize(std::max<size_t>(m.pages.size(), p + 1));
                    m.pages[p] = testsupport::PageAlpha(app->renderer()->sdl(), p);
                }
        return m;
    }
};

TEST_F(GlyphPages, OnTheCardHoldTheSoftwarePagesCoverageInTheirTexturesAlone) {
    // Twenty-odd glyphs fit one page at the first size; the second opens a further page. The last
    // code point is one the font lacks: its box is drawn.
    const std::string few = "粉笔灰落在讲台上，孩子们读书声朗朗。\U000F0001";
    const std::string many = "春夏秋冬风雨雷电山水田土日月星辰花草树木鸟兽虫鱼东南西北上中下左右前后天地人和家国";
    struct Case {
        const char* what;
        int fontSize;
        const std::string& text;
        size_t shownFirst;  // characters drawn in a frame before the rest are asked for
        int pages;          // how many pages the glyphs take
    };
    const Case cases[] = {
        {"every glyph there before the page is drawn", 28, few, 100, 1},
        {"a page drawn, then grown", 28, few, 4, 1},
        {"glyphs spilling into a second page", 300, many, 100, 2},
        {"a second page opened after the first was drawn", 300, many, 10, 2},
    };
    std::map<int, std::vector<uint32_t>> wholeFrame;  // by font size: the frame of a page made whole
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Made soft = Make(RendererKind::Software, c.fontSize, c.text, c.shownFirst);
        const Made card = Make(RendererKind::Gles2, c.fontSize, c.text, c.shownFirst);
        ASSERT_EQ(card.pageCount, c.pages);
        ASSERT_EQ(soft.glyphCount, card.glyphCount);
        ASSERT_EQ(card.glyphCount, card.glyphs.size()) << "only the text's glyphs are in the pages";
        EXPECT_FALSE(card.coverageKept) << "a card's page keeps its coverage beside its texture";
        EXPECT_TRUE(soft.coverageKept);
        EXPECT_EQ(card.bytes, static_cast<size_t>(card.pageCount) * kPage * kPage * 4) << "a card's page is its texture alone";
        // Each glyph's texels are the software page's coverage of it, and nothing else is drawn
        // in the pages: every texel outside the glyphs is clear.
        std::vector<std::vector<uint8_t>> expected(card.pages.size(), std::vector<uint8_t>(static_cast<size_t>(kPage) * kPage, 0));
        for (const auto& [cp, g] : card.glyphs) {
            const AtlasGlyph& s = soft.glyphs.at(cp);
            EXPECT_TRUE(g.w == s.w && g.h == s.h && g.minX == s.minX && g.maxY == s.maxY) << "U+" << std::hex << static_cast<int>(cp);
            ASSERT_FALSE(card.coverage.at(cp).empty());
            EXPECT_TRUE(card.coverage.at(cp) == soft.coverage.at(cp)) << "U+" << std::hex << static_cast<int>(cp) << " differs";
            const std::vector<uint8_t>& rows = soft.coverage.at(cp);
            for (int y = 0; y < s.h; ++y)
                std::copy_n(rows.data() + static_cast<size_t>(y) * s.w, s.w,
                            expected[g.page].data() + static_cast<size_t>(g.src.y + y) * kPage + static_cast<size_t>(g.src.x));
        }
        for (size_t p = 0; p < card.pages.size(); ++p) EXPECT_TRUE(card.pages[p] == expected[p]) << "page " << p << " holds other texels";
        // A grown page draws what a page made whole draws.
        ASSERT_FALSE(card.frame.empty());
        auto [it, first] = wholeFrame.emplace(c.fontSize, card.frame);
        if (!first) {
            EXPECT_TRUE(card.frame == it->second) << "the grown page draws another frame";
        }
    }
}

}  // namespace
