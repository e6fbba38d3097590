// Text layout: line breaking, colour tags, typewriter counts and the glyph quad hook.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/Font.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Text.h"
#include "engine/TextLayout.h"
#include "engine/Utf8.h"
#include "engine/World.h"
#include "engine/ColumnText.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {
// Every character one unit wide except ASCII, which is half: lines are easy to reason about.
std::vector<std::string> Wrap(const std::string& text, float width) {
    std::vector<char32_t> cps = utf8::Decode(text);
    std::vector<float> adv;
    for (char32_t c : cps) adv.push_back(c == U'\n' ? 0 : (c < 128 ? 0.5f : 1.0f));
    std::vector<int> starts = BreakLines(cps, adv, width);
    std::vector<std::string> lines;
    for (size_t i = 0; i < starts.size(); ++i) {
        size_t e = i + 1 < starts.size() ? starts[i + 1] : cps.size();
        std::string line;
        for (size_t k = starts[i]; k < e; ++k)
            if (cps[k] != U'\n') line += utf8::Encode(cps[k]);
        lines.push_back(line);
    }
    return lines;
}
}  // namespace

TEST(LineBreaker, BreaksByTheRules) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"春眠不觉晓处处闻", 4, {"春眠不觉", "晓处处闻"}},
        // closing punctuation never starts a line: the character before it moves down with it
        {"春眠不觉，晓处处闻", 4, {"春眠不", "觉，晓处", "处闻"}},
        {"一二三。」四", 3, {"一二", "三。」", "四"}},
        // opening punctuation never ends a line
        {"一二三《书》", 4, {"一二三", "《书》"}},
        {"他说（笑）好", 3, {"他说", "（笑）", "好"}},
        // a run of digits and signs stays whole
        {"知识+5金钱", 2.7f, {"知识", "+5金", "钱"}},
        {"知识+5金钱", 3, {"知识+5", "金钱"}},
        {"获得+15", 3, {"获得", "+15"}},
        // a unit never starts a line alone: it goes down with its number
        {"体力消耗3点", 5, {"体力消耗", "3点"}},
        {"等了12天", 3.5f, {"等了", "12天"}},
        {"找到3个", 3, {"找到", "3个"}},
        {"花了５元钱", 3, {"花了", "５元钱"}},
        {"还剩30分", 3, {"还剩", "30分"}},
        {"第2次", 2, {"第", "2次"}},
        // a character that is no unit still breaks after a number
        {"体力3好吗", 3, {"体力3", "好吗"}},
        // Latin words break at spaces only; the space hangs at the line end
        {"hello world", 3, {"hello ", "world"}},
        {"hello 世界", 3.5f, {"hello ", "世界"}},
        {"hello 世界", 4, {"hello 世", "界"}},
        // explicit breaks and empty lines
        {"一\n\n二", 10, {"一", "", "二"}},
        {"一二\n", 10, {"一二", ""}},
        {"", 10, {""}},
        // a word longer than the line is cut where it overflows
        {"abcdefgh", 2, {"abcd", "efgh"}},
        // no width: only explicit breaks
        {"春眠不觉晓，处处闻啼鸟", 0, {"春眠不觉晓，处处闻啼鸟"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Wrap(c.text, c.width), c.lines) << c.text << " at width " << c.width;
}

// The text log gives each text on one line as it reads: a break the layout or the text makes is a
// space between words and figures, and nothing inside Chinese, where a line runs on into the next.
TEST(TextLog, ALineBreakReadsAsASpaceBetweenWordsAndAsNothingInChinese) {
    const struct {
        const char* text;
        const char* logged;
    } cases[] = {
        {"天色不早了，你想给阿木仔家长提一条建议：\n阿木仔最该在哪方面下功夫？", "天色不早了，你想给阿木仔家长提一条建议：阿木仔最该在哪方面下功夫？"},
        {"你升级了教室，获得奖励：\n知识获取量+1\n教学进度增量+1", "你升级了教室，获得奖励：知识获取量+1 教学进度增量+1"},
        {"<color=#FF0000>注意：</color>\r\n先想一想", "注意：先想一想"},
        {"How are you?\n最常见的回答", "How are you? 最常见的回答"},
        {"x+5=12,\nx = 7", "x+5=12, x = 7"},
        {"第一年    第1天", "第一年    第1天"},
        {"\n结尾\n", " 结尾 "},
    };
    auto log = std::make_shared<std::ostringstream>();
    Text::SetTextLog(log);
    for (const auto& c : cases) Text::LogShownText(c.text);
    Text::SetTextLog(nullptr);
    std::string expected;
    for (const auto& c : cases) expected += std::string(c.logged) + "\n";
    EXPECT_EQ(log->str(), expected);
}

TEST(RichText, ColourTags) {
    const Color base = Color::Black(), red = Color::Red(), blue{0, 0, 1, 1};
    const Color half = Color::RGB8(0x11, 0x22, 0x33, 0x80);
    struct Case {
        const char* text;
        std::string shown;
        std::vector<Color> colors;  // per shown character
    } cases[] = {
        {"a<color=red>b</color>c", "abc", {base, red, base}},
        {"<color=#0000FF>x<color=red>y</color>z</color>", "xyz", {blue, red, blue}},
        {"<color=#11223380>q</color>", "q", {half}},
        {"<color=\"red\">r</color>", "r", {red}},
        // unknown tags and unreadable colours are text
        {"<b>k</b>", "<b>k</b>", std::vector<Color>(8, base)},
        {"<color=banana>k", "<color=banana>k", std::vector<Color>(15, base)},
        // an unclosed tag or a stray closing tag is shown as written
        {"<color=red>ab", "<color=red>ab", std::vector<Color>(13, base)},
        {"a</color>", "a</color>", std::vector<Color>(9, base)},
        {"<color=red>红</color>字<", "红字<", {red, base, base}},
    };
    for (const auto& c : cases) {
        auto chars = ParseRichText(c.text, base);
        std::string shown;
        std::vector<Color> colors;
        for (auto& rc : chars) {
            shown += utf8::Encode(rc.cp);
            colors.push_back(rc.color);
        }
        EXPECT_EQ(shown, c.shown) << c.text;
        EXPECT_EQ(colors, c.colors) << c.text;
    }
    // with markup off every tag is text
    EXPECT_EQ(ParseRichText("<color=red>a</color>", base, false).size(), 20u);
}

class TextTest : public testsupport::HeadlessTest {
protected:
    // The frame drawn whole now, one ARGB pixel each; empty when it cannot be read.
    std::vector<uint32_t> DrawnFrame(int& w, int& h) {
        World::Render(*app->renderer(), true);
        std::vector<uint32_t> frame;
        if (!app->ReadFrame(frame, w, h)) frame.clear();
        return frame;
    }
    // The top-left and bottom-right corners, in screen pixels, of a glyph's quad of a text's node.
    static std::pair<Vec2, Vec2> OnScreen(Node* n, const GlyphQuad& q) {
        Vec2 a = n->WorldMatrix().Apply(q.v[0]), b = n->WorldMatrix().Apply(q.v[2]);
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
};

TEST_F(TextTest, TypewriterCountsCodePointsOfTheShownText) {
    Node* n = Canvas()->AddChild("Label");
    n->Place({0.5f, 0.5f}, {0, 0}, {600, 200});
    auto* t = n->AddComponent<Text>("<color=red>春眠</color>不觉晓 ok\n处处", 30);
    EXPECT_EQ(t->characterCount(), 11);
    t->SetVisibleCharacters(3);
    EXPECT_EQ(t->shownText(), "春眠不");
    EXPECT_EQ(t->DumpText(), "春眠不");
    t->SetVisibleCharacters(8);
    EXPECT_EQ(t->shownText(), "春眠不觉晓 ok");
    t->SetVisibleCharacters(-1);
    EXPECT_EQ(t->shownText(), "春眠不觉晓 ok\n处处");
    // one quad per shown character, the tags taking none
    EXPECT_EQ(t->Mesh().quads.size(), 11u);
    EXPECT_EQ(t->Mesh().lineStarts, (std::vector<int>{0, 9}));
}

TEST_F(TextTest, LineBreakQuadIsZeroSizeAtThePen) {
    Node* n = Canvas()->AddChild("Label");
    n->Place({0.5f, 0.5f}, {0, 0}, {600, 200});
    auto* t = n->AddComponent<Text>("中文\n字", 30);
    const TextMesh& m = t->Mesh();
    ASSERT_EQ(m.quads.size(), 4u);
    const GlyphQuad& br = m.quads[2];
    EXPECT_EQ(br.v[0], br.v[2]);
    // the pen after two characters, on the first line's baseline
    EXPECT_NEAR(br.v[0].x, -300 + 2 * Font::Metrics(30, U'中').advance, 0.01f);
    EXPECT_LT(br.v[0].y, m.quads[0].v[0].y);
    EXPECT_GT(br.v[0].y, m.quads[3].v[0].y);
    // the third character starts the second line at the left edge
    EXPECT_NEAR(m.quads[3].v[3].x, -300 + Font::Metrics(30, U'字').minX, 0.01f);
}

TEST_F(TextTest, GlyphHookLaysOutVerticalColumns) {
    Node* n = Canvas()->AddChild("Vertical");
    n->Place({0.5f, 0.5f}, {0, 0}, {200, 300});
    auto* t = n->AddComponent<testsupport::ColumnText>("ab\nc", 30);
    t->SetLineSpacing(1);
    const TextMesh& m = t->Mesh();
    ASSERT_EQ(m.quads.size(), 4u);
    auto centre = [&](int i) { return (m.quads[i].v[0] + m.quads[i].v[2]) * 0.5f; };
    EXPECT_EQ(centre(0), Vec2(85, 135));
    EXPECT_EQ(centre(1), Vec2(85, 105));
    EXPECT_EQ(centre(3), Vec2(55, 135));
    // the line break stays at the pen after "b", on the first baseline
    EXPECT_EQ(m.quads[2].v[0], m.quads[2].v[2]);
    EXPECT_LT(m.quads[2].v[0].x, 0);
    EXPECT_EQ(m.lineStarts, (std::vector<int>{0, 3}));
}

// A character no font has is drawn as an outlined box in its place: ink along its four sides over
// most of the place's width and height, the paper showing in its middle.
TEST_F(TextTest, MissingGlyphDrawsABox) {
    StartApp(1280, 720, true);
    const char32_t none = 0x10FFFD;  // private use: no font has it
    Node* paper = Canvas()->AddChild("Paper");
    paper->Stretch();
    paper->AddComponent<Image>(Color::White());
    Node* n = Canvas()->AddChild("Label");
    n->Place({0.5f, 0.5f}, {0, 0}, {600, 200});
    auto* t = n->AddComponent<Text>("字" + utf8::Encode(none) + "字", 60);
    EXPECT_FALSE(Font::Metrics(60, none).provided);
    int w = 0, h = 0;
    const std::vector<uint32_t> frame = DrawnFrame(w, h);
    ASSERT_FALSE(frame.empty());
    ASSERT_EQ(t->Mesh().quads.size(), 3u);
    // The box's place on the screen: the second quad of the line.
    const auto [from, to] = OnScreen(n, t->Mesh().quads[1]);
    const int x0 = static_cast<int>(std::floor(from.x)), x1 = static_cast<int>(std::ceil(to.x));
    const int y0 = static_cast<int>(std::floor(from.y)), y1 = static_cast<int>(std::ceil(to.y));
    ASSERT_GT(x1 - x0, 8);
    ASSERT_GT(y1 - y0, 8);
    auto inked = [&](int x, int y) { return (frame[static_cast<size_t>(y) * w + x] & 0xFF) < 128; };
    int left = x1, right = x0 - 1, top = y1, bottom = y0 - 1;
    for (int y = std::max(0, y0 - 1); y < std::min(h, y1 + 1); ++y)
        for (int x = std::max(0, x0 - 1); x < std::min(w, x1 + 1); ++x)
            if (inked(x, y)) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    ASSERT_LE(left, right) << "nothing drawn where the box goes";
    EXPECT_GE(right - left + 1, (x1 - x0) * 3 / 4);
    EXPECT_GE(bottom - top + 1, (y1 - y0) * 3 / 4);
    // Its four sides inked the whole way, its middle paper.
    int sides = 0, along = 0;
    for (int x = left; x <= right; ++x, along += 2) sides += inked(x, top) + inked(x, bottom);
    for (int y = top; y <= bottom; ++y, along += 2) sides += inked(left, y) + inked(right, y);
    EXPECT_GE(sides, along * 9 / 10);
    EXPECT_FALSE(inked((left + right) / 2, (top + bottom) / 2));
}

// A known font file is opened without asking fontconfig; where it is missing, or its face is not
// the family it should be, the face opened is fontconfig's match all the same.
TEST_F(TextTest, AKnownFontIsOpenedOnlyWhereItsFaceIsTheOneFontconfigWouldGive) {
    int systemIndex = -1;
    const std::string system = Font::FindSystemCjkFont(&systemIndex);
    ASSERT_FALSE(system.empty());
    std::string systemFamily;
    {
        ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
        TTF_Font* f = TTF_OpenFontIndex(system.c_str(), 20, systemIndex);
        ASSERT_TRUE(f);
        systemFamily = TTF_FontFaceFamilyName(f);
        TTF_CloseFont(f);
    }
    const std::vector<Font::KnownFont> shipped = Font::KnownFonts();
    struct Back {
        std::vector<Font::KnownFont> fonts;
        ~Back() {
            Font::SetKnownFonts(fonts);
            Font::Reset();
        }
    } back{shipped};
    struct Case {
        const char* name;
        std::vector<Font::KnownFont> known;
    };
    const Case cases[] = {
        {"the fonts known", shipped},
        {"the system's own face", {{system, systemIndex, systemFamily}}},
        {"a missing file", {{"/nonexistent/cjk.ttc", 0, systemFamily}}},
        {"another face of the file", {{system, systemIndex == 0 ? 1 : 0, systemFamily}}},
        {"a face of another family", {{system, systemIndex, "Another Family"}}},
        {"a file that is no font", {{"/etc/hostname", 0, systemFamily}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Font::SetKnownFonts(c.known);
        Font::Reset();
        TTF_Font* f = Font::At(20);
        ASSERT_TRUE(f);
        EXPECT_EQ(TTF_FontFaceFamilyName(f), systemFamily);
        EXPECT_EQ(Font::File(), system);
    }
}

TEST_F(TextTest, FontSettingOverridesTheLookupAndABadFileIsReported) {
    const std::string system = Font::FindSystemCjkFont();
    ASSERT_FALSE(system.empty());
    // The --font option of the running app.
    eng::AppOptions o;
    o.headless = true;
    o.font = "/nonexistent/font.ttf";
    o.dataDir = dataDir;
    app.reset();
    app = std::make_unique<eng::App>(o);
    std::string error;
    ASSERT_TRUE(app->Init(error)) << error;
    EXPECT_EQ(Font::File(), "/nonexistent/font.ttf");
    {
        LogCapture log;
        EXPECT_EQ(Font::At(30), nullptr);
        EXPECT_TRUE(log.Contains("cannot open the font"));
        // Text still lays out (every glyph a box) rather than failing.
        Node* n = Canvas()->AddChild("Label");
        n->Place({0.5f, 0.5f}, {0, 0}, {600, 200});
        auto* t = n->AddComponent<Text>("中文", 30);
        EXPECT_EQ(t->Mesh().quads.size(), 2u);
        EXPECT_FALSE(Font::Metrics(30, U'中').provided);
    }
    Font::SetOverride(system);
    EXPECT_NE(Font::At(30), nullptr);
    Font::SetOverride("");
}

// The one face, resized between sizes, measures and draws every glyph as a face opened at that
// size alone does.
TEST_F(TextTest, OneFaceResizedMatchesAFaceOpenedAtEachSize) {
    Font::Reset();
    ASSERT_NE(Font::At(30), nullptr);
    int faceIndex = 0;
    ASSERT_EQ(Font::FindSystemCjkFont(&faceIndex), Font::File());
    const int sizes[] = {12, 30, 17, 64, 30, 200, 12};
    std::map<int, TTF_Font*> alone;
    for (int size : sizes)
        if (!alone.count(size)) {
            alone[size] = TTF_OpenFontIndex(Font::File().c_str(), size, faceIndex);
            ASSERT_NE(alone[size], nullptr) << TTF_GetError();
            TTF_SetFontHinting(alone[size], TTF_HINTING_LIGHT);
        }
    auto alpha = [](SDL_Surface* s) {
        std::vector<uint8_t> a;
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        for (int y = 0; y < c->h; ++y)
            for (int x = 0; x < c->w; ++x) a.push_back(static_cast<uint32_t*>(c->pixels)[y * (c->pitch / 4) + x] >> 24);
        SDL_FreeSurface(c);
        return a;
    };
    // Characters outside, sizes inside: the face changes size at nearly every step.
    for (char32_t cp : {U'字', U'g', U'，', U'鸟', U'A'})
        for (int size : sizes) {
            TTF_Font* ref = alone[size];
            SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<uint32_t>(cp) << std::dec << " at " << size);
            int minx, maxx, miny, maxy, adv;
            ASSERT_EQ(TTF_GlyphMetrics32(ref, cp, &minx, &maxx, &miny, &maxy, &adv), 0);
            const GlyphMetrics& m = Font::Metrics(size, cp);
            EXPECT_TRUE(m.provided);
            EXPECT_EQ(m.advance, adv);
            EXPECT_EQ((std::vector<int>{m.minX, m.maxX, m.minY, m.maxY}), (std::vector<int>{minx, maxx, miny, maxy}));
            EXPECT_EQ(Font::Ascent(size), TTF_FontAscent(ref));
            EXPECT_EQ(Font::Descent(size), -TTF_FontDescent(ref));
            SDL_Surface* mine = TTF_RenderGlyph32_Blended(Font::At(size), cp, SDL_Color{255, 255, 255, 255});
            SDL_Surface* theirs = TTF_RenderGlyph32_Blended(ref, cp, SDL_Color{255, 255, 255, 255});
            ASSERT_TRUE(mine && theirs);
            EXPECT_EQ(mine->w, theirs->w);
            EXPECT_EQ(mine->h, theirs->h);
            EXPECT_TRUE(alpha(mine) == alpha(theirs));
            SDL_FreeSurface(mine);
            SDL_FreeSurface(theirs);
        }
    for (auto& [size, f] : alone) TTF_CloseFont(f);
}

TEST_F(TextTest, ScalingAPanelRasterisesNoNewGlyphs) {
    StartApp(1280, 720, true);
    Node* panel = Canvas()->AddChild("Panel");
    panel->Place({0.5f, 0.5f}, {0, 0}, {800, 400});
    Node* n = panel->AddChild("Label");
    n->Stretch();
    n->AddComponent<Text>("春眠不觉晓，处处闻啼鸟。", 40);
    app->Step(1);
    const uint64_t settled = GlyphAtlas::RasterisedCount();
    // A scale-in from 0 to 1: the glyphs of the settled size serve every frame of it.
    for (int i = 0; i <= 20; ++i) {
        panel->SetLocalScale({i / 20.0f, i / 20.0f});
        app->Step(1);
    }
    EXPECT_EQ(GlyphAtlas::RasterisedCount(), settled);
    // A steady frame draws from the atlas only.
    n->GetComponent<Text>()->SetText("处处闻啼鸟。春眠不觉晓，");
    app->Step(3);
    EXPECT_EQ(GlyphAtlas::RasterisedCount(), settled);
}

TEST_F(TextTest, ColourAnimatedEveryFrameStopsRasterisingCopies) {
    StartApp(640, 360, true);
    Node* n = Canvas()->AddChild("Label");
    n->Place({0.5f, 0.5f}, {0, 0}, {600, 200});
    auto* t = n->AddComponent<Text>("变色", 40);
    for (int i = 0; i < 200; ++i) {  // a colour lerp: a new colour every frame
        t->SetColor(Color::RGB8(i, 0, 255 - i));
        app->Step(1);
    }
    // Pre-tinted copies for the first few colours, then white glyphs tinted as they draw.
    EXPECT_LE(GlyphAtlas::GlyphCount(), 2 * (GlyphAtlas::kMaxPretintColours + 1));
}

// Text in any colour, opaque or fading, draws from one copy of each glyph, kept at a byte a pixel:
// no glyph is rasterised again for a colour, and over black each pixel drawn is the colour scaled
// by that one copy's coverage byte (and the colour's alpha).
TEST_F(TextTest, EveryColourDrawsFromOneCopyOfEachGlyphAtAByteAPixel) {
    StartApp(1280, 720, true);
    Node* black = Canvas()->AddChild("Black");
    black->Stretch();
    black->AddComponent<Image>(Color::Black());
    Node* n = Canvas()->AddChild("Label");
    n->Place({0.5f, 0.5f}, {0, 0}, {600, 200});
    auto* t = n->AddComponent<Text>("粉笔灰", 40);
    app->Step(1);
    const uint64_t once = GlyphAtlas::RasterisedCount();
    const int px = static_cast<int>(std::lround(40 * Canvas::Scale()));
    const Color colours[] = {Color::White(), Color::Red(), Color::RGB8(20, 40, 200), {0.2f, 0.8f, 0.3f, 0.5f}, {1, 1, 1, 0.25f}};
    for (const Color& c : colours) {
        SCOPED_TRACE(std::to_string(c.R8()) + "," + std::to_string(c.G8()) + "," + std::to_string(c.B8()) + "," + std::to_string(c.A8()));
        t->SetColor(c);
        app->Step(1);
        EXPECT_EQ(GlyphAtlas::RasterisedCount(), once);
        int w = 0, h = 0;
        const std::vector<uint32_t> frame = DrawnFrame(w, h);
        ASSERT_FALSE(frame.empty());
        ASSERT_EQ(t->Mesh().quads.size(), 3u);
        for (const GlyphQuad& q : t->Mesh().quads) {
            const AtlasGlyph& g = GlyphAtlas::Get(*app->renderer(), px, q.cp);
            const uint8_t* coverage = GlyphAtlas::Coverage(g);
            ASSERT_TRUE(coverage);
            const Vec2 corner = OnScreen(n, q).first;
            const int gx = static_cast<int>(std::lround(corner.x)), gy = static_cast<int>(std::lround(corner.y));
            // The worst difference between the pixels drawn and the coverage in the colour, the
            // glyph placed where it fits best within a pixel of its quad.
            int best = 256;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int worst = 0;
                    for (int y = 0; y < g.h && worst < best; ++y)
                        for (int x = 0; x < g.w; ++x) {
                            const int fx = gx + dx + x, fy = gy + dy + y;
                            if (fx < 0 || fy < 0 || fx >= w || fy >= h) continue;
                            const float k = coverage[static_cast<size_t>(y) * GlyphAtlas::kPageSize + x] / 255.0f * c.a;
                            const uint32_t p = frame[static_cast<size_t>(fy) * w + fx];
                            const int want[3] = {static_cast<int>(std::lround(c.r * 255 * k)), static_cast<int>(std::lround(c.g * 255 * k)),
                                                 static_cast<int>(std::lround(c.b * 255 * k))};
                            const int got[3] = {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
                            for (int ch = 0; ch < 3; ++ch) worst = std::max(worst, std::abs(want[ch] - got[ch]));
                        }
                    best = std::min(best, worst);
                }
            EXPECT_LE(best, 3) << "glyph U+" << std::hex << static_cast<uint32_t>(q.cp);
        }
    }
}

// A bitmap of coverage in a colour comes out, pixel for pixel, as SDL draws a texture of those
// pixels: copied, tinted, faded, scaled, clipped and cut by the frame's edge.
TEST(CoverageDrawing, DrawsAsSdlDrawsATextureOfItsPixels) {
    const int W = 96, H = 64, w = 23, h = 17;
    std::vector<uint8_t> coverage(static_cast<size_t>(w) * h);
    uint32_t seed = 0x1234567u;
    auto next = [&] {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return seed;
    };
    for (size_t i = 0; i < coverage.size(); ++i) coverage[i] = i % 5 == 0 ? 255 : i % 7 == 0 ? 0 : static_cast<uint8_t>(next());
    struct Case {
        const char* name;
        uint32_t rgb;
        Color tint;
        Rect dst;    // screen pixels
        bool clip;   // drawn within a clip
    } cases[] = {
        {"coloured copy", 0xA03020, Color::White(), {10, 12, w, h}, false},
        {"white, tinted", 0xFFFFFF, Color::RGB8(40, 200, 90), {30, 5, w, h}, false},
        {"white, faded", 0xFFFFFF, {0.9f, 0.5f, 0.1f, 0.4f}, {3, 30, w, h}, false},
        {"scaled down", 0x203040, Color::White(), {50, 20, 15, 11}, false},
        {"scaled up, tinted", 0xFFFFFF, {1, 0.2f, 0.6f, 0.7f}, {40, 10, 40, 30}, false},
        {"clipped", 0x806000, Color::White(), {20, 20, w, h}, true},
        {"past the edge", 0x104080, Color::White(), {-8, H - 9, w, h}, false},
        {"scaled past the edge", 0xFFFFFF, {0.3f, 0.3f, 1, 1}, {W - 20, -6, 31, 25}, false},
    };
    const Rect clip{25, 22, 12, 9};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* mine = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(mine && theirs);
        for (int i = 0; i < W * H; ++i) static_cast<uint32_t*>(mine->pixels)[i] = static_cast<uint32_t*>(theirs->pixels)[i] = next();
        {
            SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(mine);
            auto r = std::make_unique<Renderer>(sdl);
            r->SetFrameBuffer(mine);
            if (c.clip) r->PushClip(clip);
            Vec2 corners[4] = {{c.dst.x, c.dst.yMax()}, {c.dst.xMax(), c.dst.yMax()}, {c.dst.xMax(), c.dst.y}, {c.dst.x, c.dst.y}};
            r->DrawCoverage(coverage.data(), w, w, h, c.rgb, corners, c.tint);
            SDL_RenderFlush(sdl);
            r.reset();  // ours goes before the SDL renderer it draws with
            SDL_DestroyRenderer(sdl);
        }
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(theirs);
        SDL_Texture* tex = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        std::vector<uint32_t> argb(coverage.size());
        for (size_t i = 0; i < argb.size(); ++i) argb[i] = (static_cast<uint32_t>(coverage[i]) << 24) | c.rgb;
        SDL_UpdateTexture(tex, nullptr, argb.data(), w * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, c.tint.R8(), c.tint.G8(), c.tint.B8());
        SDL_SetTextureAlphaMod(tex, c.tint.A8());
        const SDL_Rect cl{static_cast<int>(clip.x), static_cast<int>(clip.y), static_cast<int>(clip.w), static_cast<int>(clip.h)};
        if (c.clip) SDL_RenderSetClipRect(sdl, &cl);
        const SDL_Rect d{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w), static_cast<int>(c.dst.h)};
        SDL_RenderCopy(sdl, tex, nullptr, &d);
        SDL_RenderFlush(sdl);
        int differ = 0;
        for (int i = 0; i < W * H; ++i) differ += static_cast<uint32_t*>(mine->pixels)[i] != static_cast<uint32_t*>(theirs->pixels)[i];
        EXPECT_EQ(differ, 0);
        SDL_DestroyTexture(tex);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(mine);
        SDL_FreeSurface(theirs);
    }
}
