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
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace testsupport {

struct ShownText {
    eng::Node* node = nullptr;
    std::string path, text;
    eng::Rect box, ink;  // canvas units
    bool overflows = false;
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

}  // namespace testsupport
