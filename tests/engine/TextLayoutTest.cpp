// Text layout: line breaking, colour tags, typewriter counts and the glyph quad hook.
#include <gtest/gtest.h>

#include "engine/Font.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/TextLayout.h"
#include "engine/Utf8.h"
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

class TextTest : public testsupport::HeadlessTest {};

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

namespace {
// Columns from right to left: every laid-out line becomes a column, its characters one below the
// other; a line's closing break stays where it was laid out.
class ColumnText : public Text {
public:
    using Text::Text;

protected:
    void ModifyMesh(TextMesh& mesh) override {
        float space = mesh.lineSpacing * mesh.fontSize;
        Vec2 size = node()->sizeDelta();
        float xOffset = size.x / 2 - mesh.fontSize / 2, yOffset = size.y / 2 - mesh.fontSize / 2;
        const int lines = static_cast<int>(mesh.lineStarts.size());
        const int count = static_cast<int>(mesh.quads.size());
        for (int L = 0; L < lines; ++L) {
            int c = mesh.lineStarts[L];
            int end = L + 1 < lines ? mesh.lineStarts[L + 1] - 2 : count - 1;
            for (int i = c, row = 0; i <= end; ++i, ++row) {
                GlyphQuad& q = mesh.quads[i];
                Vec2 centre = (q.v[0] + q.v[2]) * 0.5f;
                Vec2 target{xOffset - space * L, yOffset - space * row};
                for (auto& v : q.v) v = v - centre + target;
            }
        }
    }
};
}  // namespace

TEST_F(TextTest, GlyphHookLaysOutVerticalColumns) {
    Node* n = Canvas()->AddChild("Vertical");
    n->Place({0.5f, 0.5f}, {0, 0}, {200, 300});
    auto* t = n->AddComponent<ColumnText>("ab\nc", 30);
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
