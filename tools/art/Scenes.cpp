// The place backgrounds, 1920 x 1080. What matters in each stays in the middle 1440 pixels: narrow
// screens crop the sides.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "Figures.h"
#include "Parts.h"
#include "core/PlaceGeometry.h"

namespace art {
namespace {

namespace geometry = game::geometry;

constexpr float W = 1920, H = 1080;

// Pixels per metre at depth z.
float Px(const Cam& c, float z) { return c.f / z; }

// ---------------------------------------------------------------- outside

void Playground(std::string& o, Rng& r) {
    Sky s = DaySky();
    DrawSky(o, s, r, 560, 6);
    Hills(o, r, 500, 150, 3, s.far, Shade(s.far, 0.92f), 0);
    Hills(o, r, 590, 100, 4, s.mid2, Shade(s.mid2, 0.85f), 70);
    Ground(o, 560, H, s.grass, s.grassDark);
    for (float x : {180.0f, 330.0f, 1580.0f, 1740.0f}) Tree(o, x, 660, r.R(230, 290), TreeKind::Poplar, s.near, r);
    School(o, 500, 660, 920, 310, s, r);
    // the low school wall either side
    for (auto [x0, x1] : {std::pair{0.0f, 470.0f}, std::pair{1500.0f, W}}) {
        Rect(o, x0, 600, x1 - x0, 62, Hex(0xf2ead8));
        Rect(o, x0 - 4, 592, x1 - x0 + 8, 12, Hex(0x7d848c));
    }
    // packed earth with a running track
    std::string d = "M0 700 Q960 640 1920 700 L1920 1080 L0 1080 Z";
    std::string g = NewId("earth");
    o += "<defs>";
    VGrad(o, g.c_str(), {{0, Hex(0xdcc199)}, {1, Hex(0xc3a070)}});
    o += "</defs>";
    Add(o, "<path d='%s' fill='url(#%s)'/>\n", d.c_str(), g.c_str());
    for (int i = 0; i < 3; ++i) Add(o, "<ellipse cx='960' cy='880' rx='%d' ry='%d' fill='none' stroke='#fffaf0' stroke-width='5' stroke-opacity='0.8'/>\n", 760 + i * 60, 130 + i * 24);
    Rect(o, 930, 720, 60, 14, Hex(0xb8ac98), 3);
    Rect(o, 900, 728, 120, 14, Hex(0xcfc4b0), 3);
    Flag(o, 960, 730, 470);
    // the school's vegetable plot on the right, by the basketball stand: a raised bed of greens in
    // a low bamboo fence (drawn as it first stood, from x 1166, y 700: the geometry moves it)
    const geometry::PictureRect& bed = geometry::kVegetableBed.drawn;
    const float px = bed.left - 1166, py = bed.top - 700;
    Ell(o, px + 1305, py + 800, 150, 16, Hex(0x000000), 0.15f);
    Poly(o, {{px + 1190, py + 700}, {px + 1420, py + 700}, {px + 1440, py + 790}, {px + 1170, py + 790}}, Hex(0x8a6240));
    Poly(o, {{px + 1200, py + 708}, {px + 1410, py + 708}, {px + 1426, py + 782}, {px + 1184, py + 782}}, Hex(0x6e4a30));
    for (int row = 0; row < 3; ++row) {
        float y = py + 724 + row * 24, x0 = px + 1202 - row * 6, x1 = px + 1408 + row * 6;
        for (float x = x0 + 14; x < x1 - 8; x += 26) {
            Ell(o, x, y, 12, 8, Hex(0x4f8f3c));
            Ell(o, x, y - 2, 7, 5, Hex(0x8fc860));
        }
    }
    std::string fence;
    for (float x = px + 1170; x <= px + 1440; x += 18) Add(fence, "M%.0f %.0f v-34 ", x, py + 796);
    Add(fence, "M%.0f %.0f H%.0f M%.0f %.0f H%.0f", px + 1166, py + 774, px + 1444, px + 1166, py + 788, px + 1444);
    Stroke(o, fence, Hex(0xc8b070), 5);
    // basketball stand on the right
    float bx = 1560, by = 900;
    Line(o, bx, by, bx, by - 420, Hex(0x5a6470), 14);
    Line(o, bx, by - 400, bx - 70, by - 400, Hex(0x5a6470), 10);
    Rect(o, bx - 190, by - 480, 150, 100, Hex(0xfaf8f2), 4);
    Rect(o, bx - 150, by - 440, 70, 50, Hex(0xd8402e), 2, 0.0f);
    Add(o, "<rect x='%.0f' y='%.0f' width='70' height='48' fill='none' stroke='#d8402e' stroke-width='5'/>\n", bx - 150, by - 445);
    Ell(o, bx - 115, by - 380, 36, 9, Hex(0xe8702a));
    std::string net;
    for (int i = 0; i < 5; ++i) Add(net, "M%.0f %.0f L%.0f %.0f ", bx - 150 + i * 17.5f, by - 378, bx - 138 + i * 11.5f, by - 330);
    Stroke(o, net, Hex(0xffffff), 2.5f, 0.9f);
    Ell(o, bx - 40, by + 4, 100, 14, Hex(0x000000), 0.15f);
    // a concrete table-tennis table on the left
    Poly(o, {{230, 850}, {560, 850}, {600, 920}, {190, 920}}, Hex(0x4e8a78));
    Line(o, 395, 850, 395, 920, Hex(0xffffff), 4);
    Rect(o, 190, 920, 410, 18, Hex(0x3c6c5e));
    Rect(o, 360, 938, 70, 60, Hex(0x9a9488));
    Line(o, 210, 884, 580, 884, Hex(0xe8e8e8), 5);
    // frame the view with trees at the edges
    Tree(o, 40, 1080, 620, TreeKind::Round, Shade(s.near, 0.9f), r);
    Tree(o, 1900, 1080, 660, TreeKind::Round, Shade(s.near, 0.85f), r);
    GrassTufts(o, r, 0, 260, 960, 1080, 40, s.grassDark, 26);
    GrassTufts(o, r, 1680, W, 960, 1080, 40, s.grassDark, 26);
}

void Fields(std::string& o, Rng& r) {
    Sky s = DaySky();
    DrawSky(o, s, r, 540, 7);
    Hills(o, r, 470, 170, 3, s.far, Shade(s.far, 0.9f), 0);
    Hills(o, r, 540, 110, 5, s.mid2, Shade(s.mid2, 0.88f), 90);
    // a far village on the hill's foot
    for (int i = 0; i < 6; ++i) {
        float x = 1180 + i * 70 + r.R(-10, 10), y = 560 + r.R(-4, 6);
        HouseLook look{Hex(0xf3eee4), Hex(0x6e7781), Hex(0xe0d6c4)};
        look.windows = 1;
        House(o, x, y, 52, 30, look, r);
    }
    Ground(o, 545, H, s.grass, s.grassDark);
    Cam cam{960, 540, 1000};
    Patchwork(o, cam, 1.6f, r, 2.6f, 70, 90, true);
    for (int i = 0; i < 9; ++i) {
        float z = r.R(14, 40), x = (i % 2 ? 1 : -1) * r.R(6, 30);
        P p = cam(x, 1.6f, z);
        Tree(o, p.x, p.y, Px(cam, z) * r.R(4, 6), i % 3 ? TreeKind::Poplar : TreeKind::Round, s.near, r);
    }
    GroundPath(o, cam, 1.6f, {{1.2f, 2.5f}, {0.8f, 4}, {-0.6f, 7}, {0.5f, 12}, {2.5f, 25}, {1.5f, 60}}, 1.1f, s.earth);
    // a scarecrow minding the rapeseed
    float sx = 1330, sy = 820;
    Line(o, sx, sy, sx, sy - 230, Hex(0x7a5638), 9);
    Line(o, sx - 90, sy - 170, sx + 90, sy - 160, Hex(0x7a5638), 8);
    Poly(o, {{sx - 50, sy - 180}, {sx + 50, sy - 176}, {sx + 40, sy - 80}, {sx - 40, sy - 84}}, Hex(0x4f78a8));
    Ell(o, sx, sy - 205, 30, 32, Hex(0xe8d6a8));
    Poly(o, {{sx - 62, sy - 222}, {sx + 62, sy - 222}, {sx + 22, sy - 262}, {sx - 22, sy - 262}}, Hex(0xd9b860));
    Birds(o, r, 5, 500, 900, 180, 300, Hex(0x3a4a5a));
    GrassTufts(o, r, 0, W, 960, H, 120, s.grassDark, 30);
    Flowers(o, r, 0, W, 980, H, 50, 6);
}

// The plot behind the school, looked down on from its gate: the school's back wall closes the top,
// and the tilled earth fills the rest, where the plot's beds are laid out.
void Farm(std::string& o, Rng& r) {
    Sky s = DaySky();
    DrawSky(o, s, r, 90, 0);
    for (float x : {140.0f, 520.0f, 1000.0f, 1380.0f, 1760.0f}) Tree(o, x, 100, r.R(150, 190), TreeKind::Round, s.near, r);
    // the wall with its grey coping, its foot in the earth
    Rect(o, 0, 24, W, 62, Hex(0xf0e8d6));
    Rect(o, 0, 14, W, 14, Hex(0x7d848c));
    for (float x = 0; x < W; x += 18) Line(o, x, 16, x + 6, 28, Hex(0x646a72), 2, 0.7f);
    Rect(o, 0, 78, W, 12, Hex(0xc9bfa8));
    Ground(o, 88, H, Hex(0x9c7552), Hex(0x7e5a3c));
    // tilled furrows across the earth, and a few clods
    std::string furrows;
    for (float y = 130; y < H; y += 42) Add(furrows, "M0 %.0f Q960 %.0f 1920 %.0f ", y, y + 10, y);
    Stroke(o, furrows, Hex(0x6e4e34), 4, 0.45f);
    for (int i = 0; i < 40; ++i) Ell(o, r.R(0, W), r.R(140, 1060), r.R(6, 14), r.R(3, 6), Hex(0x6a4a30), 0.5f);
    // bamboo fence down both sides, the watering can and the hoe at the edge
    Fence(o, 0, 160, 900, 130, Hex(0xc8a86a));
    Fence(o, 1760, W, 900, 130, Hex(0xc8a86a));
    float wx = 1780, wy = 1040;
    Ell(o, wx, wy + 6, 90, 16, Hex(0x000000), 0.2f);
    Rect(o, wx - 70, wy - 100, 140, 100, Hex(0x4f8ac0), 14);
    Poly(o, {{wx - 60, wy - 70}, {wx - 190, wy - 150}, {wx - 200, wy - 138}, {wx - 70, wy - 40}}, Hex(0x4f8ac0));
    Stroke(o, "M" + std::to_string(wx - 50) + " " + std::to_string(wy - 100) + " q50 -80 100 0", Hex(0x3e6f9c), 12);
    Line(o, 60, 1080, 200, 760, Hex(0x9a7048), 12);
    Poly(o, {{180, 750}, {260, 780}, {240, 820}, {168, 790}}, Hex(0x7a8088));
    GrassTufts(o, r, 0, W, 1030, H, 60, Hex(0x6a9a48), 26);
}

void Lake(std::string& o, Rng& r) {
    Sky s = DaySky();
    s.sunX = 1200, s.sunY = 200;
    DrawSky(o, s, r, 560, 6);
    auto far = Hills(o, r, 540, 170, 3, s.far, Shade(s.far, 0.95f), 0);
    Hills(o, r, 570, 80, 4, Mix(s.mid2, s.far, 0.3f), Shade(s.mid2, 0.9f), 50);
    // water, lighter towards the far shore
    std::string g = NewId("water");
    o += "<defs>";
    VGrad(o, g.c_str(), {{0, Hex(0xbfe0ec)}, {0.4f, Hex(0x79b4cc)}, {1, Hex(0x3f7f9c)}});
    o += "</defs>";
    Add(o, "<rect x='0' y='568' width='1920' height='512' fill='url(#%s)'/>\n", g.c_str());
    // the hills again, mirrored and faint
    std::vector<P> mirror;
    for (auto& p : far) mirror.push_back({p.x, 568 + (568 - p.y) * 0.5f});
    std::string md = "M" + Smooth(mirror) + "L2000 568 L-80 568 Z";
    Path(o, md, s.far, 0.35f);
    // sun glitter under the sun and ripples everywhere
    for (int i = 0; i < 90; ++i) {
        float y = r.R(580, 1000), x = 1200 + r.R(-1, 1) * (y - 560) * 0.45f;
        Line(o, x - 16, y, x + 16, y, Hex(0xfffbe8), 3, 0.7f);
    }
    for (int i = 0; i < 140; ++i) {
        float y = r.R(580, 1060), len = 8 + (y - 560) * 0.1f;
        float x = r.R(0, W);
        Line(o, x - len, y, x + len, y, Hex(0xeaf6fa), 2, 0.45f);
    }
    // a small boat out on the water
    float bx = 760, by = 720;
    Path(o, "M" + std::to_string(bx - 120) + " " + std::to_string(by) + " Q" + std::to_string(bx) + " " + std::to_string(by + 50) + " " + std::to_string(bx + 120) +
                " " + std::to_string(by) + " Z",
         Hex(0x7a4e2e));
    Rect(o, bx - 110, by - 8, 220, 10, Hex(0x9a6a40), 4);
    Poly(o, {{bx - 20, by - 8}, {bx + 30, by - 8}, {bx + 5, by - 60}}, Hex(0xd9a860));
    Ell(o, bx, by + 30, 130, 10, Hex(0x2f5f78), 0.3f);
    // the near shore with a pier on the right; on the left the bank reaches out to a flat washing
    // stone at the water's edge, where a villager stands
    Path(o, "M0 720 Q320 700 660 770 Q940 880 1120 1080 L0 1080 Z", s.grass);
    Path(o, "M0 770 Q320 750 600 815 Q800 905 900 1080 L0 1080 Z", s.grassDark);
    Ell(o, 640, 806, 92, 20, Hex(0x8a8478));
    Ell(o, 636, 800, 84, 15, Hex(0xb8b2a4));
    Cam cam{960, 560, 1000};
    for (float z = 2.4f; z < 5.5f; z += 0.7f) Box(o, cam, 1.2f, 1.26f, 1.0f, 2.6f, z, z + 0.06f, Hex(0x6a4a30));
    Box(o, cam, 0.9f, 1.6f, 1.0f, 1.06f, 2.2f, 5.6f, Hex(0xb08058));
    for (float z = 2.4f; z < 5.6f; z += 0.25f) {
        P a = cam(0.9f, 1.0f, z), b = cam(1.6f, 1.0f, z);
        Line(o, a.x, a.y, b.x, b.y, Hex(0x7a5638), 1.5f, 0.7f);
    }
    Birds(o, r, 4, 1300, 1650, 330, 430, Hex(0x3a4a5a));
    Tree(o, 170, 930, 560, TreeKind::Willow, Hex(0x8ab85a), r);
    // reeds
    for (int i = 0; i < 40; ++i) {
        float x = i < 24 ? r.R(300, 700) : r.R(1700, 1920), y = r.R(930, 1060), h = r.R(110, 210);
        std::string d;
        float lean = r.R(-25, 25);
        Add(d, "M%.1f %.1f q%.1f %.1f %.1f %.1f", x, y, lean * 0.3f, -h * 0.5f, lean, -h);
        Stroke(o, d, Hex(0x6f8a3a), 4);
        if (i % 3 == 0) Ell(o, x + lean, y - h + 12, 6, 20, Hex(0x8a5a30));
    }
    GrassTufts(o, r, 0, 800, 960, H, 60, Hex(0x4f7f36), 28);
}

void Hillfoot(std::string& o, Rng& r) {
    Sky s = DaySky();
    s.sunX = 420, s.sunY = 160;
    DrawSky(o, s, r, 600, 6);
    Hills(o, r, 480, 140, 2, s.far, Shade(s.far, 0.9f), 0);
    // the hill itself, close and tall, with terraces and pines; its foot runs out past both edges
    // of the picture, so a place panned to either end shows no cut
    std::vector<P> ridge = {{-120, 930}, {300, 820}, {560, 520}, {780, 330}, {1000, 190}, {1160, 230}, {1380, 380}, {1620, 520}, {1900, 640}, {2000, 700}};
    std::string d = "M" + Smooth(ridge) + "L2000 1100 L-120 1100 Z";
    std::string g = NewId("hill");
    o += "<defs>";
    VGrad(o, g.c_str(), {{0, Hex(0x7fb26a)}, {1, Hex(0x4f8a46)}});
    o += "</defs>";
    Add(o, "<path d='%s' fill='url(#%s)'/>\n", d.c_str(), g.c_str());
    Path(o, "M1000 190 C1080 400 1180 620 1300 1100 L2000 1100 L2000 700 L1900 640 C1700 560 1500 460 1380 380 C1260 300 1160 230 1000 190 Z", Hex(0x3f7a3e), 0.35f);
    for (int i = 0; i < 9; ++i) {
        float y = 330 + i * 70;
        std::string t;
        Add(t, "M%.0f %.0f Q%.0f %.0f %.0f %.0f", 1000 - (y - 190) * 1.0f, y + 40, 1000.0f, y - 20, 1000 + (y - 190) * 1.3f, y + 50);
        Stroke(o, t, Hex(0x9ccc7a), 6, 0.5f);
    }
    for (int i = 0; i < 40; ++i) {
        float x = r.R(520, 1800), top = RidgeY(ridge, x);
        float y = r.R(top + 30, std::min(900.0f, top + 420));
        float h = 50 + (y - 200) * 0.18f;
        Tree(o, x, y, h, TreeKind::Pine, Hex(0x3f6f3a), r);
    }
    // a pavilion on the shoulder of the hill
    float px = 1290, py = 330;
    Rect(o, px - 40, py - 60, 8, 60, Hex(0xb83a2a));
    Rect(o, px + 32, py - 60, 8, 60, Hex(0xb83a2a));
    Poly(o, {{px - 70, py - 58}, {px + 70, py - 58}, {px + 30, py - 95}, {px - 30, py - 95}}, Hex(0x5a626c));
    Line(o, px - 74, py - 58, px - 82, py - 68, Hex(0x5a626c), 5);
    Line(o, px + 74, py - 58, px + 82, py - 68, Hex(0x5a626c), 5);
    Rect(o, px - 60, py, 120, 8, Hex(0xa8a090));
    // stone steps winding up from the foot
    std::vector<P> steps = {{960, 1100}, {900, 900}, {1040, 760}, {940, 620}, {1080, 500}, {1220, 400}, {1290, 340}};
    Stroke(o, "M" + Smooth(steps), Hex(0xcdbb98), 70, 1);
    Stroke(o, "M" + Smooth(steps), Hex(0xe2d4b4), 40, 1);
    for (size_t i = 0; i + 1 < steps.size(); ++i)
        for (int k = 0; k < 5; ++k) {
            float t = k / 5.0f;
            P a = steps[i], b = steps[i + 1];
            float x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t, wdt = 42 - y * 0.02f;
            Line(o, x - wdt, y, x + wdt, y, Hex(0xa8977a), 3, 0.8f);
        }
    // a stream down the left and rocks at the foot
    Stroke(o, "M0 860 Q260 820 420 900 Q560 980 760 1100", Hex(0x8cc4dc), 60);
    Stroke(o, "M0 860 Q260 820 420 900 Q560 980 760 1100", Hex(0xd4eef6), 14, 0.6f);
    for (int i = 0; i < 10; ++i) {
        float x = r.R(360, 1700), y = r.R(960, 1060), s2 = r.R(30, 70);
        Ell(o, x, y, s2, s2 * 0.6f, Hex(0x9a968a));
        Ell(o, x - s2 * 0.2f, y - s2 * 0.2f, s2 * 0.6f, s2 * 0.3f, Hex(0xbcb8ac));
    }
    Tree(o, 150, 1000, 560, TreeKind::Pine, Hex(0x3a6a38), r);
    Tree(o, 1820, 1080, 600, TreeKind::Round, Hex(0x4f8a46), r);
    GrassTufts(o, r, 0, W, 980, H, 90, Hex(0x3f7a36), 30);
    Flowers(o, r, 300, 1700, 990, H, 40, 6);
}

void Awning(std::string& o, float x, float y, float w, C a, C b) {
    int n = 8;
    for (int i = 0; i < n; ++i) {
        float x0 = x + w * i / n, x1 = x + w * (i + 1) / n;
        Poly(o, {{x0 + (x1 - x0) * 0.3f, y}, {x1 + (x1 - x0) * 0.3f, y}, {x1, y + 70}, {x0, y + 70}}, i % 2 ? a : b);
        std::string d;
        Add(d, "M%.1f %.1f Q%.1f %.1f %.1f %.1f Z", x0, y + 69, (x0 + x1) / 2, y + 94, x1, y + 69);
        Path(o, d, i % 2 ? a : b);
    }
    Line(o, x + 6, y + 80, x + 6, y + 260, Hex(0x6a4a30), 8);
    Line(o, x + w - 6, y + 80, x + w - 6, y + 260, Hex(0x6a4a30), 8);
}

// A stall's counter: its top, the front and a cloth hung over it in the awning's colour.
void Counter(std::string& o, float x, float y, float w, C cloth) {
    Rect(o, x, y, w, 24, Hex(0x9a6a40), 3);
    Rect(o, x, y + 24, w, 140, Hex(0x7a5234));
    Rect(o, x + 10, y + 24, w - 20, 70, cloth);
    for (float cx = x + 10; cx < x + w - 20; cx += 40) Path(o, "M" + std::to_string(cx) + " " + std::to_string(y + 93) + " q20 18 40 0 Z", cloth);
    Line(o, x + 10, y + 40, x + w - 10, y + 40, Hex(0xfaf4e6), 4, 0.7f);
}

// The butcher's: pork on a chopping board, a cleaver, and cuts hung from a rail under the awning.
void Butcher(std::string& o, float x, float y, float w, C cloth) {
    Line(o, x + 20, y - 150, x + w - 20, y - 150, Hex(0x5a4a3a), 5);
    for (float hx = x + 60; hx < x + w - 40; hx += 90) {
        Line(o, hx, y - 150, hx, y - 120, Hex(0x8a8a90), 3);
        Path(o, S("M%.0f %.0f q-30 10 -26 50 q6 34 26 36 q20 -2 26 -36 q4 -40 -26 -50 z", hx, y - 122), Hex(0xd86a5a));
        Path(o, S("M%.0f %.0f q-16 8 -14 36 q4 20 14 22 q10 -2 14 -22 q2 -28 -14 -36 z", hx, y - 112), Hex(0xf2c8b4));
    }
    Counter(o, x, y, w, cloth);
    Ell(o, x + w * 0.42f, y + 2, w * 0.3f, 22, Hex(0xc89a60));  // the round chopping board
    Ell(o, x + w * 0.42f, y - 4, w * 0.28f, 18, Hex(0xe0b878));
    for (int k = 0; k < 3; ++k) {  // slabs of pork, fat on top
        float px = x + w * 0.24f + k * w * 0.16f;
        Path(o, S("M%.0f %.0f h%.0f q10 0 8 -14 l-6 -14 h%.0f q-10 0 -10 12 z", px, y - 2, w * 0.13f, -w * 0.12f), Hex(0xd8604e));
        Rect(o, px + 2, y - 30, w * 0.12f, 8, Hex(0xfbeee4), 3);
    }
    Poly(o, {{x + w * 0.74f, y - 8}, {x + w * 0.88f, y - 8}, {x + w * 0.88f, y - 40}, {x + w * 0.74f, y - 36}}, Hex(0xc8ccd4));  // the cleaver
    Rect(o, x + w * 0.88f, y - 28, 34, 10, Hex(0x6a4428), 3);
}

// The vegetable stall: cabbages, radishes and corn in flat baskets.
void Greens(std::string& o, float x, float y, float w, C cloth, Rng& r) {
    Counter(o, x, y, w, cloth);
    for (int b = 0; b < 3; ++b) {
        float bx = x + 40 + b * (w - 80) / 3, bw = (w - 80) / 3 - 14;
        Ell(o, bx + bw / 2, y + 4, bw / 2 + 4, 18, Hex(0xc8a060));
        for (int k = 0; k < 4; ++k) {
            float cx = bx + 18 + k * (bw - 36) / 3, cy = y - 8 - (k % 2) * 8;
            if (b == 0) {  // cabbages
                Ell(o, cx, cy, 22, 20, Shade(Hex(0x8cc060), r.R(0.9f, 1.1f)));
                Stroke(o, S("M%.0f %.0f q6 -12 0 -18", cx, cy + 14), Hex(0xe4f4c8), 3);
            } else if (b == 1) {  // radishes, leaves up
                Ell(o, cx, cy, 12, 18, Hex(0xf6f2ea));
                Stroke(o, S("M%.0f %.0f l-6 -26 M%.0f %.0f l6 -24", cx, cy - 14, cx, cy - 14), Hex(0x5a9a40), 5);
            } else {  // corn
                Ell(o, cx, cy, 11, 24, Hex(0xf2d04a));
                Path(o, S("M%.0f %.0f q-16 -14 -6 -34 q2 20 6 34 z", cx, cy + 20), Hex(0x7ab840));
            }
        }
    }
}

// The bicycle mender's: a wheel against the counter, a spare tyre, a pump and a tool box.
void Mender(std::string& o, float x, float y, float w, C cloth) {
    Counter(o, x, y, w, cloth);
    const C metal = Hex(0x8a929a);
    auto wheel = [&](float cx, float cy, float rr) {
        Add(o, "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='none' stroke='#%06x' stroke-width='%.1f'/>\n", cx, cy, rr, 0x2e2e34u, rr * 0.16f);
        std::string spokes;
        for (int k = 0; k < 8; ++k) {
            float a = k * 3.14159f / 4;
            Add(spokes, "M%.1f %.1f L%.1f %.1f ", cx, cy, cx + std::cos(a) * rr * 0.9f, cy + std::sin(a) * rr * 0.9f);
        }
        Stroke(o, spokes, metal, 2);
        Ell(o, cx, cy, rr * 0.12f, rr * 0.12f, metal);
    };
    wheel(x + w * 0.22f, y - 46, 46);  // a wheel on the counter, being trued
    Add(o, "<circle cx='%.1f' cy='%.1f' r='36' fill='none' stroke='#%06x' stroke-width='12'/>\n", x + w * 0.52f, y - 36, 0x2e2e34u);  // a spare tyre
    Rect(o, x + w * 0.66f, y - 40, 90, 40, Hex(0xc83a2a), 4);  // the tool box with a spanner on it
    Rect(o, x + w * 0.66f + 30, y - 50, 30, 10, Hex(0x5a2a20), 3);
    Line(o, x + w * 0.68f, y - 46, x + w * 0.8f, y - 58, metal, 6);
    Line(o, x + w * 0.9f, y, x + w * 0.9f, y - 110, metal, 8);  // the pump
    Line(o, x + w * 0.86f, y - 110, x + w * 0.94f, y - 110, Hex(0x3a3a40), 8);
}

// A stall's vendor behind the counter (drawn before it, so the counter hides the legs).
// The buyer's: a steelyard hung from the awning's rail over empty crates and a basket waiting to be
// filled, a slate for the day's prices on the counter.
void Buyer(std::string& o, float x, float y, float w, C cloth) {
    const float cx = x + w * 0.5f;
    Line(o, x + 20, y - 170, x + w - 20, y - 170, Hex(0x5a4a3a), 5);
    // the steelyard: a hook, the beam, its weight and the pan on three cords
    Line(o, cx, y - 170, cx, y - 140, Hex(0x8a8a90), 3);
    Line(o, cx - 90, y - 140, cx + 70, y - 150, Hex(0x6a4a30), 6);
    Line(o, cx + 50, y - 148, cx + 50, y - 118, Hex(0x5a5a60), 2);
    Rect(o, cx + 40, y - 118, 20, 22, Hex(0x4a4a50), 3);
    for (float dx : {-30.0f, 0.0f, 30.0f}) Line(o, cx - 70, y - 138, cx - 70 + dx, y - 70, Hex(0x5a5a60), 2);
    Ell(o, cx - 70, y - 66, 44, 10, Hex(0x9aa0a8));
    Counter(o, x, y, w, cloth);
    // a crate and a basket on the counter, a price slate between them
    Rect(o, x + 24, y - 60, 90, 60, Hex(0xb88a50), 3);
    Line(o, x + 24, y - 30, x + 114, y - 30, Hex(0x8a6438), 3);
    Poly(o, {{x + w - 120, y - 56}, {x + w - 24, y - 56}, {x + w - 36, y}, {x + w - 108, y}}, Hex(0xc8a060));
    Rect(o, cx - 36, y - 70, 72, 66, Hex(0x3a4038), 4);
    Rect(o, cx - 30, y - 64, 60, 54, Hex(0x4a5448), 3);
    std::string chalk;
    for (int k = 0; k < 3; ++k) Add(chalk, "M%.0f %.0f h36 ", cx - 18, y - 52 + k * 16);
    Stroke(o, chalk, Hex(0xf0ece0), 3, 0.85f);
}

void Vendor(std::string& o, const std::string& look, float cx, float counterY) {
    Drawing d = WorldFigure(look);
    if (d.svg.empty()) return;
    const float s = 1.15f, w = d.w * s, h = d.h * s;
    Add(o, "<svg x='%.1f' y='%.1f' width='%.1f' height='%.1f' viewBox='0 0 %d %d'>", cx - w / 2, counterY + 90 - h, w, h, d.w, d.h);
    o += d.svg.substr(d.svg.find('>') + 1);  // its own closing tag ends the nested picture
}

void Market(std::string& o, Rng& r) {
    Sky s = DaySky();
    DrawSky(o, s, r, 520, 5);
    Hills(o, r, 470, 130, 3, s.far, Shade(s.far, 0.92f), 0);
    // a row of shop houses along the street
    const C walls[] = {Hex(0xf2ead8), Hex(0xe8d2b0), Hex(0xdcc6a6), Hex(0xf6f0e6)};
    float x = -60;
    int i = 0;
    while (x < W) {
        float w = r.R(250, 340), h = r.R(250, 320);
        if (i == 0) h = 190;  // low under the place's name, so its roof keeps below the name
        HouseLook look{walls[i % 4], i % 2 ? Hex(0x6e7781) : Hex(0x8a5a48), Hex(0xd8ccb4)};
        look.windows = 2;
        look.sideOnRight = x < W / 2;
        House(o, x, 700, w, h, look, r);
        // a shop board over the door, left blank
        Rect(o, x + w * 0.3f, 700 - h * 0.62f - 46, w * 0.4f, 34, Hex(0x6a4028), 4);
        Rect(o, x + w * 0.3f + 5, 700 - h * 0.62f - 41, w * 0.4f - 10, 24, i % 2 ? Hex(0xe8c060) : Hex(0xf4ecd8), 2);
        x += w + 30;
        ++i;
    }
    Ground(o, 700, H, Hex(0xcab99a), Hex(0xa8977c));
    std::string paving;
    for (float y = 720; y < H; y += 30 + (y - 700) * 0.08f) Add(paving, "M0 %.0f H1920 ", y);
    for (float px = -2000; px < 4000; px += 120) Add(paving, "M960 600 L%.0f 1080 ", px);
    Add(o, "<defs><clipPath id='pave'><rect x='0' y='700' width='1920' height='380'/></clipPath></defs><g clip-path='url(#pave)'>");
    Stroke(o, paving, Hex(0x8a7a62), 2, 0.35f);
    o += "</g>\n";
    // strings of lanterns across the street, from a pole on the left: the corner above it stays
    // open sky, where the place's name is shown
    const float pole = 560;
    Line(o, pole, 110, pole, 700, Hex(0x6a4a30), 10);
    Ell(o, pole, 108, 9, 9, Hex(0x5a3a24));
    for (int k = 0; k < 2; ++k) {
        float y0 = 140 + k * 60;
        std::string d;
        Add(d, "M%.0f %.0f Q%.0f %.0f 1940 %.0f", pole, y0 - 20, (pole + 1940) / 2, y0 + 120, y0);
        Stroke(o, d, Hex(0x5a4a3a), 3);
        for (float lx = pole + 60 + k * 80; lx < W; lx += 160) {
            float t = (lx - pole) / (1940 - pole), ly = y0 - 20 + 20 * t + 4 * 60 * t * (1 - t) + 10;
            Line(o, lx, ly - 10, lx, ly + 6, Hex(0x5a4a3a), 2);
            Ell(o, lx, ly + 30, 24, 28, Hex(0xe0382a));
            Rect(o, lx - 12, ly + 2, 24, 6, Hex(0xf0c040));
            Rect(o, lx - 12, ly + 54, 24, 6, Hex(0xf0c040));
            Line(o, lx, ly + 60, lx, ly + 80, Hex(0xf0c040), 3);
        }
    }
    // stalls in front: the butcher's, the greengrocer's, the buyer's (its scale and empty crates wait
    // for the teacher's goods) and the bicycle mender's, the three that sell with their sellers behind
    // them (the wide gap before the green stall is the aisle a buyer stands in)
    struct Stall {
        const geometry::Stall& at;
        C a, b;
        float x = 0, y = 0, w = 0;
    } stalls[] = {{geometry::kButcher, Hex(0xd8402e), Hex(0xfaf4e6)},
                  {geometry::kGreengrocer, Hex(0x3e78b0), Hex(0xfaf4e6)},
                  {geometry::kBuyer, Hex(0xe0a030), Hex(0xfaf4e6)},
                  {geometry::kMender, Hex(0x4f9a58), Hex(0xfaf4e6)}};
    for (int i = 0; i < 4; ++i) {
        Stall& st = stalls[i];
        st.x = st.at.awning.drawn.left, st.y = st.at.awning.drawn.top, st.w = st.at.awning.drawn.width();
        Awning(o, st.x, st.y, st.w, st.a, st.b);
        if (st.at.seller) Vendor(o, st.at.seller, st.at.SellerX(), st.y + 260);
        if (i == 0) Butcher(o, st.x + 10, st.y + 260, st.w - 20, st.a);
        else if (i == 1) Greens(o, st.x + 10, st.y + 260, st.w - 20, st.a, r);
        else if (i == 2) Buyer(o, st.x + 10, st.y + 260, st.w - 20, st.a);
        else Mender(o, st.x + 10, st.y + 260, st.w - 20, st.a);
    }
    // baskets and a crate in the foreground
    for (float bx : {90.0f, 1780.0f}) {
        Ell(o, bx, 1060, 110, 22, Hex(0x000000), 0.2f);
        Poly(o, {{bx - 100, 960}, {bx + 100, 960}, {bx + 80, 1060}, {bx - 80, 1060}}, Hex(0xc8a060));
        std::string weave;
        for (float y = 975; y < 1060; y += 16) Add(weave, "M%.0f %.0f H%.0f ", bx - 95, y, bx + 95);
        Stroke(o, weave, Hex(0x9a7840), 3);
        for (int k = 0; k < 7; ++k) Ell(o, bx - 60 + k * 20, 950 - (k % 2) * 12, 22, 20, bx < 900 ? Hex(0xf0a020) : Hex(0x7ab840));
    }
}

// A hen pecking, facing right, white or brown.
void Hen(std::string& o, float hx, float hy, bool white) {
    C body = white ? Hex(0xf6f0e4) : Hex(0xc0703a);
    Ell(o, hx, hy, 24, 18, body);
    Ell(o, hx + 20, hy - 16, 10, 10, body);
    Poly(o, {{hx + 28, hy - 18}, {hx + 38, hy - 14}, {hx + 28, hy - 12}}, Hex(0xf0b030));
    Ell(o, hx + 19, hy - 27, 5, 4, Hex(0xe03a2a));
}

void Village(std::string& o, Rng& r) {
    Sky s = DaySky();
    DrawSky(o, s, r, 540, 6);
    Hills(o, r, 470, 150, 3, s.far, Shade(s.far, 0.9f), 0);
    Hills(o, r, 560, 90, 4, s.mid2, Shade(s.mid2, 0.86f), 70);
    Ground(o, 545, H, s.grass, s.grassDark);
    Cam cam{960, 540, 1000};
    Patchwork(o, cam, 1.6f, r, 8, 60, 80, true);
    // houses around the crossing
    HouseLook white{Hex(0xf4eee2), Hex(0x6e7781), Hex(0xdcd2c0)};
    HouseLook brick{Hex(0xb8664a), Hex(0x5e6670), Hex(0xe0d2b8)};
    brick.brick = true;
    HouseLook earth{Hex(0xd8b890), Hex(0x7a6a5a), Hex(0xe8dcc4)};
    earth.redStrips = true;
    House(o, 120, 660, 300, 170, white, r);
    House(o, 480, 630, 200, 120, earth, r);
    // on the right a white house set back, and before it the brick general store, far enough in
    // that a squarer screen sees its board over the door
    HouseLook right2 = white;
    right2.sideOnRight = false;
    House(o, 1700, 630, 190, 110, right2, r);
    HouseLook store = brick;
    store.sideOnRight = false;
    store.windows = 1;
    House(o, 1300, 680, 340, 200, store, r);
    // the store's board hung under the eaves over its door (its tag is written on it)
    {
        const geometry::PictureRect& b = geometry::kStoreBoard.drawn;
        Rect(o, b.left, b.top, b.width(), b.height(), Hex(0x6a4228), 6);
        Rect(o, b.left + 8, b.top + 8, b.width() - 16, b.height() - 16, Hex(0xf0e2c0), 4);
        Line(o, b.left + 24, b.top - 6, b.left + 24, b.top + 2, Hex(0x3a2a1c), 3);
        Line(o, b.right - 24, b.top - 6, b.right - 24, b.top + 2, Hex(0x3a2a1c), 3);
    }
    // the crossing roads
    GroundPath(o, cam, 1.6f, {{0, 2.0f}, {0.2f, 5}, {-0.3f, 12}, {0.6f, 30}, {0, 60}}, 3.0f, s.earth);
    Poly(o, {cam(-40, 1.6f, 9), cam(40, 1.6f, 9), cam(40, 1.6f, 7), cam(-40, 1.6f, 7)}, Shade(s.earth, 0.9f));
    Poly(o, {cam(-40, 1.6f, 8.3f), cam(40, 1.6f, 8.3f), cam(40, 1.6f, 7.7f), cam(-40, 1.6f, 7.7f)}, Shade(s.earth, 1.05f), 0.6f);
    // the village gateway over the road: stone posts, a tiled beam, a blank plaque
    {
        P l = cam(-2.2f, 1.6f, 11), rr = cam(2.2f, 1.6f, 11);
        float k = Px(cam, 11), top = l.y - 4.2f * k;
        for (float x : {l.x, rr.x}) {
            Rect(o, x - 0.22f * k, top, 0.44f * k, l.y - top, Hex(0xc8c0b0));
            Rect(o, x - 0.22f * k, top, 0.12f * k, l.y - top, Hex(0xe0d8c8));
            Rect(o, x - 0.34f * k, l.y - 0.3f * k, 0.68f * k, 0.3f * k, Hex(0xa8a090));
        }
        Rect(o, l.x - 0.5f * k, top + 0.3f * k, rr.x - l.x + 1.0f * k, 0.45f * k, Hex(0xb83a2a));
        Poly(o, {{l.x - 0.9f * k, top + 0.3f * k}, {rr.x + 0.9f * k, top + 0.3f * k}, {rr.x + 0.5f * k, top - 0.35f * k}, {l.x - 0.5f * k, top - 0.35f * k}}, Hex(0x5a626c));
        Line(o, l.x - 0.55f * k, top - 0.35f * k, rr.x + 0.55f * k, top - 0.35f * k, Hex(0x454c55), 0.14f * k);
        Line(o, l.x - 0.9f * k, top + 0.3f * k, l.x - 1.1f * k, top + 0.05f * k, Hex(0x5a626c), 0.12f * k);
        Line(o, rr.x + 0.9f * k, top + 0.3f * k, rr.x + 1.1f * k, top + 0.05f * k, Hex(0x5a626c), 0.12f * k);
        Rect(o, (l.x + rr.x) / 2 - 0.8f * k, top + 0.8f * k, 1.6f * k, 0.6f * k, Hex(0xf0e6cc), 3);
        Add(o, "<rect x='%.1f' y='%.1f' width='%.1f' height='%.1f' fill='none' stroke='#b83a2a' stroke-width='3'/>\n", (l.x + rr.x) / 2 - 0.8f * k, top + 0.8f * k, 1.6f * k,
            0.6f * k);
    }
    // the old tree with a stone ring at the corner
    float tx = 560, ty = 860;
    Ell(o, tx, ty, 170, 40, Hex(0xa8a090));
    Ell(o, tx, ty - 10, 150, 32, Hex(0xc8c0b0));
    Tree(o, tx, ty - 10, 640, TreeKind::Round, Hex(0x5a9448), r);
    // the notice board on two posts under the tree's crown: a tiled cap, notices pinned on it
    // (drawn as it first stood, its cap's left end at x nx + 64, y 612: the geometry moves it)
    {
        const geometry::PictureRect& b = geometry::kNoticeBoard.drawn;
        const float nx = b.left - 64, ny = b.top - 612;
        Ell(o, nx + 220, ny + 912, 160, 16, Hex(0x000000), 0.15f);
        for (float px : {100.0f, 340.0f}) Rect(o, nx + px - 9, ny + 620, 18, 292, Hex(0x6a4a30));
        Rect(o, nx + 80, ny + 640, 280, 150, Hex(0x7a5234), 4);
        Rect(o, nx + 92, ny + 652, 256, 126, Hex(0x9a7248), 2);
        Poly(o, {{nx + 64, ny + 642}, {nx + 376, ny + 642}, {nx + 352, ny + 612}, {nx + 88, ny + 612}}, Hex(0x5a626c));
        const float notes[][4] = {{104, 662, 70, 88}, {186, 668, 64, 60}, {262, 660, 72, 96}, {188, 734, 60, 38}};
        for (const auto& nt : notes) {
            const float top = ny + nt[1];
            Rect(o, nx + nt[0], top, nt[2], nt[3], Hex(0xf6f0e0), 1);
            std::string lines;
            for (float ly = top + 14; ly < top + nt[3] - 8; ly += 12) Add(lines, "M%.0f %.0f h%.0f ", nx + nt[0] + 8, ly, nt[2] - 16);
            Stroke(o, lines, Hex(0x8a8478), 2, 0.6f);
            Ell(o, nx + nt[0] + nt[2] / 2, top + 4, 4, 4, Hex(0xd8402e));
        }
    }
    // a signpost with blank boards
    float sx = 1300, sy = 900;
    Line(o, sx, sy, sx, sy - 300, Hex(0x7a5638), 14);
    Poly(o, {{sx - 10, sy - 290}, {sx + 150, sy - 290}, {sx + 180, sy - 262}, {sx + 150, sy - 234}, {sx - 10, sy - 234}}, Hex(0xe8d8b0));
    Poly(o, {{sx + 10, sy - 210}, {sx - 150, sy - 210}, {sx - 180, sy - 182}, {sx - 150, sy - 154}, {sx + 10, sy - 154}}, Hex(0xe0ccA0));
    // haystacks and a few hens
    for (float hx : {1650.0f, 1790.0f}) {
        Path(o, "M" + std::to_string(hx - 70) + " 900 Q" + std::to_string(hx) + " 700 " + std::to_string(hx + 70) + " 900 Z", Hex(0xdcb860));
        Stroke(o, "M" + std::to_string(hx - 50) + " 860 Q" + std::to_string(hx) + " 830 " + std::to_string(hx + 50) + " 860", Hex(0xb89440), 4);
    }
    for (int i = 0; i < 4; ++i) {
        float hx = 980 + i * 70 + r.R(-10, 10), hy = 960 + r.R(-20, 20);
        Hen(o, hx, hy, i % 2);
    }
    GrassTufts(o, r, 0, W, 980, H, 80, Hex(0x4f8a3e), 28);
}

// A family's yard before its house, by how far the home lies: "far" up among the mountains (an
// earth house, the peaks close behind), "hill" on a slope (stone steps, bamboo), "near" in the
// village (a brick house, the neighbours' roofs behind). The house stands in the middle. Each of the
// six families of a class (`family` 0 to 5; -1 the plain yard) has a house of its own look: its
// walls, roof and windows, a tree of its own kind, and the family's washing or its harvest.
void Yard(std::string& o, Rng& r, const std::string& where, int family = -1) {
    Sky s = DaySky();
    const bool far = where == "far", hill = where == "hill";
    DrawSky(o, s, r, 560, 5);
    if (far) {
        Hills(o, r, 430, 300, 3, s.far, Shade(s.far, 0.88f), 0);
        Hills(o, r, 560, 180, 4, s.mid2, Shade(s.mid2, 0.85f), 60);
    } else {
        Hills(o, r, 470, 150, 3, s.far, Shade(s.far, 0.9f), 0);
    }
    if (hill) {
        // the slope the house stands against, rising to the right
        Path(o, "M0 640 Q700 560 1200 470 Q1600 400 1920 330 L1920 1080 L0 1080 Z", Hex(0x6fa35c));
        for (int i = 0; i < 7; ++i) {
            float x = 1380 + i * 80 + r.R(-20, 20);
            for (int k = 0; k < 5; ++k) Line(o, x + k * 9, 700 - i * 40, x + k * 9 + r.R(-14, 14), 380 - i * 40 + r.R(-30, 30), Hex(0x4f8a3e), 7);
        }
    }
    if (!far && !hill) {
        // the neighbours' roofs over the wall
        HouseLook n1{Hex(0xf4eee2), Hex(0x6e7781), Hex(0xdcd2c0)};
        HouseLook n2{Hex(0xd8b890), Hex(0x7a6a5a), Hex(0xe8dcc4)};
        n2.sideOnRight = false;
        House(o, 80, 640, 300, 150, n1, r);
        House(o, 1540, 640, 320, 160, n2, r);
    }
    Ground(o, 640, H, far ? Hex(0x9cb86a) : s.grass, s.grassDark);
    // the packed earth of the yard
    Ell(o, 960, 930, 900, 190, Hex(0xcdb48c));
    Ell(o, 960, 920, 780, 150, Hex(0xd8c29a));
    // the house, its door in the middle
    HouseLook home = far ? HouseLook{Hex(0xd8b890), Hex(0x8a7660), Hex(0xe8dcc4)}
                         : hill ? HouseLook{Hex(0xf0e8d6), Hex(0x5e6670), Hex(0xdcd2c0)}
                                : HouseLook{Hex(0xb8664a), Hex(0x5e6670), Hex(0xe0d2b8)};
    home.brick = !far && !hill;
    home.redStrips = true;
    home.windows = 2;
    if (family >= 0) {
        // the family's own walls and roof: earth, whitewash, brick or grey stone, tiles of grey,
        // brown or blue-black; one window or two; the red strips of the new year or none
        struct Walls {
            uint32_t wall, roof, trim;
            bool brick;
        } const looks[3][6] = {
            {{0xd8b890, 0x8a7660, 0xe8dcc4, false}, {0xc8a478, 0x5e6670, 0xe8dcc4, false}, {0xe2c8a0, 0x6a5a4a, 0xf0e4cc, false},
             {0xcfb08a, 0x4e5660, 0xe0d2b8, false}, {0xdcc0a0, 0x7a6a5a, 0xf4ead6, false}, {0xbe9c74, 0x665e58, 0xe8dcc4, false}},
            {{0xf0e8d6, 0x5e6670, 0xdcd2c0, false}, {0xe6dcc8, 0x7a6050, 0xc8b8a0, false}, {0xc8c4bc, 0x4a525c, 0xe8e2d6, false},
             {0xf4eee2, 0x6e5a48, 0xd0c0a8, false}, {0xd8d0c0, 0x3e4650, 0xf0e8d8, false}, {0xe8e0cc, 0x5a6a78, 0xc8bca8, false}},
            {{0xb8664a, 0x5e6670, 0xe0d2b8, true}, {0xf4eee2, 0x6e7781, 0xdcd2c0, false}, {0xa85a44, 0x4a525c, 0xf0e4cc, true},
             {0xe8dcc8, 0x7a6050, 0xc8b8a0, false}, {0xc07a5a, 0x5a6a78, 0xe8dcc4, true}, {0xd8d4cc, 0x4e5660, 0xf4ead6, false}},
        };
        const Walls& w = looks[far ? 0 : hill ? 1 : 2][family % 6];
        home = HouseLook{Hex(w.wall), Hex(w.roof), Hex(w.trim)};
        home.brick = w.brick;
        home.redStrips = family % 3 != 2;
        home.windows = family % 2 ? 1 : 2;
        home.sideOnRight = family % 4 < 2;
    }
    House(o, 560, 780, 800, 330, home, r);
    // the low wall or fence round the yard, open at the front
    if (home.brick) {
        Rect(o, 0, 700, 470, 70, Hex(0xc8c0b0));
        Rect(o, 1450, 700, 470, 70, Hex(0xc8c0b0));
        Rect(o, 0, 696, 470, 12, Hex(0x8a929a));
        Rect(o, 1450, 696, 470, 12, Hex(0x8a929a));
    } else {
        Fence(o, 0, 470, 780, 110, Hex(0xa07a50));
        Fence(o, 1450, 1920, 780, 110, Hex(0xa07a50));
    }
    // a tree by the house, firewood stacked under the eaves
    TreeKind kind = hill ? TreeKind::Pine : TreeKind::Round;
    if (family >= 0) {
        const TreeKind kinds[] = {TreeKind::Round, TreeKind::Poplar, TreeKind::Willow};
        kind = hill && family % 3 == 0 ? TreeKind::Pine : kinds[family % 3];
    }
    Tree(o, 300, 840, far ? 520 : 600, kind, Hex(0x5a9448), r);
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 6 - row; ++k) {
            float x = 1400 + k * 34 + row * 17, y = 800 - row * 30;
            Ell(o, x, y, 17, 15, Hex(0x8a5a34));
            Ell(o, x, y, 10, 9, Hex(0xc89868));
        }
    if (family < 0 || family % 2 == 0) {
        // a washing line with the family's clothes
        Line(o, 1500, 560, 1500, 820, Hex(0x6a4a30), 8);
        Line(o, 1820, 560, 1820, 820, Hex(0x6a4a30), 8);
        Stroke(o, "M1500 580 Q1660 610 1820 580", Hex(0x5a4a3a), 3);
        const C cloth[] = {Hex(0x3e78b0), Hex(0xe0442e), Hex(0xf2d04a), Hex(0x7ab840), Hex(0x8a5fb0), Hex(0xf4f0e6)};
        const int first = family < 0 ? 0 : family / 2;
        for (int k = 0; k < 4; ++k) {
            float x = 1530 + k * 70, y = 590 + (k == 1 || k == 2 ? 8 : 2);
            Rect(o, x, y, 50, 70 + (k % 2) * 20, cloth[(first + k) % 6], 4);
        }
    } else {
        // the harvest drying: a rack of corn cobs, a flat basket of chillies on a stool, a water vat
        Rect(o, 1620, 600, 12, 220, Hex(0x6a4a30));
        Rect(o, 1880, 600, 12, 220, Hex(0x6a4a30));
        Rect(o, 1610, 596, 294, 12, Hex(0x7a5638));
        for (int k = 0; k < 8; ++k) Ell(o, 1654 + k * 31, 650 + (k % 2) * 10, 13, 40, Hex(family % 4 == 1 ? 0xe8b83a : 0xf0c850));
        Rect(o, 1650, 780, 200, 14, Hex(0x8a5a34), 4);
        Rect(o, 1666, 792, 12, 40, Hex(0x6a4226));
        Rect(o, 1822, 792, 12, 40, Hex(0x6a4226));
        Ell(o, 1750, 776, 110, 18, Hex(0xc89858));
        for (int k = 0; k < 11; ++k) Ell(o, 1672 + k * 16, 770 + (k % 3) * 3, 8, 4, Hex(0xd8402e));
        Ell(o, 1520, 900, 44, 14, Hex(0x5a4a3a));
        Rect(o, 1476, 840, 88, 60, Hex(0x6a5a4a), 10);
        Ell(o, 1520, 840, 44, 12, Hex(0x3f6f8c));
    }
    // hens pecking in the yard
    for (int i = 0; i < 3; ++i) {
        float hx = 700 + i * 230 + r.R(-20, 20), hy = 980 + r.R(-15, 15);
        Hen(o, hx, hy, i % 2);
    }
    GrassTufts(o, r, 0, W, 990, H, 60, Hex(0x4f8a3e), 26);
    Flowers(o, r, 0, 400, 980, H, 14, 6);
}

void Title(std::string& o, Rng& r) {
    Sky s = DawnSky();
    s.sunX = 1240, s.sunY = 470, s.sunR = 80;
    DrawSky(o, s, r, 600, 5);
    Hills(o, r, 560, 190, 3, s.far, Shade(s.far, 0.92f), 0);
    Hills(o, r, 640, 120, 4, s.mid2, Shade(s.mid2, 0.9f), 60);
    Ground(o, 620, H, s.grass, s.grassDark);
    Cam cam{960, 600, 1000};
    Patchwork(o, cam, 1.6f, r, 2.5f, 60, 90, false);
    Mist(o, r, 615, 680, 9, 0.28f);
    // the school on its rise, morning light in its windows
    Path(o, "M360 800 Q960 640 1560 800 L1560 830 L360 830 Z", Shade(s.grass, 0.95f));
    for (float x : {420.0f, 520.0f, 1420.0f, 1520.0f}) Tree(o, x, 780, r.R(220, 270), TreeKind::Poplar, Shade(s.near, 0.95f), r);
    School(o, 620, 770, 680, 220, s, r);
    Flag(o, 960, 805, 330);
    GroundPath(o, cam, 1.6f, {{0.4f, 2.2f}, {-0.3f, 3.5f}, {0.3f, 5.5f}, {0, 7.5f}}, 1.0f, s.earth);
    Birds(o, r, 6, 1300, 1700, 300, 420, Hex(0x5a4a5a));
    Tree(o, 80, 1080, 700, TreeKind::Round, Shade(s.near, 0.8f), r);
    Tree(o, 1860, 1080, 640, TreeKind::Round, Shade(s.near, 0.78f), r);
    GrassTufts(o, r, 0, W, 980, H, 90, Shade(s.grassDark, 0.9f), 30);
    // a warm haze over everything
    std::string g = NewId("haze");
    Add(o, "<defs><radialGradient id='%s' cx='0.64' cy='0.52' r='0.7'><stop offset='0' stop-color='#ffd9a0' stop-opacity='0.35'/><stop offset='1' stop-color='#ffd9a0' stop-opacity='0'/></radialGradient></defs>\n", g.c_str());
    Add(o, "<rect width='1920' height='1080' fill='url(#%s)'/>\n", g.c_str());
}

// ---------------------------------------------------------------- inside

// A room seen from its open side: the eye's height on screen and the lens, then in metres from the
// eye the half width, floor, ceiling and back wall; its colours; boards or tiles underfoot.
Room MakeRoom(float eyeY, float lens, float hw, float floorY, float ceilY, float zBack, uint32_t wall, uint32_t wallLow, uint32_t floor, uint32_t ceiling,
              bool boards) {
    Room m;
    m.cam = {960, eyeY, lens};
    m.hw = hw, m.floorY = floorY, m.ceilY = ceilY, m.zBack = zBack;
    m.wall = Hex(wall), m.wallLow = Hex(wallLow), m.floor = Hex(floor), m.ceiling = Hex(ceiling);
    m.boards = boards;
    return m;
}

// Early light: warm from the window side, cool in the far corner.
void MorningWash(std::string& o) {
    std::string g = NewId("warm");
    Add(o, "<defs><linearGradient id='%s' x1='0' y1='0' x2='1' y2='0.8'><stop offset='0' stop-color='#ffb870' stop-opacity='0.23'/><stop offset='1' stop-color='#7a6aa8' stop-opacity='0.10'/></linearGradient></defs>\n", g.c_str());
    Add(o, "<rect width='1920' height='1080' fill='url(#%s)'/>\n", g.c_str());
}

void Office(std::string& o, Rng& r, const Sky& s, bool morning) {
    Room m = MakeRoom(450, 950, 4.2f, 1.4f, -1.6f, 5.2f, 0xefe6d0, 0x9cae8c, 0xa87b52, 0xe6dcc6, true);
    DrawRoom(o, m, r);
    const Cam& c = m.cam;
    BackWindow(o, m, -2.7f, -0.7f, -0.95f, 0.35f, s, 11, false);
    if (morning)  // low sun through the window, behind the furniture
        SunBeam(o, m, {{-2.7f, -0.95f, m.zBack}, {-0.7f, -0.95f, m.zBack}, {-0.7f, 0.35f, m.zBack}, {-2.7f, 0.35f, m.zBack}}, {0.55f, 1, -1.1f});
    // bookshelf on the right
    P a = c(1.3f, -1.45f, m.zBack - 0.05f), b = c(2.9f, m.floorY, m.zBack - 0.05f);
    Shelf(o, a.x, a.y, b.x - a.x, b.y - a.y, 4, r, Hex(0x9a6a40), true);
    // notice board with pinned sheets, a calendar and the clock
    P n0 = c(0.15f, -0.9f, m.zBack), n1 = c(1.15f, -0.05f, m.zBack);
    Rect(o, n0.x, n0.y, n1.x - n0.x, n1.y - n0.y, Hex(0x8a5a36), 4);
    Rect(o, n0.x + 8, n0.y + 8, n1.x - n0.x - 16, n1.y - n0.y - 16, Hex(0xc89a64));
    const C notes[] = {Hex(0xfffbee), Hex(0xfff3a8), Hex(0xd8ecf8), Hex(0xf8d8d0)};
    for (int i = 0; i < 5; ++i) {
        float nx = n0.x + 20 + (i % 3) * (n1.x - n0.x - 40) / 3, ny = n0.y + 20 + (i / 3) * (n1.y - n0.y) * 0.45f;
        Rect(o, nx, ny, (n1.x - n0.x) / 3.6f, (n1.y - n0.y) * 0.36f, notes[i % 4], 2);
        for (int l = 1; l < 4; ++l) Line(o, nx + 8, ny + l * 14, nx + (n1.x - n0.x) / 3.6f - 8, ny + l * 14, Hex(0x9a9a9a), 2, 0.6f);
        Ell(o, nx + (n1.x - n0.x) / 7.2f, ny + 4, 5, 5, Hex(0xd8402e));
    }
    Clock(o, c(-3.3f, -1.0f, m.zBack).x, c(-3.3f, -1.0f, m.zBack).y, 42);
    P k0 = c(-0.55f, -1.05f, m.zBack);
    Rect(o, k0.x, k0.y, 110, 120, Hex(0xfffdf6), 2);
    Rect(o, k0.x, k0.y, 110, 30, Hex(0xd8402e), 2);
    for (int i = 0; i < 12; ++i) Rect(o, k0.x + 10 + (i % 4) * 24, k0.y + 40 + (i / 4) * 24, 16, 16, Hex(0xd8d0c0), 1);
    // filing cabinet with a thermos and a plant in the corner
    Box(o, c, -3.9f, -3.1f, 0.2f, m.floorY, 4.6f, 5.1f, Hex(0x7e8a94));
    P cab = c(-3.5f, 0.2f, 4.6f);
    for (int i = 0; i < 3; ++i) Rect(o, cab.x - 60, cab.y + 20 + i * 60, 120, 6, Hex(0x5a646e), 2);
    P th = c(-3.5f, 0.2f, 4.85f);
    Rect(o, th.x - 20, th.y - 110, 40, 110, Hex(0xd8402e), 10);
    Rect(o, th.x - 14, th.y - 126, 28, 20, Hex(0x4a4a4a), 4);
    Ell(o, th.x, th.y - 60, 12, 16, Hex(0xf8e070));
    P pl = c(3.5f, m.floorY, 4.6f);
    Plant(o, pl.x, pl.y, 230, r);
    // the teacher's desk with its work, on a rug
    Rug(o, c, m.floorY, -2.0f, 2.0f, 2.2f, 4.8f, Hex(0xb8503e), Hex(0xe8c070));
    Chair(o, c, 0.2f, 3.95f, m.floorY, Hex(0x8a5a36), false);
    Desk(o, c, 0, 3.0f, 2.6f, 0.85f, m.floorY, 0.78f, Hex(0xb98a58));
    float top = m.floorY - 0.78f;
    Box(o, c, -1.25f, 1.25f, top + 0.06f, m.floorY - 0.05f, 3.0f, 3.05f, Hex(0x9a6a40));  // modesty panel
    float k = Px(c, 3.3f);
    P bk = c(-0.85f, top, 3.3f);
    Books(o, bk.x, bk.y, 0.5f * k, 5, r);
    P pp = c(0.05f, top, 3.35f);
    Poly(o, {{pp.x - 0.3f * k, pp.y}, {pp.x + 0.25f * k, pp.y}, {pp.x + 0.2f * k, pp.y - 0.08f * k}, {pp.x - 0.28f * k, pp.y - 0.08f * k}}, Hex(0xfffdf4));
    for (int l = 0; l < 3; ++l) Line(o, pp.x - 0.22f * k, pp.y - 0.02f * k - l * 4, pp.x + 0.15f * k, pp.y - 0.02f * k - l * 4, Hex(0x8a8a8a), 1.5f, 0.6f);
    P cu = c(0.55f, top, 3.3f);
    Cup(o, cu.x, cu.y, 0.14f * k, Hex(0xf6f2ea));
    if (!morning) Steam(o, cu.x, cu.y - 0.16f * k, 60, r);
    P pc = c(0.85f, top, 3.4f);
    Rect(o, pc.x - 18, pc.y - 60, 36, 60, Hex(0x4f7fa8), 6);
    Line(o, pc.x - 6, pc.y - 56, pc.x - 14, pc.y - 100, Hex(0xd8402e), 5);
    Line(o, pc.x + 6, pc.y - 56, pc.x + 12, pc.y - 96, Hex(0x3a3a3a), 5);
    // a desk lamp
    P lp = c(1.05f, top, 3.25f);
    Ell(o, lp.x, lp.y - 6, 44, 12, Hex(0x3e6f5a));
    Line(o, lp.x, lp.y - 10, lp.x - 30, lp.y - 130, Hex(0x3e6f5a), 8);
    Line(o, lp.x - 30, lp.y - 130, lp.x - 100, lp.y - 110, Hex(0x3e6f5a), 8);
    Poly(o, {{lp.x - 120, lp.y - 130}, {lp.x - 70, lp.y - 120}, {lp.x - 80, lp.y - 80}, {lp.x - 140, lp.y - 92}}, Hex(0x4f8a6a));
    Lamp(o, 960, 0, c(0, m.ceilY, 4.0f).y + 60, 60, Hex(0xf4eee0));
}

void OfficeChat(std::string& o, Rng& r) {
    Sky s = DaySky();
    Room m = MakeRoom(470, 1000, 3.6f, 1.35f, -1.6f, 4.2f, 0xf1e6d0, 0x9cae8c, 0xa87b52, 0xe6dcc6, true);
    DrawRoom(o, m, r);
    const Cam& c = m.cam;
    BackWindow(o, m, -0.9f, 0.9f, -1.0f, 0.2f, s, 23, false);
    // curtains
    P w0 = c(-0.9f, -1.0f, m.zBack), w1 = c(0.9f, 0.2f, m.zBack);
    Path(o, "M" + std::to_string(w0.x - 70) + " " + std::to_string(w0.y - 40) + " h110 q-30 200 10 " + std::to_string(w1.y - w0.y + 80) + " h-120 Z", Hex(0xe0a050));
    Path(o, "M" + std::to_string(w1.x + 70) + " " + std::to_string(w0.y - 40) + " h-110 q30 200 -10 " + std::to_string(w1.y - w0.y + 80) + " h120 Z", Hex(0xe0a050));
    Rect(o, w0.x - 90, w0.y - 50, w1.x - w0.x + 180, 12, Hex(0x8a5a36), 4);
    // a low bookcase, its top below the place's name
    P a = c(-3.3f, -0.45f, m.zBack - 0.05f), b = c(-1.7f, m.floorY, m.zBack - 0.05f);
    Shelf(o, a.x, a.y, b.x - a.x, b.y - a.y, 3, r, Hex(0x9a6a40), true);
    P h0 = c(1.6f, -0.9f, m.zBack), h1 = c(3.0f, -0.1f, m.zBack);
    Rect(o, h0.x, h0.y, h1.x - h0.x, h1.y - h0.y, Hex(0x8a5a36), 4);  // a painting of the hills
    Vista(o, s, 41, h0.x + 10, h0.y + 10, h1.x - h0.x - 20, h1.y - h0.y - 20,
          {{h0.x + 10, h0.y + 10}, {h1.x - 10, h0.y + 10}, {h1.x - 10, h1.y - 10}, {h0.x + 10, h1.y - 10}});
    P pl = c(3.0f, m.floorY, 3.6f);
    Plant(o, pl.x, pl.y, 260, r);
    // a low table with tea between two chairs
    Rug(o, c, m.floorY, -2.0f, 2.0f, 1.8f, 3.8f, Hex(0x4f7fa8), Hex(0xe8d8b0));
    Chair(o, c, -1.3f, 2.7f, m.floorY, Hex(0x8a5a36), false);
    Chair(o, c, 1.3f, 2.7f, m.floorY, Hex(0x8a5a36), false);
    Desk(o, c, 0, 2.6f, 1.3f, 0.7f, m.floorY, 0.5f, Hex(0xb98a58));
    float top = m.floorY - 0.5f, k = Px(c, 2.9f);
    P tp = c(0, top, 2.95f);
    Ell(o, tp.x, tp.y - 0.12f * k, 0.16f * k, 0.13f * k, Hex(0xf4f0e6));
    Ell(o, tp.x, tp.y - 0.25f * k, 0.06f * k, 0.025f * k, Hex(0xd8402e));
    Line(o, tp.x + 0.14f * k, tp.y - 0.14f * k, tp.x + 0.28f * k, tp.y - 0.24f * k, Hex(0xf4f0e6), 0.04f * k);
    Stroke(o, "M" + std::to_string(tp.x - 0.14f * k) + " " + std::to_string(tp.y - 0.2f * k) + " q-60 10 -40 60", Hex(0xe8e2d4), 0.03f * k);
    for (float cx : {-0.38f, 0.38f}) {
        P cp = c(cx, top, 2.85f);
        Cup(o, cp.x, cp.y, 0.1f * k, Hex(0xf4f0e6));
        Steam(o, cp.x, cp.y - 0.12f * k, 50, r);
    }
    Lamp(o, 960, 0, 150, 56, Hex(0xf4eee0));
    Overlay(o, Hex(0xffd8a0), 0.08f);
}

void ClassroomRoom(std::string& o, Rng& r, const Sky& s, bool morning) {
    Room m = MakeRoom(430, 900, 5, 1.45f, -1.75f, 7.5f, 0xf2ecda, 0x6f9c7c, 0xb9ab94, 0xe8e2d2, false);
    m.wainscot = 1.1f;
    DrawRoom(o, m, r);
    const Cam& c = m.cam;
    SideWindow(o, m, true, 2.0f, 3.6f, -0.95f, 0.35f, s, 5);
    SideWindow(o, m, true, 4.4f, 6.0f, -0.95f, 0.35f, s, 6);
    SideWindow(o, m, false, 2.0f, 3.6f, -0.95f, 0.35f, s, 7);
    if (morning)
        for (auto [z0, z1] : {std::pair{2.0f, 3.6f}, std::pair{4.4f, 6.0f}})
            SunBeam(o, m, {{-5, -0.95f, z0}, {-5, -0.95f, z1}, {-5, 0.35f, z1}, {-5, 0.35f, z0}}, {1.6f, 1, -0.6f});
    // the door at the front of the right wall
    Poly(o, {c(5, -0.7f, 5.6f), c(5, -0.7f, 6.8f), c(5, 1.45f, 6.8f), c(5, 1.45f, 5.6f)}, Hex(0x7a9a6a));
    Poly(o, {c(4.99f, -0.6f, 5.7f), c(4.99f, -0.6f, 6.7f), c(4.99f, 1.45f, 6.7f), c(4.99f, 1.45f, 5.7f)}, Hex(0x5e8a66));
    // the teacher's platform and the blackboard
    Box(o, c, -3.2f, 3.2f, 1.3f, 1.45f, 6.4f, 7.5f, Hex(0xa88a68));
    P b0 = c(-2.3f, -1.1f, 7.5f), b1 = c(2.3f, 0.2f, 7.5f);
    Rect(o, b0.x - 14, b0.y - 14, b1.x - b0.x + 28, b1.y - b0.y + 28, Hex(0x8a5a36), 4);
    std::string bg = NewId("board");
    o += "<defs>";
    VGrad(o, bg.c_str(), {{0, Hex(0x2f5e4a)}, {1, Hex(0x24493a)}});
    o += "</defs>";
    Add(o, "<rect x='%.1f' y='%.1f' width='%.1f' height='%.1f' fill='url(#%s)'/>\n", b0.x, b0.y, b1.x - b0.x, b1.y - b0.y, bg.c_str());
    // chalk: a sum's shapes, a little sketch, a smudge where something was rubbed out
    float bw = b1.x - b0.x, bh = b1.y - b0.y;
    for (int line = 0; line < 3; ++line) {  // lines of handwriting: each mark a few strokes in a square
        std::string d;
        float y = b0.y + bh * (0.14f + line * 0.22f), x = b0.x + bw * 0.06f, g = bh * 0.13f;
        while (x < b0.x + bw * (0.52f - line * 0.08f)) {
            int strokes = 3 + r.I(3);
            for (int k = 0; k < strokes; ++k) {
                float a = r.R(0.1f, 0.9f) * g, b = r.R(0.1f, 0.9f) * g;
                switch (r.I(4)) {
                    case 0: Add(d, "M%.1f %.1f h%.1f ", x + r.R(0, 0.2f) * g, y + a, g * r.R(0.6f, 0.9f)); break;
                    case 1: Add(d, "M%.1f %.1f v%.1f ", x + a, y + r.R(0, 0.2f) * g, g * r.R(0.6f, 0.9f)); break;
                    case 2: Add(d, "M%.1f %.1f l%.1f %.1f ", x + b, y + g * 0.3f, -g * 0.4f, g * 0.6f); break;
                    default: Add(d, "M%.1f %.1f l%.1f %.1f ", x + b, y + a, g * 0.25f, g * 0.25f); break;
                }
            }
            x += g * 1.35f;
        }
        Stroke(o, d, Hex(0xf4f4ee), 2.5f, 0.85f);
    }
    float cx = b0.x + bw * 0.75f, cy = b0.y + bh * 0.45f;
    Add(o, "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='none' stroke='#f4f4ee' stroke-width='3' stroke-opacity='0.85'/>\n", cx, cy, bh * 0.25f);
    Poly(o, {{cx - bh * 0.5f, cy + bh * 0.35f}, {cx + bh * 0.5f, cy + bh * 0.35f}, {cx, cy - bh * 0.05f}}, Hex(0xf4f4ee), 0.0f);
    Add(o, "<polygon points='%.1f,%.1f %.1f,%.1f %.1f,%.1f' fill='none' stroke='#f8e890' stroke-width='3' stroke-opacity='0.85'/>\n", cx - bh * 0.55f, cy + bh * 0.4f,
        cx - bh * 0.05f, cy + bh * 0.4f, cx - bh * 0.3f, cy - bh * 0.02f);
    Ell(o, b0.x + bw * 0.55f, b0.y + bh * 0.78f, bw * 0.12f, bh * 0.08f, Hex(0xffffff), 0.1f);
    Rect(o, b0.x, b1.y + 6, bw, 10, Hex(0x7a5234));
    Rect(o, b0.x + bw * 0.2f, b1.y, 30, 7, Hex(0xffffff));
    Rect(o, b0.x + bw * 0.25f, b1.y, 24, 7, Hex(0xf0c860));
    Rect(o, b0.x + bw * 0.8f, b1.y - 4, 44, 12, Hex(0x7a5a40), 2);  // the duster
    // a red banner above the board, a clock and a wall chart
    P f0 = c(-1.6f, -1.62f, 7.5f), f1 = c(1.6f, -1.32f, 7.5f);
    Rect(o, f0.x, f0.y, f1.x - f0.x, f1.y - f0.y, Hex(0xd8402e), 3);
    for (int i = 0; i < 8; ++i) Ell(o, f0.x + (i + 0.5f) * (f1.x - f0.x) / 8, (f0.y + f1.y) / 2, 7, 7, Hex(0xf6d050));
    P ck = c(3.2f, -1.2f, 7.5f);
    Clock(o, ck.x, ck.y, 30);
    P m0 = c(-4.6f, -1.1f, 7.5f), m1 = c(-3.0f, -0.1f, 7.5f);
    Rect(o, m0.x, m0.y, m1.x - m0.x, m1.y - m0.y, Hex(0xf6f0e0), 3);
    Path(o, "M" + std::to_string(m0.x + 20) + " " + std::to_string(m0.y + 40) + " q60 -30 100 10 q40 40 -10 70 q-60 20 -90 -20 Z", Hex(0x9ccc7a));
    Ell(o, m0.x + (m1.x - m0.x) * 0.7f, m0.y + (m1.y - m0.y) * 0.6f, 30, 18, Hex(0x8cc4dc));
    P l0 = c(3.2f, -0.6f, 7.5f), l1 = c(4.6f, 0.3f, 7.5f);
    Rect(o, l0.x, l0.y, l1.x - l0.x, l1.y - l0.y, Hex(0x8a5a36), 3);
    Rect(o, l0.x + 6, l0.y + 6, l1.x - l0.x - 12, l1.y - l0.y - 12, Hex(0xc89a64));
    for (int i = 0; i < 3; ++i) Rect(o, l0.x + 14 + i * (l1.x - l0.x - 28) / 3, l0.y + 16, (l1.x - l0.x) / 3.8f, (l1.y - l0.y) * 0.6f, i == 1 ? Hex(0xfff3a8) : Hex(0xfffbee), 2);
    // lectern
    Box(o, c, -0.45f, 0.45f, 0.4f, 1.3f, 6.6f, 7.0f, Hex(0x9a6a40));
    // six desks with their chairs, far row first
    for (float z : {4.5f, 3.0f})
        for (float x : {-2.0f, 0.0f, 2.0f}) {
            Desk(o, c, x, z, 1.1f, 0.5f, m.floorY, 0.72f, Hex(0xc8955a));
            float top = m.floorY - 0.72f, k = Px(c, z + 0.25f);
            P bp = c(x - 0.2f, top, z + 0.25f);
            if (r.I(3) != 0) {  // a textbook and an exercise book
                Rect(o, bp.x - 0.18f * k, bp.y - 0.05f * k, 0.3f * k, 0.05f * k, Hex(0x3e6c9a), 2);
                Rect(o, bp.x - 0.16f * k, bp.y - 0.09f * k, 0.26f * k, 0.04f * k, Hex(0xf4ecd8), 2);
            }
            Chair(o, c, x, z - 0.6f, m.floorY, Hex(0xa87a4a), true);
        }
    Lamp(o, 640, 0, c(0, m.ceilY, 5).y + 50, 44, Hex(0xf4f4ec));
    Lamp(o, 1280, 0, c(0, m.ceilY, 5).y + 50, 44, Hex(0xf4f4ec));
}

void Kitchen(std::string& o, Rng& r) {
    Sky s = DaySky();
    Room m = MakeRoom(440, 950, 4, 1.4f, -1.6f, 5, 0xece2cc, 0xa4968a, 0xa89a86, 0xd8ccb4, false);
    DrawRoom(o, m, r);
    const Cam& c = m.cam;
    BackWindow(o, m, 0.9f, 2.5f, -0.95f, 0.15f, s, 17, true);
    // the brick stove with its chimney
    P ch0 = c(-1.9f, -1.6f, 4.95f), ch1 = c(-1.2f, 0.5f, 4.95f);
    Rect(o, ch0.x, ch0.y, ch1.x - ch0.x, ch1.y - ch0.y, Hex(0xa8604a));
    std::string bricks;
    for (float y = ch0.y + 14; y < ch1.y; y += 16) Add(bricks, "M%.1f %.1f H%.1f ", ch0.x, y, ch1.x);
    Stroke(o, bricks, Hex(0x7a4434), 2, 0.6f);
    Box(o, c, -3.2f, -0.4f, 0.55f, 1.4f, 4.0f, 5.0f, Hex(0xb0674a));
    P f0 = c(-3.2f, 0.55f, 4.0f), f1 = c(-0.4f, 1.4f, 4.0f);
    std::string fb;
    for (float y = f0.y + 18; y < f1.y; y += 18) Add(fb, "M%.1f %.1f H%.1f ", f0.x, y, f1.x);
    Stroke(o, fb, Hex(0x7a4434), 2, 0.6f);
    for (float hx : {-2.5f, -1.2f}) {
        P fh = c(hx, 1.1f, 4.0f);
        Path(o, "M" + std::to_string(fh.x - 50) + " " + std::to_string(f1.y) + " v-50 a50 50 0 0 1 100 0 v50 Z", Hex(0x2a1e18));
        std::string g = NewId("fire");
        Glow(o, g.c_str(), Hex(0xff9a3a), 0.9f);
        Add(o, "<ellipse cx='%.1f' cy='%.1f' rx='46' ry='34' fill='url(#%s)'/>\n", fh.x, f1.y - 20, g.c_str());
        P wok = c(hx, 0.55f, 4.5f);
        float k = Px(c, 4.5f);
        Ell(o, wok.x, wok.y, 0.5f * k, 0.16f * k, Hex(0x2e2e2e));
        Ell(o, wok.x, wok.y - 2, 0.44f * k, 0.12f * k, Hex(0x4a4a4a));
        if (hx < -2) {
            Ell(o, wok.x, wok.y - 0.1f * k, 0.42f * k, 0.14f * k, Hex(0xc8b890));
            Path(o, "M" + std::to_string(wok.x - 0.42f * k) + " " + std::to_string(wok.y - 0.1f * k) + " a" + std::to_string(0.42f * k) + " " +
                        std::to_string(0.3f * k) + " 0 0 1 " + std::to_string(0.84f * k) + " 0 Z",
                 Hex(0xb8a880));
            Steam(o, wok.x, wok.y - 0.3f * k, 160, r);
        } else {
            Steam(o, wok.x, wok.y - 0.08f * k, 110, r);
        }
    }
    // bowls on a wall shelf, garlic and peppers hanging
    P s0 = c(-0.1f, -0.75f, 4.95f), s1 = c(0.7f, -0.75f, 4.95f);
    Rect(o, s0.x, s0.y, s1.x - s0.x, 12, Hex(0x8a5a36));
    for (int i = 0; i < 4; ++i) {
        float bx = s0.x + 30 + i * (s1.x - s0.x - 60) / 3;
        Path(o, "M" + std::to_string(bx - 28) + " " + std::to_string(s0.y) + " a28 22 0 0 1 56 0 Z", i % 2 ? Hex(0xf4f0e6) : Hex(0x8cb8d8));
    }
    HangingString(o, 260, 140, 300, Hex(0xf4ece0), true, r);
    HangingString(o, 360, 160, 260, Hex(0xd8302a), false, r);
    // a water jar, a table with the day's vegetables, firewood
    P j = c(3.0f, m.floorY, 4.2f);
    float kj = Px(c, 4.2f);
    Ell(o, j.x, j.y - 0.4f * kj, 0.42f * kj, 0.45f * kj, Hex(0x7a4e34));
    Ell(o, j.x, j.y - 0.82f * kj, 0.32f * kj, 0.08f * kj, Hex(0x5a3424));
    Ell(o, j.x - 0.12f * kj, j.y - 0.55f * kj, 0.08f * kj, 0.2f * kj, Hex(0xa87050), 0.6f);
    Rect(o, j.x - 0.35f * kj, j.y - 0.88f * kj, 0.7f * kj, 0.05f * kj, Hex(0xb8945a), 3);
    Desk(o, c, 0.6f, 2.6f, 1.8f, 0.7f, m.floorY, 0.8f, Hex(0xc09060));
    float top = m.floorY - 0.8f, k = Px(c, 2.95f);
    P cb = c(0.4f, top, 2.95f);
    Ell(o, cb.x, cb.y, 0.32f * k, 0.1f * k, Hex(0xd8b07a));
    Rect(o, cb.x - 0.32f * k, cb.y, 0.64f * k, 0.04f * k, Hex(0xa87a4a));
    Rect(o, cb.x + 0.05f * k, cb.y - 0.05f * k, 0.22f * k, 0.04f * k, Hex(0xb8c0c8), 2);
    P veg = c(1.05f, top, 2.95f);
    Ell(o, veg.x, veg.y - 0.1f * k, 0.14f * k, 0.11f * k, Hex(0x7ab850));
    Ell(o, veg.x, veg.y - 0.12f * k, 0.09f * k, 0.07f * k, Hex(0xb8e080));
    Ell(o, veg.x + 0.2f * k, veg.y - 0.05f * k, 0.06f * k, 0.06f * k, Hex(0xe0442e));
    Ell(o, veg.x + 0.3f * k, veg.y - 0.04f * k, 0.055f * k, 0.055f * k, Hex(0xe0442e));
    Poly(o, {{veg.x - 0.3f * k, veg.y - 0.02f * k}, {veg.x - 0.12f * k, veg.y - 0.05f * k}, {veg.x - 0.12f * k, veg.y}}, Hex(0xf08a2a));
    for (int i = 0; i < 9; ++i) {
        P w = c(-3.1f + (i % 3) * 0.22f, m.floorY - 0.1f - (i / 3) * 0.2f, 3.7f);
        float kw = Px(c, 3.7f);
        Ell(o, w.x, w.y, 0.11f * kw, 0.1f * kw, Hex(0xb88a5a));
        Ell(o, w.x, w.y, 0.07f * kw, 0.06f * kw, Hex(0xd8b07a));
    }
    Basket(o, c, m.floorY, -1.5f, 2.6f, 0.5f, Hex(0x8fc860), r);
    Lamp(o, 1100, 0, 170, 50, Hex(0xe8e2d4));
}

void Printworks(std::string& o, Rng& r) {
    Sky s = DaySky();
    Room m = MakeRoom(470, 900, 5.2f, 1.5f, -2.3f, 7, 0xb07258, 0x8a8c88, 0x9a968c, 0x7a6a5a, false);
    DrawRoom(o, m, r);
    const Cam& c = m.cam;
    P w0 = c(-5.2f, -2.3f, 7), w1 = c(5.2f, 0.5f, 7);
    std::string bricks;
    for (float y = w0.y + 12; y < w1.y; y += 14) Add(bricks, "M%.1f %.1f H%.1f ", w0.x, y, w1.x);
    Stroke(o, bricks, Hex(0x8a5040), 1.5f, 0.5f);
    for (float x0 : {-3.8f, -0.8f, 2.2f}) BackWindow(o, m, x0, x0 + 1.6f, -2.0f, -1.0f, s, 29 + static_cast<int>(x0 * 10), false);
    // drying lines with printed sheets
    for (float z : {5.6f}) {
        P a = c(-5.2f, -1.0f, z), b = c(5.2f, -1.0f, z);
        std::string d;
        Add(d, "M%.1f %.1f Q%.1f %.1f %.1f %.1f", a.x, a.y, (a.x + b.x) / 2, a.y + 40, b.x, b.y);
        Stroke(o, d, Hex(0x3a3530), 2);
        float k = Px(c, z);
        for (float x = -4.4f; x < 4.4f; x += 0.75f) {
            P p = c(x, -1.0f, z);
            float t = (p.x - a.x) / (b.x - a.x), sag = 4 * 20 * t * (1 - t);
            float sw = 0.5f * k, sh = 0.62f * k;
            Rect(o, p.x, p.y + sag, sw, sh, Hex(0xfbf8ee));
            Rect(o, p.x + sw * 0.12f, p.y + sag + sh * 0.12f, sw * 0.76f, sh * 0.3f, r.I(2) ? Hex(0xd8402e) : Hex(0x3e6c9a), 0, 0.75f);
            for (int l = 0; l < 4; ++l) Rect(o, p.x + sw * 0.12f, p.y + sag + sh * (0.52f + l * 0.1f), sw * 0.76f, 3, Hex(0x5a5a5a), 0, 0.5f);
            Rect(o, p.x + sw * 0.4f, p.y + sag - 6, 8, 14, Hex(0xc8a060));
        }
    }
    // the press
    Box(o, c, -1.6f, 1.6f, 0.2f, 1.5f, 4.2f, 5.4f, Hex(0x3f6a5a));
    Box(o, c, -1.3f, 1.3f, -0.3f, 0.2f, 4.5f, 5.1f, Hex(0x4f7a6a));
    float k = Px(c, 4.2f);
    P pf = c(-1.6f, 0.2f, 4.2f);
    for (int i = 0; i < 3; ++i) {
        float ry = pf.y + 0.25f * k + i * 0.3f * k;
        std::string g = NewId("roller");
        o += "<defs>";
        VGrad(o, g.c_str(), {{0, Hex(0x9aa4ac)}, {0.5f, Hex(0xe8eef2)}, {1, Hex(0x6a747c)}});
        o += "</defs>";
        Add(o, "<rect x='%.1f' y='%.1f' width='%.1f' height='%.1f' rx='8' fill='url(#%s)'/>\n", pf.x + 0.3f * k, ry, 2.6f * k, 0.16f * k, g.c_str());
    }
    P wh = c(1.75f, 0.3f, 4.8f);
    float wr = 0.55f * Px(c, 4.8f);
    Add(o, "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='none' stroke='#2e4a40' stroke-width='14'/>\n", wh.x, wh.y, wr);
    for (int i = 0; i < 6; ++i) Line(o, wh.x, wh.y, wh.x + std::cos(i * 1.047f) * wr, wh.y + std::sin(i * 1.047f) * wr, Hex(0x2e4a40), 8);
    Ell(o, wh.x, wh.y, 16, 16, Hex(0xc8a040));
    // a feeding tray with paper and stacks on the floor
    P tr = c(-1.3f, -0.3f, 4.5f);
    Poly(o, {{tr.x, tr.y}, {tr.x + 1.2f * k, tr.y}, {tr.x + 1.0f * k, tr.y - 0.2f * k}, {tr.x - 0.2f * k, tr.y - 0.2f * k}}, Hex(0xfbf8ee));
    for (int i = 0; i < 4; ++i) Box(o, c, 2.7f, 3.6f, 1.5f - 0.2f * (i + 1), 1.5f - 0.2f * i, 3.0f, 3.7f, i % 2 ? Hex(0xf4f0e4) : Hex(0xe8e2d0));
    for (int i = 0; i < 3; ++i) Box(o, c, 3.0f, 3.9f, 1.5f - 0.2f * (i + 1), 1.5f - 0.2f * i, 4.4f, 5.1f, Hex(0xf0ead8));
    // the type case
    P t0 = c(-4.6f, -0.9f, 6.9f), t1 = c(-2.6f, 1.5f, 6.9f);
    Rect(o, t0.x, t0.y, t1.x - t0.x, t1.y - t0.y, Hex(0x7a5234), 4);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 6; ++col) {
            float cw = (t1.x - t0.x - 16) / 6, chh = (t1.y - t0.y - 16) / 8;
            Rect(o, t0.x + 8 + col * cw + 2, t0.y + 8 + row * chh + 2, cw - 4, chh - 4, Hex(0x4a3020));
            Rect(o, t0.x + 8 + col * cw + 6, t0.y + 8 + row * chh + chh * 0.5f, cw - 12, chh * 0.3f, Hex(0xa8a8a0), 0, 0.7f);
        }
    // rolls of paper waiting by the press, lying on their sides on the floor, side by side: the
    // lorry stands behind them by the left wall
    for (int i = 0; i < 2; ++i) {
        float x0 = -3.7f + i * 1.45f, y0 = 1.0f;
        P a = c(x0, y0, 3.4f), b = c(x0 + 1.3f, y0 + 0.5f, 3.4f);
        float rad = (b.y - a.y) / 2;
        Rect(o, a.x, a.y, b.x - a.x, b.y - a.y, Hex(0xf4f0e4), rad * 0.3f);
        Rect(o, a.x + rad * 0.2f, a.y + rad * 0.2f, b.x - a.x - rad * 0.4f, rad * 0.4f, Hex(0xffffff), 4, 0.7f);
        Ell(o, b.x, a.y + rad, rad * 0.35f, rad, Hex(0xe0dccc));
        Ell(o, b.x, a.y + rad, rad * 0.1f, rad * 0.28f, Hex(0x8a6a40));
    }
    for (float lx : {520.0f, 960.0f, 1400.0f}) Lamp(o, lx, 0, 110, 50, Hex(0x4f6a5a));
}

void HouseInside(std::string& o, Rng& r) {
    Sky s = DaySky();
    Room m = MakeRoom(450, 950, 4, 1.4f, -1.6f, 5, 0xe4cfa6, 0xb89c74, 0xa07a5c, 0x8a6a4a, false);
    DrawRoom(o, m, r);
    const Cam& c = m.cam;
    // roof beams
    for (float z : {1.5f, 2.6f, 3.8f}) {
        P a = c(-4, -1.6f, z), b = c(4, -1.6f, z);
        Line(o, a.x, a.y + 10, b.x, b.y + 10, Hex(0x5a3e28), 30 / z * 3);
    }
    BackWindow(o, m, -3.3f, -1.9f, -0.9f, 0.2f, s, 31, true);
    // a painting of the hills over the long table, with red paper strips either side
    P p0 = c(-0.8f, -1.1f, 5), p1 = c(0.8f, -0.1f, 5);
    Rect(o, p0.x - 10, p0.y - 10, p1.x - p0.x + 20, p1.y - p0.y + 20, Hex(0x6a4a30), 3);
    Rect(o, p0.x, p0.y, p1.x - p0.x, p1.y - p0.y, Hex(0xf4ecd8));
    Vista(o, s, 37, p0.x + 14, p0.y + 14, p1.x - p0.x - 28, p1.y - p0.y - 28,
          {{p0.x + 14, p0.y + 14}, {p1.x - 14, p0.y + 14}, {p1.x - 14, p1.y - 14}, {p0.x + 14, p1.y - 14}});
    for (float x : {-1.25f, 1.0f}) {
        P a = c(x, -1.2f, 5), b = c(x + 0.25f, 0.2f, 5);
        Rect(o, a.x, a.y, b.x - a.x, b.y - a.y, Hex(0xd8302a));
        Rect(o, a.x + 4, a.y + 4, b.x - a.x - 8, b.y - a.y - 8, Hex(0xe84a3a));
        for (int i = 0; i < 6; ++i) Rect(o, a.x + (b.x - a.x) * 0.3f, a.y + 16 + i * (b.y - a.y - 24) / 6, (b.x - a.x) * 0.4f, (b.y - a.y) / 12, Hex(0xf0c040), 2, 0.5f);
    }
    Box(o, c, -1.5f, 1.5f, 0.4f, 1.4f, 4.5f, 4.95f, Hex(0x7a4a30));
    P tt = c(0, 0.4f, 4.7f);
    float kt = Px(c, 4.7f);
    Rect(o, tt.x - 0.5f * kt, tt.y - 0.5f * kt, 0.22f * kt, 0.5f * kt, Hex(0x4f7fa8), 8);  // a vase
    Ell(o, tt.x + 0.45f * kt, tt.y - 0.05f * kt, 0.25f * kt, 0.06f * kt, Hex(0xf4f0e6));
    for (int i = 0; i < 4; ++i) Ell(o, tt.x + (0.32f + i * 0.08f) * kt, tt.y - 0.1f * kt - (i % 2) * 8, 0.06f * kt, 0.06f * kt, Hex(0xf0a020));
    // a doorway on the right with a blue cloth curtain
    P d0 = c(2.2f, -0.6f, 5), d1 = c(3.4f, 1.4f, 5);
    Rect(o, d0.x - 10, d0.y - 10, d1.x - d0.x + 20, d1.y - d0.y + 10, Hex(0x6a4a30));
    Rect(o, d0.x, d0.y, d1.x - d0.x, d1.y - d0.y, Hex(0x3e6c9a));
    for (int i = 0; i < 12; ++i) Ell(o, r.R(d0.x + 10, d1.x - 10), r.R(d0.y + 10, d1.y - 30), 8, 8, Hex(0xf4f0e6), 0.8f);
    Rect(o, d0.x, d1.y - 30, d1.x - d0.x, 30, Hex(0x2e5480));
    // corn and peppers on the left wall
    HangingString(o, 200, 120, 360, Hex(0xf2c030), true, r);
    HangingString(o, 320, 140, 320, Hex(0xd8302a), false, r);
    // the square table with benches on a straw mat, tea on it
    Rug(o, c, m.floorY, -1.8f, 1.8f, 1.9f, 4.1f, Hex(0xd8c088), Hex(0xa88a50));
    Bench(o, c, 0, 3.8f, 1.5f, m.floorY, Hex(0x9a6a40));
    Desk(o, c, 0, 2.8f, 1.5f, 0.9f, m.floorY, 0.85f, Hex(0x8a5a36));
    Bench(o, c, -1.1f, 2.7f, 0.35f, m.floorY, Hex(0x9a6a40));
    Bench(o, c, 1.1f, 2.7f, 0.35f, m.floorY, Hex(0x9a6a40));
    float top = m.floorY - 0.85f, k = Px(c, 3.2f);
    P tp = c(-0.2f, top, 3.25f);
    Ell(o, tp.x, tp.y - 0.12f * k, 0.15f * k, 0.12f * k, Hex(0xe8dcc8));
    Ell(o, tp.x, tp.y - 0.24f * k, 0.05f * k, 0.02f * k, Hex(0x3e6c9a));
    Line(o, tp.x + 0.13f * k, tp.y - 0.12f * k, tp.x + 0.26f * k, tp.y - 0.22f * k, Hex(0xe8dcc8), 0.04f * k);
    for (float cx : {0.25f, 0.45f}) {
        P cp = c(cx, top, 3.2f);
        Cup(o, cp.x, cp.y, 0.08f * k, Hex(0xf4f0e6));
    }
    Basket(o, c, m.floorY, -2.0f, 3.0f, 0.55f, Hex(0xe05a2e), r);
    P th = c(2.9f, m.floorY, 3.6f);
    Rect(o, th.x - 30, th.y - 200, 60, 200, Hex(0x4f8a6a), 14);
    Rect(o, th.x - 22, th.y - 222, 44, 26, Hex(0x3a3a3a), 6);
    Overlay(o, Hex(0xffc880), 0.06f);
}

void Shop(std::string& o, Rng& r) {
    Sky s = DaySky();
    Room m = MakeRoom(440, 950, 4.2f, 1.4f, -1.6f, 5, 0xe2e4d8, 0x8da0a6, 0xb4a690, 0xd8d4c4, false);
    DrawRoom(o, m, r);
    const Cam& c = m.cam;
    BackWindow(o, m, -3.9f, -2.9f, -0.95f, 0.2f, s, 43, false);
    // shelves full of goods
    P a0 = c(-2.6f, -1.45f, 4.95f), a1 = c(-0.4f, 1.0f, 4.95f);
    Shelf(o, a0.x, a0.y, a1.x - a0.x, a1.y - a0.y, 4, r, Hex(0x9a6a40), false);
    P b0 = c(-0.2f, -1.45f, 4.95f), b1 = c(1.9f, 1.0f, 4.95f);
    Shelf(o, b0.x, b0.y, b1.x - b0.x, b1.y - b0.y, 4, r, Hex(0x9a6a40), false);
    // bolts of cloth
    P c0 = c(2.1f, -1.3f, 4.95f), c1 = c(3.2f, 0.9f, 4.95f);
    Rect(o, c0.x, c0.y, c1.x - c0.x, c1.y - c0.y, Hex(0x7a5234), 4);
    const C cloth[] = {Hex(0xd8402e), Hex(0x3e78b0), Hex(0xf0c040), Hex(0x5a9a58), Hex(0xe87aa0), Hex(0x7a4aa0)};
    for (int i = 0; i < 6; ++i) Rect(o, c0.x + 10 + i * (c1.x - c0.x - 20) / 6, c0.y + 12, (c1.x - c0.x - 20) / 6 - 4, c1.y - c0.y - 24, cloth[i], 6);
    // brooms and baskets hanging
    for (int i = 0; i < 3; ++i) {
        float x = 1450 + i * 70;
        Line(o, x, 60, x, 130, Hex(0x5a4a3a), 2);
        Path(o, "M" + std::to_string(x - 30) + " 130 h60 l-10 50 h-40 Z", Hex(0xc8a060));
    }
    // the counter with a glass front, scales and an abacus on top
    Rug(o, c, m.floorY, -1.2f, 1.2f, 1.6f, 3.2f, Hex(0xb8503e), Hex(0xe8c070));
    Box(o, c, -2.4f, 2.4f, 0.4f, 1.4f, 3.3f, 3.8f, Hex(0x8a5a36));
    P g0 = c(-2.25f, 0.52f, 3.3f), g1 = c(2.25f, 1.2f, 3.3f);
    Rect(o, g0.x, g0.y, g1.x - g0.x, g1.y - g0.y, Hex(0xcfe6ea), 4, 0.85f);
    for (int i = 0; i < 40; ++i) Ell(o, r.R(g0.x + 20, g1.x - 20), r.R(g0.y + (g1.y - g0.y) * 0.55f, g1.y - 12), 12, 9, cloth[r.I(6)]);
    for (int i = 0; i < 5; ++i) Line(o, g0.x + 60 + i * (g1.x - g0.x) / 5, g0.y + 10, g0.x + 20 + i * (g1.x - g0.x) / 5, g1.y - 10, Hex(0xffffff), 6, 0.5f);
    float k = Px(c, 3.55f);
    P sc = c(-1.2f, 0.4f, 3.55f);
    Rect(o, sc.x - 0.25f * k, sc.y - 0.08f * k, 0.5f * k, 0.08f * k, Hex(0x5a646e), 4);
    Rect(o, sc.x - 0.05f * k, sc.y - 0.3f * k, 0.1f * k, 0.22f * k, Hex(0x7e8a94));
    Ell(o, sc.x, sc.y - 0.32f * k, 0.3f * k, 0.06f * k, Hex(0xc8ccd0));
    P ab = c(0.9f, 0.4f, 3.55f);
    Rect(o, ab.x - 0.35f * k, ab.y - 0.22f * k, 0.7f * k, 0.2f * k, Hex(0x6a4a30), 3);
    Rect(o, ab.x - 0.32f * k, ab.y - 0.19f * k, 0.64f * k, 0.14f * k, Hex(0xe8dcc0));
    for (int row = 0; row < 4; ++row) {
        float y = ab.y - 0.17f * k + row * 0.035f * k;
        Line(o, ab.x - 0.32f * k, y, ab.x + 0.32f * k, y, Hex(0x6a4a30), 2);
        for (int b = 0; b < 6; ++b) Ell(o, ab.x - 0.28f * k + b * 0.1f * k + (row % 2) * 0.03f * k, y, 0.025f * k, 0.015f * k, Hex(0x3a2a20));
    }
    P jr = c(0.0f, 0.4f, 3.55f);
    Rect(o, jr.x - 0.14f * k, jr.y - 0.32f * k, 0.28f * k, 0.32f * k, Hex(0xd8eef0), 10, 0.85f);
    for (int i = 0; i < 10; ++i) Ell(o, jr.x + r.R(-0.1f, 0.1f) * k, jr.y - r.R(0.04f, 0.2f) * k, 8, 6, cloth[r.I(6)]);
    Rect(o, jr.x - 0.12f * k, jr.y - 0.36f * k, 0.24f * k, 0.05f * k, Hex(0xd8402e), 4);
    Basket(o, c, m.floorY, -2.3f, 2.6f, 0.5f, Hex(0xf0a020), r);
    Basket(o, c, m.floorY, 2.2f, 2.5f, 0.5f, Hex(0x8fc860), r);
    Lamp(o, 960, 0, 150, 54, Hex(0xf4eee0));
}

using Painter = std::function<void(std::string&, Rng&)>;

// A room by day or early in the morning: dawn through its windows and a warm wash over it.
Painter DayOrMorning(void (*room)(std::string&, Rng&, const Sky&, bool), bool morning) {
    return [=](std::string& o, Rng& r) {
        room(o, r, morning ? DawnSky() : DaySky(), morning);
        if (morning) MorningWash(o);
    };
}

const std::map<std::string, Painter>& Painters() {
    static const std::map<std::string, Painter> painters = {
        {"office", DayOrMorning(Office, false)},
        {"office-morning", DayOrMorning(Office, true)},
        {"office-chat", OfficeChat},
        {"classroom", DayOrMorning(ClassroomRoom, false)},
        {"classroom-morning", DayOrMorning(ClassroomRoom, true)},
        {"playground", Playground},
        {"kitchen", Kitchen},
        {"fields", Fields},
        {"farm", Farm},
        {"printworks", Printworks},
        {"lake", Lake},
        {"hillfoot", Hillfoot},
        {"market", Market},
        {"village", Village},
        {"house", HouseInside},
        {"yard far", [](std::string& o, Rng& r) { Yard(o, r, "far"); }},
        {"yard hill", [](std::string& o, Rng& r) { Yard(o, r, "hill"); }},
        {"yard near", [](std::string& o, Rng& r) { Yard(o, r, "near"); }},
        // the six families' own houses in each yard: "yard far 0" ... "yard near 5"
        {"yard far 0", [](std::string& o, Rng& r) { Yard(o, r, "far", 0); }},
        {"yard far 1", [](std::string& o, Rng& r) { Yard(o, r, "far", 1); }},
        {"yard far 2", [](std::string& o, Rng& r) { Yard(o, r, "far", 2); }},
        {"yard far 3", [](std::string& o, Rng& r) { Yard(o, r, "far", 3); }},
        {"yard far 4", [](std::string& o, Rng& r) { Yard(o, r, "far", 4); }},
        {"yard far 5", [](std::string& o, Rng& r) { Yard(o, r, "far", 5); }},
        {"yard hill 0", [](std::string& o, Rng& r) { Yard(o, r, "hill", 0); }},
        {"yard hill 1", [](std::string& o, Rng& r) { Yard(o, r, "hill", 1); }},
        {"yard hill 2", [](std::string& o, Rng& r) { Yard(o, r, "hill", 2); }},
        {"yard hill 3", [](std::string& o, Rng& r) { Yard(o, r, "hill", 3); }},
        {"yard hill 4", [](std::string& o, Rng& r) { Yard(o, r, "hill", 4); }},
        {"yard hill 5", [](std::string& o, Rng& r) { Yard(o, r, "hill", 5); }},
        {"yard near 0", [](std::string& o, Rng& r) { Yard(o, r, "near", 0); }},
        {"yard near 1", [](std::string& o, Rng& r) { Yard(o, r, "near", 1); }},
        {"yard near 2", [](std::string& o, Rng& r) { Yard(o, r, "near", 2); }},
        {"yard near 3", [](std::string& o, Rng& r) { Yard(o, r, "near", 3); }},
        {"yard near 4", [](std::string& o, Rng& r) { Yard(o, r, "near", 4); }},
        {"yard near 5", [](std::string& o, Rng& r) { Yard(o, r, "near", 5); }},
        {"shop", Shop},
        {"title", Title},
        {"map", PaintVillageMap},
    };
    return painters;
}

}  // namespace

Drawing Scene(const std::string& style) {
    auto& painters = Painters();
    auto it = painters.find(style);
    if (it == painters.end()) return {};
    // the morning and chat rooms share their furniture with the plain room
    std::string base = style.substr(0, style.find('-'));
    Rng r(HashText(base));
    std::string body;
    it->second(body, r);
    if (style != "map")  // a soft darkening towards the corners holds the eye in the middle
        body += "<defs><radialGradient id='vignette' cx='0.5' cy='0.5' r='0.75'><stop offset='0.6' stop-color='#1a1410' stop-opacity='0'/>"
                "<stop offset='1' stop-color='#1a1410' stop-opacity='0.28'/></radialGradient></defs><rect width='1920' height='1080' fill='url(#vignette)'/>\n";
    return {1920, 1080, Document(1920, 1080, body)};
}

}  // namespace art
