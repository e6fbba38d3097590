#pragma once
// For the screenshot tests: what a frame of a screen must show beyond being written to a file.
// - it is not one colour;
// - every text of the screen's layers (all but the HUD) lies where the UI dump says: the dump names
//   its node, and the text's glyphs lie within the rect the dump gives;
// - those texts keep to the layout rules (LayoutFaults: within their boxes, on the screen, not
//   over one another);
// - each text's glyphs are drawn where they are laid out: the pixels the text changes (the frame
//   less the same frame drawn without that one text) fill its laid-out ink to within 2 pixels,
//   unless something opaque drawn later hides the text wholly.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/CanvasLayers.h"
#include "engine/Renderer.h"
#include "support/PanelLayout.h"

namespace testsupport {

// The frame drawn whole now with the graphics `leaveOut` picks left out.
inline Frame FrameWithout(eng::App& app, const std::vector<DrawnGraphic>& drawn,
                          const std::function<bool(const DrawnGraphic&)>& leaveOut) {
    std::vector<std::pair<eng::Graphic*, eng::Color>> kept;
    for (const DrawnGraphic& d : drawn)
        if (leaveOut(d)) {
            kept.emplace_back(d.graphic, d.graphic->color());
            d.graphic->SetAlpha(0);
        }
    Frame f;
    eng::World::Render(*app.renderer(), true);
    app.ReadFrame(f.argb, f.w, f.h);
    for (auto& [g, c] : kept) g->SetColor(c);
    return f;
}

// The layers a screen's panels, boxes and covers are drawn on: every one but the HUD.
inline std::vector<eng::Node*> ScreenLayers() {
    std::vector<eng::Node*> out;
    for (eng::CanvasLayer l : {eng::CanvasLayer::UiRoot, eng::CanvasLayer::AbovePanels, eng::CanvasLayer::FixedBoxes,
                               eng::CanvasLayer::Cover, eng::CanvasLayer::AboveCover})
        if (eng::Node* n = eng::CanvasLayers::Get(l)) out.push_back(n);
    return out;
}

// The rects (canvas units) the UI dump gives each node path that shows a text.
inline std::multimap<std::string, eng::Rect> DumpedRects(eng::App& app) {
    std::multimap<std::string, eng::Rect> out;
    std::istringstream in(app.DumpUIText());
    std::string line;
    while (std::getline(in, line)) {
        size_t a = line.find('\t'), b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos) continue;
        eng::Rect r;
        if (std::sscanf(line.substr(a + 1, b - a - 1).c_str(), "%f,%f,%f,%f", &r.x, &r.y, &r.w, &r.h) == 4)
            out.emplace(line.substr(0, a), r);
    }
    return out;
}

// What is wrong with the frame as it is drawn now, or nothing.
inline std::vector<std::string> ShownFrameFaults(eng::App& app) {
    std::vector<std::string> out;
    std::vector<DrawnGraphic> drawn = DrawnGraphics(eng::CanvasLayers::Get(eng::CanvasLayer::Hud));
    const Frame shown = FrameWithout(app, drawn, [](const DrawnGraphic&) { return false; });
    if (shown.argb.empty()) return {"no frame"};
    const uint32_t first = shown.argb[0] & 0xFFFFFF;
    if (std::all_of(shown.argb.begin(), shown.argb.end(), [&](uint32_t p) { return (p & 0xFFFFFF) == first; }))
        out.push_back("the frame is one colour");

    // A text that an opaque graphic drawn later hides wholly is not seen (an empty slot's word
    // under the card put in it); one partly hidden may show less of its ink, never more.
    auto coveredBy = [&](const DrawnGraphic& d, bool wholly) {
        return std::any_of(drawn.begin() + d.order + 1, drawn.end(), [&](const DrawnGraphic& o) {
            eng::Rect i = eng::Rect::Intersect(d.rect, o.rect);
            return !o.text && o.alpha >= 0.95f && i.w > 0 && i.h > 0 &&
                   (!wholly || (i.w >= d.rect.w - 0.5f && i.h >= d.rect.h - 0.5f));
        });
    };
    std::vector<ShownText> texts = ShownTexts(ScreenLayers());
    std::erase_if(texts, [&](const ShownText& t) {
        return std::any_of(drawn.begin(), drawn.end(), [&](const DrawnGraphic& d) { return d.node == t.node && d.text && coveredBy(d, true); });
    });
    if (texts.empty()) out.push_back("no text shown");
    const std::multimap<std::string, eng::Rect> dumped = DumpedRects(app);
    for (const ShownText& t : texts) {
        auto [from, to] = dumped.equal_range(t.path);
        if (from == to) {
            out.push_back("not in the UI dump: " + t.path + " \"" + t.text + "\"");
            continue;
        }
        const float slack = 2;  // the dump rounds to whole canvas units
        bool within = std::any_of(from, to, [&](const auto& e) {
            const eng::Rect& r = e.second;
            return t.ink.x >= r.x - slack && t.ink.y >= r.y - slack && t.ink.xMax() <= r.xMax() + slack &&
                   t.ink.yMax() <= r.yMax() + slack;
        });
        if (!within)
            out.push_back("drawn at " + layout::Describe(t.ink) + ", outside the rect " + layout::Describe(from->second) +
                          " the UI dump gives: " + t.path + " \"" + t.text + "\"");
    }
    for (const std::string& f : LayoutFaults(texts, ShownButtons(ScreenLayers()))) out.push_back(f);

    // Each text's ink as the pixels show it: the frame less the same frame drawn without that text
    // alone (drawn again only where the text lies), whose differing pixels must fill the laid-out
    // ink to within 2 pixels on every side.
    auto differs = [](uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 16) return true;
        return false;
    };
    Frame without;
    for (const DrawnGraphic& d : drawn) {
        if (!d.text || d.alpha < 0.5f) continue;
        if (std::none_of(texts.begin(), texts.end(), [&](const ShownText& t) { return t.node == d.node; })) continue;
        const bool covered = coveredBy(d, false);
        const eng::Color colour = d.graphic->color();
        d.graphic->SetAlpha(0);
        eng::World::Render(*app.renderer());
        app.ReadFrame(without.argb, without.w, without.h);
        d.graphic->SetColor(colour);
        eng::World::Render(*app.renderer());
        int x0 = shown.w, y0 = shown.h, x1 = -1, y1 = -1;
        long changed = 0;
        for (int y = 0; y < shown.h; ++y)
            for (int x = 0; x < shown.w; ++x) {
                size_t i = static_cast<size_t>(y) * shown.w + x;
                if (!differs(shown.argb[i], without.argb[i])) continue;
                ++changed;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        if (changed < 3) {
            out.push_back("its glyphs leave the backdrop under them as it was: " + layout::Name(d));
            continue;
        }
        const eng::Rect laid = d.rect, inked{float(x0), float(y0), float(x1 + 1 - x0), float(y1 + 1 - y0)};
        const float slack = 2;
        bool outside = inked.x < laid.x - slack || inked.y < laid.y - slack || inked.xMax() > laid.xMax() + slack ||
                       inked.yMax() > laid.yMax() + slack;
        bool short_ = !covered && (inked.x > laid.x + slack || inked.y > laid.y + slack || inked.xMax() < laid.xMax() - slack ||
                                   inked.yMax() < laid.yMax() - slack);
        if (outside || short_)
            out.push_back("its glyphs are drawn at " + layout::Describe(inked) + " (pixels), not at the laid-out " +
                          layout::Describe(laid) + ": " + layout::Name(d));
    }
    return out;
}

}  // namespace testsupport
