/*
 * Turns a string with colour markup into placed quads, one for each shown character. ParseRichText
 * drops the paired colour tags and gives each character its colour and source offset; LayoutText
 * measures the characters, has BreakLines choose the line starts and aligns each line in the rect.
 * Characters, quads and line starts share one indexing, so an index into one holds for the others.
 * WholeSpans and SpanCut use it too, to tell whether a line start falls inside a word or signed
 * number.
 */
#include "engine/TextLayout.h"

#include <algorithm>
#include <cctype>

#include "engine/Font.h"
#include "engine/Utf8.h"

namespace eng {
namespace {
struct NamedColor {
    const char* name;
    uint32_t rgba;
};
constexpr NamedColor kNamed[] = {
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},   {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},  {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},    {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},  {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},  {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},   {"yellow", 0xffff00ff},
};

// Reads the channels from the top byte down, alpha last: 0xffa500ff is red 255, green 165, blue 0,
// alpha 255.
Color FromRGBA(uint32_t v) {
    return Color::RGB8((v >> 24) & 255, (v >> 16) & 255, (v >> 8) & 255, v & 255);
}

// A character or a tag of the source. A tag keeps its own text with an offset for each character,
// because whether it has a partner is known only once the whole string has been read.
struct Token {
    enum Kind { Char, Open, Close } kind = Char;
    char32_t cp = 0;
    Color color;
    size_t at = 0;           // where the character or the tag starts in the source
    std::u32string literal;  // the tag's own text, shown when it has no partner
    std::vector<size_t> literalAt;
    bool matched = false;
};

// Tries to read a colour tag at byte i (which holds '<'); on success advances i past it.
bool ReadTag(std::string_view s, size_t& i, Token& t) {
    size_t end = s.find('>', i);
    if (end == std::string_view::npos) return false;
    std::string_view body = s.substr(i + 1, end - i - 1);
    if (body == "/color") {
        t.kind = Token::Close;
    } else if (body.size() > 6 && body.substr(0, 6) == "color=") {
        std::string_view v = body.substr(6);
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
        if (!ParseColorValue(v, t.color)) return false;
        t.kind = Token::Open;
    } else {
        return false;
    }
    // i moves only from here on, after every check has passed. On a false return the caller still
    // stands at '<' and reads it as an ordinary character.
    t.at = i;
    for (size_t k = i; k <= end;) {
        t.literalAt.push_back(k);
        t.literal.push_back(utf8::Next(s, k));
    }
    i = end + 1;
    return true;
}
}  // namespace

// Accepts '#' with six or eight hex digits, or a name from the table in any letter case. On
// failure out keeps its old value.
bool ParseColorValue(std::string_view v, Color& out) {
    if (!v.empty() && v.front() == '#') {
        std::string_view h = v.substr(1);
        if (h.size() != 6 && h.size() != 8) return false;
        uint32_t x = 0;
        for (char c : h) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
            x = x * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10));
        }
        // Six digits carry no alpha, so an opaque one is appended: "#ff8000" becomes 0xff8000ff.
        if (h.size() == 6) x = (x << 8) | 0xff;
        out = FromRGBA(x);
        return true;
    }
    std::string lower;
    for (char c : v) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (auto& n : kNamed)
        if (lower == n.name) {
            out = FromRGBA(n.rgba);
            return true;
        }
    return false;
}

// Works in three passes: split into tokens, pair the tags, then emit characters with the colour on
// top of a stack. Without rich, tags are never looked for and come out as plain characters.
std::vector<RichChar> ParseRichText(std::string_view text, Color base, bool rich) {
    std::vector<Token> tokens;
    for (size_t i = 0; i < text.size();) {
        Token t;
        if (rich && text[i] == '<' && ReadTag(text, i, t)) {
            tokens.push_back(std::move(t));
            continue;
        }
        t.at = i;
        t.cp = utf8::Next(text, i);
        tokens.push_back(std::move(t));
    }
    // Pair each closing tag with the nearest open one before it.
    std::vector<size_t> open;
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind == Token::Open) open.push_back(k);
        else if (tokens[k].kind == Token::Close && !open.empty()) {
            tokens[open.back()].matched = true;
            tokens[k].matched = true;
            open.pop_back();
        }
    }
    std::vector<RichChar> out;
    out.reserve(tokens.size());
    std::vector<Color> stack{base};
    for (auto& t : tokens) {
        // A tag without a partner is shown as typed, in the colour around it: "<color=red>x" alone
        // gives 12 characters.
        if (t.kind != Token::Char && !t.matched) {
            for (size_t k = 0; k < t.literal.size(); ++k) out.push_back({t.literal[k], stack.back(), t.literalAt[k]});
        } else if (t.kind == Token::Open) {
            stack.push_back(t.color);
        } else if (t.kind == Token::Close) {
            if (stack.size() > 1) stack.pop_back();
        } else {
            out.push_back({t.cp, stack.back(), t.at});
        }
    }
    return out;
}

namespace linebreak {
bool IsOpening(char32_t c) {
    static constexpr std::u32string_view k = U"（「『《【〔〈“‘([{";
    return k.find(c) != std::u32string_view::npos;
}
bool IsClosing(char32_t c) {
    static constexpr std::u32string_view k = U"，。、；：！？）」』》…】〕〉”’·～—,.;:!?)]}%";
    return k.find(c) != std::u32string_view::npos;
}
// The single code points at the end are the ellipsis, dash and curly quotes, which lie outside the
// ranges.
bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF) ||
           c == 0x2026 || c == 0x2014 || c == 0x201C || c == 0x201D || c == 0x2018 || c == 0x2019;
}
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
bool IsDigit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= 0xFF10 && c <= 0xFF19); }
bool IsUnit(char32_t c) {
    static constexpr std::u32string_view k = U"点个元天次分秒名年月日岁位本张件块斤株棵份只颗粒米里倍级周节页层格遍";
    return k.find(c) != std::u32string_view::npos;
}

// The order of the tests matters: the bans come before the permissions, so a closing mark stays
// with the character before it even after a space. Two narrow characters with no space between
// them give no break, which keeps a Latin word whole.
bool CanBreakBefore(char32_t prev, char32_t next) {
    if (IsSpace(next)) return false;  // spaces hang at the end of the line
    if (IsClosing(next) || IsOpening(prev)) return false;
    if (IsDigit(prev) && IsUnit(next)) return false;  // "3点" moves down whole: a unit never starts a line
    if (IsSpace(prev)) return true;
    return IsWide(prev) || IsWide(next);
}
}  // namespace linebreak

// Fills lines greedily and returns the index of the first character of each; the first entry is 0
// even for empty text. adv needs an entry for each of cps. With maxWidth at 0 or below, only '\n'
// starts a line.
std::vector<int> BreakLines(const std::vector<char32_t>& cps, const std::vector<float>& adv, float maxWidth) {
    std::vector<int> starts{0};
    const int n = static_cast<int>(cps.size());
    int lineStart = 0, lastBreak = -1;
    float width = 0, widthAtBreak = 0;
    constexpr float kSlack = 0.01f;
    for (int i = 0; i < n; ++i) {
        char32_t c = cps[i];
        if (c == U'\n') {
            // A '\n' at the very end adds a start equal to n, which is an empty last line.
            starts.push_back(i + 1);
            lineStart = i + 1;
            width = 0;
            lastBreak = -1;
            continue;
        }
        if (i > lineStart && linebreak::CanBreakBefore(cps[i - 1], c)) {
            lastBreak = i;
            widthAtBreak = width;
        }
        float w = adv[i];
        // The test on lineStart leaves at least one character on a line however narrow the limit,
        // and a space may run past the edge instead of starting a line.
        if (maxWidth > 0 && i > lineStart && width + w > maxWidth + kSlack && !linebreak::IsSpace(c)) {
            // Goes back to the last allowed break, or cuts right here if the line has none.
            // Characters already passed since that break move down with their width: "ab cd" at 10
            // each and a limit of 45 overflows at 'd', starts a line at 3 and carries 40 - 30 =
            // 10.
            int start = lastBreak > lineStart ? lastBreak : i;
            width = start == i ? 0 : width - widthAtBreak;
            starts.push_back(start);
            lineStart = start;
            lastBreak = -1;
        }
        width += w;
    }
    return starts;
}

// Returns half-open ranges, sorted and without overlaps. Words of one character are skipped, since
// no line start can fall inside them.
std::vector<std::pair<int, int>> WholeSpans(const std::vector<char32_t>& cps, const std::vector<std::string>& words) {
    std::vector<std::pair<int, int>> spans;
    const int n = static_cast<int>(cps.size());
    for (const std::string& w : words) {
        const std::vector<char32_t> word = utf8::Decode(w);
        const int len = static_cast<int>(word.size());
        if (len < 2) continue;
        for (int i = 0; i + len <= n; ++i)
            if (std::equal(word.begin(), word.end(), cps.begin() + i)) spans.emplace_back(i, i + len);
    }
    auto digit = [&](int i) { return i < n && cps[i] >= U'0' && cps[i] <= U'9'; };
    for (int i = 0; i < n; ++i)
        if ((cps[i] == U'+' || cps[i] == U'-') && digit(i + 1)) {
            int end = i + 1;
            while (digit(end)) ++end;
            // Takes in up to two characters before the sign, so a short label stays with its
            // number: in "HP+15" the sign is at 2 and the span is 0 to 5.
            spans.emplace_back(std::max(0, i - 2), end);
        }
    // The merge below compares only with the last joined span, so it needs them in order of start.
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> joined;
    for (auto [from, to] : spans) {
        // Only overlapping spans merge: 0-3 and 2-5 become 0-5, while 0-3 and 3-5 stay apart
        // because a line may start between them.
        if (!joined.empty() && from < joined.back().second) joined.back().second = std::max(joined.back().second, to);
        else joined.emplace_back(from, to);
    }
    return joined;
}

// A start on a span's edge does not cut it. A span that is cut has from below to, so {0, 0} can
// only mean none.
std::pair<int, int> SpanCut(const std::vector<int>& lineStarts, const std::vector<std::pair<int, int>>& spans) {
    for (int s : lineStarts)
        for (auto [from, to] : spans)
            if (s > from && s < to) return {from, to};
    return {0, 0};
}

FontMeasure MeasureOfFont(int fontSize) {
    FontMeasure m;
    // The size is captured by value, so the functions stay valid after this call returns.
    m.advance = [fontSize](char32_t c) { return Font::Metrics(fontSize, c).advance; };
    m.box = [fontSize](char32_t c) {
        const GlyphMetrics& g = Font::Metrics(fontSize, c);
        return Rect{static_cast<float>(g.minX), static_cast<float>(g.minY), static_cast<float>(g.maxX - g.minX),
                    static_cast<float>(g.maxY - g.minY)};
    };
    m.ascent = Font::Ascent(fontSize);
    m.descent = Font::Descent(fontSize);
    return m;
}

TextMesh LayoutText(const std::vector<RichChar>& chars, const TextSettings& s, const Rect& rect, const FontMeasure& m) {
    TextMesh mesh;
    mesh.fontSize = s.fontSize;
    mesh.lineSpacing = s.lineSpacing;
    mesh.rect = rect;
    const size_t n = chars.size();
    std::vector<char32_t> cps(n);
    std::vector<float> adv(n);
    for (size_t i = 0; i < n; ++i) {
        cps[i] = chars[i].cp;
        adv[i] = cps[i] == U'\n' ? 0 : m.advance(cps[i]);
    }
    mesh.lineStarts = BreakLines(cps, adv, s.wrap ? rect.w : 0);
    const int lines = static_cast<int>(mesh.lineStarts.size());
    const float lineHeight = (m.ascent + m.descent) * s.lineSpacing;
    // Line spacing counts between lines but not after the last: ascent 20, descent 5, spacing 1.2
    // and three lines give 30 * 2 + 25 = 85.
    const float blockH = lineHeight * (lines - 1) + (m.ascent + m.descent);
    // The alignment value counts along rows of three: 5 is column 2, row 1, so right and middle.
    int col = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
    float top = row == 0 ? rect.yMax() : row == 1 ? rect.y + rect.h * 0.5f + blockH * 0.5f : rect.y + blockH;
    mesh.quads.resize(n);
    float maxW = 0;
    for (int L = 0; L < lines; ++L) {
        int b = mesh.lineStarts[L], e = L + 1 < lines ? mesh.lineStarts[L + 1] : static_cast<int>(n);
        // The line's width leaves out its break and the spaces hanging at its end.
        int last = e;
        while (last > b && (cps[last - 1] == U'\n' || linebreak::IsSpace(cps[last - 1]))) --last;
        float lw = 0;
        for (int i = b; i < last; ++i) lw += adv[i];
        maxW = std::max(maxW, lw);
        float x = col == 0 ? rect.x : col == 1 ? rect.x + (rect.w - lw) * 0.5f : rect.xMax() - lw;
        float baseline = top - m.ascent - lineHeight * L;
        for (int i = b; i < e; ++i) {
            GlyphQuad& q = mesh.quads[i];
            q.cp = cps[i];
            q.color = chars[i].color;
            // Breaks and spaces get an empty box but keep their quad, so indexes still match
            // chars, and a space still moves x on.
            Rect box = (cps[i] == U'\n' || linebreak::IsSpace(cps[i])) ? Rect{} : m.box(cps[i]);
            if (box.w <= 0 || box.h <= 0) box = {0, 0, 0, 0};
            float x0 = x + box.x, x1 = x0 + box.w, y0 = baseline + box.y, y1 = y0 + box.h;
            // Corners run clockwise from the top left with y up; Text::Draw takes the glyph's
            // centre from the opposite corners 0 and 2.
            q.v[0] = {x0, y1};
            q.v[1] = {x1, y1};
            q.v[2] = {x1, y0};
            q.v[3] = {x0, y0};
            x += adv[i];
        }
    }
    mesh.size = {maxW, n == 0 ? 0 : blockH};
    return mesh;
}

}  // namespace eng
