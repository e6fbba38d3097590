#include "engine/Text.h"

#include <cmath>
#include <unordered_map>

#include "engine/Font.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Utf8.h"

namespace eng {

namespace {
std::shared_ptr<std::ostream>& TextLogStream() {
    static std::shared_ptr<std::ostream> out;
    return out;
}
}  // namespace

void Text::SetTextLog(std::shared_ptr<std::ostream> out) { TextLogStream() = std::move(out); }

namespace {
// A Chinese character or a full-width mark: Chinese runs on over a line break with no space.
bool IsWide(char32_t c) {
    return utf8::IsHan(c) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF) || c == U'“' || c == U'”' ||
           c == U'‘' || c == U'’' || c == U'…' || c == U'—';
}
}  // namespace

void Text::LogShownText(const std::string& text) {
    std::ostream* out = TextLogStream().get();
    if (!out) return;
    std::string shown;
    bool inTag = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        else if (c == '>' && inTag) inTag = false;
        else if (!inTag) shown += c;
    }
    // One line a text: a line break reads as a space between words, and as nothing inside
    // Chinese ("提一条建议：" at a line's end and the name the next begins with read on).
    auto isBreak = [&](size_t i) { return shown[i] == '\n' || shown[i] == '\r'; };
    std::string line;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (!isBreak(i)) {
            line += shown[i];
            continue;
        }
        size_t before = i, after = i + 1;
        while (before > 0 && isBreak(before - 1)) --before;
        while (after < shown.size() && isBreak(after)) ++after;
        size_t lead = before;  // the first byte of the character before the break
        while (lead > 0 && (static_cast<unsigned char>(shown[lead - 1]) & 0xC0) == 0x80) --lead;
        bool chinese = lead > 0 && after < shown.size();
        if (chinese) {
            size_t at = lead - 1;
            chinese = IsWide(utf8::Next(shown, at));
            at = after;
            chinese = chinese && IsWide(utf8::Next(shown, at));
        }
        if (!chinese) line += ' ';
    }
    if (utf8::Trim(line).empty()) return;
    *out << line << '\n';
    out->flush();
}

Text::Text(std::string text, int fontSize, Color color, TextAnchor align) : text_(std::move(text)) {
    color_ = color;
    settings_.fontSize = fontSize;
    settings_.alignment = align;
    LogShownText(text_);
}

void Text::SetMovingText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    SetMeshDirty();
}

void Text::BeginTyping(const std::string& whole) {
    typing_ = whole;
    LogShownText(whole);
}

void Text::SetText(std::string t) {
    if (t == text_) return;
    // While the label holds a part of the typed text (typed on, or wiped off letter by letter) the
    // log has it already; any other text ends the typing.
    const bool partOfTyped = !typing_.empty() && t.size() <= typing_.size() && typing_.compare(0, t.size(), t) == 0;
    if (!partOfTyped) {
        typing_.clear();
        LogShownText(t);
    }
    text_ = std::move(t);
    SetMeshDirty();
    RasteriseAhead();
}
void Text::SetFontSize(int size) {
    if (size == settings_.fontSize) return;
    settings_.fontSize = size;
    SetMeshDirty();
    RasteriseAhead();
}
void Text::OnAttach() {
    if (node()->activeInHierarchy()) RasteriseAhead();
}
void Text::OnActivated() { RasteriseAhead(); }

void Text::RasteriseAhead() {
    if (!GlyphAtlas::RasterisingAhead() || text_.empty() || !node() || !node()->activeInHierarchy()) return;
    // The size Draw rasterises at, from the node's scale as it is now (a panel still scaling in
    // draws at the canvas's own scale, as here).
    const int size = std::max(1, settings_.fontSize);
    const int px = static_cast<int>(std::lround(size * std::max(node()->WorldMatrix().ScaleY(), Canvas::Scale())));
    if (px < 1) return;
    std::vector<char32_t> cps;
    for (const RichChar& c : ParseRichText(text_, color_, settings_.richText)) cps.push_back(c.cp);
    GlyphAtlas::RasteriseAhead(px, cps);
}
void Text::SetLineSpacing(float s) {
    if (s == settings_.lineSpacing) return;
    settings_.lineSpacing = s;
    SetMeshDirty();
}
void Text::SetAlignment(TextAnchor a) {
    if (a == settings_.alignment) return;
    settings_.alignment = a;
    SetMeshDirty();
}
void Text::SetWrap(bool on) {
    if (on == settings_.wrap) return;
    settings_.wrap = on;
    SetMeshDirty();
}
void Text::SetRichText(bool on) {
    if (on == settings_.richText) return;
    settings_.richText = on;
    SetMeshDirty();
}
void Text::SetVisibleCharacters(int n) {
    if (n == visible_) return;
    visible_ = n;
    Node::MarkChanged(node());
}

int Text::characterCount() { return static_cast<int>(Mesh().quads.size()); }

std::string Text::shownText() {
    Mesh();
    std::string out;
    size_t n = visible_ < 0 ? chars_.size() : std::min(chars_.size(), static_cast<size_t>(visible_));
    for (size_t i = 0; i < n; ++i) out += utf8::Encode(chars_[i].cp);
    return out;
}

void Text::Rebuild(const Rect& rect) {
    Color base{color_.r, color_.g, color_.b, 1};
    chars_ = ParseRichText(text_, base, settings_.richText);
    TextSettings s = settings_;
    s.fontSize = std::max(1, s.fontSize);
    mesh_ = LayoutText(chars_, s, rect, MeasureOfFont(s.fontSize));
    ModifyMesh(mesh_);
    builtRect_ = rect;
    builtColor_ = base;
    dirty_ = false;
}

const TextMesh& Text::Mesh() {
    Rect rect = node() ? node()->LocalRect() : Rect{};
    Color base{color_.r, color_.g, color_.b, 1};
    if (dirty_ || !(rect == builtRect_) || !(base == builtColor_)) Rebuild(rect);
    return mesh_;
}

std::vector<int> Text::LineStartsOf(const std::string& text) {
    TextSettings s = settings_;
    s.fontSize = std::max(1, s.fontSize);
    Rect rect = node() ? node()->LocalRect() : Rect{};
    return LayoutText(ParseRichText(text, color_, s.richText), s, rect, MeasureOfFont(s.fontSize)).lineStarts;
}

float Text::preferredWidth() {
    TextSettings s = settings_;
    s.wrap = false;
    s.fontSize = std::max(1, s.fontSize);
    Color base{color_.r, color_.g, color_.b, 1};
    return LayoutText(ParseRichText(text_, base, s.richText), s, {}, MeasureOfFont(s.fontSize)).size.x;
}

float Text::preferredHeight() {
    TextSettings s = settings_;
    s.fontSize = std::max(1, s.fontSize);
    Rect rect = node() ? node()->LocalRect() : Rect{};
    return LayoutText(ParseRichText(text_, color_, s.richText), s, rect, MeasureOfFont(s.fontSize)).size.y;
}

std::string Text::DumpText() const { return const_cast<Text*>(this)->shownText(); }

void Text::Draw(DrawContext& ctx) {
    float alpha = color_.a * ctx.alpha;
    if (alpha <= 0 || text_.empty()) return;
    const TextMesh& mesh = Mesh();
    const Affine& m = ctx.node.WorldMatrix();
    const float scale = m.ScaleY();  // screen pixels per local unit
    if (scale <= 0) return;
    // Glyphs are rasterised at the size the text has on the canvas. A node scaled down (a panel
    // scaling in or out) draws those glyphs smaller instead of rasterising a new size each frame;
    // only text scaled up gets larger glyphs.
    const float natural = Canvas::Scale();
    int px = static_cast<int>(std::lround(mesh.fontSize * std::max(scale, natural)));
    if (px < 1 || std::lround(mesh.fontSize * scale) < 1) return;
    const float inv = static_cast<float>(mesh.fontSize) / static_cast<float>(px);  // local units per raster pixel
    const bool oneToOne = std::fabs(px - mesh.fontSize * scale) < 0.5f;
    const bool aligned = m.b == 0 && m.c == 0 && m.a > 0 && m.d < 0;
    // A graphics card draws the run from the atlas pages it keeps, tinted as it draws, in one call
    // a page: nothing is sent to it in a steady frame. The software renderer blends each glyph's
    // coverage itself, which is faster there.
    const bool fromPages = ctx.renderer.accelerated();
    const float P = static_cast<float>(GlyphAtlas::kPageSize);
    // One batch per atlas page, reused from frame to frame.
    static std::unordered_map<int, std::pair<std::vector<Vertex>, std::vector<int>>> batches;
    for (auto& [page, b] : batches) {
        b.first.clear();
        b.second.clear();
    }
    size_t n = mesh.quads.size();
    if (visible_ >= 0) n = std::min(n, static_cast<size_t>(visible_));
    for (size_t i = 0; i < n; ++i) {
        const GlyphQuad& q = mesh.quads[i];
        if (q.cp == U'\n' || q.cp == U' ' || q.cp == U'\t' || q.cp == 0x3000) continue;
        // Opaque text on an axis-aligned node draws glyphs in its colour (a plain blend); fading
        // text tints white glyphs as it draws.
        Color col = q.color;
        col.a *= alpha;
        const uint32_t tint = (static_cast<uint32_t>(col.R8()) << 16) | (col.G8() << 8) | col.B8();
        const bool pretint = aligned && !fromPages && col.a >= 1 && GlyphAtlas::MayPretint(tint);
        const uint32_t rgb = pretint ? tint : 0xFFFFFFu;  // white, tinted as it draws
        const AtlasGlyph& g = GlyphAtlas::Get(ctx.renderer, px, q.cp);
        if (g.page < 0) continue;
        const GlyphMetrics& dm = Font::Metrics(mesh.fontSize, q.cp);
        Vec2 c = (q.v[0] + q.v[2]) * 0.5f;
        float x0 = c.x + g.minX * inv - (dm.minX + dm.maxX) * 0.5f;
        float y1 = c.y + g.maxY * inv - (dm.minY + dm.maxY) * 0.5f;
        float x1 = x0 + g.w * inv, y0 = y1 - g.h * inv;
        Vec2 s[4] = {m.Apply({x0, y1}), m.Apply({x1, y1}), m.Apply({x1, y0}), m.Apply({x0, y0})};
        if (aligned && oneToOne) {  // whole pixels: the bitmap lands 1:1 on the screen
            float sx = std::round(s[0].x), sy = std::round(s[0].y);
            s[0] = {sx, sy};
            s[1] = {sx + g.w, sy};
            s[2] = {sx + g.w, sy + g.h};
            s[3] = {sx, sy + g.h};
        }
        if (aligned && !fromPages) {
            if (pretint) col = Color::White();
            // Axis-aligned: a plain copy per glyph is several times faster than triangles on the
            // software renderer (and no slower on a GPU).
            Vec2 corners[4] = {s[3], s[2], s[1], s[0]};  // bottom-left first, as DrawTexture takes them
            ctx.renderer.DrawCoverage(GlyphAtlas::Coverage(g), GlyphAtlas::kPageSize, g.w, g.h, rgb, corners, col);
            continue;
        }
        float u0 = g.src.x / P, v0 = g.src.y / P, u1 = g.src.xMax() / P, v1 = g.src.yMax() / P;
        auto& b = batches[g.page];
        int base = static_cast<int>(b.first.size());
        b.first.push_back({s[0], col, {u0, v0}});
        b.first.push_back({s[1], col, {u1, v0}});
        b.first.push_back({s[2], col, {u1, v1}});
        b.first.push_back({s[3], col, {u0, v1}});
        for (int k : {0, 1, 2, 0, 2, 3}) b.second.push_back(base + k);
    }
    for (auto& [page, b] : batches)
        if (!b.first.empty()) ctx.renderer.DrawTriangles(GlyphAtlas::Page(page), b.first, b.second);
}

}  // namespace eng
