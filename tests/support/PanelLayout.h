#pragma once
// For the panel layout tests: what a person sees of the texts and buttons below some nodes, in
// canvas units (top-left origin, y down, as the UI dump writes them), and the faults a person
// would call out: a text that runs out of its box or off the screen, two texts drawn over each
// other, a button that lies (partly) off the screen.
//
// A text's ink is the bounding box of its laid-out glyphs; what a clipping parent cuts away is not
// seen. Texts are compared by their ink, never by their boxes, which are often larger than the
// text (a stretched label). A text drawn over its own button or backdrop is no fault: only texts
// are compared with texts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/Utf8.h"
#include "engine/World.h"

namespace testsupport {

struct ShownText {
    eng::Node* node = nullptr;
    std::string path, text;
    eng::Rect box, ink;  // canvas units
    bool overflows = false;
    float size = 0;        // the font's size in canvas units, as drawn
    bool running = false;  // a sentence or more, read rather than glanced at
};

struct ShownButton {
    std::string path;
    eng::Rect rect;  // canvas units, cut by clipping parents
};

namespace layout {

inline eng::Rect ToCanvas(const eng::Rect& px) {
    eng::Vec2 p = eng::Canvas::ScreenToCanvasPoint({px.x, px.y});
    float s = eng::Canvas::Scale();
    return {p.x, p.y, px.w / s, px.h / s};
}

inline eng::Rect Bounds(const eng::Affine& m, float x0, float y0, float x1, float y1) {
    eng::Vec2 c[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (auto& v : c) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// What the clipping parents of a node leave of a screen rect (pixels); empty when nothing is left.
inline eng::Rect Clipped(eng::Node* n, eng::Rect r) {
    for (eng::Node* p = n->parent(); p; p = p->parent())
        if (p->clipsChildren()) r = eng::Rect::Intersect(r, p->ScreenRect());
    return r;
}

inline bool Seen(eng::Node* n, eng::Component* c) {
    return n->activeInHierarchy() && c->enabled() && eng::CanvasGroup::EffectiveAlpha(n) > 0.01f;
}

inline float OverlapArea(const eng::Rect& a, const eng::Rect& b) {
    eng::Rect i = eng::Rect::Intersect(a, b);
    return i.w * i.h;
}

// Running text: laid out over more than one line, or a sentence of at least twelve characters with
// a pause or a stop in it (a description, a line said, an option to choose); a name, a number, a
// reward line or a button's word is not.
inline bool Running(const std::string& shown, size_t lines) {
    if (lines > 1) return true;
    int letters = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        if (static_cast<unsigned char>(shown[i]) >= 0xE0) ++letters;  // a CJK character or full-width mark (three bytes)
    bool sentence = false;
    for (const char* mark : {"，", "。", "！", "？", "；"}) sentence = sentence || shown.find(mark) != std::string::npos;
    return sentence && letters >= 12;
}

inline std::string Describe(const eng::Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.w, r.h);
    return buf;
}

}  // namespace layout

// Every seen text below the roots, in drawing order.
inline std::vector<ShownText> ShownTexts(const std::vector<eng::Node*>& roots) {
    eng::World::Layout();
    std::vector<ShownText> out;
    for (eng::Node* root : roots) {
        if (!root) continue;
        for (eng::Text* t : root->GetComponentsInChildren<eng::Text>()) {
            eng::Node* n = t->node();
            if (t->text().empty() || !layout::Seen(n, t) || t->color().a <= 0.01f) continue;
            const eng::TextMesh& mesh = t->Mesh();
            bool any = false;
            float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            for (const eng::GlyphQuad& q : mesh.quads) {
                if (q.v[0].x == q.v[2].x || q.v[0].y == q.v[2].y) continue;  // no ink
                float qx0 = std::min(q.v[0].x, q.v[2].x), qx1 = std::max(q.v[0].x, q.v[2].x);
                float qy0 = std::min(q.v[0].y, q.v[2].y), qy1 = std::max(q.v[0].y, q.v[2].y);
                if (!any) x0 = qx0, x1 = qx1, y0 = qy0, y1 = qy1;
                x0 = std::min(x0, qx0), x1 = std::max(x1, qx1), y0 = std::min(y0, qy0), y1 = std::max(y1, qy1);
                any = true;
            }
            if (!any) continue;
            eng::Rect inkPx = layout::Clipped(n, layout::Bounds(n->WorldMatrix(), x0, y0, x1, y1));
            if (inkPx.w <= 0 || inkPx.h <= 0) continue;  // scrolled out of its list
            ShownText s;
            s.node = n;
            s.path = n->Path();
            s.text = t->text();
            s.box = layout::ToCanvas(n->ScreenRect());
            s.ink = layout::ToCanvas(inkPx);
            eng::Vec2 size = n->RectSize();
            s.overflows = t->preferredHeight() > size.y + 0.5f || (!t->wrap() && t->preferredWidth() > size.x + 0.5f);
            s.size = static_cast<float>(t->fontSize()) * n->WorldMatrix().ScaleY() / eng::Canvas::Scale();
            s.running = layout::Running(t->shownText(), mesh.lineStarts.size());
            out.push_back(std::move(s));
        }
    }
    return out;
}

// Every seen button below the roots that can be pressed or could be once enabled.
inline std::vector<ShownButton> ShownButtons(const std::vector<eng::Node*>& roots) {
    eng::World::Layout();
    std::vector<ShownButton> out;
    for (eng::Node* root : roots) {
        if (!root) continue;
        for (eng::Button* b : root->GetComponentsInChildren<eng::Button>()) {
            eng::Node* n = b->node();
            if (!layout::Seen(n, b)) continue;
            eng::Rect r = layout::Clipped(n, n->ScreenRect());
            if (r.w <= 0 || r.h <= 0) continue;
            out.push_back({n->Path(), layout::ToCanvas(r)});
        }
    }
    return out;
}

// The faults of one screen: texts out of their boxes or off the canvas, texts over texts (more than
// `slack` canvas units each way), buttons not wholly on the canvas.
inline std::vector<std::string> LayoutFaults(const std::vector<ShownText>& texts, const std::vector<ShownButton>& buttons,
                                             float slack = 3) {
    std::vector<std::string> out;
    eng::Vec2 canvas = eng::Canvas::Size();
    auto offCanvas = [&](const eng::Rect& r) {
        return r.x < -1 || r.y < -1 || r.xMax() > canvas.x + 1 || r.yMax() > canvas.y + 1;
    };
    for (const ShownText& t : texts) {
        if (t.overflows) out.push_back("runs out of its box " + layout::Describe(t.box) + ": " + t.path + " \"" + t.text + "\"");
        if (offCanvas(t.ink)) out.push_back("runs off the screen " + layout::Describe(t.ink) + ": " + t.path + " \"" + t.text + "\"");
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            eng::Rect o = eng::Rect::Intersect(texts[i].ink, texts[j].ink);
            if (o.w > slack && o.h > slack)
                out.push_back("texts overlap " + layout::Describe(o) + ": " + texts[i].path + " \"" + texts[i].text + "\" and " +
                              texts[j].path + " \"" + texts[j].text + "\"");
        }
    for (const ShownButton& b : buttons)
        if (offCanvas(b.rect)) out.push_back("button off the screen " + layout::Describe(b.rect) + ": " + b.path);
    return out;
}

// The room a button keeps from each edge of its panel, in canvas units: clear of the frame's
// outline (10 units of the generated frames) with paper showing between.
constexpr float kButtonMargin = 16;

// Buttons on their panel's edge. A button's panel is the nearest node around it drawn as a framed
// picture (a nine-sliced sprite: a card, a board, a box) larger than the button both ways and not
// covering the screen; the button must lie inside it and keep `margin` from each of its edges. A
// button in a scrolled list is the list's to keep and is not judged here.
inline std::vector<std::string> EdgeFaults(const std::vector<eng::Node*>& roots, float margin = kButtonMargin) {
    eng::World::Layout();
    std::vector<std::string> out;
    eng::Vec2 canvas = eng::Canvas::Size();
    for (eng::Node* root : roots) {
        if (!root) continue;
        for (eng::Button* b : root->GetComponentsInChildren<eng::Button>()) {
            eng::Node* n = b->node();
            if (!layout::Seen(n, b)) continue;
            eng::Rect button = layout::ToCanvas(n->ScreenRect());
            if (button.w <= 0 || button.h <= 0) continue;
            for (eng::Node* p = n->parent(); p; p = p->parent()) {
                if (p->clipsChildren()) break;
                auto* img = p->GetComponent<eng::Image>();
                if (!img || !layout::Seen(p, img) || !img->sprite() || !img->sprite()->HasBorder() || !img->sliced()) continue;
                eng::Rect panel = layout::ToCanvas(p->ScreenRect());
                if (panel.w <= button.w || panel.h <= button.h) continue;
                if (panel.x <= 1 && panel.y <= 1 && panel.xMax() >= canvas.x - 1 && panel.yMax() >= canvas.y - 1) break;
                const float left = button.x - panel.x, right = panel.xMax() - button.xMax();
                const float top = button.y - panel.y, bottom = panel.yMax() - button.yMax();
                if (std::min({left, right, top, bottom}) < margin) {
                    char buf[96];
                    std::snprintf(buf, sizeof buf, " (%.0f, %.0f, %.0f, %.0f from its left, right, top, bottom)", left, right, top, bottom);
                    out.push_back("button on its panel's edge " + layout::Describe(button) + " in " + p->Path() + " " +
                                  layout::Describe(panel) + buf + ": " + n->Path());
                }
                break;
            }
        }
    }
    return out;
}

// The smallest texts a person reads on a phone held at arm's length, in units of the 1080-high
// canvas: a label, a number or a badge at least `kSmallestText`, running text (a description, a
// line said, a letter, an option) at least `kSmallestRunningText`.
constexpr float kSmallestText = 24, kSmallestRunningText = 30;

// Texts whose lines break inside a name (one of `names`) or inside a figure: a signed number with
// the word it counts ("心情+2": the sign, its digits and the two characters before the sign).
inline std::vector<std::string> BrokenWordFaults(const std::vector<ShownText>& texts, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const ShownText& t : texts) {
        auto* text = t.node ? t.node->GetComponent<eng::Text>() : nullptr;
        if (!text) continue;
        const std::vector<char32_t> cps = eng::utf8::Decode(text->shownText());
        auto [from, to] = eng::SpanCut(text->Mesh().lineStarts, eng::WholeSpans(cps, names));
        if (from == to) continue;
        out.push_back("line broken inside \"" + eng::utf8::Encode(std::vector<char32_t>(cps.begin() + from, cps.begin() + to)) + "\": " +
                      t.path + " \"" + t.text + "\"");
    }
    return out;
}

inline std::vector<std::string> SizeFaults(const std::vector<ShownText>& texts) {
    std::vector<std::string> out;
    for (const ShownText& t : texts) {
        float least = t.running ? kSmallestRunningText : kSmallestText;
        if (t.size + 0.5f >= least) continue;
        char buf[64];
        std::snprintf(buf, sizeof buf, "text of %.0f units, under %.0f: ", t.size, least);
        out.push_back(buf + t.path + " \"" + t.text + "\"");
    }
    return out;
}

// ---- the whole screen as drawn: every graphic in drawing order ----

struct DrawnGraphic {
    eng::Node* node = nullptr;
    eng::Graphic* graphic = nullptr;
    eng::Text* text = nullptr;     // when the graphic is a text
    eng::Image* image = nullptr;   // when it is an image
    eng::Rect rect;                // screen pixels drawn (a text's ink), cut by the clipping parents
    eng::Rect uncut;               // the same before the clipping parents
    eng::Node* clipper = nullptr;  // the nearest clipping parent that cuts it
    float alpha = 0;               // the colour's alpha times the canvas groups'
    bool hud = false;              // below the HUD layer
    int order = 0;
};

namespace layout {

inline bool Under(const eng::Node* n, const eng::Node* root) { return n == root || (root && n->IsChildOf(root)); }

inline void Collect(eng::Node* n, float alpha, eng::Node* hud, bool inHud, std::vector<DrawnGraphic>& out) {
    if (!n->activeSelf() || !n->IsAlive()) return;
    for (auto& c : n->components()) {
        if (!c->isCanvasGroup() || !c->enabled()) continue;
        auto* g = static_cast<eng::CanvasGroup*>(c.get());
        alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
        if (alpha <= 0) return;
        break;
    }
    inHud = inHud || n == hud;
    for (auto& c : n->components()) {
        if (!c->isGraphic() || !c->enabled()) continue;
        auto* g = static_cast<eng::Graphic*>(c.get());
        DrawnGraphic d;
        d.node = n;
        d.graphic = g;
        d.text = dynamic_cast<eng::Text*>(g);
        d.image = dynamic_cast<eng::Image*>(g);
        d.alpha = alpha * g->color().a;
        d.hud = inHud;
        if (d.text) {
            if (d.text->text().empty()) continue;
            bool any = false;
            float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            for (const eng::GlyphQuad& q : d.text->Mesh().quads) {
                if (q.v[0].x == q.v[2].x || q.v[0].y == q.v[2].y) continue;
                float qx0 = std::min(q.v[0].x, q.v[2].x), qx1 = std::max(q.v[0].x, q.v[2].x);
                float qy0 = std::min(q.v[0].y, q.v[2].y), qy1 = std::max(q.v[0].y, q.v[2].y);
                if (!any) x0 = qx0, x1 = qx1, y0 = qy0, y1 = qy1;
                x0 = std::min(x0, qx0), x1 = std::max(x1, qx1), y0 = std::min(y0, qy0), y1 = std::max(y1, qy1);
                any = true;
            }
            if (!any) continue;
            d.uncut = Bounds(n->WorldMatrix(), x0, y0, x1, y1);
        } else {
            d.uncut = n->ScreenRect();
        }
        d.rect = d.uncut;
        for (eng::Node* p = n->parent(); p; p = p->parent())
            if (p->clipsChildren()) {
                eng::Rect cut = eng::Rect::Intersect(d.rect, p->ScreenRect());
                if ((cut.w < d.rect.w - 1 || cut.h < d.rect.h - 1) && !d.clipper) d.clipper = p;
                d.rect = cut;
            }
        if (d.rect.w <= 0 || d.rect.h <= 0) continue;
        d.order = static_cast<int>(out.size());
        out.push_back(d);
    }
    for (size_t i = 0; i < n->childCount(); ++i) Collect(n->child(i), alpha, hud, inHud, out);
}

// Relative luminance of a colour and the contrast ratio of two.
inline float Luminance(const eng::Color& c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
inline float Contrast(const eng::Color& a, const eng::Color& b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
inline eng::Color Over(const eng::Color& top, const eng::Color& below, float a) {
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

inline bool CoversScreen(const eng::Rect& r) {
    eng::Vec2 s = eng::Canvas::Size();
    float k = eng::Canvas::Scale();
    return r.w * r.h >= 0.9f * s.x * s.y * k * k;
}

inline std::string Name(const DrawnGraphic& d) {
    std::string s = d.node->Path();
    if (d.text) s += " \"" + d.text->text() + "\"";
    return s;
}

// What a stretched frame leaves inside its rim, in screen pixels. The rim is the outer quarter of
// the nine-slice border (the rest of the border is the rounding of its corners and the paper
// inside), at least 4 canvas units, shrunk as drawing shrinks the border in a frame too small for it.
inline eng::Rect FrameField(eng::Node* n, const eng::Image& image) {
    const eng::Sprite& sp = *image.sprite();
    eng::Rect r = n->LocalRect();
    float k = image.borderScale();
    float bl = sp.borderLeft * k, br = sp.borderRight * k, bb = sp.borderBottom * k, bt = sp.borderTop * k;
    float fx = bl + br > r.w && bl + br > 0 ? r.w / (bl + br) : 1.0f;
    float fy = bb + bt > r.h && bb + bt > 0 ? r.h / (bb + bt) : 1.0f;
    auto rim = [](float border, float shrink) { return std::max(4.0f, border * shrink / 4); };
    return Bounds(n->WorldMatrix(), r.x + rim(bl, fx), r.y + rim(bb, fy), r.xMax() - rim(br, fx), r.yMax() - rim(bt, fy));
}

inline bool Contains(const eng::Rect& r, eng::Vec2 p) { return p.x >= r.x && p.x < r.xMax() && p.y >= r.y && p.y < r.yMax(); }

inline bool PlainFill(const DrawnGraphic& f) { return f.image && !f.image->sprite() && !f.text; }

// The opaque plain fill right below a text's middle, or -1 when what lies there is a picture or a
// see-through fill (or nothing).
inline int PlainFillBelow(const std::vector<DrawnGraphic>& drawn, const DrawnGraphic& d, float faint) {
    eng::Vec2 mid{d.rect.x + d.rect.w / 2, d.rect.y + d.rect.h / 2};
    for (int j = d.order; j-- > 0;) {
        const DrawnGraphic& f = drawn[j];
        if (f.text || f.alpha <= faint || !Contains(f.rect, mid)) continue;
        return PlainFill(f) && f.alpha >= 0.9f ? j : -1;
    }
    return -1;
}

// A see-through plain fill that holds a text: a name tag laid over a picture.
inline bool SeeThroughPlate(const std::vector<DrawnGraphic>& drawn, const DrawnGraphic& p, float faint) {
    if (!PlainFill(p) || p.alpha <= faint || p.alpha >= 0.9f || CoversScreen(p.rect)) return false;
    for (size_t j = p.order + 1; j < drawn.size(); ++j)
        if (drawn[j].text && drawn[j].alpha > faint && drawn[j].node->IsChildOf(p.node)) return true;
    return false;
}

// A lone symbol (a star of a level) is a graphic rather than a text: 3 : 1 for it, 4.5 : 1 for a text.
inline float ContrastNeeded(const DrawnGraphic& d) {
    bool symbol = d.text->text().size() <= 3 && static_cast<unsigned char>(d.text->text()[0]) == 0xE2;
    return symbol ? 3.0f : 4.5f;
}

inline std::string Ratio(float r) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f : 1", r);
    return buf;
}

}  // namespace layout

// Every graphic drawn now (the world's and the canvas's), in drawing order, the HUD's marked.
inline std::vector<DrawnGraphic> DrawnGraphics(eng::Node* hud) {
    eng::World::Layout();
    std::vector<DrawnGraphic> out;
    for (eng::Node* root : eng::World::Roots()) layout::Collect(root, 1, hud, false, out);
    return out;
}

// What a person would call out on a whole screen, beyond the faults of LayoutFaults, each naming
// the two nodes concerned:
// - a text cut by a clipping parent (outside a scrolled list's own scrolling), or lying on the
//   border of the framed picture it sits in;
// - a text or a button that a later image, text or button is drawn over, where the later one does
//   not cover the whole screen (a dim or a backdrop that covers everything below dims or hides it
//   wholly, and that is a panel on top, no fault); a HUD text or button under a panel's part is a
//   fault even where the panel dims the HUD;
// - a part smaller than the screen (a desk strip, a card) running off the screen's edge;
// - a button on the rim of a stretched frame other than one holding it;
// - two buttons over each other; a button that cannot be tapped although nothing dims it (another
//   node takes its taps), or that can be tapped under a dim;
// - two HUD buttons that read the same;
// - a text on a plain fill with less than 4.5 : 1 contrast against it (a lone symbol, 3 : 1).
// Graphics with at most `faint` alpha are not seen and do not hide.
inline std::vector<std::string> ScreenFaults(const std::vector<DrawnGraphic>& drawn, float slack = 3, float faint = 0.3f) {
    std::vector<std::string> out;
    float s = eng::Canvas::Scale();
    float px = slack * s;
    auto overlaps = [&](const eng::Rect& a, const eng::Rect& b) {
        eng::Rect i = eng::Rect::Intersect(a, b);
        return i.w > px && i.h > px;
    };
    auto related = [](const DrawnGraphic& a, const DrawnGraphic& b) {
        return layout::Under(a.node, b.node) || layout::Under(b.node, a.node);
    };
    // The first later graphic covering the screen (a dim or a backdrop) drawn after `i`, or -1.
    std::vector<int> coverAfter(drawn.size() + 1, -1);
    for (size_t i = drawn.size(); i-- > 0;) {
        coverAfter[i] = coverAfter[i + 1];
        if (i + 1 < drawn.size() && drawn[i + 1].alpha > faint && !drawn[i + 1].text && layout::CoversScreen(drawn[i + 1].rect))
            coverAfter[i] = static_cast<int>(i + 1);
    }
    auto buttonOf = [](eng::Node* n) -> eng::Button* {
        for (; n; n = n->parent())
            if (auto* b = n->GetComponent<eng::Button>()) return b;
        return nullptr;
    };
    for (const DrawnGraphic& d : drawn) {
        // Faint, or dimmed or hidden below a panel; the HUD, though, is not to lie under a panel's
        // parts even where the panel dims it (it shows through the dim).
        if (d.alpha <= faint || (coverAfter[d.order] >= 0 && !d.hud)) continue;
        if (d.text && d.clipper && !d.clipper->GetComponent<eng::ScrollView>())
            out.push_back("text cut by " + d.clipper->Path() + ": " + layout::Name(d));
        // A text keeps off the border of the framed picture it sits in (a card's or a row's frame).
        if (d.text)
            for (eng::Node* p = d.node->parent(); p; p = p->parent()) {
                auto* frame = p->GetComponent<eng::Image>();
                if (!frame || !frame->enabled() || !frame->sprite() || !frame->sprite()->HasBorder()) continue;
                eng::Rect r = p->ScreenRect();
                float m = 4 * s;
                if (d.rect.x < r.x + m || d.rect.y < r.y + m || d.rect.xMax() > r.xMax() - m || d.rect.yMax() > r.yMax() - m)
                    out.push_back("text on the frame of " + p->Path() + ": " + layout::Name(d));
                break;
            }
        bool tappable = d.node->GetComponent<eng::Button>() && d.graphic->raycastTarget();
        if (!d.text && !tappable) continue;
        for (size_t j = d.order + 1; j < drawn.size(); ++j) {
            const DrawnGraphic& o = drawn[j];
            if (o.alpha <= faint || related(d, o) || !overlaps(d.rect, o.rect)) continue;
            if (d.hud && layout::CoversScreen(o.rect)) continue;  // the dim itself
            // Wholly hidden below an opaque cover (a switch's other face), the text is not seen at all.
            eng::Rect hid = eng::Rect::Intersect(d.rect, o.rect);
            if (!d.hud && o.alpha >= 0.95f && hid.w >= d.rect.w - 0.5f && hid.h >= d.rect.h - 0.5f) break;
            if (d.text && o.text) continue;  // LayoutFaults compares texts with texts
            // The place is the backdrop of the panels over it; only the HUD must keep off it.
            if (eng::World::IsWorldSpace(d.node) && !o.hud && !eng::World::IsWorldSpace(o.node)) continue;
            // A text on its own button's face, drawn after the button's backdrop, belongs to it.
            if (d.text && o.text == nullptr && buttonOf(d.node) && buttonOf(d.node) == buttonOf(o.node)) continue;
            out.push_back(std::string(d.text ? "text" : "button") + " under " + layout::Name(o) + ": " + layout::Name(d));
            break;
        }
    }
    // Pictures (drawn art, not a stretched frame) cut by something drawn over their edge: a button,
    // a frame or another picture that lies partly on them, neither holding them nor lying within.
    auto picture = [](const DrawnGraphic& d) {
        return d.image && d.image->sprite() && !d.image->sprite()->HasBorder() && !d.node->GetComponent<eng::Button>();
    };
    for (const DrawnGraphic& d : drawn) {
        if (!picture(d) || d.alpha <= faint || coverAfter[d.order] >= 0 || d.hud) continue;
        for (size_t j = d.order + 1; j < drawn.size(); ++j) {
            const DrawnGraphic& o = drawn[j];
            if (o.text || o.alpha <= faint || related(d, o) || !overlaps(d.rect, o.rect) || layout::CoversScreen(o.rect)) continue;
            if (eng::World::IsWorldSpace(d.node) != eng::World::IsWorldSpace(o.node) && !o.hud) continue;
            eng::Rect i = eng::Rect::Intersect(d.rect, o.rect);
            bool within = i.w >= o.rect.w - px && i.h >= o.rect.h - px;  // lies on the picture
            bool holds = i.w >= d.rect.w - px && i.h >= d.rect.h - px;   // hides it wholly
            if (within || holds) continue;
            out.push_back("picture cut by " + layout::Name(o) + " drawn over its edge: " + layout::Name(d));
            break;
        }
    }
    // A part of a screen smaller than the screen (a desk, a card, a bar) that runs off its edge: cut
    // by it, as a person sees it. Backdrops larger than the screen, the world's own pictures and
    // parts below a panel on top are not judged.
    {
        eng::Vec2 size = eng::Canvas::Size();
        eng::Rect screen{0, 0, size.x * s, size.y * s};
        eng::Vec2 origin = eng::Canvas::CanvasPointToScreen({0, 0});
        screen.x = origin.x, screen.y = origin.y;
        for (const DrawnGraphic& d : drawn) {
            if (d.text || !d.image || d.alpha <= faint || coverAfter[d.order] >= 0 || eng::World::IsWorldSpace(d.node) || d.clipper)
                continue;  // (a list or a bar that cuts a part is judged by its own rect)
            if (d.uncut.w >= screen.w - px || d.uncut.h >= screen.h - px) continue;
            eng::Rect on = eng::Rect::Intersect(d.uncut, screen);
            if (on.w <= 0 || on.h <= 0) continue;  // wholly off: slid away
            if (on.w < d.uncut.w - px || on.h < d.uncut.h - px)
                out.push_back("cut by the screen's edge " + layout::Describe(layout::ToCanvas(d.uncut)) + ": " + layout::Name(d));
        }
    }
    // Buttons on the rim of a stretched frame that does not hold them (a table's, a card's): a button
    // keeps wholly inside the frame's rim or wholly off the frame.
    for (const DrawnGraphic& b : drawn) {
        if (b.text || b.alpha <= faint || !b.node->GetComponent<eng::Button>() || !b.graphic->raycastTarget()) continue;
        for (int j = b.order; j-- > 0;) {
            const DrawnGraphic& f = drawn[j];
            if (!f.image || !f.image->sprite() || !f.image->sliced() || !f.image->sprite()->HasBorder()) continue;
            if (f.alpha <= faint || coverAfter[f.order] != coverAfter[b.order] || related(b, f) || f.node->GetComponent<eng::Button>() ||
                layout::CoversScreen(f.rect) || eng::World::IsWorldSpace(f.node) != eng::World::IsWorldSpace(b.node) ||
                !overlaps(b.rect, f.rect))
                continue;
            eng::Rect inner = layout::FrameField(f.node, *f.image);
            bool inside = b.rect.x >= inner.x - px && b.rect.y >= inner.y - px && b.rect.xMax() <= inner.xMax() + px &&
                          b.rect.yMax() <= inner.yMax() + px;
            if (!inside) out.push_back("button on the frame of " + layout::Name(f) + ": " + layout::Name(b));
        }
    }
    // Buttons: over one another, or taps going elsewhere.
    std::vector<const DrawnGraphic*> buttons;
    for (const DrawnGraphic& d : drawn)
        if (!d.text && d.node->GetComponent<eng::Button>() && d.graphic->raycastTarget() && d.alpha > faint &&
            eng::CanvasGroup::Interactable(d.node) && eng::CanvasGroup::BlocksRaycasts(d.node))
            buttons.push_back(&d);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const DrawnGraphic& b = *buttons[i];
        bool dimmed = coverAfter[b.order] >= 0;
        if (!dimmed)
            for (size_t j = i + 1; j < buttons.size(); ++j)
                if (coverAfter[buttons[j]->order] < 0 && !related(b, *buttons[j]) && overlaps(b.rect, buttons[j]->rect))
                    out.push_back("buttons overlap: " + layout::Name(b) + " and " + layout::Name(*buttons[j]));
        eng::Vec2 centre{b.rect.x + b.rect.w / 2, b.rect.y + b.rect.h / 2};
        eng::Node* hit = eng::World::HitTestUI(centre);
        bool takes = hit && (layout::Under(hit, b.node) || layout::Under(b.node, hit));
        if (dimmed && takes)
            out.push_back("button tappable under " + layout::Name(drawn[coverAfter[b.order]]) + ": " + layout::Name(b));
        else if (!dimmed && hit && !takes)
            out.push_back("button under " + hit->Path() + ", which takes its taps: " + layout::Name(b));
    }
    // The HUD offers each thing once: two of its buttons never read the same.
    std::vector<std::pair<std::string, const DrawnGraphic*>> captions;
    for (const DrawnGraphic* b : buttons) {
        if (!b->hud) continue;
        eng::Text* t = b->node->GetComponentInChildren<eng::Text>();
        if (!t || t->text().empty()) continue;
        for (const auto& [text, other] : captions)
            if (text == t->text() && other->node != b->node)
                out.push_back("two HUD buttons read \"" + text + "\": " + other->node->Path() + " and " + b->node->Path());
        captions.emplace_back(t->text(), b);
    }
    // Contrast of a text against the plain fill right below its middle (texts over pictures are
    // judged by PictureFaults, over the pixels drawn).
    for (const DrawnGraphic& d : drawn) {
        if (!d.text || d.alpha < 0.9f || coverAfter[d.order] >= 0) continue;
        int j = layout::PlainFillBelow(drawn, d, faint);
        if (j < 0) continue;
        const DrawnGraphic& f = drawn[j];
        float ratio = layout::Contrast(d.text->color(), f.image->color());
        if (ratio < layout::ContrastNeeded(d)) out.push_back("contrast " + layout::Ratio(ratio) + " on " + layout::Name(f) + ": " + layout::Name(d));
    }
    return out;
}

// A bar shows its value by its fill, end to end: nothing smaller than the screen (a plate, a
// text, a picture) is drawn over the track the fill runs in, given as the fills' nodes. A panel
// that hides the bar wholly is no fault.
inline std::vector<std::string> CoveredBars(const std::vector<DrawnGraphic>& drawn, const std::vector<eng::Node*>& fills,
                                            float slack = 3, float faint = 0.3f) {
    std::vector<std::string> out;
    float px = slack * eng::Canvas::Scale();
    for (eng::Node* fill : fills) {
        auto at = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnGraphic& d) { return d.node == fill; });
        if (at == drawn.end() || !fill->parent()) continue;
        eng::Rect track = layout::Clipped(fill, fill->parent()->ScreenRect());
        if (track.w <= 0 || track.h <= 0) continue;
        for (auto o = at + 1; o != drawn.end(); ++o) {
            if (o->alpha <= faint || layout::CoversScreen(o->rect) || layout::Under(o->node, fill)) continue;
            eng::Rect i = eng::Rect::Intersect(track, o->rect);
            if (i.w <= px || i.h <= px) continue;
            if (i.w >= track.w - px && i.h >= track.h - px && o->rect.w > track.w + px && o->rect.h > track.h + px) break;  // a panel over it
            out.push_back("bar's fill covered " + layout::Describe(layout::ToCanvas(i)) + " by " + layout::Name(*o) + ": " + fill->Path());
            break;
        }
    }
    return out;
}

// ---- what the pixels show: texts over pictures, and the art seen through a see-through plate ----

// A frame of the screen as drawn, one ARGB pixel each.
struct Frame {
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
};

namespace layout {

inline float PixelLuminance(uint32_t p) {
    return Luminance({((p >> 16) & 0xFF) / 255.f, ((p >> 8) & 0xFF) / 255.f, (p & 0xFF) / 255.f, 1});
}

// The luminances of every other pixel of the frame within a screen rect.
inline void LuminancesIn(const Frame& f, const eng::Rect& r, std::vector<float>& out) {
    int x0 = std::max(0, static_cast<int>(std::floor(r.x))), x1 = std::min(f.w, static_cast<int>(std::ceil(r.xMax())));
    int y0 = std::max(0, static_cast<int>(std::floor(r.y))), y1 = std::min(f.h, static_cast<int>(std::ceil(r.yMax())));
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) out.push_back(PixelLuminance(f.argb[static_cast<size_t>(y) * f.w + x]));
}

// The value below which a share `q` (0..1) of the values lie.
inline float Percentile(std::vector<float> v, float q) {
    if (v.empty()) return 0;
    size_t k = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<float>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

// The screen rects of a text's laid-out glyphs, cut by its clipping parents.
inline std::vector<eng::Rect> GlyphRects(const DrawnGraphic& d) {
    std::vector<eng::Rect> out;
    for (const eng::GlyphQuad& q : d.text->Mesh().quads) {
        if (q.v[0].x == q.v[2].x || q.v[0].y == q.v[2].y) continue;
        eng::Rect r = Bounds(d.node->WorldMatrix(), std::min(q.v[0].x, q.v[2].x), std::min(q.v[0].y, q.v[2].y),
                             std::max(q.v[0].x, q.v[2].x), std::max(q.v[0].y, q.v[2].y));
        r = eng::Rect::Intersect(r, d.rect);
        if (r.w > 0 && r.h > 0) out.push_back(r);
    }
    return out;
}

}  // namespace layout

// What the pixels show that the nodes alone cannot tell:
// - a text over a picture (a place, a panel's art) or a see-through fill keeps 4.5 : 1 contrast
//   against what is drawn under its glyphs, judged without any text drawn (`bare`): against the
//   tenth of those pixels nearest the text's own lightness (the lightest tenth under a light text,
//   the darkest under a dark one), so a text may cross a little of its own shade but not run over
//   a stretch of it;
// - a see-through plate holding a text (a place's name tag) lies over calm art: in the frame drawn
//   without texts and without such plates (`unplated`), the pixels under the plate keep within
//   3 : 1 of each other (their 5th and 95th percentiles: sky and a cloud do, a lantern or a roof
//   line on a pale sky does not), or the art shows through the plate as though drawn over the tag.
inline std::vector<std::string> PictureFaults(const std::vector<DrawnGraphic>& drawn, const Frame& bare, const Frame& unplated,
                                              float faint = 0.3f) {
    std::vector<std::string> out;
    std::vector<bool> dimmed(drawn.size(), false);
    for (size_t i = drawn.size(); i-- > 1;)
        dimmed[i - 1] = dimmed[i] || (drawn[i].alpha > faint && !drawn[i].text && layout::CoversScreen(drawn[i].rect));
    std::vector<float> lum;
    for (const DrawnGraphic& d : drawn) {
        if (!d.text || d.alpha < 0.9f || dimmed[d.order] || layout::PlainFillBelow(drawn, d, faint) >= 0) continue;
        lum.clear();
        for (const eng::Rect& g : layout::GlyphRects(d)) layout::LuminancesIn(bare, g, lum);
        if (lum.empty()) continue;
        float ink = layout::Luminance(d.text->color());
        bool light = ink > layout::Percentile(lum, 0.5f);
        float ground = layout::Percentile(lum, light ? 0.9f : 0.1f);
        float ratio = (std::max(ink, ground) + 0.05f) / (std::min(ink, ground) + 0.05f);
        if (ratio < layout::ContrastNeeded(d)) out.push_back("contrast " + layout::Ratio(ratio) + " over the picture: " + layout::Name(d));
    }
    for (const DrawnGraphic& p : drawn) {
        if (!layout::SeeThroughPlate(drawn, p, faint) || dimmed[p.order]) continue;
        lum.clear();
        layout::LuminancesIn(unplated, p.rect, lum);
        if (lum.empty()) continue;
        float lo = layout::Percentile(lum, 0.05f), hi = layout::Percentile(lum, 0.95f);
        float spread = (hi + 0.05f) / (lo + 0.05f);
        if (spread > 3) out.push_back("art " + layout::Ratio(spread) + " shows through the see-through plate " + layout::Name(p));
    }
    return out;
}

}  // namespace testsupport
