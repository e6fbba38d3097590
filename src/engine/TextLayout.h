#pragma once
// Text layout without a renderer: rich-text colour tags, the line breaker and the glyph quads.
//
// Colour tags: <color=red>…</color>, <color=#RRGGBB>…</color>, <color=#RRGGBBAA>…</color>, nested.
// A tag takes no layout space and yields no quad. A tag without its partner, an unknown tag or a
// colour that cannot be read is ordinary text.
//
// Line breaking: every CJK character is a break opportunity, except before closing punctuation
// (，。、；：！？）」』》… and the like) and after opening punctuation (（「『《…); Latin words and runs
// of digits and signs ("+5", "3.5%") never break inside; spaces hang at the end of a line; "\n"
// always breaks. A word longer than the line is cut where it overflows.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct RichChar {
    char32_t cp = 0;
    Color color;
    size_t at = 0;  // the byte of the source text the character was read from
};

// The characters shown (tags removed) with their colours; `base` colours untagged text.
std::vector<RichChar> ParseRichText(std::string_view text, Color base, bool rich = true);
// Reads "red", "#RRGGBB" or "#RRGGBBAA".
bool ParseColorValue(std::string_view value, Color& out);

namespace linebreak {
bool IsOpening(char32_t c);
bool IsClosing(char32_t c);
bool IsWide(char32_t c);  // Han, kana, hangul and full-width forms: break on either side
bool CanBreakBefore(char32_t prev, char32_t next);
}  // namespace linebreak

// Start index of every line. maxWidth <= 0 breaks at "\n" only.
std::vector<int> BreakLines(const std::vector<char32_t>& cps, const std::vector<float>& advances, float maxWidth);

// The stretches [from, to) of the shown characters `cps` that no line may start inside: each of
// `words` (of two characters or more) wherever it stands, and each signed figure with the word it
// counts (the sign, its digits and the two characters before the sign: "心情+3"). Stretches that
// overlap are joined; they come in order.
std::vector<std::pair<int, int>> WholeSpans(const std::vector<char32_t>& cps, const std::vector<std::string>& words);
// The first of `spans` that one of `lineStarts` falls inside, or none ({0, 0}).
std::pair<int, int> SpanCut(const std::vector<int>& lineStarts, const std::vector<std::pair<int, int>>& spans);

// One quad per shown character, in order: v[0] top-left, v[1] top-right, v[2] bottom-right,
// v[3] bottom-left, in the text node's local units (y up). A line break, a space or a character
// with no ink has a zero-size quad at the pen.
struct GlyphQuad {
    Vec2 v[4];
    Color color;
    char32_t cp = 0;
};

struct TextMesh {
    std::vector<GlyphQuad> quads;
    std::vector<int> lineStarts;  // index of the first character of each laid-out line
    int fontSize = 0;
    float lineSpacing = 1;
    Rect rect;  // the node's local rect the text was laid out in
    Vec2 size;  // the laid-out text's width and height
};

struct TextSettings {
    int fontSize = 30;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    Color color = Color::Black();
};

// Measures of the font the layout uses (the real font, or a fixed table in tests).
struct FontMeasure {
    std::function<float(char32_t)> advance;
    // Ink box of a glyph relative to the pen on the baseline: minX, maxX, minY, maxY.
    std::function<Rect(char32_t)> box;
    float ascent = 0, descent = 0;
};
FontMeasure MeasureOfFont(int fontSize);

TextMesh LayoutText(const std::vector<RichChar>& chars, const TextSettings& s, const Rect& rect, const FontMeasure& m);

}  // namespace eng
