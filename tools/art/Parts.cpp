/*
 * Builds scenery, buildings and room interiors as SVG text, with each drawing routine appending to
 * the string it is given. Later shapes cover earlier ones, so call order is the only depth
 * sorting. Outdoor pieces mostly take canvas pixels with y growing downwards, while room pieces
 * take world positions that a Cam projects to pixels. Vista joins the two by drawing a small
 * landscape, clipped to a window's outline, for BackWindow and SideWindow. Variation comes from
 * the Rng passed in, so adding or removing one draw changes whatever is drawn after it from the
 * same generator.
 */
#include "Parts.h"

#include <algorithm>

namespace art {

// One counter serves all stems, so the first DrawSky on a thread gets sky1 and glow2. Being per
// thread, it needs no lock, but fragments made on different threads can carry the same id and must
// not be joined into one document. It is not reset between pictures, so ids depend on what the
// thread drew before.
std::string NewId(const char* stem) {
    thread_local int next = 0;
    return std::string(stem) + std::to_string(++next);
}

Sky DaySky() {
    Sky s;
    s.top = Hex(0x5aa6e0), s.mid = Hex(0x9fd0f0), s.low = Hex(0xe4f3f6);
    s.sun = Hex(0xfff8dc), s.sunX = 1500, s.sunY = 170, s.sunR = 52;
    s.cloud = Hex(0xffffff), s.cloudShade = Hex(0xd4e3ef);
    s.far = Hex(0x9fbfc4), s.mid2 = Hex(0x79ad86), s.near = Hex(0x5c9a58);
    s.grass = Hex(0x86bf5e), s.grassDark = Hex(0x5d9a46), s.earth = Hex(0xc9a478), s.wallLight = Hex(0xfffaf0);
    return s;
}

// The dawn flag does more than the colours: DrawSky widens and strengthens the glow and adds thin
// clouds, School changes its window panes, and Vista puts the sun elsewhere.
Sky DawnSky() {
    Sky s;
    s.top = Hex(0x6f86c6), s.mid = Hex(0xf2b0a0), s.low = Hex(0xffe0a6);
    s.sun = Hex(0xfff1c4), s.sunX = 1240, s.sunY = 500, s.sunR = 70;
    s.cloud = Hex(0xffe4d2), s.cloudShade = Hex(0xd89aa0);
    s.far = Hex(0xa894b4), s.mid2 = Hex(0x7f8e92), s.near = Hex(0x5d7f62);
    s.grass = Hex(0x8fae62), s.grassDark = Hex(0x637f48), s.earth = Hex(0xc69a78), s.wallLight = Hex(0xffe9cf);
    s.dawn = true;
    return s;
}

// The puffs are worked out once and painted twice, first in shade and then in the lit colour, so
// both passes must share the same list. x is the cloud's centre and y lies near its flat
// underside.
void Cloud(std::string& o, float x, float y, float w, const Sky& s, Rng& r) {
    int n = 4 + r.I(3);
    std::vector<std::pair<P, float>> puffs;
    for (int i = 0; i < n; ++i) {
        float t = (i + 0.5f) / n;
        // The sine makes the middle puffs the largest. With four puffs t is 0.125, 0.375, 0.625
        // and 0.875, giving about 0.18w at the ends and 0.24w in the middle before the random
        // factor.
        float rad = w * (0.13f + 0.12f * std::sin(t * 3.14159f)) * r.R(0.8f, 1.2f);
        puffs.push_back({{x - w / 2 + t * w, y - rad * 0.45f}, rad});
    }
    // The shade is shifted down by 0.22 of the radius, and the lit puffs are slightly smaller, so
    // a darker edge stays visible along the bottom. Swapping the two passes would bury the light
    // side.
    for (auto& [c, rad] : puffs) Ell(o, c.x, c.y + rad * 0.22f, rad, rad * 0.9f, s.cloudShade, 0.8f);
    Ell(o, x, y + w * 0.02f, w * 0.52f, w * 0.07f, s.cloudShade, 0.8f);
    for (auto& [c, rad] : puffs) Ell(o, c.x, c.y, rad * 0.96f, rad * 0.84f, s.cloud, 0.95f);
    Ell(o, x, y - w * 0.01f, w * 0.48f, w * 0.05f, s.cloud, 0.95f);
}

// Sky, glow, sun disc and clouds go down in that order, so clouds may cross the sun. It paints
// from the top of the canvas to 60 below the horizon, which leaves no gap where the land drawn
// next dips under the horizon line.
void DrawSky(std::string& o, const Sky& s, Rng& r, float horizon, int clouds, float w) {
    std::string g = NewId("sky"), glow = NewId("glow");
    o += "<defs>";
    VGrad(o, g.c_str(), {{0, s.top}, {0.62f, s.mid}, {1, s.low}});
    Glow(o, glow.c_str(), s.sun, s.dawn ? 0.85f : 0.6f);
    o += "</defs>\n";
    Add(o, "<rect x='0' y='0' width='%.0f' height='%.0f' fill='url(#%s)'/>\n", w, horizon + 60, g.c_str());
    // The glow radius is a multiple of the sun's own: 52 * 6 = 312 for the day sky and 70 * 9 =
    // 630 at dawn, then stretched 1.4 times sideways.
    float gr = s.sunR * (s.dawn ? 9 : 6);
    Add(o, "<ellipse cx='%.0f' cy='%.0f' rx='%.0f' ry='%.0f' fill='url(#%s)'/>\n", s.sunX, s.sunY, gr * 1.4f, gr, glow.c_str());
    Ell(o, s.sunX, s.sunY, s.sunR, s.sunR, s.sun);
    for (int i = 0; i < clouds; ++i) {
        // Each cloud is placed inside its own slot of the width, so they cannot all bunch
        // together. With w 1920 and four clouds a slot is 480 wide and the first centre falls
        // between 72 and 408. A count of zero skips the loop and so the division.
        float cx = (i + r.R(0.15f, 0.85f)) * w / clouds;
        // The upper limit is held at 120 or more so the range stays above its lower end of 90 even
        // when the horizon is very high on the canvas.
        float cy = r.R(90, std::max(120.0f, horizon * 0.45f));
        Cloud(o, cx, cy, r.R(180, 320), s, r);
    }
    if (s.dawn)  // long thin clouds lit from below
        for (int i = 0; i < 4; ++i) {
            float cx = r.R(100, w - 100), cy = r.R(horizon * 0.5f, horizon * 0.8f);
            Ell(o, cx, cy, r.R(160, 320), r.R(7, 12), Hex(0xffc9a8), 0.7f);
        }
}

// Returns the ridge points, which RidgeY can use to find the height of the hill at a given x. The
// points run left to right, as RidgeY needs.
std::vector<P> Hills(std::string& o, Rng& r, float base, float amp, int bumps, C top, C bottom, float treeDots, float w) {
    std::vector<P> pts;
    int n = bumps * 2 + 1;
    for (int i = 0; i <= n; ++i) {
        // The ridge starts 80 left of the canvas and ends 80 right of it, so its ends and the rim
        // stroke's caps stay out of sight. Three bumps give n = 7, that is eight points 297 apart
        // at width 1920.
        float x = -80 + (w + 160) * i / n;
        // Even points are crests and odd points dips. The two ranges, 0.55 to 1.0 and 0.1 to 0.45
        // of amp, do not overlap, so with a positive amp a dip can never rise above the crest
        // beside it.
        float y = (i % 2 == 0) ? base - amp * r.R(0.55f, 1.0f) : base - amp * r.R(0.1f, 0.45f);
        pts.push_back({x, y});
    }
    std::string g = NewId("hill");
    o += "<defs>";
    VGrad(o, g.c_str(), {{0, top}, {1, bottom}});
    o += "</defs>\n";
    std::string d = "M" + Smooth(pts);
    // The outline is closed at y 1200, below a 1080 high canvas, so the hill's flat underside is
    // not seen.
    Add(d, "L%.0f 1200 L-80 1200 Z", w + 80);
    Add(o, "<path d='%s' fill='url(#%s)'/>\n", d.c_str(), g.c_str());
    // a lighter rim where the light catches the ridge
    Stroke(o, "M" + Smooth(pts), Shade(top, 1.25f), 3, 0.5f);
    for (int i = 0; i < treeDots; ++i) {
        float x = r.R(0, w);
        // The offset of 8 to 70 is downwards, which keeps the dots on the slope instead of
        // standing out against the sky.
        float y = RidgeY(pts, x) + r.R(8, 70);
        float s = r.R(6, 13);
        Ell(o, x, y, s, s * 1.1f, Shade(top, 0.82f), 0.8f);
        Ell(o, x - s * 0.3f, y - s * 0.3f, s * 0.5f, s * 0.5f, Shade(top, 1.1f), 0.5f);
    }
    return pts;
}

// Finds the pair of points around x and eases between their heights. The points must be in
// ascending x. An x outside the ridge, on either side, gets the last point's height, and an empty
// ridge gives 0.
float RidgeY(const std::vector<P>& ridge, float x) {
    for (size_t i = 0; i + 1 < ridge.size(); ++i)
        if (x >= ridge[i].x && x <= ridge[i + 1].x) {
            float t = (x - ridge[i].x) / (ridge[i + 1].x - ridge[i].x);
            // The easing makes the slope level at each point, as on a rounded crest. A quarter of
            // the way along, t = 0.25 becomes 0.156, so the height has changed by less than a
            // sixth.
            t = t * t * (3 - 2 * t);
            return ridge[i].y + (ridge[i + 1].y - ridge[i].y) * t;
        }
    return ridge.empty() ? 0 : ridge.back().y;
}

// yBase is the foot of the trunk and h sets the scale of all parts. Pine and poplar return early
// without drawing from r, so changing a tree's kind also shifts the random values used by whatever
// follows.
void Tree(std::string& o, float x, float yBase, float h, TreeKind kind, C leaf, Rng& r) {
    C trunk = Hex(0x7a5638), dark = Shade(leaf, 0.75f), light = Shade(leaf, 1.18f);
    Ell(o, x, yBase, h * 0.22f, h * 0.04f, Hex(0x000000), 0.15f);  // shadow
    if (kind == TreeKind::Pine) {
        Rect(o, x - h * 0.03f, yBase - h * 0.25f, h * 0.06f, h * 0.25f, trunk);
        for (int i = 0; i < 4; ++i) {
            // Tiers are stacked from the lowest up, each narrower and overlapping the one below.
            // Tier 0 spans 0.12h to 0.65h above the ground, and tier 3 spans 0.63h to 1.16h, so a
            // pine stands somewhat taller than h.
            float top = yBase - h * (0.45f + 0.17f * i) - h * 0.2f, bot = yBase - h * (0.12f + 0.17f * i), half = h * (0.26f - 0.05f * i);
            Poly(o, {{x, top}, {x + half, bot}, {x - half, bot}}, dark);
            // The lit triangle covers only the left part of the dark one. The light comes from the
            // left in the other tree kinds too, where the highlights are also moved left.
            Poly(o, {{x, top}, {x - half * 0.1f, bot}, {x - half, bot}}, leaf);
        }
        return;
    }
    if (kind == TreeKind::Poplar) {
        Rect(o, x - h * 0.025f, yBase - h * 0.3f, h * 0.05f, h * 0.3f, trunk);
        Ell(o, x, yBase - h * 0.6f, h * 0.14f, h * 0.42f, dark);
        Ell(o, x - h * 0.04f, yBase - h * 0.64f, h * 0.09f, h * 0.34f, leaf);
        Ell(o, x - h * 0.06f, yBase - h * 0.74f, h * 0.04f, h * 0.18f, light, 0.7f);
        return;
    }
    // round and willow: a trunk forking into a crown of puffs
    std::string t;
    Add(t, "M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f M%.1f %.1f Q%.1f %.1f %.1f %.1f", x, yBase, x, yBase - h * 0.45f, x, yBase - h * 0.55f,
        x - h * 0.15f, yBase - h * 0.68f, x, yBase - h * 0.45f, x + h * 0.05f, yBase - h * 0.6f, x + h * 0.16f, yBase - h * 0.7f);
    Stroke(o, t, trunk, h * 0.06f);
    // The crown's centre matches the height at which the left branch ends, 0.68h, so the fork
    // disappears into the leaves.
    float cy = yBase - h * 0.68f, cr = h * 0.32f;
    int n = 7;
    std::vector<std::pair<P, float>> puffs;
    for (int i = 0; i < n; ++i) {
        // Seven puffs sit about 0.9 radians apart, and the jitter stays below 0.5, so they keep
        // their order round the crown and cannot pile up on one side.
        float a = i * 6.283f / n + r.R(0, 0.5f);
        float d = cr * r.R(0.45f, 0.7f);
        puffs.push_back({{x + std::cos(a) * d * 1.2f, cy + std::sin(a) * d * 0.8f}, cr * r.R(0.45f, 0.62f)});
    }
    for (auto& [c, rad] : puffs) Ell(o, c.x, c.y + rad * 0.1f, rad, rad * 0.92f, dark);
    // Fills the middle of the ring of puffs, which would otherwise show background or branches
    // through the gaps.
    Ell(o, x, cy, cr * 0.9f, cr * 0.75f, dark);
    // Only puffs in the upper part get a lit face. Those more than 0.2 of the crown radius below
    // its centre stay dark and read as the shaded underside.
    for (auto& [c, rad] : puffs)
        if (c.y < cy + cr * 0.2f) Ell(o, c.x - rad * 0.15f, c.y - rad * 0.15f, rad * 0.72f, rad * 0.66f, leaf);
    Ell(o, x - cr * 0.3f, cy - cr * 0.35f, cr * 0.35f, cr * 0.28f, light, 0.8f);
    if (kind == TreeKind::Willow)
        for (int i = 0; i < 14; ++i) {
            // Strands start around the crown's middle and hang 0.2h to 0.4h down, so they must be
            // drawn after the leaves to fall in front of them.
            float sx = x + r.R(-cr * 1.1f, cr * 1.1f), sy = cy + r.R(-cr * 0.2f, cr * 0.4f), len = h * r.R(0.2f, 0.4f);
            std::string d;
            Add(d, "M%.1f %.1f Q%.1f %.1f %.1f %.1f", sx, sy, sx + len * 0.15f, sy + len * 0.5f, sx + len * 0.05f, sy + len);
            Stroke(o, d, i % 2 ? dark : leaf, std::max(1.5f, h * 0.012f));
        }
}

void Birds(std::string& o, Rng& r, int n, float x0, float x1, float y0, float y1, C c) {
    std::string d;
    for (int i = 0; i < n; ++i) {
        float x = r.R(x0, x1), y = r.R(y0, y1), s = r.R(8, 16);
        // Each bird is two relative curves. The first runs from the left wing tip to the body at
        // x, y, and the second mirrors the climb to the right tip at x + s, y - 0.3s.
        Add(d, "M%.1f %.1f q%.1f %.1f %.1f %.1f q%.1f %.1f %.1f %.1f ", x - s, y - s * 0.3f, s * 0.5f, -s * 0.5f, s, s * 0.3f, s * 0.5f, -s * 0.8f, s, -s * 0.3f);
    }
    Stroke(o, d, c, 3, 0.8f);
}

// The bands are spread over a fixed width of 1920, unlike the pieces that take a width, and soft
// overlap comes only from the given opacity.
void Mist(std::string& o, Rng& r, float y0, float y1, int bands, float opacity) {
    for (int i = 0; i < bands; ++i) Ell(o, r.R(0, 1920), r.R(y0, y1), r.R(300, 600), r.R(14, 28), Hex(0xffffff), opacity);
}

// All the blades go into one path and share one stroke, which keeps the output short but means a
// single width and colour for the whole patch.
void GrassTufts(std::string& o, Rng& r, float x0, float x1, float y0, float y1, int count, C c, float size) {
    std::string d;
    for (int i = 0; i < count; ++i) {
        // Tufts grow towards the lower edge, which is nearer the eye: size 20 gives 10 at y0 and
        // 30 at y1. The floor of 1 on the divisor avoids dividing by zero when the band has no
        // height.
        float x = r.R(x0, x1), y = r.R(y0, y1), s = size * (0.5f + (y - y0) / std::max(1.0f, y1 - y0));
        Add(d, "M%.1f %.1f l%.1f %.1f M%.1f %.1f l%.1f %.1f M%.1f %.1f l%.1f %.1f ", x, y, -s * 0.35f, -s, x, y, s * 0.05f, -s * 1.2f, x, y,
            s * 0.4f, -s * 0.9f);
    }
    Stroke(o, d, c, std::max(1.5f, size * 0.12f), 0.9f);
}

void Flowers(std::string& o, Rng& r, float x0, float x1, float y0, float y1, int count, float size) {
    const C colours[] = {Hex(0xfff6a0), Hex(0xffffff), Hex(0xf7a6c0), Hex(0xc9a6f0)};
    for (int i = 0; i < count; ++i) {
        float x = r.R(x0, x1), y = r.R(y0, y1), s = size * (0.5f + (y - y0) / std::max(1.0f, y1 - y0));
        Ell(o, x, y, s, s, colours[r.I(4)], 0.95f);
    }
}

// x is the left edge of the front wall and yBase its foot. The receding gable goes on the right or
// left according to sideOnRight. Parts are laid from back to front: gable, front wall, roof, then
// door and windows.
void House(std::string& o, float x, float yBase, float w, float h, const HouseLook& look, Rng& r) {
    float d = w * 0.32f, rh = h * 0.55f, ov = w * 0.06f;
    float sx = look.sideOnRight ? x + w : x, dir = look.sideOnRight ? 1 : -1;
    // gable end, receding
    C side = Shade(look.wall, 0.8f);
    // The far edge is raised by 0.3 of the depth to suggest perspective, and the peak sits at half
    // the depth, so it is raised by 0.15. The roof's ridge height ry uses the same sum, and the
    // two must change together or the roof will part from the gable.
    Poly(o, {{sx, yBase}, {sx + dir * d, yBase - d * 0.3f}, {sx + dir * d, yBase - h - d * 0.3f}, {sx + dir * d * 0.5f, yBase - h - rh - d * 0.15f}, {sx, yBase - h}},
         side);
    // front wall
    Rect(o, x, yBase - h, w, h, look.wall);
    if (look.brick) {
        std::string b;
        for (float y = yBase - h + 10; y < yBase; y += 12) Add(b, "M%.1f %.1f H%.1f ", x, y, x + w);
        Stroke(o, b, Shade(look.wall, 0.85f), 1.2f, 0.6f);
    }
    Rect(o, x, yBase - h * 0.14f, w, h * 0.14f, Shade(look.wall, 0.78f));  // plinth
    // roof: front slope up to a ridge set back by half the depth
    float rx0 = look.sideOnRight ? x - ov : x - d * 0.5f - ov * 0.4f, rx1 = look.sideOnRight ? x + w + d * 0.5f + ov * 0.4f : x + w + ov;
    float ey = yBase - h + h * 0.04f, ry = yBase - h - rh - d * 0.15f;
    float shift = dir * d * 0.5f;
    // The corners run front left, front right, ridge right, ridge left. The tile lines and ridge
    // strokes below pick them by index, so the order must be kept.
    std::vector<P> roof = {{look.sideOnRight ? x - ov : x - ov, ey},
                           {look.sideOnRight ? x + w + ov * 0.3f : x + w + ov, ey},
                           {look.sideOnRight ? rx1 : x + w + shift + ov * 0.3f, ry},
                           {look.sideOnRight ? x + shift - ov * 0.3f : rx0, ry}};
    Poly(o, roof, look.roof);
    std::string tiles;
    int n = static_cast<int>(w / 14);
    // Each tile line joins the same fraction along the eave and the ridge, so the lines lean with
    // the roof. A width of 140 gives n = 10 and nine lines, and a house narrower than 28 gets
    // none.
    for (int i = 1; i < n; ++i) {
        float t = static_cast<float>(i) / n;
        Add(tiles, "M%.1f %.1f L%.1f %.1f ", roof[0].x + (roof[1].x - roof[0].x) * t, ey, roof[3].x + (roof[2].x - roof[3].x) * t, ry);
    }
    Stroke(o, tiles, Shade(look.roof, 0.78f), std::max(1.0f, w / 160), 0.9f);
    Line(o, roof[0].x, ey, roof[1].x, ey, Shade(look.roof, 0.7f), std::max(2.0f, h * 0.05f));
    Line(o, roof[3].x - 4, ry, roof[2].x + 4, ry, Shade(look.roof, 0.6f), std::max(3.0f, h * 0.07f));
    // the ridge ends lift a little
    Line(o, roof[3].x - 4, ry, roof[3].x - 10, ry - h * 0.06f, Shade(look.roof, 0.6f), std::max(2.0f, h * 0.04f));
    Line(o, roof[2].x + 4, ry, roof[2].x + 10, ry - h * 0.06f, Shade(look.roof, 0.6f), std::max(2.0f, h * 0.04f));
    // door and windows
    float dw = w * 0.18f, dh = h * 0.62f, dx = x + w * (look.windows == 1 ? 0.62f : 0.41f);
    Rect(o, dx - 3, yBase - dh - 3, dw + 6, dh + 3, look.trim);
    Rect(o, dx, yBase - dh, dw, dh, Hex(0x8a5a3a));
    Line(o, dx + dw / 2, yBase - dh, dx + dw / 2, yBase, Hex(0x5e3b25), std::max(1.0f, w / 200));
    if (look.redStrips) {
        Rect(o, dx - dw * 0.32f, yBase - dh, dw * 0.16f, dh * 0.85f, Hex(0xd8402e));
        Rect(o, dx + dw * 1.16f, yBase - dh, dw * 0.16f, dh * 0.85f, Hex(0xd8402e));
        Rect(o, dx - dw * 0.1f, yBase - dh - h * 0.12f, dw * 1.2f, h * 0.08f, Hex(0xd8402e));
    }
    for (int i = 0; i < look.windows; ++i) {
        // With two windows they cover 0.1w to 0.3w and 0.7w to 0.9w, clear of the centred door.
        // The third and later would land on the right-hand place again.
        float wx = look.windows == 1 ? x + w * 0.16f : (i == 0 ? x + w * 0.1f : x + w * 0.7f), ww = w * 0.2f, wy = yBase - h * 0.75f, wh = h * 0.36f;
        Rect(o, wx - 3, wy - 3, ww + 6, wh + 6, look.trim);
        Rect(o, wx, wy, ww, wh, Hex(0x4e6a7e));
        Rect(o, wx, wy, ww, wh * 0.45f, Hex(0x7fa4bc), 0, 0.7f);
        Line(o, wx + ww / 2, wy, wx + ww / 2, wy + wh, look.trim, std::max(1.5f, w / 140));
        Line(o, wx, wy + wh / 2, wx + ww, wy + wh / 2, look.trim, std::max(1.5f, w / 140));
    }
    (void)r;
}

// x and yBase are the foot of the pole, and the cloth always flies to the right.
void Flag(std::string& o, float x, float yBase, float h) {
    Rect(o, x - h * 0.06f, yBase - h * 0.03f, h * 0.12f, h * 0.03f, Hex(0xa8a49c));
    Line(o, x, yBase, x, yBase - h, Hex(0xd8d8d8), std::max(2.0f, h * 0.012f));
    Ell(o, x, yBase - h, h * 0.012f + 1, h * 0.012f + 1, Hex(0xf0c040));
    float fw = h * 0.3f, fh = h * 0.2f, top = yBase - h + h * 0.02f;
    std::string d;
    // T mirrors the previous control point, so the top edge rises in its left half and sinks in
    // its right half. The lower edge runs back from right to left with its own controls chosen to
    // follow the same wave, which keeps the cloth an even height.
    Add(d, "M%.1f %.1f Q%.1f %.1f %.1f %.1f T%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f T%.1f %.1f Z", x, top, x + fw * 0.25f, top - fh * 0.12f, x + fw * 0.5f,
        top, x + fw, top, x + fw, top + fh, x + fw * 0.75f, top + fh + fh * 0.12f, x + fw * 0.5f, top + fh, x, top + fh);
    Path(o, d, Hex(0xe03a2a));
    // Add appends, so the finished outline is cleared in the same call before the fold line is
    // written into the string.
    Add(d = "", "M%.1f %.1f Q%.1f %.1f %.1f %.1f", x + fw * 0.5f, top, x + fw * 0.55f, top + fh * 0.5f, x + fw * 0.5f, top + fh);
    Stroke(o, d, Hex(0xb02418), 2, 0.5f);
}

// Returns a point on the building's centre line, 0.35h below its base, that is in front of the
// door steps. Only the dawn sky draws random numbers here, so the day and dawn versions leave r in
// different states.
P School(std::string& o, float x, float yBase, float w, float h, const Sky& s, Rng& r) {
    // Mixing in the sky's wallLight lets the wall colour follow the time of day.
    C wall = Mix(Hex(0xf4ecd8), s.wallLight, 0.4f), band = Hex(0xc8553d), roof = Hex(0x6e7781);
    float d = w * 0.08f;
    // side
    Poly(o, {{x + w, yBase}, {x + w + d, yBase - d * 0.35f}, {x + w + d, yBase - h - d * 0.35f}, {x + w, yBase - h}}, Shade(wall, 0.78f));
    Rect(o, x, yBase - h, w, h, wall);
    Rect(o, x, yBase - h * 0.1f, w, h * 0.1f, Hex(0xb8a890));
    Rect(o, x, yBase - h * 0.53f, w, h * 0.045f, band);
    // parapet and tiled eave
    Poly(o, {{x - w * 0.015f, yBase - h}, {x + w * 1.015f, yBase - h}, {x + w + d, yBase - h - d * 0.35f}, {x + w * 0.985f + d, yBase - h - h * 0.16f - d * 0.35f},
             {x + w * 0.02f, yBase - h - h * 0.16f}},
         roof);
    Line(o, x - w * 0.015f, yBase - h, x + w * 1.015f, yBase - h, Shade(roof, 0.7f), std::max(2.0f, h * 0.03f));
    std::string tiles;
    for (float tx = x + 10; tx < x + w; tx += 14) Add(tiles, "M%.1f %.1f l%.1f %.1f ", tx, yBase - h, d * 0.1f, -h * 0.15f);
    Stroke(o, tiles, Shade(roof, 0.8f), 1.5f, 0.8f);
    // windows on two floors, a door in the middle
    int cols = 8;
    // A window takes half of its column, and the 0.25 offset below centres it. For the first of
    // eight columns that gives a left edge at 0.031w and a width of 0.0625w.
    float ww = w / cols * 0.5f;
    for (int f = 0; f < 2; ++f)
        for (int i = 0; i < cols; ++i) {
            // f 0 is the ground floor. Its two middle columns, 3 and 4, are left out because the
            // door stands there.
            if (f == 0 && (i == cols / 2 - 1 || i == cols / 2)) continue;
            float wx = x + (i + 0.25f) * w / cols, wy = yBase - h + (f == 0 ? h * 0.6f : h * 0.13f), wh = h * 0.28f;
            Rect(o, wx - 3, wy - 3, ww + 6, wh + 6, Hex(0xfffdf6));
            Rect(o, wx, wy, ww, wh, s.dawn ? Hex(0x6c6a86) : Hex(0x5b7d96));
            // At dawn about one window in three catches a stronger reflection. The dawn test comes
            // first, so by day r is not touched.
            Rect(o, wx, wy, ww, wh * 0.4f, s.dawn ? Hex(0xf3c48e) : Hex(0x9cc4dc), 0, s.dawn && r.I(3) == 0 ? 0.9f : 0.55f);
            Line(o, wx + ww / 2, wy, wx + ww / 2, wy + wh, Hex(0x4c7a54), 2.5f);
            Line(o, wx, wy + wh * 0.4f, wx + ww, wy + wh * 0.4f, Hex(0x4c7a54), 2.5f);
        }
    float dx = x + w * 0.5f - w * 0.09f, dw = w * 0.18f, dh = h * 0.42f;
    Rect(o, dx - 6, yBase - dh - 6, dw + 12, dh + 6, Hex(0xd9cfb8));
    Rect(o, dx, yBase - dh, dw, dh, Hex(0x3f6f5a));
    Line(o, dx + dw / 2, yBase - dh, dx + dw / 2, yBase, Hex(0x2c4e40), 3);
    Rect(o, x + w * 0.5f - w * 0.11f, yBase - h * 0.7f, w * 0.22f, h * 0.1f, Hex(0xfffaf0), 3);  // name plaque, no words
    Rect(o, x + w * 0.5f - w * 0.11f, yBase - h * 0.7f, w * 0.22f, h * 0.1f, band, 3, 0.18f);
    // steps
    Rect(o, dx - 12, yBase - 6, dw + 24, 8, Hex(0xb0a690));
    return {x + w * 0.5f, yBase + h * 0.35f};
}

void Fence(std::string& o, float x0, float x1, float yBase, float h, C wood) {
    Line(o, x0, yBase - h * 0.7f, x1, yBase - h * 0.7f, Shade(wood, 0.85f), std::max(2.0f, h * 0.08f));
    Line(o, x0, yBase - h * 0.3f, x1, yBase - h * 0.3f, Shade(wood, 0.85f), std::max(2.0f, h * 0.08f));
    // The minimum of 8 keeps a very low fence from becoming a solid row of pickets, and guarantees
    // that the loop moves on even when h is 0. A height of 40 gives a step of 18.
    float step = std::max(8.0f, h * 0.45f);
    for (float x = x0; x <= x1; x += step) {
        Poly(o, {{x - h * 0.06f, yBase}, {x - h * 0.06f, yBase - h * 0.9f}, {x, yBase - h}, {x + h * 0.06f, yBase - h * 0.9f}, {x + h * 0.06f, yBase}}, wood);
        Line(o, x + h * 0.04f, yBase - h * 0.85f, x + h * 0.04f, yBase, Shade(wood, 0.8f), std::max(1.0f, h * 0.03f), 0.6f);
    }
}

// y0 and y1 are the top and bottom edges, so y1 must not be less than y0 or the rectangle gets a
// negative height.
void Ground(std::string& o, float y0, float y1, C top, C bottom, float w) {
    std::string g = NewId("ground");
    o += "<defs>";
    VGrad(o, g.c_str(), {{0, top}, {1, bottom}});
    o += "</defs>\n";
    Add(o, "<rect x='0' y='%.1f' width='%.0f' height='%.1f' fill='url(#%s)'/>\n", y0, w, y1 - y0, g.c_str());
}

// Divides the ground plane into bands of depth and each band into plots of random width. Positions
// are in world units at height groundY, and zNear must be above zero because the projection and
// the line widths divide by depth.
void Patchwork(std::string& o, const Cam& cam, float groundY, Rng& r, float zNear, float zFar, float xSpan, bool bright) {
    const C crops[] = {Hex(0x9cc95a), Hex(0x7db24e), Hex(0xe8cf52), Hex(0xb99068), Hex(0x5f9d4a), Hex(0xc4d86a)};
    std::vector<float> zs;
    // Bands shrink by a constant ratio towards the eye so they look more even once projected. From
    // 30 to 3.5 the edges are 30, 21.6, 15.6, 11.2, 8.1, 5.8, 4.2 and then 3.5, far to near, so
    // nearer bands paint over farther ones.
    for (float z = zFar; z > zNear; z *= 0.72f) zs.push_back(z);
    zs.push_back(zNear);
    for (size_t k = 0; k + 1 < zs.size(); ++k) {
        float za = zs[k], zb = zs[k + 1];
        float x = -xSpan;
        while (x < xSpan) {
            // Plots widen with depth so that distant ones do not shrink to slivers: 5 to 13 units
            // at depth 3.5, and 23 to 62 at 21.6. The last plot in a band may run past xSpan.
            float wdt = r.R(3, 8) * (zb / 3 + 0.5f);
            C c = crops[r.I(6)];
            if (!bright) c = Mix(c, Hex(0x8a9a70), 0.3f);
            P a = cam(x, groundY, za), b = cam(x + wdt, groundY, za), cc = cam(x + wdt, groundY, zb), d = cam(x, groundY, zb);
            Poly(o, {a, b, cc, d}, c);
            // furrows run away from the eye
            std::string f;
            // The furrow count follows the plot's width, so their spacing is much the same on the
            // ground: a plot 10 wide gets 24 lines. The minimum of 3 leaves two on a narrow plot.
            int rows = std::max(3, static_cast<int>(wdt * 2.5f));
            for (int i = 1; i < rows; ++i) {
                float fx = x + wdt * i / rows;
                P p0 = cam(fx, groundY, za), p1 = cam(fx, groundY, zb);
                Add(f, "M%.1f %.1f L%.1f %.1f ", p0.x, p0.y, p1.x, p1.y);
            }
            // Lines thin out with depth, 6 / zb, and stop at one pixel once the near edge is 6 or
            // more units away.
            Stroke(o, f, Shade(c, 0.8f), std::max(1.0f, 3.0f / zb * 2), 0.7f);
            // a grassy bank between plots
            Line(o, a.x, a.y, b.x, b.y, Hex(0x6e9a44), std::max(1.0f, 8 / za), 0.8f);
            Line(o, a.x, a.y, d.x, d.y, Hex(0x6e9a44), std::max(1.0f, 6 / zb), 0.6f);
            x += wdt;
        }
    }
}

// Each point of xz holds world x in x and depth in y. The width is laid off along x only, not
// square to the path's direction, so a stretch running mostly sideways comes out thin.
void GroundPath(std::string& o, const Cam& cam, float groundY, const std::vector<P>& xz, float width, C c) {
    std::vector<P> left, right;
    for (auto& p : xz) {
        left.push_back(cam(p.x - width / 2, groundY, p.y));
        right.push_back(cam(p.x + width / 2, groundY, p.y));
    }
    std::string d = "M" + Smooth(left);
    // The right edge is walked backwards so the two edges join into one loop. Without the reversal
    // the outline would cross itself.
    std::reverse(right.begin(), right.end());
    d += "L" + Smooth(right) + "Z";
    Path(o, d, Shade(c, 0.85f));
    // a worn, lighter strip down the middle
    std::vector<P> l2, r2;
    for (auto& p : xz) {
        l2.push_back(cam(p.x - width * 0.18f, groundY, p.y));
        r2.push_back(cam(p.x + width * 0.18f, groundY, p.y));
    }
    std::reverse(r2.begin(), r2.end());
    Path(o, "M" + Smooth(l2) + "L" + Smooth(r2) + "Z", Shade(c, 1.08f), 0.7f);
}

// Draws the landscape into the box x, y, w, h and cuts it to the clip polygon, which may be any
// shape inside that box. It seeds its own generator, so one seed gives the same view each time and
// the caller's random sequence is left alone.
void Vista(std::string& o, const Sky& s, uint32_t seed, float x, float y, float w, float h, const std::vector<P>& clip) {
    std::string id = NewId("clip");
    Add(o, "<defs><clipPath id='%s'><polygon points='%s'/></clipPath></defs>\n<g clip-path='url(#%s)'>\n", id.c_str(), Points(clip).c_str(), id.c_str());
    // Taking the larger ratio makes the 1920 by 1080 scene cover the box, and 1.6 enlarges it
    // further. A box of 480 by 270 gives 0.25 * 1.6 = 0.4.
    float sc = std::max(w / 1920, h / 1080) * 1.6f;
    // Scene point 960, 600 lands at the middle of the box, 62 percent of the way down, so the
    // horizon stays in view whatever the window's size.
    Add(o, "<g transform='translate(%.1f %.1f) scale(%.4f)'>\n", x + w / 2 - 960 * sc, y + h * 0.62f - 600 * sc, sc);
    Rng r(seed);
    Sky v = s;
    // Enlarging crops the scene, so the sun is moved closer to the middle. For a 480 by 270 box
    // the visible part starts at about y 181, which would cut into a day sun left at 170.
    v.sunX = s.dawn ? 1060 : 1300, v.sunY = s.dawn ? 560 : 320;
    DrawSky(o, v, r, 620, 5);
    Hills(o, r, 560, 120, 3, v.far, Shade(v.far, 0.9f), 0);
    Hills(o, r, 640, 90, 4, v.mid2, Shade(v.mid2, 0.85f), 30);
    Ground(o, 630, 1080, v.grass, v.grassDark);
    Cam cam{960, 600, 1000};
    Patchwork(o, cam, 1.6f, r, 3.5f, 30, 60, true);
    for (int i = 0; i < 5; ++i) Tree(o, 300 + i * 340 + r.R(-60, 60), 700 + r.R(0, 40), r.R(150, 220), i % 2 ? TreeKind::Round : TreeKind::Poplar, v.near, r);
    // Closes both the scaled group and the clipped group. Both must close here, or everything
    // drawn later would stay inside the window.
    o += "</g></g>\n";
}

// ---------------------------------------------------------------- rooms

void DrawRoom(std::string& o, const Room& m, Rng& r) {
    const Cam& c = m.cam;
    float hw = m.hw, fy = m.floorY, cy = m.ceilY, zb = m.zBack, zn = m.zNear;
    // ceiling, side walls, floor, back wall
    Poly(o, {c(-hw, cy, zn), c(hw, cy, zn), c(hw, cy, zb), c(-hw, cy, zb)}, m.ceiling);
    Poly(o, {c(-hw, cy, zn), c(-hw, cy, zb), c(-hw, fy, zb), c(-hw, fy, zn)}, Shade(m.wall, 0.86f));
    Poly(o, {c(hw, cy, zn), c(hw, cy, zb), c(hw, fy, zb), c(hw, fy, zn)}, Shade(m.wall, 0.9f));
    float wy = fy - m.wainscot;
    Poly(o, {c(-hw, wy, zn), c(-hw, wy, zb), c(-hw, fy, zb), c(-hw, fy, zn)}, Shade(m.wallLow, 0.86f));
    Poly(o, {c(hw, wy, zn), c(hw, wy, zb), c(hw, fy, zb), c(hw, fy, zn)}, Shade(m.wallLow, 0.9f));
    std::string wg = NewId("wall");
    // The back wall faces the eye squarely at one depth, so two projected corners are enough to
    // draw it as a plain rectangle with a gradient. The side walls need full polygons.
    P tl = c(-hw, cy, zb), br = c(hw, fy, zb);
    o += "<defs>";
    VGrad(o, wg.c_str(), {{0, Shade(m.wall, 0.93f)}, {1, Shade(m.wall, 1.04f)}});
    o += "</defs>\n";
    Add(o, "<rect x='%.1f' y='%.1f' width='%.1f' height='%.1f' fill='url(#%s)'/>\n", tl.x, tl.y, br.x - tl.x, br.y - tl.y, wg.c_str());
    P wl = c(-hw, wy, zb);
    Rect(o, tl.x, wl.y, br.x - tl.x, br.y - wl.y, m.wallLow);
    Line(o, tl.x, wl.y, br.x, wl.y, Shade(m.wallLow, 0.75f), 4);
    // floor
    Poly(o, {c(-hw, fy, zn), c(hw, fy, zn), c(hw, fy, zb), c(-hw, fy, zb)}, m.floor);
    if (m.boards) {
        // The count is rounded down and the boards are then stretched to fill the floor exactly. A
        // half width of 3 gives 18 boards, each 0.333 wide instead of 0.32.
        int n = static_cast<int>(hw * 2 / 0.32f);
        for (int i = 0; i < n; ++i) {
            float x0 = -hw + i * 2 * hw / n, x1 = -hw + (i + 1) * 2 * hw / n;
            // One random shade is drawn per board, so a boarded floor advances r while a tiled one
            // does not.
            Poly(o, {c(x0, fy, zn), c(x1, fy, zn), c(x1, fy, zb), c(x0, fy, zb)}, Shade(m.floor, r.R(0.9f, 1.06f)));
            P a = c(x0, fy, zn), b = c(x0, fy, zb);
            Line(o, a.x, a.y, b.x, b.y, Shade(m.floor, 0.7f), 1.5f, 0.7f);
        }
    } else {
        std::string g;
        for (float x = -hw; x <= hw; x += 0.6f) {
            P a = c(x, fy, zn), b = c(x, fy, zb);
            Add(g, "M%.1f %.1f L%.1f %.1f ", a.x, a.y, b.x, b.y);
        }
        // Cross lines are counted forward from the back wall, so a full tile always meets the wall
        // and any cut tile falls nearest the eye.
        for (float z = zb; z > zn; z -= 0.6f) {
            P a = c(-hw, fy, z), b = c(hw, fy, z);
            Add(g, "M%.1f %.1f L%.1f %.1f ", a.x, a.y, b.x, b.y);
        }
        Stroke(o, g, Shade(m.floor, 0.8f), 2, 0.7f);
    }
    // skirting and corners
    P fl = c(-hw, fy, zb), fr = c(hw, fy, zb);
    Line(o, fl.x, fl.y, fr.x, fr.y, Shade(m.wallLow, 0.6f), 6);
    P a = c(-hw, cy, zb), b = c(-hw, fy, zb), d = c(hw, cy, zb), e = c(hw, fy, zb);
    Line(o, a.x, a.y, b.x, b.y, Shade(m.wall, 0.75f), 2, 0.6f);
    Line(o, d.x, d.y, e.x, e.y, Shade(m.wall, 0.75f), 2, 0.6f);
    // the floor darkens towards the eye
    Add(o, "<rect x='0' y='%.1f' width='1920' height='%.1f' fill='#000' fill-opacity='0.10'/>\n", 1080 - (1080 - fl.y) * 0.35f, (1080 - fl.y) * 0.35f);
}

// Draws only the faces that can be seen from an eye at x 0, y 0. A box wholly to the right shows
// its left side, one below eye level its top, and one above it its underside. The bounds must be
// in ascending order with z0 the near face, and callers must draw farther boxes first.
void Box(std::string& o, const Cam& c, float x0, float x1, float y0, float y1, float z0, float z1, C col) {
    if (x0 > 0) Poly(o, {c(x0, y0, z0), c(x0, y0, z1), c(x0, y1, z1), c(x0, y1, z0)}, Shade(col, 0.78f));
    if (x1 < 0) Poly(o, {c(x1, y0, z0), c(x1, y0, z1), c(x1, y1, z1), c(x1, y1, z0)}, Shade(col, 0.84f));
    if (y0 > 0) Poly(o, {c(x0, y0, z0), c(x1, y0, z0), c(x1, y0, z1), c(x0, y0, z1)}, Shade(col, 1.12f));
    if (y1 < 0) Poly(o, {c(x0, y1, z0), c(x1, y1, z0), c(x1, y1, z1), c(x0, y1, z1)}, Shade(col, 0.7f));
    // The near face comes last because it borders the others and hides nothing that should be
    // seen.
    Poly(o, {c(x0, y0, z0), c(x1, y0, z0), c(x1, y1, z0), c(x0, y1, z0)}, col);
}

// Returns the glass area on the canvas as x, y, width and height, in that order. The bounds are
// world positions on the back wall, with x0 left of x1 and y0 above y1.
std::vector<float> BackWindow(std::string& o, const Room& m, float x0, float x1, float y0, float y1, const Sky& s, uint32_t seed, bool lattice) {
    const Cam& c = m.cam;
    P a = c(x0, y0, m.zBack), b = c(x1, y1, m.zBack);
    float w = b.x - a.x, h = b.y - a.y, fw = std::max(6.0f, w * 0.045f);
    Rect(o, a.x - fw * 1.6f, a.y - fw * 1.6f, w + fw * 3.2f, h + fw * 3.2f, Shade(m.wall, 0.82f));  // reveal
    Vista(o, s, seed, a.x, a.y, w, h, {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}});
    C frame = lattice ? Hex(0x8a5a36) : Hex(0x4f8a68);
    std::string f;
    Add(f, "M%.1f %.1f H%.1f V%.1f H%.1f Z ", a.x, a.y, b.x, b.y, a.x);
    // One upright in the middle and one crossbar 38 percent of the way down. The lattice bars that
    // follow fill only the part below the crossbar.
    Add(f, "M%.1f %.1f V%.1f M%.1f %.1f H%.1f ", a.x + w / 2, a.y, b.y, a.x, a.y + h * 0.38f, b.x);
    if (lattice) {
        for (int i = 1; i < 6; ++i) Add(f, "M%.1f %.1f V%.1f ", a.x + w * i / 6, a.y + h * 0.38f, b.y);
        for (int i = 1; i < 4; ++i) Add(f, "M%.1f %.1f H%.1f ", a.x, a.y + h * 0.38f + h * 0.62f * i / 4, b.x);
    }
    // The frame must follow the view, since the stroke straddles the clip edge and covers it. The
    // same path is stroked again, thinner and lighter, as a highlight along the middle of each
    // bar.
    Stroke(o, f, frame, fw);
    Stroke(o, f, Shade(frame, 1.25f), fw * 0.3f, 0.5f);
    Rect(o, a.x - fw * 2.2f, b.y + fw * 0.3f, w + fw * 4.4f, fw * 1.4f, Shade(m.wallLow, 1.1f));  // sill
    Rect(o, a.x - fw * 2.2f, b.y + fw * 1.7f, w + fw * 4.4f, fw * 0.5f, Shade(m.wallLow, 0.7f));
    return {a.x, a.y, w, h};
}

void SideWindow(std::string& o, const Room& m, bool left, float z0, float z1, float y0, float y1, const Sky& s, uint32_t seed) {
    const Cam& c = m.cam;
    float x = left ? -m.hw : m.hw;
    // On a side wall the opening is a slanted quadrilateral. Vista needs an upright box, so it
    // gets the bounds of these four corners and this outline as the clip.
    std::vector<P> q = {c(x, y0, z0), c(x, y0, z1), c(x, y1, z1), c(x, y1, z0)};
    float minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
    for (auto& p : q) minx = std::min(minx, p.x), maxx = std::max(maxx, p.x), miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
    Vista(o, s, seed, minx, miny, maxx - minx, maxy - miny, q);
    C frame = Hex(0x4f8a68);
    // In SVG path data, coordinate pairs after the first one following M are read as straight
    // lines, so a plain list of points is enough to trace the frame.
    std::string f = "M" + Points(q) + "Z ";
    P t = c(x, y0, (z0 + z1) / 2), b = c(x, y1, (z0 + z1) / 2);
    Add(f, "M%.1f %.1f L%.1f %.1f ", t.x, t.y, b.x, b.y);
    float ym = y0 + (y1 - y0) * 0.4f;
    P l = c(x, ym, z0), rr = c(x, ym, z1);
    Add(f, "M%.1f %.1f L%.1f %.1f ", l.x, l.y, rr.x, rr.y);
    // The frame is 0.07 world units thick as seen at depth z1, and no thinner than 4 pixels.
    Stroke(o, f, frame, std::max(4.0f, c.f * 0.07f / z1));
    // The sill stands 0.15 out from the wall into the room, which is towards positive x on the
    // left wall and negative x on the right.
    P s0 = c(x, y1 + 0.04f, z0), s1 = c(x, y1 + 0.04f, z1), s2 = c(x + (left ? 0.15f : -0.15f), y1 + 0.04f, z1), s3 = c(x + (left ? 0.15f : -0.15f), y1 + 0.04f, z0);
    Poly(o, {s0, s1, s2, s3}, Shade(m.wallLow, 1.1f));
}

namespace {
// Finds the convex outline by the monotone chain method: sort by x, then build the lower and upper
// chains in one array. For the corners of a unit square plus its centre, the centre is dropped and
// the four corners remain. The input must not be empty, because the second loop starts from size
// minus one.
std::vector<P> Hull(std::vector<P> p) {
    std::sort(p.begin(), p.end(), [](P a, P b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    // A point can be stored once per chain, so twice the input size is always enough room.
    std::vector<P> h(p.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // Setting t to k + 1 protects the finished first chain, so the second pass can only remove
    // points that it added itself.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The second chain ends on the point the first one began with, and this drops the repeat.
    h.resize(k - 1);
    return h;
}
}  // namespace

// Follows each window corner along dir to the floor, then fills the outline around window and
// floor patch as the beam. The corners must go round the opening in order, since the patch is
// drawn from them unsorted, and at least one is required.
void SunBeam(std::string& o, const Room& m, const std::vector<V3>& window, V3 dir) {
    const Cam& c = m.cam;
    auto hit = [&](V3 w) {
        // dir must point downwards, with y above zero. Its length does not matter, as t scales it:
        // a corner 2 above the floor with dir y 1 and x 0.5 lands 1 to the side.
        float t = (m.floorY - w.y) / dir.y;
        // The depth is held just beyond zNear so that a long, low beam does not project from
        // behind the eye.
        return c(w.x + dir.x * t, m.floorY, std::max(m.zNear + 0.1f, w.z + dir.z * t));
    };
    std::vector<P> win, patch;
    for (auto& w : window) win.push_back(c(w.x, w.y, w.z)), patch.push_back(hit(w));
    std::vector<P> all = win;
    all.insert(all.end(), patch.begin(), patch.end());
    // The fade runs in canvas units from the top of the window to the lowest point of the patch,
    // so the beam is strongest at the glass and weakest at the floor.
    float top = 1e9, bottom = -1e9;
    for (auto& p : win) top = std::min(top, p.y);
    for (auto& p : patch) bottom = std::max(bottom, p.y);
    std::string g = NewId("beam");
    Add(o, "<defs><linearGradient id='%s' gradientUnits='userSpaceOnUse' x1='0' y1='%.0f' x2='0' y2='%.0f'><stop offset='0' stop-color='#fff2c8' stop-opacity='0.40'/>"
           "<stop offset='1' stop-color='#ffd98a' stop-opacity='0.10'/></linearGradient></defs>\n",
        g.c_str(), top, bottom);
    Add(o, "<polygon points='%s' fill='url(#%s)'/>\n", Points(Hull(all)).c_str(), g.c_str());
    Poly(o, patch, Hex(0xffe2a0), 0.35f);
}

// x and y are the top left corner in pixels. Each row is filled from left to right until the next
// item would not fit, and its board is drawn afterwards, across the feet of the items.
void Shelf(std::string& o, float x, float y, float w, float h, int rows, Rng& r, C wood, bool books) {
    Rect(o, x, y, w, h, Shade(wood, 0.8f), 4);
    Rect(o, x + w * 0.04f, y + h * 0.03f, w * 0.92f, h * 0.94f, Shade(wood, 0.45f));
    const C spines[] = {Hex(0xc0503c), Hex(0x3e6c9a), Hex(0xe0b040), Hex(0x5a8a4c), Hex(0xf0ead8), Hex(0x8a4a7a), Hex(0xd07a38)};
    float rowH = h * 0.94f / rows;
    for (int i = 0; i < rows; ++i) {
        // ry is the line the items stand on, the bottom of row i, so items are measured upwards
        // from it.
        float ry = y + h * 0.03f + rowH * (i + 1);
        float bx = x + w * 0.05f;
        while (bx < x + w * 0.93f) {
            if (books) {
                float bw = r.R(w * 0.03f, w * 0.07f), bh = rowH * r.R(0.6f, 0.88f);
                if (bx + bw > x + w * 0.94f) break;
                if (r.I(9) == 0) {  // a gap, or a jar
                    Ell(o, bx + bw, ry - bh * 0.35f, bw, bh * 0.35f, Hex(0xc9a27a));
                    // The jar is two bw wide, from bx to bx + 2bw, so the step of 2.4 leaves a
                    // small gap after it.
                    bx += bw * 2.4f;
                    continue;
                }
                C sc = spines[r.I(7)];
                Rect(o, bx, ry - bh, bw, bh, sc, 1);
                Rect(o, bx + bw * 0.15f, ry - bh * 0.8f, bw * 0.7f, bh * 0.08f, Shade(sc, 1.4f), 0, 0.7f);
                bx += bw + 1;
            } else {  // pots, jars and boxes
                float bw = r.R(w * 0.08f, w * 0.16f), bh = rowH * r.R(0.45f, 0.8f);
                if (bx + bw > x + w * 0.94f) break;
                C sc = spines[r.I(7)];
                int k = r.I(3);
                if (k == 0) Rect(o, bx, ry - bh, bw, bh, Shade(sc, 0.9f), 3);
                else if (k == 1) {
                    Ell(o, bx + bw / 2, ry - bh * 0.45f, bw / 2, bh * 0.45f, Hex(0xb87850));
                    Rect(o, bx + bw * 0.3f, ry - bh, bw * 0.4f, bh * 0.2f, Hex(0x9a6040));
                } else {
                    Rect(o, bx + bw * 0.2f, ry - bh, bw * 0.6f, bh, Hex(0xd8eef0), 6, 0.8f);
                    // The contents fill the lower 60 percent of the pale glass drawn just before.
                    Rect(o, bx + bw * 0.2f, ry - bh * 0.6f, bw * 0.6f, bh * 0.6f, sc, 6, 0.8f);
                }
                bx += bw + w * 0.02f;
            }
        }
        Rect(o, x + w * 0.02f, ry, w * 0.96f, h * 0.025f, Shade(wood, 1.05f));
    }
}

// x is the desk's middle and z its near edge. The parts are ordered back legs, drawer box, front
// legs, top, because Box does no depth sorting and each must cover the one behind it.
void Desk(std::string& o, const Cam& c, float x, float z, float w, float d, float floorY, float height, C wood) {
    float top = floorY - height, t = 0.05f, leg = 0.05f;
    C metal = Shade(wood, 0.55f);
    Box(o, c, x - w / 2 + 0.02f, x - w / 2 + 0.02f + leg, top, floorY, z + d - leg - 0.02f, z + d - 0.02f, metal);
    Box(o, c, x + w / 2 - 0.02f - leg, x + w / 2 - 0.02f, top, floorY, z + d - leg - 0.02f, z + d - 0.02f, metal);
    Box(o, c, x - w / 2 + 0.02f, x + w / 2 - 0.02f, top + t, top + t + 0.18f, z + 0.04f, z + d - 0.04f, Shade(wood, 0.8f));  // drawer box
    Box(o, c, x - w / 2 + 0.02f, x - w / 2 + 0.02f + leg, top, floorY, z + 0.02f, z + 0.02f + leg, metal);
    Box(o, c, x + w / 2 - 0.02f - leg, x + w / 2 - 0.02f, top, floorY, z + 0.02f, z + 0.02f + leg, metal);
    Box(o, c, x - w / 2, x + w / 2, top, top + t, z, z + d, wood);
}

// The back of the chair stands on the far side when it faces the eye, and is then drawn first so
// the seat covers its foot. Facing away, it stands on the near side and is drawn last.
void Chair(std::string& o, const Cam& c, float x, float z, float floorY, C wood, bool facingAway) {
    float seat = floorY - 0.45f, w = 0.42f;
    float back = facingAway ? z : z + w;  // a chair facing away shows its back towards the eye
    if (!facingAway) Box(o, c, x - w / 2, x + w / 2, seat - 0.45f, seat, back - 0.04f, back, Shade(wood, 0.9f));
    for (float lx : {x - w / 2, x + w / 2 - 0.04f})
        for (float lz : {z, z + w - 0.04f}) Box(o, c, lx, lx + 0.04f, seat, floorY, lz, lz + 0.04f, Shade(wood, 0.7f));
    Box(o, c, x - w / 2, x + w / 2, seat, seat + 0.04f, z, z + w, wood);
    if (facingAway) {
        // Seen from behind, the back is two posts and a top rail, which leaves the seat visible
        // between them.
        Box(o, c, x - w / 2, x - w / 2 + 0.04f, seat - 0.45f, seat, back, back + 0.04f, Shade(wood, 0.8f));
        Box(o, c, x + w / 2 - 0.04f, x + w / 2, seat - 0.45f, seat, back, back + 0.04f, Shade(wood, 0.8f));
        Box(o, c, x - w / 2, x + w / 2, seat - 0.45f, seat - 0.3f, back, back + 0.04f, wood);
    }
}

void Bench(std::string& o, const Cam& c, float x, float z, float w, float floorY, C wood) {
    float seat = floorY - 0.42f;
    for (float lx : {x - w / 2 + 0.05f, x + w / 2 - 0.1f}) {
        Box(o, c, lx, lx + 0.05f, seat, floorY, z + 0.02f, z + 0.07f, Shade(wood, 0.7f));
        Box(o, c, lx, lx + 0.05f, seat, floorY, z + 0.2f, z + 0.25f, Shade(wood, 0.7f));
    }
    Box(o, c, x - w / 2, x + w / 2, seat, seat + 0.05f, z, z + 0.27f, wood);
}

// y0 is the top of the cord and y1 the top of the shade. The glow is laid before the shade so that
// it spreads behind it, and the bulb comes last to peep out below.
void Lamp(std::string& o, float x, float y0, float y1, float size, C shade) {
    std::string g = NewId("lamp");
    Glow(o, g.c_str(), Hex(0xfff0c0), 0.55f);
    Line(o, x, y0, x, y1, Hex(0x3a3530), 2.5f);
    Add(o, "<ellipse cx='%.1f' cy='%.1f' rx='%.1f' ry='%.1f' fill='url(#%s)'/>\n", x, y1 + size * 0.6f, size * 3, size * 2.2f, g.c_str());
    Poly(o, {{x - size * 0.3f, y1}, {x + size * 0.3f, y1}, {x + size, y1 + size * 0.55f}, {x - size, y1 + size * 0.55f}}, shade);
    Ell(o, x, y1 + size * 0.6f, size * 0.28f, size * 0.2f, Hex(0xfff6d0));
}

void Clock(std::string& o, float x, float y, float r) {
    Ell(o, x + 3, y + 4, r, r, Hex(0x000000), 0.15f);
    Ell(o, x, y, r, r, Hex(0x6a4a30));
    Ell(o, x, y, r * 0.86f, r * 0.86f, Hex(0xfffbef));
    for (int i = 0; i < 12; ++i) {
        // 0.5236 is a twelfth of a full turn in radians, giving one mark per hour.
        float a = i * 0.5236f;
        Line(o, x + std::cos(a) * r * 0.7f, y + std::sin(a) * r * 0.7f, x + std::cos(a) * r * 0.78f, y + std::sin(a) * r * 0.78f, Hex(0x3a3530), 2);
    }
    // The hands are fixed, so every clock shows the same time. The short one is about 0.49r long
    // and points up and to the right, the long one is 0.6r and points straight up.
    Line(o, x, y, x + r * 0.35f, y - r * 0.35f, Hex(0x3a3530), 4);
    Line(o, x, y, x, y - r * 0.6f, Hex(0x3a3530), 3);
}

void Plant(std::string& o, float x, float yBase, float size, Rng& r) {
    for (int i = 0; i < 9; ++i) {
        // The leaves fan from about -2.6 to -0.44 radians. Since y grows downwards, these negative
        // angles all point up, the first ones left and the last ones right.
        float a = -2.6f + i * 0.27f + r.R(-0.1f, 0.1f);
        float len = size * r.R(0.7f, 1.1f);
        std::string d;
        float ex = x + std::cos(a) * len, ey = yBase - size * 0.5f + std::sin(a) * len;
        Add(d, "M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z", x, yBase - size * 0.45f, x + std::cos(a) * len * 0.5f - size * 0.12f,
            yBase - size * 0.5f + std::sin(a) * len * 0.5f, ex, ey, x + std::cos(a) * len * 0.5f + size * 0.12f, yBase - size * 0.5f + std::sin(a) * len * 0.5f,
            x, yBase - size * 0.45f);
        Path(o, d, i % 2 ? Hex(0x4f9a4a) : Hex(0x6cb85a));
    }
    // The pot is drawn after the leaves to hide where they start, slightly below its rim.
    Poly(o, {{x - size * 0.32f, yBase - size * 0.5f}, {x + size * 0.32f, yBase - size * 0.5f}, {x + size * 0.24f, yBase}, {x - size * 0.24f, yBase}}, Hex(0xc0683e));
    Rect(o, x - size * 0.36f, yBase - size * 0.56f, size * 0.72f, size * 0.1f, Hex(0xd07a4a), 2);
}

// Stacks upwards from yBase, each book resting on the top of the one before. With w 100 a book is
// 9 to 14 thick.
void Books(std::string& o, float x, float yBase, float w, int n, Rng& r) {
    const C covers[] = {Hex(0xc0503c), Hex(0x3e6c9a), Hex(0xe0b040), Hex(0x5a8a4c), Hex(0x8a4a7a)};
    float y = yBase;
    for (int i = 0; i < n; ++i) {
        float bh = w * r.R(0.09f, 0.14f), bw = w * r.R(0.85f, 1.0f), dx = r.R(-w * 0.05f, w * 0.05f);
        C c = covers[r.I(5)];
        Rect(o, x - bw / 2 + dx, y - bh, bw, bh, c, 2);
        // The pages start 3 in from the left and reach the right edge, so the cover shows as a
        // spine on the left.
        Rect(o, x - bw / 2 + dx + 3, y - bh * 0.75f, bw - 3, bh * 0.5f, Hex(0xf6f0e0));
        y -= bh;
    }
}

void Cup(std::string& o, float x, float yBase, float size, C c) {
    Rect(o, x - size * 0.4f, yBase - size, size * 0.8f, size, c, size * 0.15f);
    // The handle leaves the right side 0.75 of the way up and returns to it at 0.3, since the
    // curve ends 0.45 of the size straight below its start.
    Stroke(o, "M" + std::to_string(x + size * 0.4f) + " " + std::to_string(yBase - size * 0.75f) + " q" + std::to_string(size * 0.35f) + " " +
                  std::to_string(size * 0.2f) + " 0 " + std::to_string(size * 0.45f),
           c, size * 0.12f);
    Ell(o, x, yBase - size, size * 0.4f, size * 0.1f, Shade(c, 0.7f));
}

void Steam(std::string& o, float x, float yBase, float h, Rng& r) {
    for (int i = 0; i < 3; ++i) {
        float sx = x + (i - 1) * h * 0.15f;
        std::string d;
        // Each wisp is two curves that rise 0.45h apiece and swing opposite ways, so it ends 0.9h
        // up, directly above where it began.
        Add(d, "M%.1f %.1f c%.1f %.1f %.1f %.1f 0 %.1f s%.1f %.1f 0 %.1f", sx, yBase, h * 0.15f, -h * 0.15f, -h * 0.15f, -h * 0.3f, -h * 0.45f,
            h * 0.15f, -h * 0.3f, -h * 0.45f);
        Stroke(o, d, Hex(0xffffff), h * 0.06f, 0.55f + r.R(0, 0.2f));
    }
}

void HangingString(std::string& o, float x, float y, float len, C item, bool round, Rng& r) {
    Line(o, x, y, x, y + len, Hex(0x8a6a40), 2.5f);
    // Eight levels from 0.15 to 0.99 of the length, with one item on each side, make 16 items
    // whatever the length, so a short string looks crowded.
    for (float t = 0.15f; t < 1.0f; t += 0.12f) {
        float iy = y + len * t;
        for (int side = -1; side <= 1; side += 2) {
            float ix = x + side * r.R(4, 12);
            if (round) {
                Ell(o, ix, iy + 6, 10, 17, Shade(item, r.R(0.9f, 1.1f)));
                Ell(o, ix - 3, iy + 2, 3, 8, Hex(0xffffff), 0.35f);
            }
            else {
                std::string d;
                Add(d, "M%.1f %.1f q%.1f %.1f %.1f %.1f", x, iy, side * 10.0f, 8.0f, side * 8.0f, 34.0f);
                Stroke(o, d, Shade(item, r.R(0.85f, 1.1f)), 7);
            }
        }
    }
}

// Tints only what is already in the string, so it belongs after the things it should colour.
void Overlay(std::string& o, C c, float opacity, float w, float h) { Rect(o, 0, 0, w, h, c, 0, opacity); }

void Rug(std::string& o, const Cam& c, float fy, float x0, float x1, float z0, float z1, C col, C band) {
    Poly(o, {c(x0, fy, z0), c(x1, fy, z0), c(x1, fy, z1), c(x0, fy, z1)}, col);
    float bx = (x1 - x0) * 0.06f, bz = (z1 - z0) * 0.08f;
    // The border is inset by a share of the rug's own size, 6 percent across and 8 percent in
    // depth, and is projected from world corners so that it narrows with distance like the rug.
    std::vector<P> inner = {c(x0 + bx, fy, z0 + bz), c(x1 - bx, fy, z0 + bz), c(x1 - bx, fy, z1 - bz), c(x0 + bx, fy, z1 - bz)};
    // Add takes printf style arguments, so the colour text is cast to a plain character pointer
    // before it is passed.
    Add(o, "<polygon points='%s' fill='none' stroke='%s' stroke-width='5'/>\n", Points(inner).c_str(), static_cast<const char*>(Css(band)));
    std::string d;
    for (int i = 1; i < 6; ++i) {
        float z = z0 + bz + (z1 - z0 - 2 * bz) * i / 6;
        P a = c(x0 + bx, fy, z), b = c(x1 - bx, fy, z);
        Add(d, "M%.1f %.1f L%.1f %.1f ", a.x, a.y, b.x, b.y);
    }
    Stroke(o, d, band, 3, 0.6f);
}

void Basket(std::string& o, const Cam& c, float fy, float x, float z, float size, C produce, Rng& r) {
    // k is the number of pixels per world unit at depth z. The basket is projected at one point
    // and then drawn flat at that scale, so z must be above zero.
    float k = c.f / z;
    P p = c(x, fy, z);
    float w = size * k, h = size * 0.7f * k;
    Ell(o, p.x, p.y, w * 0.6f, h * 0.12f, Hex(0x000000), 0.2f);
    // The produce goes in before the basket's body, which hides its lower part and makes it look
    // heaped inside.
    for (int i = 0; i < 7; ++i) Ell(o, p.x + r.R(-0.32f, 0.32f) * w, p.y - h + r.R(-0.12f, 0.04f) * w, w * 0.16f, w * 0.14f, Shade(produce, r.R(0.85f, 1.1f)));
    Poly(o, {{p.x - w / 2, p.y - h}, {p.x + w / 2, p.y - h}, {p.x + w * 0.4f, p.y}, {p.x - w * 0.4f, p.y}}, Hex(0xc8a060));
    std::string weave;
    // The sides taper from 0.5w at the rim to 0.4w at the foot, and this follows them: halfway
    // down, the weave reaches 0.45w to each side.
    for (float t = 0.2f; t < 1; t += 0.2f) Add(weave, "M%.1f %.1f H%.1f ", p.x - w * (0.5f - 0.1f * t), p.y - h + h * t, p.x + w * (0.5f - 0.1f * t));
    Stroke(o, weave, Hex(0x9a7840), std::max(1.5f, w * 0.02f));
    Ell(o, p.x, p.y - h, w / 2, h * 0.1f, Hex(0xa88448));
}

}  // namespace art
