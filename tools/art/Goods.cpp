// Pictures of the goods: every good is drawn as itself on a clear ground with a soft shadow, 256 x 256,
// so it reads on any cell from about 120 pixels up. Shapes carry a darker line of their own colour
// and a light from the top left, as the rest of the game's art does. No lettering anywhere.
#include <array>
#include <functional>
#include <map>
#include <sstream>

#include "Parts.h"

namespace art {
namespace {

// Angles passed to std::cos and std::sin below are in radians, while Leaf's angle, Shine's rot and
// the rotate() transforms take degrees. Mixing the two gives a wrong turn without any error.
constexpr float kPi = 3.14159265f;
// Edge pulls outline colours towards this dark brown, and it is also used as it stands for pupils,
// pencil points and brush strokes, so a change here shifts the tone of nearly the whole set.
const C kInk = Hex(0x2a1d15);

// Darkens the fill and then leans it towards kInk, so an outline keeps the hue of its own shape.
// Body, Flat and Outline call this themselves: hand them the fill colour, because a colour already
// darkened would be darkened twice.
C Edge(C c) { return Mix(Shade(c, 0.5f), kInk, 0.25f); }

// An ellipse as path data.
std::string E(float cx, float cy, float rx, float ry) {
    // Starts at the leftmost point and goes round in two half arcs, since an SVG arc whose end
    // equals its start is not drawn at all. E(128, 110, 36, 92) starts at (92, 110), runs 72 to
    // the right and then 72 back. The text is plain path data, so it serves equally for Body,
    // Clipped and Outline.
    return S("M%.1f %.1f a%.1f %.1f 0 1 0 %.1f 0 a%.1f %.1f 0 1 0 %.1f 0 Z", cx - rx, cy, rx, ry, 2 * rx, rx, ry, -2 * rx);
}

// A closed lumpy outline around (cx, cy): radius wobbles by amp, n bumps.
std::string Blob(float cx, float cy, float rx, float ry, float amp, int n, float phase = 0, int steps = 36) {
    // Takes steps + 1 points, the last falling on the first so that the smoothed line meets
    // itself; this works because n is a whole number of bumps. The factor k runs from 1 - amp to 1
    // + amp: with rx 62 and amp 0.06 the half width stays between about 58.3 and 65.7. The phase,
    // in radians, moves the bumps round so that two blobs of one size need not look alike. With 36
    // steps, more than a handful of bumps would be sampled too coarsely.
    std::vector<P> pts;
    for (int i = 0; i <= steps; ++i) {
        float a = 2 * kPi * i / steps, k = 1 + amp * std::sin(n * a + phase);
        pts.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
    }
    return "M" + Smooth(pts) + "Z";
}

// A shape lit from the top left: gradient fill and an outline of its own darker colour.
void Body(std::string& o, const std::string& d, C c, float lw = 5, float light = 1.22f, float dark = 0.78f) {
    // Ids count for the whole SVG document, so each shape asks for its own gradient id; with a
    // shared one, shapes would take on each other's colours. The plain colour sits at 55 per cent
    // of the slanting gradient, with the light factor before it and the dark factor after. A line
    // width of 0 leaves the outline out, which Reishi uses. SVG paints in the order of the text,
    // so the order of the Body calls in a picture decides what covers what.
    std::string id = NewId("gg");
    o += "<defs>";
    VGrad(o, id.c_str(), {{0, Shade(c, light)}, {0.55f, c}, {1, Shade(c, dark)}}, 0, 0, 0.55f, 1);
    o += "</defs>";
    Add(o, "<path d='%s' fill='url(#%s)' stroke='%s' stroke-width='%.1f' stroke-linejoin='round'/>\n", d.c_str(), id.c_str(),
        static_cast<const char*>(Css(Edge(c))), lw);
}
// Takes the same path and outline as Body but a single even fill, for ground shapes that should
// not look rounded.
void Flat(std::string& o, const std::string& d, C c, float lw = 5) {
    Add(o, "<path d='%s' fill='%s' stroke='%s' stroke-width='%.1f' stroke-linejoin='round'/>\n", d.c_str(), static_cast<const char*>(Css(c)),
        static_cast<const char*>(Css(Edge(c))), lw);
}
// With ry left at 0 the height becomes 16 per cent of the width: rx 82 gives about 13. Call it
// before the object, as later shapes are painted over it, and outside any turned group, or the
// shadow tilts along with the object.
void Shadow(std::string& o, float cx, float cy, float rx, float ry = 0) { Ell(o, cx, cy, rx, ry > 0 ? ry : rx * 0.16f, Hex(0x3a2414), 0.22f); }
// The ellipse turns about its own centre, so cx and cy remain the middle of the highlight whatever
// rot is. Note that rot comes before the opacity a in the parameters, though the format string
// uses them the other way round.
void Shine(std::string& o, float cx, float cy, float rx, float ry, float rot = 0, float a = 0.45f) {
    Add(o, "<ellipse cx='%.1f' cy='%.1f' rx='%.1f' ry='%.1f' fill='#ffffff' fill-opacity='%.2f' transform='rotate(%.1f %.1f %.1f)'/>\n", cx, cy, rx,
        ry, a, rot, cx, cy);
}
// The transform holds for whatever is appended until the matching Close. Open and Close must pair
// up, inside a Clipped callback too, or the finished text is not well-formed XML and the picture
// cannot be read.
void Open(std::string& o, const std::string& transform) { Add(o, "<g transform='%s'>\n", transform.c_str()); }
void Close(std::string& o) { o += "</g>\n"; }
// Everything drawn by f is clipped to the path d.
void Clipped(std::string& o, const std::string& d, const std::function<void()>& f) {
    // The callback takes nothing and returns nothing: it appends to the same string o through its
    // capture, between the opening and closing tags written here. The clip path is read in the
    // coordinates of the group in force, so pass the very path used for the shape and call this at
    // the same transform.
    std::string id = NewId("gc");
    Add(o, "<defs><clipPath id='%s'><path d='%s'/></clipPath></defs><g clip-path='url(#%s)'>\n", id.c_str(), d.c_str(), id.c_str());
    f();
    o += "</g>\n";
}
// A stroke lies half inside its path, and whatever Clipped paints covers that inner half: with a
// width of 5, the line loses 2.5. That is why pictures draw the body, then the clipped detail, and
// then this line again on top.
void Outline(std::string& o, const std::string& d, C c, float lw = 5) {
    Add(o, "<path d='%s' fill='none' stroke='%s' stroke-width='%.1f' stroke-linejoin='round'/>\n", d.c_str(), static_cast<const char*>(Css(Edge(c))), lw);
}

// A leaf from (x, y) pointing at angle (degrees, 0 = right), length len and width w.
void Leaf(std::string& o, float x, float y, float angle, float len, float w, C c, bool serrated = false) {
    // The leaf is built along the positive x axis from (0, 0) and then turned and moved into
    // place, so (x, y) is its stalk end. As y grows downwards, -90 points straight up and -150 up
    // to the left.
    Open(o, S("translate(%.1f %.1f) rotate(%.1f)", x, y, angle));
    std::string d;
    if (serrated) {
        // The toothed edge comes from eleven points per side, with odd ones pushed out by 1.12 and
        // even ones held in by 0.92. The power 0.8 moves the widest place towards the stalk, to
        // about 42 per cent of the length. The sine is zero at both ends, which closes the leaf to
        // a point there.
        std::vector<P> top, bot;
        for (int i = 0; i <= 10; ++i) {
            float t = i / 10.0f, half = w / 2 * std::sin(kPi * std::pow(t, 0.8f)) * (i % 2 ? 1.12f : 0.92f);
            top.push_back({len * t, -half});
            bot.push_back({len * t, half});
        }
        // The upper side is written from stalk to tip and the lower one from tip back to stalk, so
        // the outline runs round once without crossing itself. The backward index is a signed int
        // because an unsigned one could not drop below zero to end the loop.
        d = "M0 0 ";
        for (auto& p : top) d += S("L%.1f %.1f ", p.x, p.y);
        for (int i = static_cast<int>(bot.size()) - 1; i >= 0; --i) d += S("L%.1f %.1f ", bot[i].x, bot[i].y);
        d += "Z";
    } else {
        // Two mirrored curves meet at the tip. The control points at 0.7 and 0.55 of w lie outside
        // the leaf: halfway along, the edge itself reaches about 0.47 of w on each side, so the
        // finished leaf is nearly w wide.
        d = S("M0 0 C%.1f %.1f %.1f %.1f %.1f 0 C%.1f %.1f %.1f %.1f 0 0 Z", len * 0.3f, -w * 0.7f, len * 0.75f, -w * 0.55f, len, len * 0.75f, w * 0.55f,
              len * 0.3f, w * 0.7f);
    }
    Body(o, d, c, 4);
    Stroke(o, S("M%.1f 0 L%.1f 0", len * 0.05f, len * 0.9f), Shade(c, 0.7f), 2.5f, 0.8f);
    // Three pairs of side veins leave the midrib at 0.38, 0.56 and 0.74 of the length and slant
    // towards the tip, each ending at 0.28 of w, short of the edge.
    for (int i = 1; i <= 3; ++i) {
        float t = len * (0.2f + i * 0.18f);
        Stroke(o, S("M%.1f 0 L%.1f %.1f M%.1f 0 L%.1f %.1f", t, t + len * 0.1f, -w * 0.28f, t, t + len * 0.1f, w * 0.28f), Shade(c, 0.72f), 1.8f, 0.6f);
    }
    Close(o);
}

// ---------------------------------------------------------------- vegetables and fruit

void Cabbage(std::string& o) {
    // The shadow goes in before the group is opened, so it stays level while the cabbage above it
    // leans by 16 degrees.
    Shadow(o, 128, 224, 82);
    Open(o, "rotate(-16 128 140)");
    C green = Hex(0x78b44c), pale = Hex(0xf0efcf);
    // The painting runs from back to front: the round head first, the white stalk over its lower
    // part, and then two outer leaves whose edges hide the top of the stalk. Moving the stalk
    // later would lay it over the leaves that are meant to wrap it.
    Body(o, Blob(128, 88, 62, 60, 0.06f, 9), green);
    std::string stalk = "M86 112 C76 170 94 222 128 226 C162 222 180 170 170 112 C150 128 106 128 86 112 Z";
    Body(o, stalk, pale, 5, 1.05f, 0.86f);
    Stroke(o, "M110 128 C104 160 108 196 118 220 M146 128 C152 160 148 196 138 220", Hex(0xd4d8a8), 4);
    // the front leaf wrapping round, its ruffled edge over the white
    std::string front = "M80 96 C70 60 100 30 132 34 C120 60 118 86 122 110 C130 140 116 160 96 168 C86 150 84 124 80 96 Z";
    Body(o, front, Shade(green, 1.08f), 4);
    Body(o, "M176 92 C186 60 160 32 132 34 C146 62 148 90 144 116 C150 136 162 146 170 150 C176 130 178 112 176 92 Z", Shade(green, 0.94f), 4);
    Stroke(o, "M104 52 C112 80 112 120 100 160 M152 56 C146 86 148 118 160 142", Hex(0xdfe8b8), 3.5f, 0.9f);
    Shine(o, 104, 70, 10, 20, -20, 0.35f);
    Close(o);
}

void Potato(std::string& o) {
    Shadow(o, 132, 212, 92);
    C skin = Hex(0xc89a5c);
    // The farther potato is painted first and a little darker, so the nearer one overlaps it and
    // stands forward. Their bump counts and phases differ to keep them from looking like copies.
    Body(o, Blob(168, 170, 54, 40, 0.05f, 4, 1), Shade(skin, 0.92f));
    Body(o, Blob(108, 146, 72, 54, 0.05f, 5, 0.3f), skin);
    // The fixed seed puts the speckles in the same places on each run, so redrawing the goods does
    // not change the picture. An extra draw taken ahead of the loop would move every speckle.
    Rng r(11);
    for (auto [x, y] : std::initializer_list<P>{{80, 130}, {118, 118}, {134, 162}, {92, 168}, {176, 160}, {190, 184}}) {
        Stroke(o, S("M%.0f %.0f q5 4 10 0", x, y), Shade(skin, 0.55f), 3);
    }
    for (int i = 0; i < 18; ++i) Ell(o, r.R(56, 206), r.R(110, 196), 1.8f, 1.4f, Shade(skin, 0.7f), 0.7f);
    Shine(o, 84, 118, 22, 12, -20, 0.35f);
}

void Corn(std::string& o) {
    Shadow(o, 128, 222, 84);
    Open(o, "rotate(32 128 128)");
    std::string cob = E(128, 110, 36, 92);
    Body(o, cob, Hex(0xf2c03a));
    // The rows of kernels run past the cob's outline on purpose and are cut off by the clip, which
    // saves working out where each row should end.
    Clipped(o, cob, [&] {
        for (int row = 0; row < 15; ++row)
            for (int col = -3; col <= 3; ++col) {
                // Odd rows are moved 5 to the right so the kernels sit in the gaps of the row
                // before. The factor k falls from 1 in the middle column to 0.4 in the outer ones,
                // making kernels there narrower and darker: the half width goes from 6.2 to about
                // 3.1 and the shade from 1.15 to 0.94, which makes the flat cob look round.
                float x = 128 + col * 11.5f + (row % 2) * 5, y = 26 + row * 12.5f;
                float k = 1 - std::fabs(col) / 5.0f;
                Ell(o, x, y, 5.2f * k + 1, 5.5f, Shade(Hex(0xf6c640), 0.8f + 0.35f * k));
                Ell(o, x - 1.5f, y - 2, 2, 1.6f, Hex(0xffffff), 0.5f * k);
            }
    });
    Outline(o, cob, Hex(0xd8a028), 5);
    // silk at the tip
    Stroke(o, "M128 20 C120 8 112 6 104 0 M130 20 C134 6 142 2 150 -4 M126 22 C126 10 124 4 128 -6", Hex(0xb0703a), 3);
    // the husk opening from the foot
    Body(o, "M128 236 C84 220 70 170 86 90 C96 140 110 190 136 210 Z", Hex(0x8cbc58), 4);
    Body(o, "M128 236 C172 220 188 170 170 96 C160 146 146 190 120 212 Z", Hex(0x76a84a), 4);
    Body(o, "M118 232 C122 250 132 252 138 232 Z", Hex(0x6a9444), 3);
    Close(o);
}

void Pumpkin(std::string& o) {
    Shadow(o, 128, 214, 96);
    C c = Hex(0xe8862c);
    // The lobes go from the outside in, each pair lighter than the one before (0.86, 0.95, then
    // the full colour), so the overlaps read as grooves and the middle lobe bulges forward. The
    // stem, leaf and tendril must follow, since they rest on top.
    Body(o, E(78, 148, 46, 58), Shade(c, 0.86f));
    Body(o, E(178, 148, 46, 58), Shade(c, 0.86f));
    Body(o, E(104, 146, 42, 66), Shade(c, 0.95f));
    Body(o, E(152, 146, 42, 66), Shade(c, 0.95f));
    Body(o, E(128, 146, 36, 68), c);
    Shine(o, 114, 112, 9, 22, 10, 0.4f);
    Body(o, "M122 86 C120 70 124 56 138 46 L146 54 C136 62 134 74 136 86 Z", Hex(0x6a7a3a), 4);
    Leaf(o, 140, 82, -28, 62, 40, Hex(0x5e9c48), true);
    Stroke(o, "M110 84 C96 70 104 58 114 62 C122 66 116 76 108 72", Hex(0x5e9c48), 3);
}

void Radish(std::string& o) {
    Shadow(o, 128, 222, 84);
    Open(o, "rotate(-28 128 128)");
    C leaf = Hex(0x64a848);
    // The leaves are painted before the root, which then covers their stalk ends at y 88 and makes
    // them seem to grow out of its crown.
    Leaf(o, 126, 88, -118, 70, 28, Shade(leaf, 0.9f), true);
    Leaf(o, 128, 88, -90, 84, 30, leaf, true);
    Leaf(o, 130, 88, -62, 70, 28, Shade(leaf, 1.08f), true);
    std::string root = "M94 96 C94 84 162 84 162 96 C166 150 146 200 130 244 C122 248 118 240 116 230 C104 190 90 140 94 96 Z";
    Body(o, root, Hex(0xf4f3ea), 5, 1.02f, 0.84f);
    Clipped(o, root, [&] { Rect(o, 80, 80, 100, 30, Hex(0xcfe4a0), 0, 0.9f); });
    Outline(o, root, Hex(0xd0ccb8), 5);
    Stroke(o, "M104 140 q8 3 14 0 M140 166 q6 3 12 0 M112 196 q6 3 10 0", Hex(0xc8c2a8), 2.5f);
    // In its own coordinates the thin root end reaches y 262, below the 256 canvas, but the turn
    // of -28 degrees brings that point to about (186, 249). Check such points after the rotation,
    // not before, when lengthening the root.
    Stroke(o, "M126 244 C124 252 128 256 122 262", Hex(0xc8c2a8), 2);
    Shine(o, 110, 120, 8, 26, 0, 0.5f);
    Close(o);
}

void Chili(std::string& o, float x, float y, float angle, float s, C c) {
    // SVG applies the list from right to left: the pepper is scaled, then turned, then moved, so
    // (x, y) is where the middle of its cap lands and angle swings the tip about that place. The
    // outline is scaled too; SpicyStrips relies on this to print a small pepper at 0.42 with lines
    // to match.
    Open(o, S("translate(%.1f %.1f) rotate(%.1f) scale(%.2f)", x, y, angle, s));
    Body(o, "M-18 0 C-20 -8 20 -8 18 0 C24 40 12 90 -14 128 C-18 132 -22 128 -20 122 C-6 90 -14 40 -18 0 Z", c);
    Shine(o, -6, 30, 4, 20, 8, 0.5f);
    Body(o, "M-20 2 C-16 -12 16 -12 20 2 C10 10 -10 10 -20 2 Z", Hex(0x5e9a3e), 3.5f);
    Stroke(o, "M0 -6 C2 -20 8 -28 18 -32", Hex(0x4e8434), 6);
    Close(o);
}
void Chilies(std::string& o) {
    Shadow(o, 128, 220, 86);
    Chili(o, 104, 50, 22, 1.15f, Hex(0xc8302a));
    Chili(o, 150, 54, -14, 1.2f, Hex(0xdd3a2c));
}

void Bamboo(std::string& o) {
    Shadow(o, 128, 222, 74);
    Open(o, "rotate(10 128 128)");
    // The pale cut base comes first, with rings at half widths 40, 27 and 14. The shoot then
    // covers its upper part, leaving the front edge showing below.
    Body(o, E(128, 210, 50, 13), Hex(0xefe2b4), 4);
    for (int i = 0; i < 3; ++i) Add(o, "<ellipse cx='128' cy='210' rx='%d' ry='%d' fill='none' stroke='#d2bf86' stroke-width='2'/>\n", 40 - i * 13, 10 - i * 3);
    Body(o, "M128 18 C140 60 168 140 178 204 C150 214 106 214 78 204 C88 140 116 60 128 18 Z", Hex(0xe6dc98), 4);
    // the sheaths wrapping round, each coming to a point higher up, alternately from left and right
    const C sheath[] = {Hex(0xb48a50), Hex(0xa67a42), Hex(0xc09456), Hex(0x9a6e3a)};
    const char* d[] = {"M80 204 C84 150 104 90 124 34 C126 90 132 150 142 210 Z", "M176 204 C172 150 152 100 134 54 C132 110 126 160 112 210 Z",
                       "M80 206 C92 170 116 130 150 100 C150 140 158 176 172 208 Z", "M176 206 C164 180 138 150 106 134 C108 166 100 190 84 208 Z"};
    // The arrays d and sheath are read with the same index and must keep the same length of four.
    // The order matters as well: each sheath is painted with its own spots before the next, so a
    // later sheath hides the spots beneath it. The seed 30 + i gives each a different scatter, and
    // the clip drops spots that miss the sheath.
    for (int i = 0; i < 4; ++i) {
        Body(o, d[i], sheath[i], 4);
        Rng r(30 + i);
        Clipped(o, d[i], [&] {
            for (int k = 0; k < 12; ++k) Ell(o, r.R(80, 176), r.R(40, 210), r.R(1.5f, 3.5f), r.R(1.5f, 3.5f), Hex(0x5a3a1e), 0.5f);
        });
    }
    Body(o, "M126 22 C130 10 132 4 134 0 C136 10 134 24 130 34 Z", Hex(0x9ab04a), 3);
    Shine(o, 110, 130, 4, 30, 20, 0.3f);
    Close(o);
}

// A mushroom standing at (x, yBase): cap width w, stem height h.
void Mushroom(std::string& o, float x, float yBase, float w, float h, C cap, C stem, float stemW, bool cracks, bool closedCap = false) {
    // The stem is as wide at the top as 0.84 of stemW and swells towards the foot. Its top edge is
    // a straight line at yBase - h, which the cap painted afterwards has to cover.
    std::string st = S("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f L%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z", x - stemW * 0.42f, yBase - h,
                       x - stemW * 0.5f, yBase - h * 0.5f, x - stemW * 0.62f, yBase, x - stemW * 0.3f, yBase, x + stemW * 0.3f, yBase,
                       x + stemW * 0.62f, yBase, x + stemW * 0.5f, yBase - h * 0.5f, x + stemW * 0.42f, yBase - h);
    Body(o, st, stem, 4, 1.1f, 0.85f);
    // The cap rises above the stem by 0.42 of its width, or 0.5 when closed. For the front
    // mushroom of Shiitake (yBase 212, h 52, w 112) this puts the top at about y 113. A closed cap
    // also comes down 4 over the stem with a flat lower edge, while the underside of an open one
    // arches up in the middle.
    float top = yBase - h - w * (closedCap ? 0.5f : 0.42f);
    std::string c = closedCap ? S("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z", x - w / 2, yBase - h + 4, x - w / 2, top,
                                  x - w * 0.2f, top - w * 0.06f, x, top - w * 0.06f, x + w * 0.2f, top - w * 0.06f, x + w / 2, top, x + w / 2, yBase - h + 4)
                                : S("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z", x - w / 2, yBase - h,
                                    x - w / 2, top + 4, x - w * 0.25f, top, x, top, x + w * 0.25f, top, x + w / 2, top + 4, x + w / 2, yBase - h, x,
                                    yBase - h - w * 0.12f, x - w / 2, yBase - h);
    Body(o, c, cap);
    if (cracks) {
        // Seeding from x and w lets two mushrooms in one picture crack differently, yet the same
        // way on each run: 96 * 7 + 112 is 784 and 168 * 7 + 86 is 1262. Keep x * 7 + w from going
        // negative, since turning a negative float into an unsigned number is not defined. The
        // crack positions stay 6 inside the cap's top and rim, so an open cap needs a width above
        // about 29 for that range not to turn over.
        Rng r(static_cast<uint32_t>(x * 7 + w));
        Clipped(o, c, [&] {
            for (int i = 0; i < 9; ++i) {
                float px = x + r.R(-w * 0.38f, w * 0.38f), py = r.R(top + 6, yBase - h - 6);
                Stroke(o, S("M%.1f %.1f l%.1f %.1f l%.1f %.1f", px, py, r.R(-7, 7), r.R(-4, 4), r.R(-7, 7), r.R(-4, 4)), Hex(0xf4ead4), 2.5f, 0.85f);
            }
        });
    }
    Shine(o, x - w * 0.2f, top + w * 0.1f, w * 0.14f, w * 0.07f, -20, 0.4f);
}

void Shiitake(std::string& o) {
    Shadow(o, 128, 214, 100);
    // The scale is applied before the shift, so a point (x, y) lands at (1.2x - 26, 1.2y - 44).
    // The front foot at y 212 ends up near 210, just above the middle of the shadow at 214; change
    // the two numbers together to keep the mushrooms on the ground.
    Open(o, "translate(-26 -44) scale(1.2)");
    Mushroom(o, 168, 208, 86, 40, Hex(0x7a4a2c), Hex(0xefe2c6), 22, true);
    Mushroom(o, 96, 212, 112, 52, Hex(0x8a5432), Hex(0xf3e8cf), 28, true);
    Close(o);
}

// A chanterelle: a golden trumpet on a short stem, ridges running down from its wavy rim.
void Trumpet(std::string& o, float x, float yBase, float h, float w, float tilt) {
    // Turning about (x, yBase) keeps the foot where the caller put it, however far the trumpet
    // leans.
    Open(o, S("rotate(%.1f %.1f %.1f)", tilt, x, yBase));
    C c = Hex(0xeaa63a);
    std::string rim;
    // The rim is thirteen points from left to right, arching by 0.16 of w in the middle and going
    // 3 up and 3 down in turn for the waves. The first point carries no letter, because the "L"
    // that joins the rim to the left side is put in front of it when the outline is assembled.
    for (int i = 0; i <= 12; ++i) {
        float t = i / 12.0f, px = x - w / 2 + w * t, py = yBase - h - std::sin(kPi * t) * w * 0.16f + (i % 2 ? 3 : -3);
        rim += S("%s%.1f %.1f ", i ? "L" : "", px, py);
    }
    std::string d = S("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f ", x - 7, yBase, x - 8, yBase - h * 0.5f, x - w / 2, yBase - h * 0.75f, x - w / 2, yBase - h);
    d += "L" + rim + S("C%.1f %.1f %.1f %.1f %.1f %.1f Z", x + w / 2, yBase - h * 0.75f, x + 8, yBase - h * 0.5f, x + 7, yBase);
    Body(o, d, c, 4, 1.25f, 0.8f);
    // The ellipse is the mouth of the trumpet, 4 inside the rim at each side. The five ridges
    // drawn after it start 0.16 of w apart near the rim and close to 2 apart lower down; for w 92
    // that is from about 14.7 to 2.
    Body(o, E(x, yBase - h - w * 0.02f, w / 2 - 4, w * 0.14f), Shade(c, 0.85f), 3);
    for (int i = -2; i <= 2; ++i)
        Stroke(o, S("M%.1f %.1f Q%.1f %.1f %.1f %.1f", x + i * w * 0.16f, yBase - h + w * 0.1f, x + i * w * 0.1f, yBase - h * 0.6f, x + i * 2.0f, yBase - h * 0.3f),
               Shade(c, 0.7f), 2, 0.7f);
    Shine(o, x - w * 0.28f, yBase - h * 0.72f, 4, h * 0.16f, 20, 0.4f);
    Close(o);
}
void Porcini(std::string& o) {
    // This one stands under "wild-mushroom" in Pictures and is made of three Trumpet calls on a
    // green ground shape. The two leaning ones come first so that the tall upright one stands in
    // front of them.
    Shadow(o, 128, 216, 92);
    Flat(o, "M40 216 C60 190 74 196 86 212 C96 186 114 192 124 214 C136 196 150 198 156 214 Z", Hex(0x6c9c44), 3);
    Trumpet(o, 178, 212, 92, 70, 14);
    Trumpet(o, 82, 212, 96, 74, -16);
    Trumpet(o, 130, 214, 128, 92, 0);
}

void Matsutake(std::string& o) {
    Shadow(o, 128, 216, 96);
    // One long leaf laid almost flat serves as the bed; it is painted first so both stems stand on
    // it.
    Leaf(o, 34, 214, -6, 196, 40, Hex(0x5c9a48));
    for (int i = 0; i < 2; ++i) {
        float x = i ? 172 : 104, s = i ? 0.8f : 1.0f;
        // The width, height and stem width shrink with s while the outline keeps its thickness, so
        // the smaller mushroom still has the same weight of line. The last two arguments turn the
        // cracks off and choose the closed cap.
        Mushroom(o, x, 212 - i * 2, 58 * s, 108 * s, Hex(0x6a4428), Hex(0xecdcbc), 40 * s, false, true);
        Rng r(50 + i);
        // The marks on the stem start at most 100 * s above the ground, on a stem 108 * s high,
        // which keeps their starting points below the cap. They are not clipped, so a wider
        // sideways range would run off the stem.
        for (int k = 0; k < 7; ++k) {
            float y = 212 - r.R(10, 100 * s);
            Stroke(o, S("M%.1f %.1f l%.1f %.1f", x + r.R(-14, 10) * s, y, r.R(4, 8), r.R(-10, -4)), Hex(0x9a7650), 2.5f, 0.8f);
        }
    }
}

void WoodEar(std::string& o) {
    Shadow(o, 128, 214, 96);
    // the log they grow on
    Body(o, "M28 176 L200 150 C214 150 222 196 206 200 L36 222 Z", Hex(0x8a6440), 5);
    Body(o, E(206, 176, 16, 25), Hex(0xd8b888), 4);
    Add(o, "<ellipse cx='206' cy='176' rx='9' ry='15' fill='none' stroke='#a8865a' stroke-width='2'/>\n");
    Stroke(o, "M48 190 L188 168 M56 206 L170 190", Hex(0x5a3e26), 3, 0.7f);
    C ear = Hex(0x4a302a);
    // Each triple is a position and a scale. The x value also goes in as the Blob phase, so the
    // three ears get different ruffles without any random draw; moving one sideways therefore
    // changes its outline too.
    for (auto [x, y, s] : std::initializer_list<std::array<float, 3>>{{70, 150, 0.9f}, {120, 122, 1.2f}, {172, 126, 0.95f}}) {
        Body(o, Blob(x, y, 34 * s, 26 * s, 0.12f, 7, x), ear, 4, 1.45f, 0.7f);
        Stroke(o, S("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f", x - 18 * s, y + 2, x - 6 * s, y - 12 * s, x + 8 * s, y - 10 * s, x + 18 * s, y + 6 * s),
               Hex(0x2a1a16), 3);
        Shine(o, x - 10 * s, y - 10 * s, 10 * s, 4 * s, -15, 0.3f);
    }
}

void Perilla(std::string& o) {
    Shadow(o, 128, 220, 70);
    Stroke(o, "M128 226 C124 180 130 120 128 40", Hex(0x6a3a5a), 7);
    C purple = Hex(0x8a3e86), green = Hex(0x5e9a4a);
    // Leaves are added from the bottom of the stem upwards, so higher ones overlap lower ones.
    // Angles beyond 180 point up to the left, as y grows downwards: 200 degrees runs along (-0.94,
    // -0.34), the near mirror of -20 on the right.
    Leaf(o, 126, 176, 200, 84, 56, Shade(green, 0.95f), true);
    Leaf(o, 130, 168, -20, 84, 56, purple, true);
    Leaf(o, 127, 112, 210, 70, 48, purple, true);
    Leaf(o, 129, 106, -32, 70, 48, Shade(green, 1.05f), true);
    Leaf(o, 128, 50, -90, 44, 30, Shade(purple, 1.1f), true);
    Leaf(o, 128, 60, 235, 40, 26, purple, true);
}

void Reishi(std::string& o) {
    Shadow(o, 128, 214, 90);
    Body(o, "M120 214 C118 190 124 170 130 150 L146 152 C140 174 138 196 144 214 Z", Hex(0x6a2a1a), 4);
    // The large cap sits low on the left at scale 1 and the small one, painted after it, higher on
    // the right at 0.78. Every offset in the loop is multiplied by s and added to (cx, cy), so a
    // cap can be moved or resized through the line that sets those three.
    for (int i = 0; i < 2; ++i) {
        float cx = i ? 160 : 112, cy = i ? 110 : 146, s = i ? 0.78f : 1.0f;
        std::string fan = S("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z", cx - 80 * s,
                            cy + 10 * s, cx - 90 * s, cy - 50 * s, cx + 90 * s, cy - 60 * s, cx + 82 * s, cy + 6 * s, cx + 70 * s, cy + 26 * s, cx + 30 * s,
                            cy + 20 * s, cx + 10 * s, cy + 28 * s, cx - 10 * s, cy + 22 * s, cx - 60 * s, cy + 34 * s, cx - 80 * s, cy + 10 * s);
        Body(o, fan, Hex(0xe0b048), 4);
        std::string inner = S("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z", cx - 68 * s, cy + 6 * s, cx - 76 * s,
                              cy - 40 * s, cx + 76 * s, cy - 48 * s, cx + 70 * s, cy + 4 * s, cx + 20 * s, cy + 16 * s, cx - 30 * s, cy + 22 * s,
                              cx - 68 * s, cy + 6 * s);
        // The red inner shape has a line width of 0 and so no outline: what stays visible of the
        // yellow fan round it is the pale growing edge. The three rings inside draw in step by
        // step, from offsets of -54 and 52 for k = 1 to -26 and 24 for k = 3.
        Body(o, inner, Hex(0x9a3218), 0, 1.4f, 0.7f);
        for (int k = 1; k <= 3; ++k)
            Stroke(o, S("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f", cx - (68 - k * 14) * s, cy + 4 * s, cx - (70 - k * 16) * s, cy - (38 - k * 9) * s,
                        cx + (70 - k * 16) * s, cy - (44 - k * 10) * s, cx + (66 - k * 14) * s, cy + 2 * s),
                   Hex(0x5a1a0c), 2.5f, 0.7f);
        Shine(o, cx - 20 * s, cy - 26 * s, 26 * s, 6 * s, -6, 0.35f);
    }
}

void Honey(std::string& o) {
    Shadow(o, 124, 220, 80);
    std::string jar = "M66 90 C56 110 54 196 74 214 C96 224 152 224 174 214 C194 196 192 110 182 90 Z";
    Body(o, jar, Hex(0xe49a22), 5, 1.3f, 0.72f);
    // The paler strip across the top of the jar is a plain rectangle, much wider than the glass;
    // the clip gives it the jar's curved sides. The cloth cover painted later hides its upper
    // edge.
    Clipped(o, jar, [&] { Rect(o, 50, 80, 200, 30, Hex(0xf8d27a), 0, 0.8f); });
    Shine(o, 86, 150, 9, 44, 0, 0.45f);
    Body(o, "M58 76 L190 76 L196 100 L52 100 Z", Hex(0xc8443a), 4);
    for (int i = 0; i < 6; ++i) Rect(o, 62 + i * 22, 78, 10, 20, Hex(0xf4ece0), 0, 0.7f);
    Body(o, "M52 98 C80 108 100 96 124 106 C148 96 170 108 196 98 L192 118 C170 124 150 112 124 122 C100 112 80 124 56 118 Z", Hex(0xc8443a), 4);
    Stroke(o, "M56 104 C100 112 150 112 192 104", Hex(0x8a6a3a), 4);
    // the drip and the dipper
    Body(o, "M150 120 C150 138 158 146 154 156 C150 164 142 160 144 150 C146 140 144 132 150 120 Z", Hex(0xf0b030), 3);
    Stroke(o, "M186 40 L216 200", Hex(0x8a5a34), 8);
    Body(o, E(216, 196, 16, 20), Hex(0xb47a44), 4);
    for (int i = 0; i < 3; ++i) Line(o, 202, 186 + i * 10, 230, 186 + i * 10, Hex(0x7a4a26), 2.5f);
    Ell(o, 216, 218, 6, 8, Hex(0xf0b030));
}

void Grapes(std::string& o) {
    Shadow(o, 128, 222, 70);
    Leaf(o, 128, 52, -20, 84, 64, Hex(0x6aa04a), true);
    Stroke(o, "M128 30 C126 44 130 52 126 62", Hex(0x6a4a2a), 6);
    // Each row holds the number of grapes, its y, and a flag that moves the row 4 to the right. A
    // row is centred on 128 with 27 between grapes, so five of them run from x 74 to 182. Grapes
    // are 30 wide and 32 high, more than the spacing, and so overlap; lower rows come later and
    // lie in front.
    const float rows[][3] = {{5, 70, 0}, {4, 98, 0}, {4, 126, 1}, {3, 152, 0}, {2, 178, 0}, {1, 202, 0}};
    for (auto& r : rows) {
        int n = static_cast<int>(r[0]);
        for (int i = 0; i < n; ++i) {
            float x = 128 + (i - (n - 1) / 2.0f) * 27 + (r[2] ? 4 : 0), y = r[1];
            Body(o, E(x, y, 15, 16), Hex(0x5a3478), 3.5f, 1.45f, 0.7f);
            Ell(o, x - 5, y - 6, 4, 3, Hex(0xffffff), 0.5f);
        }
    }
}

void Loquats(std::string& o) {
    Shadow(o, 128, 218, 90);
    Stroke(o, "M40 70 C80 70 110 80 130 100", Hex(0x7a5634), 7);
    Leaf(o, 62, 70, -30, 120, 36, Hex(0x3e7a3a), true);
    Leaf(o, 90, 76, 160, 80, 30, Hex(0x467e3a), true);
    C fruit = Hex(0xf0a226);
    for (auto [x, y] : std::initializer_list<P>{{150, 124}, {110, 160}, {168, 180}, {128, 196}}) {
        // The stalk runs from the fork at (130, 100) to y - 30, which is 4 inside the top of a
        // fruit 34 high from its middle. The fruit is painted next and hides that end, so no gap
        // shows. Keep the stalk first.
        Stroke(o, S("M130 100 L%.0f %.0f", x, y - 30), Hex(0x7a5634), 4);
        Body(o, E(x, y, 30, 34), fruit, 4.5f, 1.3f, 0.78f);
        Ell(o, x, y + 30, 4, 3, Hex(0x4a2a18));
        Shine(o, x - 10, y - 12, 7, 10, -20, 0.45f);
    }
}

void Persimmon(std::string& o, float x, float y, float s) {
    Body(o, S("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z", x - 70 * s, y, x - 72 * s, y - 62 * s, x + 72 * s, y - 62 * s,
              x + 70 * s, y, x + 66 * s, y + 56 * s, x - 66 * s, y + 56 * s, x - 70 * s, y),
         Hex(0xec6e22), 5, 1.25f, 0.78f);
    Stroke(o, S("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f", x - 4 * s, y - 44 * s, x - 20 * s, y - 10 * s, x - 16 * s, y + 20 * s, x - 4 * s, y + 40 * s),
           Hex(0xc84e1a), 3, 0.6f);
    for (int i = 0; i < 4; ++i) {
        // The four sepals come out at -188, -136, -44 and 8 degrees, two mirrored pairs: the first
        // and last point outwards and slightly down, the middle two up and outwards. The closing +
        // 90 - 90 adds nothing to the angle.
        float a = -90 + (i - 1.5f) * 52;
        Leaf(o, x, y - 46 * s, a + (i < 2 ? -20 : 20) + 90 - 90, 34 * s, 20 * s, Hex(0x5a8a3a));
    }
    Body(o, S("M%.1f %.1f l%.1f %.1f l%.1f %.1f l%.1f %.1f Z", x - 4 * s, y - 44 * s, 2 * s, -18 * s, 6 * s, 0.0f, 0.0f, 18 * s), Hex(0x5a4026), 3);
    Shine(o, x - 34 * s, y - 20 * s, 12 * s, 8 * s, -30, 0.45f);
}
void Persimmons(std::string& o) {
    Shadow(o, 128, 220, 92);
    Persimmon(o, 172, 150, 0.62f);
    Persimmon(o, 108, 170, 0.9f);
}

void Goji(std::string& o) {
    Shadow(o, 128, 218, 96);
    Body(o, "M38 150 C44 200 90 216 128 216 C166 216 212 200 218 150 Z", Hex(0xf2ede2), 5);
    Stroke(o, "M50 176 C90 196 166 196 206 176", Hex(0x6a8ab8), 4, 0.8f);
    Body(o, E(128, 150, 90, 16), Hex(0xd8d2c4), 4);
    Rng r(7);
    // The lambda draws a random tilt from the shared generator, so berries are tied to their
    // order: one more in the loop changes the tilt of the three loose ones placed by hand
    // afterwards.
    auto berry = [&](float x, float y) {
        float a = r.R(-60, 60);
        Add(o, "<g transform='rotate(%.1f %.1f %.1f)'>", a, x, y);
        Body(o, E(x, y, 11, 6.5f), Hex(0xcc2a1e), 2.5f, 1.35f, 0.72f);
        Ell(o, x - 4, y - 2, 3, 1.6f, Hex(0xffffff), 0.5f);
        o += "</g>";
    };
    for (int i = 0; i < 34; ++i) {
        // Here t is the height in the heap. The spread narrows from 78 either side at the bottom
        // to about 31 at t = 1, while y climbs from 148 to 102, which gives a rounded mound above
        // the bowl's opening.
        float t = r.F(), x = 128 + r.R(-78, 78) * (1 - t * 0.6f), y = 148 - t * 46 + r.R(-4, 4);
        berry(x, y);
    }
    berry(44, 212);
    berry(214, 208);
    berry(196, 222);
}

void Strawberry(std::string& o, float x, float y, float s, float angle) {
    Open(o, S("translate(%.1f %.1f) rotate(%.1f) scale(%.2f)", x, y, angle, s));
    std::string d = "M-34 -18 C-40 10 -16 44 0 52 C16 44 40 10 34 -18 C20 -30 -20 -30 -34 -18 Z";
    Body(o, d, Hex(0xd82c30), 4, 1.3f, 0.75f);
    for (int row = 0; row < 4; ++row)
        for (int i = -2; i <= 2; ++i) {
            // Seeds stand closer together in each lower row, 12 apart at first and 4.8 in the
            // last, with odd rows moved 5 to the right. The test keeps them inside the narrowing
            // fruit: in row 3 the limit is 14, and the rightmost seed at 9.6 + 5 = 14.6 is the one
            // that is left out.
            float px = i * 12 * (1 - row * 0.2f) + (row % 2) * 5, py = -8 + row * 13;
            if (std::fabs(px) < 32 - row * 6) Ell(o, px, py, 1.8f, 2.6f, Hex(0xf6d860));
        }
    for (int i = 0; i < 5; ++i) Leaf(o, 0, -22, -160 + i * 35, 24, 12, Hex(0x4e9a3e));
    Shine(o, -14, -6, 6, 10, 20, 0.4f);
    Close(o);
}
void Strawberries(std::string& o) {
    Shadow(o, 128, 218, 90);
    Leaf(o, 128, 96, -150, 70, 44, Hex(0x5a9e44), true);
    Leaf(o, 128, 96, -30, 70, 44, Hex(0x5a9e44), true);
    Leaf(o, 128, 96, -90, 66, 42, Hex(0x66aa4c), true);
    // The step of 1.256 is close to a fifth of a full turn in radians, so the five petals go
    // evenly round the blossom. The yellow middle follows and covers the place where they meet.
    for (int i = 0; i < 5; ++i) Ell(o, 176 + std::cos(i * 1.256f) * 10, 56 + std::sin(i * 1.256f) * 10, 8, 8, Hex(0xfbfaf2));
    Ell(o, 176, 56, 5, 5, Hex(0xf2c830));
    Strawberry(o, 90, 158, 1.0f, -14);
    Strawberry(o, 160, 166, 1.15f, 12);
}

// ---------------------------------------------------------------- meat

void Chicken(std::string& o) {
    Shadow(o, 128, 216, 92);
    Open(o, "rotate(-30 128 128)");
    C meat = Hex(0xf0b898);
    // The meat includes a stub where the leg narrows, and the bone is painted over the end of it,
    // so the join looks like flesh drawn round bone. The pale streak and the pores come after the
    // outline, and are placed by hand or by range within the thick part.
    Body(o, "M54 132 C50 84 100 64 134 84 C160 98 162 128 146 146 L170 150 C176 150 176 162 170 164 L146 166 C120 188 60 180 54 132 Z", meat);
    Body(o, "M160 150 L214 144 C220 130 236 134 234 148 C244 154 238 170 226 166 C214 176 204 166 208 160 L160 166 Z", Hex(0xf6f0e0), 4.5f);
    Stroke(o, "M70 110 C84 98 106 96 118 104", Hex(0xffe0cc), 5, 0.7f);
    Rng r(3);
    for (int i = 0; i < 14; ++i) Ell(o, r.R(66, 140), r.R(100, 160), 1.6f, 1.6f, Hex(0xc88a6a), 0.7f);
    Close(o);
}

void Pork(std::string& o) {
    Shadow(o, 128, 214, 104);
    Leaf(o, 20, 200, -4, 220, 52, Hex(0x6aa04a));
    // a slab of streaky belly: the rind on top, the layers of fat and lean on the cut face
    std::string top = "M44 100 C90 86 150 80 206 88 C216 92 220 100 214 106 C160 114 100 120 56 124 C44 120 40 108 44 100 Z";
    std::string face = "M56 124 C100 120 160 114 214 106 C218 130 216 156 212 178 C160 188 100 194 60 198 C54 176 54 150 56 124 Z";
    std::string side = "M44 100 C40 108 44 120 56 124 C54 150 54 176 60 198 C50 194 42 184 40 172 C38 148 40 122 44 100 Z";
    Body(o, side, Hex(0xe6a898), 5);
    Body(o, face, Hex(0xf8ece4), 5, 1.0f, 0.92f);
    Clipped(o, face, [&] {
        const C layers[] = {Hex(0xe2a27c), Hex(0xf8e6dc), Hex(0xd0504c), Hex(0xf6e0d6), Hex(0xc8464a), Hex(0xf4dcd2), Hex(0xbe4044)};
        const float at[] = {118, 126, 134, 152, 160, 178, 184};
        Rng r(27);
        // Each layer is filled from its wavy top edge right down to y 240, and the next is painted
        // over it, so what remains of a layer is the band between its own height and the next
        // one's. The heights in at must therefore grow, and both arrays need seven entries. Edges
        // fall from y + 10 on the left to y - 16 on the right to follow the slant of the cut face.
        for (int i = 0; i < 7; ++i) {
            float y = at[i], a = r.R(-5, 5), b = r.R(-5, 5);
            Path(o, S("M40 %.1f C80 %.1f 120 %.1f 150 %.1f C180 %.1f 200 %.1f 230 %.1f L230 240 L40 240 Z", y + 10, y + 4 + a, y + b, y - 4, y - 8 - a,
                      y - 10 + b, y - 16),
                 layers[i]);
        }
    });
    Outline(o, face, Hex(0xe8b0a0), 5);
    Body(o, top, Hex(0xeab896), 5, 1.08f, 0.9f);
    // The rind's pores have a generator of their own, so altering the layers above does not shift
    // them.
    Rng pores(5);
    for (int i = 0; i < 22; ++i) Ell(o, pores.R(60, 200), pores.R(94, 112), 1.4f, 1.1f, Hex(0xb88060), 0.6f);
    Shine(o, 120, 100, 46, 4, -5, 0.3f);
}

void Beef(std::string& o) {
    Shadow(o, 128, 214, 96);
    std::string d = Blob(128, 140, 92, 62, 0.06f, 5, 0.8f);
    Body(o, d, Hex(0xb8302c), 5, 1.25f, 0.75f);
    // The fat along the edge and the marbling are drawn past the outline and trimmed to the steak
    // by the clip, which uses the same Blob text as the body. This one is left without a second
    // Outline, so the fat at the top lies over the inner half of the line.
    Clipped(o, d, [&] {
        Path(o, "M30 110 C60 96 80 80 120 76 L40 60 Z", Hex(0xf4e6d6));
        Stroke(o, "M30 106 C60 92 90 76 130 74", Hex(0xf4e6d6), 14);
        Stroke(o, "M70 130 C96 118 110 140 138 128 C160 118 176 134 196 124 M86 170 C110 160 130 176 156 164 M60 150 C70 146 78 150 86 146",
               Hex(0xf2d4cc), 3.5f, 0.85f);
    });
    Shine(o, 96, 116, 24, 9, -12, 0.25f);
}

void Boar(std::string& o) {
    Shadow(o, 128, 214, 100);
    Open(o, "rotate(-16 128 140)");
    // a leg of wild pig: dark bristly hide tapering to the knuckle, the cut face towards us
    std::string hide = "M84 82 C130 76 180 92 210 112 C222 120 222 140 208 146 C180 160 130 196 84 198 C56 198 36 170 36 140 C36 110 56 84 84 82 Z";
    Body(o, hide, Hex(0x4e3a2c), 5, 1.35f, 0.8f);
    Rng r(9);
    // Bristles are strewn over a box that also reaches into the area of the cut face. The face is
    // painted after them and hides the ones that land there, so the box need not follow its curve.
    for (int i = 0; i < 46; ++i) {
        float x = r.R(100, 206), y = r.R(96, 170);
        Stroke(o, S("M%.1f %.1f l%.1f %.1f", x, y, r.R(2, 5), -r.R(4, 8)), Hex(0x2a1c14), 2, 0.8f);
    }
    Body(o, "M212 118 C226 112 240 120 236 132 C242 140 232 152 222 146 C216 150 208 142 210 134 Z", Hex(0xf4ecdc), 4);
    Body(o, E(84, 140, 46, 56), Hex(0xf2dccc), 5);
    Body(o, E(86, 142, 38, 48), Hex(0xa8302a), 3, 1.3f, 0.75f);
    Stroke(o, "M62 120 C76 132 70 150 84 160 M96 112 C104 124 112 126 116 140", Hex(0xe8c0b0), 3, 0.8f);
    Body(o, E(92, 146, 11, 12), Hex(0xf6f0e2), 3);
    Close(o);
}

void Bacon(std::string& o) {
    Shadow(o, 128, 222, 84);
    Stroke(o, "M26 42 L230 42", Hex(0x8a5a34), 10);
    Stroke(o, "M26 39 L230 39", Hex(0xc89868), 3, 0.8f);
    for (int i = 0; i < 2; ++i) {
        float x = i ? 162 : 92, tilt = i ? 5 : -5, w = i ? 30 : 36;
        // Both strips turn about (x, 42), the height of the pole, so each swings like something
        // hung there and its cord stays at the pole whatever the tilt.
        Open(o, S("rotate(%.1f %.1f 42)", tilt, x));
        std::string strip = S("M%.1f 76 C%.1f 68 %.1f 68 %.1f 76 L%.1f 204 C%.1f 214 %.1f 214 %.1f 204 Z", x - w, x - w / 2, x + w / 2, x + w, x + w - 2,
                              x + w / 2, x - w / 2, x - w + 2);
        Body(o, strip, Hex(0x8e3a22), 4.5f);
        // Inside the strip the dark rind comes first, then the fat below it, two wavy streaks at y
        // 134 and 170, and last a faint light bar. The shapes reach 4 past both sides so that no
        // sliver of lean meat shows at the edge; the clip trims them.
        Clipped(o, strip, [&] {
            Rect(o, x - w - 4, 60, 2 * w + 8, 18, Hex(0x3a2014));
            Path(o, S("M%.1f 78 L%.1f 78 L%.1f 104 C%.1f 98 %.1f 110 %.1f 102 Z", x - w - 4, x + w + 4, x + w + 4, x + w / 2, x - w / 2, x - w - 4),
                 Hex(0xe8ac52));
            for (float y : {134.0f, 170.0f})
                Path(o, S("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f L%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z", x - w - 4, y, x - 10, y - 8, x + 10,
                          y + 6, x + w + 4, y - 4, x + w + 4, y + 6, x + 10, y + 14, x - 10, y + 2, x - w - 4, y + 10),
                     Hex(0xdc9c48));
            Rect(o, x - w + 6, 80, 6, 120, Hex(0xffffff), 3, 0.25f);
        });
        Outline(o, strip, Hex(0x8e3a22), 4.5f);
        // the cord through a hole near the top, tied over the pole
        Ell(o, x, 88, 4, 4, Hex(0x2a1a10));
        Stroke(o, S("M%.1f 88 L%.1f 40 L%.1f 88", x, x - 8, x), Hex(0xc8a860), 3);
        Close(o);
    }
}

void Frog(std::string& o) {
    Shadow(o, 128, 214, 86);
    C g = Hex(0x62a444), belly = Hex(0xe8e8b0);
    // Hind legs are painted before the body, which covers their inner edges; the belly, toes and
    // eyes then follow on top. The eyes are mirrored about x 128, but their highlights are both
    // moved to the left, because the light comes from one side.
    Body(o, "M52 206 C30 200 34 168 62 164 C74 176 86 188 90 206 Z", Shade(g, 0.9f), 4);
    Body(o, "M204 206 C226 200 222 168 194 164 C182 176 170 188 166 206 Z", Shade(g, 0.9f), 4);
    Body(o, "M128 76 C180 76 200 130 192 168 C186 200 160 212 128 212 C96 212 70 200 64 168 C56 130 76 76 128 76 Z", g);
    Body(o, "M128 150 C156 150 170 174 164 196 C154 208 102 208 92 196 C86 174 100 150 128 150 Z", belly, 3.5f);
    for (auto [x, y] : std::initializer_list<P>{{100, 120}, {150, 112}, {170, 146}, {82, 150}}) Ell(o, x, y, 7, 5, Shade(g, 0.7f), 0.8f);
    Body(o, "M104 204 L96 216 M112 206 L110 218", Hex(0x4a8030), 4);
    for (float x : {96.0f, 160.0f}) {
        Body(o, E(x, 80, 22, 20), g, 4);
        Body(o, E(x, 80, 14, 13), Hex(0xfaf6e0), 2.5f);
        Ell(o, x + 2, 82, 7, 8, kInk);
        Ell(o, x - 1, 78, 2.5f, 2.5f, Hex(0xffffff));
    }
    Stroke(o, "M92 124 C112 138 144 138 164 124", Shade(g, 0.55f), 4);
}

void Loach(std::string& o, const std::string& path, float thick) {
    C c = Hex(0x7a6a3a);
    Stroke(o, path, Edge(c), thick + 5);
    Stroke(o, path, c, thick);
    Stroke(o, path, Hex(0xd8cc98), thick * 0.35f, 0.6f);
    Add(o, "<path d='%s' fill='none' stroke='#3a2e18' stroke-width='%.1f' stroke-dasharray='2 9' stroke-linecap='round' stroke-opacity='0.7'/>\n",
        path.c_str(), thick * 0.25f);
}
void Loaches(std::string& o) {
    Shadow(o, 128, 212, 98);
    Body(o, E(128, 176, 100, 34), Hex(0xb8c8c8), 5, 1.1f, 0.9f);
    Ell(o, 128, 176, 88, 26, Hex(0x8ab0c0), 0.9f);
    std::string a = "M52 178 C70 150 100 196 130 168 C150 150 170 176 196 162";
    std::string b = "M70 154 C96 130 126 166 160 140 C176 130 190 140 204 134";
    // The farther loach goes in first so the nearer, thicker one lies over it.
    Loach(o, b, 14);
    Loach(o, a, 16);
    // Heads sit where the two paths end, so (196, 162) and (204, 134) must stay equal to the last
    // points of a and b, and 16 and 14 to the thicknesses given to Loach. Otherwise a head comes
    // away from its body.
    for (auto [x, y, t] : std::initializer_list<std::array<float, 3>>{{196, 162, 16}, {204, 134, 14}}) {
        Ell(o, x, y, t * 0.6f, t * 0.5f, Hex(0x6a5a30));
        Ell(o, x - 2, y - 2, 2.2f, 2.2f, kInk);
        Stroke(o, S("M%.1f %.1f l10 4 M%.1f %.1f l9 -3", x + 4, y + 2, x + 4, y), Hex(0x5a4a28), 1.8f);
    }
    Ell(o, 96, 166, 16, 3, Hex(0xffffff), 0.4f);
}

// ---------------------------------------------------------------- fish

struct FishLook {
    // Looks are filled in by position, in FishKinds and in FineBait, so changing the order of
    // these fields silently changes the meaning of the tables. The tail adds 36 to len, or 44 when
    // forked.
    float len, depth;       // of the body without the tail
    // The back colour also gives the outline, gill and mouth through Edge, and the scales by
    // darkening. The fin colour serves the tail and all the fins, with white mixed in for the one
    // on the side.
    C back, belly, fin;
    enum { Scales, Spots, Blotches } pattern;
    bool spiny, bigMouth, forked;
};

// A fish facing right, centred on (cx, cy).
void Fish(std::string& o, float cx, float cy, const FishLook& f) {
    // Nearly every point below is a fraction of half the length or half the depth, so one set of
    // curves gives a slim perch and a deep crucian. The tail is the exception, with a fixed reach:
    // for the perch at cx 138 the tips lie at 138 - 92 - 44 = 2, hard by the left edge, so a
    // longer fish would need another centre or a scale.
    float L = f.len / 2, D = f.depth / 2;
    float tailX = cx - L - (f.forked ? 44 : 36);
    // fins behind the body
    std::string dorsal;
    if (f.spiny) {
        // The spiny fin goes from front to back in nine teeth, each a raised tip followed by a
        // notch near the back line. The steps of 0.13 L take it from 0.35 L ahead of the middle to
        // 0.69 L behind, while its foot sinks from 0.95 D to 0.63 D to follow the falling back.
        // The sine varies the height of the tips a little.
        dorsal = S("M%.1f %.1f ", cx + L * 0.35f, cy - D * 0.92f);
        for (int i = 0; i <= 8; ++i) {
            float x = cx + L * 0.35f - i * L * 0.13f, y = cy - D * (0.95f - i * 0.04f);
            dorsal += S("L%.1f %.1f L%.1f %.1f ", x - L * 0.03f, y - D * (0.36f + 0.06f * std::sin(i * 0.9f)), x - L * 0.065f, y + 2);
        }
        dorsal += S("L%.1f %.1f Z", cx - L * 0.75f, cy - D * 0.5f);
    } else {
        dorsal = S("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z", cx + L * 0.2f, cy - D * 0.9f, cx - L * 0.05f, cy - D * 1.5f, cx - L * 0.45f,
                   cy - D * 1.3f, cx - L * 0.62f, cy - D * 0.62f);
    }
    // Fins and tail are painted before the body, which hides their roots. The tail starts at 0.82
    // L behind the middle and the body reaches 0.88 L, so there is an overlap and no seam.
    Body(o, dorsal, f.fin, 4);
    // anal and pelvic fins, swept back under the belly
    Body(o, S("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z", cx - L * 0.3f, cy + D * 0.78f, cx - L * 0.5f, cy + D * 1.05f, cx - L * 0.72f, cy + D * 1.12f,
              cx - L * 0.7f, cy + D * 0.5f),
         f.fin, 4);
    Body(o, S("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z", cx + L * 0.12f, cy + D * 0.92f, cx - L * 0.02f, cy + D * 1.12f, cx - L * 0.2f, cy + D * 1.2f,
              cx - L * 0.16f, cy + D * 0.86f),
         f.fin, 4);
    // the tail
    std::string tail = f.forked ? S("M%.1f %.1f L%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f L%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z", cx - L * 0.82f,
                                    cy - D * 0.22f, tailX, cy - D * 1.05f, tailX + 14, cy - D * 0.4f, tailX + 14, cy - D * 0.2f, tailX + 22, cy,
                                    tailX + 14, cy + D * 0.2f, tailX + 14, cy + D * 0.4f, tailX, cy + D * 1.05f, cx - L * 0.82f, cy + D * 0.22f)
                                : S("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z", cx - L * 0.82f, cy - D * 0.22f,
                                    tailX + 6, cy - D * 1.1f, tailX - 14, cy - D * 0.6f, tailX - 6, cy, tailX - 14, cy + D * 0.6f, tailX + 6,
                                    cy + D * 1.1f, cx - L * 0.82f, cy + D * 0.22f);
    Body(o, tail, f.fin, 4);
    // Five rays fan out, from 0.08 D apart at the root to 0.34 D near the end of the tail.
    for (int i = -2; i <= 2; ++i) Line(o, cx - L * 0.85f, cy + i * D * 0.08f, tailX + 10, cy + i * D * 0.34f, Shade(f.fin, 0.72f), 1.6f, 0.7f);
    // the body: back to belly
    std::string body = S("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f L%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f "
                         "C%.1f %.1f %.1f %.1f %.1f %.1f Z",
                         cx + L, cy + D * 0.08f, cx + L * 0.8f, cy - D * 0.9f, cx + L * 0.1f, cy - D * 1.08f, cx - L * 0.3f, cy - D * 0.8f,
                         cx - L * 0.6f, cy - D * 0.6f, cx - L * 0.8f, cy - D * 0.3f, cx - L * 0.88f, cy - D * 0.2f, cx - L * 0.88f, cy + D * 0.2f,
                         cx - L * 0.7f, cy + D * 0.5f, cx - L * 0.3f, cy + D * 0.95f, cx + L * 0.1f, cy + D * 1.0f, cx + L * 0.7f, cy + D * 0.9f,
                         cx + L * 0.95f, cy + D * 0.45f, cx + L, cy + D * 0.08f);
    // Body shades a single colour, but a fish goes from its back colour to its belly colour, so it
    // gets a gradient of its own: the back holds to 45 per cent, a mix follows at 62, and the
    // belly ends it. The fill has no outline here; that is added after the pattern, which would
    // otherwise cover half of it.
    std::string id = NewId("fb");
    o += "<defs>";
    VGrad(o, id.c_str(), {{0, Shade(f.back, 0.9f)}, {0.45f, f.back}, {0.62f, Mix(f.back, f.belly, 0.6f)}, {1, f.belly}});
    o += "</defs>";
    Add(o, "<path d='%s' fill='url(#%s)'/>\n", body.c_str(), id.c_str());
    Clipped(o, body, [&] {
        // The seed comes from the size, so each kind has its own steady pattern: 614 for the perch
        // (184 * 3 + 62) and 590 for the mandarin. Resizing a spotted or blotched fish also
        // rearranges its marks.
        Rng r(static_cast<uint32_t>(f.len * 3 + f.depth));
        if (f.pattern == FishLook::Scales) {
            // Scales stop at 0.45 L, where the gill line begins, and so leave the head bare. Odd
            // columns sit 5.5 lower, half the spacing of 11; left of the middle the remainder is
            // -1 for odd columns, which counts as true just the same.
            for (float x = cx - L; x < cx + L * 0.45f; x += 13)
                for (float y = cy - D; y < cy + D; y += 11) {
                    float yy = y + (static_cast<int>((x - cx) / 13) % 2 ? 5.5f : 0);
                    Stroke(o, S("M%.1f %.1f q6 6 0 11", x, yy - 5.5f), Shade(f.back, 0.6f), 1.6f, 0.45f);
                }
        } else if (f.pattern == FishLook::Spots) {
            // Spots keep to the upper flank, between 0.1 and 0.8 of D above the middle, and end
            // before the head. The pale line along the side is drawn after them.
            for (int i = 0; i < 16; ++i) Ell(o, cx + r.R(-L * 0.8f, L * 0.4f), cy - r.R(0.1f, 0.8f) * D, 3.2f, 3.2f, Hex(0x22262a), 0.75f);
            Line(o, cx - L * 0.86f, cy, cx + L * 0.5f, cy - D * 0.04f, Hex(0xd8dce0), 2, 0.7f);
        } else {
            // Seven uneven patches go from the tail towards the head, 0.2 L apart, by turns above
            // and below the middle line. The dark wedge after them runs from near the snout up to
            // the back.
            for (int i = 0; i < 7; ++i)
                Path(o, Blob(cx - L * 0.7f + i * L * 0.2f, cy + (i % 2 ? 0.25f : -0.45f) * D, r.R(9, 13), r.R(7, 10), 0.15f, 4, r.R(0, 6)),
                     Hex(0x4a3018), 0.65f);
            Path(o, S("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z", cx + L * 0.9f, cy - D * 0.1f, cx + L * 0.1f, cy - D * 0.9f, cx + L * 0.2f, cy - D), Hex(0x3e2a18),
                 0.7f);
        }
        Ell(o, cx, cy - D * 0.4f, L * 0.6f, D * 0.14f, Hex(0xffffff), 0.22f);
    });
    Outline(o, body, f.back, 4.5f);
    // gill, eye, mouth, the fin at the side
    Stroke(o, S("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f", cx + L * 0.45f, cy - D * 0.65f, cx + L * 0.32f, cy - D * 0.2f, cx + L * 0.32f, cy + D * 0.3f,
                cx + L * 0.45f, cy + D * 0.7f),
           Edge(f.back), 3, 0.8f);
    // The eye grows with the depth but has a least radius of 6, so slim fish can still be read
    // when small: a depth of 62 would give 5.3 and is raised to 6, while 98 gives 8.3. The pupil
    // and highlight are fractions of this radius.
    float ex = cx + L * 0.7f, ey = cy - D * 0.32f, er = std::max(6.0f, D * 0.17f);
    Ell(o, ex, ey, er, er, Hex(0xf6f0d8));
    Add(o, "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='none' stroke='%s' stroke-width='2'/>\n", ex, ey, er, static_cast<const char*>(Css(Edge(f.back))));
    Ell(o, ex + 1, ey, er * 0.55f, er * 0.55f, kInk);
    Ell(o, ex - er * 0.2f, ey - er * 0.3f, er * 0.2f, er * 0.2f, Hex(0xffffff));
    if (f.bigMouth)
        Stroke(o, S("M%.1f %.1f L%.1f %.1f L%.1f %.1f", cx + L * 1.02f, cy + D * 0.02f, cx + L * 0.74f, cy + D * 0.12f, cx + L * 0.98f, cy + D * 0.2f),
               Edge(f.back), 3);
    else
        Stroke(o, S("M%.1f %.1f q-6 4 -10 2", cx + L, cy + D * 0.1f), Edge(f.back), 3);
    Body(o, S("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z", cx + L * 0.3f, cy + D * 0.2f, cx + L * 0.05f, cy + D * 0.05f, cx - L * 0.05f, cy + D * 0.45f,
              cx + L * 0.28f, cy + D * 0.42f),
         Mix(f.fin, Hex(0xffffff), 0.2f), 3);
}

// The keys are the second word of a "fish ..." style. The table is built once, on the first call,
// and handed out by reference. A new entry is enough to make a new kind available, as Good looks
// the word up here before it calls FishPicture.
const std::map<std::string, FishLook>& FishKinds() {
    static const std::map<std::string, FishLook> kinds = {
        // a small plump golden-red carp of the rice fields
        {"ricefield", {148, 64, Hex(0xc8702c), Hex(0xf6dc9a), Hex(0xe0603a), FishLook::Scales, false, false, false}},
        // deep-bodied and olive-silver, large scales
        {"crucian", {166, 98, Hex(0x66745c), Hex(0xe6eade), Hex(0x8a8e78), FishLook::Scales, false, false, true}},
        // long, grey-green back, black spots, spiny fin, wide mouth, forked tail
        {"perch", {184, 62, Hex(0x5a6c74), Hex(0xf2f2ee), Hex(0x8c9aa0), FishLook::Spots, true, true, true}},
        // yellow-brown and mottled, big spiny fin, big mouth, round tail
        {"mandarin", {170, 80, Hex(0xc4a05a), Hex(0xf4e6bc), Hex(0xb08a4a), FishLook::Blotches, true, true, false}},
    };
    return kinds;
}

void RiceEar(std::string& o) {
    Stroke(o, "M40 228 C60 160 90 110 150 70", Hex(0xc8a040), 4);
    for (int i = 0; i < 9; ++i) {
        // Grains follow a straight line from t 0.45 to 0.93, lowered by (1 - t) * 20 to stay near
        // the bent stalk. Each step sets one on either side, turned 40 and -30 degrees, so the ear
        // looks paired without being symmetrical.
        float t = 0.45f + i * 0.06f, x = 40 + t * 110, y = 228 - t * 158 + (1 - t) * 20;
        Add(o, "<ellipse cx='%.1f' cy='%.1f' rx='5' ry='9' fill='#e8c45a' stroke='#a8822e' stroke-width='2' transform='rotate(%d %.1f %.1f)'/>\n", x + 8, y,
            40, x + 8, y);
        Add(o, "<ellipse cx='%.1f' cy='%.1f' rx='5' ry='9' fill='#e0b84e' stroke='#a8822e' stroke-width='2' transform='rotate(%d %.1f %.1f)'/>\n", x - 6,
            y - 6, -30, x - 6, y - 6);
    }
}

void FishPicture(std::string& o, const std::string& kind) {
    // The lookup with at() throws std::out_of_range for an unknown kind, so the caller has to
    // check first, as Good does. The ear of rice is painted before the fish and stays behind it.
    // The fish is centred on 138, not 128, to leave room for the tail on the left.
    const FishLook& f = FishKinds().at(kind);
    Shadow(o, 128, 204, 96);
    if (kind == "ricefield") RiceEar(o);
    Open(o, "rotate(-8 128 128)");
    Fish(o, 138, 140, f);
    Close(o);
}

// ---------------------------------------------------------------- seeds, papers, sacks, baits

const std::map<std::string, std::function<void(std::string&)>>& Pictures();

// A paper seed packet with its crop on the front and a few seeds fallen out.
void Packet(std::string& o, const std::string& crop) {
    // Seed sizes are half widths and half heights, as E takes them. The colours belong to the
    // packet and its loose seeds, while the crop on the front comes from Pictures.
    struct Look {
        C paper, seed;
        float seedW, seedH;
    };
    static const std::map<std::string, Look> looks = {
        {"cabbage", {Hex(0x7eb45a), Hex(0x5a3a2a), 4, 4}},  {"radish", {Hex(0x6aa2c8), Hex(0x8a5a3a), 4, 3.6f}},
        {"potato", {Hex(0xb08a5a), Hex(0xd8b888), 9, 7}},   {"chili", {Hex(0xd85a3a), Hex(0xf0dca0), 5, 4}},
        {"corn", {Hex(0xe8b43a), Hex(0xf2c040), 6, 5}},     {"pumpkin", {Hex(0xe08a3a), Hex(0xf6f0d8), 8, 4.5f}},
    };
    auto it = looks.find(crop);
    // Good lets through any name found in Pictures, not just the six listed here, so other goods
    // fall back on a plain green packet with small brown seeds instead of failing.
    Look lk = it == looks.end() ? Look{Hex(0x9ab86a), Hex(0x6a4a2a), 4, 4} : it->second;
    Shadow(o, 128, 222, 86);
    Open(o, "rotate(-7 128 128)");
    std::string bag = "M58 44 L198 44 L202 214 L54 214 Z";
    Body(o, bag, lk.paper, 5, 1.15f, 0.85f);
    // the crimped top
    std::string crimp = "M58 34 ";
    // Fifteen points 10 apart, from x 58 to 198, go between y 36 and 28 to make the zigzag. They
    // span exactly the width of the bag's top edge.
    for (int i = 0; i <= 14; ++i) crimp += S("L%.1f %.1f ", 58 + i * 10.0f, i % 2 ? 28.0f : 36.0f);
    crimp += "L198 52 L58 52 Z";
    Body(o, crimp, Shade(lk.paper, 0.86f), 4);
    Rect(o, 72, 66, 112, 112, Hex(0xfbf6e6), 10);
    Add(o, "<rect x='72' y='66' width='112' height='112' rx='10' fill='none' stroke='%s' stroke-width='3'/>\n",
        static_cast<const char*>(Css(Shade(lk.paper, 0.6f))));
    Rect(o, 76, 140, 104, 34, Hex(0x9acb70), 6, 0.6f);
    Open(o, "translate(76 70) scale(0.41)");
    // The front shows the good's own picture, shadow included: 256 at a scale of 0.41 is about 105
    // wide, which fits the 112 frame with a small margin. Packets are not in Pictures themselves,
    // so this cannot call itself again. A name that is not found leaves the frame blank.
    if (auto p = Pictures().find(crop); p != Pictures().end()) p->second(o);
    Close(o);
    Rect(o, 72, 188, 112, 10, Shade(lk.paper, 0.75f), 4);
    Close(o);
    // The seed is taken from the crop's name, so the spilled seeds lie differently for different
    // packets but stay put from run to run.
    Rng r(HashText(crop));
    for (int i = 0; i < 7; ++i) {
        float x = r.R(160, 222), y = r.R(204, 228);
        Add(o, "<g transform='rotate(%.0f %.1f %.1f)'>", r.R(0, 180), x, y);
        Body(o, E(x, y, lk.seedW, lk.seedH), lk.seed, 2);
        o += "</g>";
    }
}

void Paper(std::string& o, const std::string& level) {
    bool advanced = level == "advanced";
    Shadow(o, 128, 222, 92);
    // Draws one sheet about the middle of the canvas: it is turned first and then moved sideways
    // by dx. The darker shape at the lower right is the back of the curled corner and has to
    // follow the sheet's edge.
    auto sheet = [&](float angle, float dx, C head) {
        Open(o, S("translate(%.1f 0) rotate(%.1f 128 128)", dx, angle));
        std::string d = "M56 30 L200 30 L200 196 C186 212 172 218 156 222 L56 222 Z";
        Body(o, d, Hex(0xfbf8ee), 4.5f, 1.02f, 0.92f);
        Path(o, "M200 196 C186 200 168 204 156 222 C164 206 166 196 164 188 C176 190 190 192 200 196 Z", Hex(0xe2dccb));
        Rect(o, 66, 40, 124, 20, head, 4);
        // Five rows 27 apart, from y 76 to 184, each with a box and two bars of uneven length
        // standing for text. The tick in the third row gets an opacity of 0 and does not show, so
        // the paper looks not quite finished.
        for (int i = 0; i < 5; ++i) {
            float y = 76 + i * 27;
            Rect(o, 66, y, 10, 10, Hex(0xffffff), 2);
            Add(o, "<rect x='66' y='%.0f' width='10' height='10' rx='2' fill='none' stroke='#8a8070' stroke-width='2'/>\n", y);
            Rect(o, 84, y + 2, i % 2 ? 84 : 100, 6, Hex(0x8a98a8), 3, 0.8f);
            Rect(o, 84, y + 13, i % 2 ? 56 : 70, 5, Hex(0xb8c2cc), 2.5f, 0.8f);
            Stroke(o, S("M64 %.0f l6 7 l12 -14", y + 6), Hex(0xd0342a), 3.5f, i == 2 ? 0 : 0.9f);
        }
        Close(o);
    };
    if (advanced) {
        sheet(8, 10, Hex(0xc25c38));
        sheet(-6, -8, Hex(0xc25c38));
        // a gold star badge and the clip
        std::string star;
        // Ten points 36 degrees apart take radius 26 and 11 by turns, which gives five tips.
        // Starting at minus a quarter turn puts the first tip at the top.
        for (int i = 0; i < 10; ++i) {
            float a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 11.0f : 26.0f;
            star += S("%s%.1f %.1f ", i ? "L" : "M", 190 + std::cos(a) * r, 186 + std::sin(a) * r);
        }
        Body(o, star + "Z", Hex(0xf0c040), 4);
        Body(o, "M66 20 L96 20 L96 52 C96 60 66 60 66 52 Z", Hex(0xb8bcc0), 4);
    } else {
        sheet(-4, 0, Hex(0x6a8aa8));
        // a pencil lying across the corner
        Open(o, "rotate(-38 180 190)");
        Body(o, "M120 182 L222 182 L222 198 L120 198 Z", Hex(0xf2c23a), 3.5f);
        Body(o, "M222 182 L244 190 L222 198 Z", Hex(0xf2dcb0), 3);
        Ell(o, 242, 190, 3, 3, kInk);
        Body(o, "M108 182 L122 182 L122 198 L108 198 Z", Hex(0xe88a9a), 3);
        Close(o);
    }
}

void Exercise(std::string& o) {
    Shadow(o, 128, 218, 96);
    auto book = [&](float angle, float dx, float dy, C cover) {
        Open(o, S("translate(%.1f %.1f) rotate(%.1f 128 128)", dx, dy, angle));
        // The pages are painted first, 4 to the right and 6 below the cover, so that they show as
        // a pale edge on those two sides.
        Body(o, "M50 46 L206 46 L206 210 L50 210 Z", Hex(0xf4f0e4), 4);
        Body(o, "M46 40 L202 40 L202 204 L46 204 Z", cover, 5, 1.12f, 0.86f);
        Rect(o, 46, 40, 14, 164, Shade(cover, 0.78f));
        Rect(o, 86, 76, 96, 58, Hex(0xfbf8ee), 6);
        Add(o, "<rect x='86' y='76' width='96' height='58' rx='6' fill='none' stroke='%s' stroke-width='3'/>\n",
            static_cast<const char*>(Css(Shade(cover, 0.6f))));
        for (int i = 0; i < 3; ++i) Line(o, 96, 92 + i * 14, 172, 92 + i * 14, Hex(0xa8a090), 2);
        Close(o);
    };
    // The blue book lies underneath and the green one on top, and the pencil is added after both.
    // Swapping the calls would swap the books.
    book(8, 10, 6, Hex(0x5a86b8));
    book(-5, -6, -4, Hex(0x5c9c5a));
    Open(o, "rotate(28 150 190)");
    Body(o, "M60 182 L200 182 L200 198 L60 198 Z", Hex(0xd85a3a), 3.5f);
    Body(o, "M200 182 L222 190 L200 198 Z", Hex(0xf2dcb0), 3);
    Ell(o, 220, 190, 3, 3, kInk);
    Close(o);
}

void Sack(std::string& o, const std::string& look) {
    // Any look other than "gold" gives the green sack; Good allows just the two words. The flag
    // goes on to choose the band, the mark, the thin red stripe and the spilled grains.
    bool gold = look == "gold";
    C band = gold ? Hex(0xd8a22a) : Hex(0x4e9050), sack = gold ? Hex(0xf4ecd0) : Hex(0xeef0ea);
    Shadow(o, 128, 222, 96);
    std::string d = "M58 44 C70 40 186 40 198 44 C212 110 214 170 204 214 C160 224 96 224 52 214 C42 170 44 110 58 44 Z";
    Body(o, d, sack, 5, 1.05f, 0.84f);
    Clipped(o, d, [&] {
        std::string weave;
        for (int i = 0; i < 26; ++i) Add(weave, "M%d 30 V230 M30 %d H230 ", 40 + i * 7, 30 + i * 8);
        Stroke(o, weave, Shade(sack, 0.86f), 1.2f, 0.6f);
        Rect(o, 30, 150, 200, 26, band);
        Rect(o, 30, 182, 200, 8, band);
        if (gold) Rect(o, 30, 150, 200, 4, Hex(0xc0392a));
    });
    Outline(o, d, sack, 5);
    // the sewn top
    Body(o, "M54 34 C90 28 166 28 202 34 L200 54 C166 50 90 50 56 54 Z", Shade(sack, 0.92f), 4);
    Add(o, "<path d='M60 44 C96 38 160 38 196 44' fill='none' stroke='%s' stroke-width='3' stroke-dasharray='6 5'/>\n",
        static_cast<const char*>(Css(Shade(band, 0.8f))));
    // the mark: a leaf, or a golden sprout with sparkles
    Body(o, E(128, 104, 38, 38), Hex(0xfbf8ee), 4);
    if (gold) {
        Stroke(o, "M128 132 C128 116 126 104 128 90", Hex(0x6a8a2a), 5);
        Leaf(o, 128, 108, -150, 30, 18, Hex(0xe0a830));
        Leaf(o, 128, 100, -30, 32, 18, Hex(0xe8b43a));
        Leaf(o, 128, 92, -92, 22, 14, Hex(0xf0c040));
        // Each sparkle is two thin diamonds crossed in a single path: one reaches s up and down,
        // the other s to the sides, both with a waist of 0.3 s. For s = 8 the waist is 2.4 either
        // side.
        for (auto [x, y, s] : std::initializer_list<std::array<float, 3>>{{98, 80, 8}, {160, 82, 6}, {156, 126, 5}})
            Path(o, S("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z", x, y - s, x + s * 0.3f, y, x,
                      y + s, x - s * 0.3f, y, x - s, y, x, y - s * 0.3f, x + s, y, x, y + s * 0.3f),
                 Hex(0xe0a020));
    } else {
        Leaf(o, 104, 126, -50, 52, 30, band);
        Leaf(o, 132, 124, -110, 40, 24, Shade(band, 1.15f));
    }
    Rng r(gold ? 2 : 1);
    for (int i = 0; i < 14; ++i) Body(o, E(r.R(170, 230), r.R(212, 232), 3.5f, 3), gold ? Hex(0xb8862e) : Hex(0x8aa8c0), 1.5f);
}

void Worms(std::string& o) {
    Shadow(o, 128, 214, 96);
    Body(o, "M30 210 C40 170 80 150 128 150 C176 150 216 170 226 210 Z", Hex(0x6a4a32), 5, 1.2f, 0.8f);
    Rng r(4);
    for (int i = 0; i < 16; ++i) Ell(o, r.R(50, 206), r.R(170, 206), r.R(3, 6), r.R(2, 4), Hex(0x4a3222), 0.8f);
    // The first two are drawn at width 15 and the last at 11. The layers go as in Loach, but the
    // dashes are 1.5 long and as wide as the worm itself, so they become rings across the body.
    // The two darker swellings after the loop are placed by hand on the first two paths and must
    // move with them.
    const char* worms[] = {"M56 176 C70 120 100 160 118 126 C132 100 150 110 150 132", "M120 196 C130 160 170 186 184 150 C192 130 206 130 214 142",
                           "M70 200 C90 190 100 200 118 192"};
    C pink = Hex(0xd88080);
    for (int i = 0; i < 3; ++i) {
        float w = i == 2 ? 11 : 15;
        Stroke(o, worms[i], Edge(pink), w + 5);
        Stroke(o, worms[i], pink, w);
        Add(o, "<path d='%s' fill='none' stroke='#9a4a50' stroke-width='%.1f' stroke-dasharray='1.5 7' stroke-opacity='0.6'/>\n", worms[i], w);
        Stroke(o, worms[i], Hex(0xf6c4c0), w * 0.3f, 0.6f);
    }
    Ell(o, 106, 140, 9, 7, Hex(0xb85a64), 0.9f);
    Ell(o, 176, 166, 9, 7, Hex(0xb85a64), 0.9f);
}

void BaitBalls(std::string& o, float cx, float cy, float w, C c, int n, uint32_t seed) {
    // Heaps n balls above (cx, cy): the spread shrinks from w to half of it at the top while the
    // heap rises by 0.45 w. With w 66 that is 33 either side at a height of about 30. The seed is
    // given by the caller so that heaps in one picture differ.
    Rng r(seed);
    for (int i = 0; i < n; ++i) {
        float t = r.F(), x = cx + r.R(-w, w) * (1 - t * 0.5f), y = cy - t * w * 0.45f;
        Body(o, E(x, y, 11, 10), c, 2.5f, 1.35f, 0.75f);
    }
}

void Bait(std::string& o) {
    Shadow(o, 128, 218, 92);
    // an open round tin heaped with dough balls
    Body(o, "M44 120 L44 196 C44 226 212 226 212 196 L212 120 Z", Hex(0x7a9ab0), 5);
    Clipped(o, "M44 120 L44 196 C44 226 212 226 212 196 L212 120 Z", [&] {
        Rect(o, 40, 150, 180, 34, Hex(0xe8dcc0));
        Stroke(o, "M56 166 h40 M110 166 h30", Hex(0xb8a888), 4);
    });
    Body(o, E(128, 120, 84, 22), Hex(0x9ab8cc), 5);
    Ell(o, 128, 122, 74, 16, Hex(0x5a4a3a));
    BaitBalls(o, 128, 118, 66, Hex(0xa8784a), 24, 5);
    Shine(o, 64, 170, 6, 20, 0, 0.35f);
    BaitBalls(o, 210, 222, 14, Hex(0xa8784a), 3, 9);
}

void FineBait(std::string& o) {
    Shadow(o, 128, 220, 96);
    // a red box with gold trim and a fish on its front, spilling shining pellets
    Body(o, "M54 70 L176 56 L214 78 L92 94 Z", Hex(0xd8453a), 5);
    Path(o, "M66 72 L174 60 L200 76 L94 89 Z", Hex(0x5a1a14));
    BaitBalls(o, 134, 82, 44, Hex(0xf09a2a), 14, 4);
    Body(o, "M176 56 L214 78 L214 182 L176 158 Z", Hex(0xa82c24), 5);
    std::string front = "M54 70 L92 94 L92 208 L54 182 Z";
    Body(o, "M92 94 L214 78 L214 182 L92 208 Z", Hex(0xc4382e), 5);
    Body(o, front, Hex(0xb23028), 5);
    Stroke(o, "M96 104 L210 88 M96 196 L210 172", Hex(0xf0c040), 5);
    // The fish is drawn about (0, 0) and then scaled, turned and moved onto the box. The turn of
    // -7 degrees follows the slope of the front face, which rises 16 over a width of 122.
    Open(o, "translate(152 140) rotate(-7) scale(0.42)");
    FishLook gold{150, 66, Hex(0xf0c040), Hex(0xf8e8a0), Hex(0xe8b030), FishLook::Scales, false, false, true};
    Fish(o, 0, 0, gold);
    Close(o);
    BaitBalls(o, 74, 212, 40, Hex(0xf09a2a), 9, 8);
    // These sparkles use curves whose control point is the centre itself, which pulls the four
    // sides inwards between sharp points.
    for (auto [x, y, s] : std::initializer_list<std::array<float, 3>>{{40, 150, 12}, {112, 46, 10}, {226, 206, 9}})
        Path(o, S("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z", x, y - s, x, y, x + s, y, x, y, x,
                  y + s, x, y, x - s, y, x, y, x, y - s),
             Hex(0xf6d050));
}

// ---------------------------------------------------------------- things for the class and the house

void Equipment(std::string& o) {
    Shadow(o, 128, 220, 100);
    // a skipping rope lying in a loop, its two wooden handles side by side
    Stroke(o, "M60 204 C120 206 176 176 214 190 C246 204 226 232 184 230 C150 228 132 224 116 224", Edge(Hex(0x3a7ac8)), 10);
    Stroke(o, "M60 204 C120 206 176 176 214 190 C246 204 226 232 184 230 C150 228 132 224 116 224", Hex(0x3a7ac8), 6);
    Body(o, "M20 198 L62 199 C66 199 66 209 62 209 L20 210 C14 210 14 198 20 198 Z", Hex(0xc89058), 3.5f);
    Body(o, "M76 218 L118 219 C122 219 122 229 118 229 L76 230 C70 230 70 218 76 218 Z", Hex(0xc89058), 3.5f);
    // the ball
    std::string ball = E(92, 118, 54, 54);
    Body(o, ball, Hex(0xd8403a), 5, 1.3f, 0.75f);
    Clipped(o, ball, [&] {
        Stroke(o, "M40 100 C70 130 120 130 148 96", Hex(0xf8f2e0), 14);
        Stroke(o, "M60 62 C74 100 70 150 56 170", Hex(0xf2c23a), 10);
    });
    Outline(o, ball, Hex(0xd8403a), 5);
    Shine(o, 72, 92, 14, 9, -30, 0.5f);
    // the shuttlecock: feathers on a weighted base
    Open(o, "rotate(18 186 120)");
    const C feathers[] = {Hex(0xe8503a), Hex(0xf2c23a), Hex(0x5aa05a), Hex(0x3a8ac8)};
    // The feathers are one shape turned about (186, 150) to -28, -10, 8 and 26 degrees. The metal
    // base is painted afterwards and hides the point where they come together.
    for (int i = 0; i < 4; ++i) {
        float a = -28 + i * 18;
        Open(o, S("rotate(%.1f 186 150)", a));
        Body(o, "M186 150 C170 120 172 80 186 56 C200 80 202 120 186 150 Z", feathers[i], 3.5f);
        Line(o, 186, 148, 186, 66, Shade(feathers[i], 0.7f), 2);
        Close(o);
    }
    Body(o, "M170 148 L202 148 L198 166 C190 172 182 172 174 166 Z", Hex(0x9a9ca0), 4);
    Body(o, E(186, 148, 16, 5), Hex(0xc8ccd0), 3);
    Close(o);
}

void Firewood(std::string& o) {
    Shadow(o, 128, 220, 104);
    // logs end-on to the right, stacked three, two, one
    const float logs[][2] = {{96, 196}, {96, 152}, {96, 108}, {96, 174}, {96, 130}, {96, 86}};
    const P ends[] = {{176, 192}, {136, 196}, {96, 198}, {156, 154}, {116, 158}, {136, 118}};
    (void)logs;
    // The sides of the logs are painted in one pass and the cut faces in a second, so each face
    // lies over the sides. The arc of radius 20 fits the log's height of 40 exactly, and the face
    // covers that rounded end.
    for (const P& e : ends) {
        float x = e.x + 40, y = e.y;
        Body(o, S("M%.1f %.1f L%.1f %.1f A20 20 0 0 1 %.1f %.1f L%.1f %.1f Z", x - 100, y - 20, x, y - 20, x, y + 20, x - 100, y + 20), Hex(0x8a5a34), 4);
        Stroke(o, S("M%.1f %.1f l60 -2 M%.1f %.1f l50 2", x - 92, y - 8, x - 84, y + 8), Hex(0x5a3a20), 2.5f, 0.8f);
    }
    for (const P& e : ends) {
        float x = e.x + 40, y = e.y;
        Body(o, E(x, y, 14, 20), Hex(0xe8c88e), 4);
        Add(o, "<ellipse cx='%.1f' cy='%.1f' rx='8' ry='12' fill='none' stroke='#b88a52' stroke-width='2'/>\n", x, y);
        Ell(o, x, y, 2.5f, 3.5f, Hex(0xa87a4a));
    }
    // the rope round the bundle
    Stroke(o, "M104 96 C96 130 96 180 104 220", Hex(0xc8b070), 7);
    Stroke(o, "M104 96 C96 130 96 180 104 220", Hex(0x8a7440), 2, 0.8f);
    Stroke(o, "M98 150 C84 160 80 176 86 186 M98 150 C110 164 118 176 112 188", Hex(0xc8b070), 5);
}

void Popcorn(std::string& o) {
    Shadow(o, 128, 222, 80);
    std::string bucket = "M62 92 L194 92 L176 220 L80 220 Z";
    Body(o, bucket, Hex(0xf8f2e4), 5);
    Clipped(o, bucket, [&] {
        // The red stripes taper with the bucket: at the top they are 30 apart and 14 wide, at the
        // bottom 22 apart and 12 wide. Their ends stick out above and below and are cut by the
        // clip.
        for (int i = 0; i < 5; ++i) Path(o, S("M%d 80 L%d 80 L%d 230 L%d 230 Z", 60 + i * 30, 74 + i * 30, 78 + i * 22, 66 + i * 22), Hex(0xd8403a));
    });
    Outline(o, bucket, Hex(0xd8d0c0), 5);
    Rng r(12);
    // Each kernel draws its own bump phase, shade and brown fleck from the shared generator, so no
    // two need look alike, and adding one changes those after it.
    auto kernel = [&](float x, float y, float s) {
        Body(o, Blob(x, y, 13 * s, 11 * s, 0.18f, 4, r.R(0, 6)), Mix(Hex(0xfbf2d0), Hex(0xf2d070), r.R(0, 0.4f)), 2.5f, 1.1f, 0.86f);
        Ell(o, x + r.R(-3, 3), y + r.R(-3, 3), 3, 2.2f, Hex(0xe8b040), 0.8f);
    };
    for (int i = 0; i < 26; ++i) {
        // The heap narrows from 66 either side at the bottom to about 30 at t = 1, while y climbs
        // from 94 to 40. The bucket's rim is painted last, between y 88 and 100, to cover the feet
        // of the lowest kernels.
        float t = r.F(), x = 128 + r.R(-66, 66) * (1 - t * 0.55f), y = 94 - t * 54 + r.R(-4, 4);
        kernel(x, y, r.R(0.9f, 1.15f));
    }
    kernel(44, 214, 0.9f);
    kernel(206, 210, 0.85f);
    Body(o, "M58 88 L198 88 L196 100 L60 100 Z", Hex(0xf8f2e4), 4);
}

void SpicyStrips(std::string& o) {
    Shadow(o, 128, 220, 96);
    // strips standing out of a torn-open pouch, two more lying in front
    Rng r(6);
    for (int i = 0; i < 5; ++i) {
        // Each strip turns about a point at y 140, which the pouch painted later hides, so the
        // tops fan out while the lower ends stay together inside it.
        float x = 86 + i * 20, a = r.R(-14, 14);
        Open(o, S("rotate(%.1f %.1f 140)", a, x));
        Body(o, S("M%.1f 40 L%.1f 40 L%.1f 150 L%.1f 150 Z", x - 9, x + 9, x + 9, x - 9), Hex(0xb8422a), 3.5f, 1.3f, 0.75f);
        for (int k = 0; k < 5; ++k) Ell(o, x + r.R(-5, 5), r.R(48, 140), 1.8f, 1.8f, Hex(0x5a1a10), 0.9f);
        Close(o);
    }
    std::string pouch = "M56 100 L80 92 L96 104 L116 94 L136 104 L158 94 L176 104 L200 98 L206 206 C160 216 96 216 50 206 Z";
    Body(o, pouch, Hex(0xe8502e), 5, 1.2f, 0.82f);
    Clipped(o, pouch, [&] {
        Path(o, "M40 170 C90 150 150 190 220 160 L220 230 L40 230 Z", Hex(0xf2c23a));
        Chili(o, 126, 118, -60, 0.42f, Hex(0xc8302a));
    });
    Outline(o, pouch, Hex(0xe8502e), 5);
    Shine(o, 74, 150, 6, 30, 4, 0.35f);
    Open(o, "rotate(-8 150 214)");
    Body(o, "M96 206 L214 206 L214 222 L96 222 Z", Hex(0xb8422a), 3.5f, 1.3f, 0.75f);
    Close(o);
}

void Biscuit(std::string& o, float x, float y, float r, float ry) {
    std::string edge;
    // The outline has 24 steps with radius factors 1 and 0.93 by turns; an even count is needed
    // for the last point to match the first. With different r and ry the same biscuit lies flat,
    // and the holes are flattened in the same measure: ry 20 and r 62 turn 2.5 into about 0.8. The
    // radius r must not be 0.
    for (int i = 0; i <= 24; ++i) {
        float a = 2 * kPi * i / 24, k = i % 2 ? 1.0f : 0.93f;
        edge += S("%s%.1f %.1f ", i ? "L" : "M", x + std::cos(a) * r * k, y + std::sin(a) * ry * k);
    }
    Body(o, edge + "Z", Hex(0xe0a850), 4, 1.2f, 0.8f);
    Add(o, "<ellipse cx='%.1f' cy='%.1f' rx='%.1f' ry='%.1f' fill='none' stroke='#b8803a' stroke-width='2.5'/>\n", x, y, r * 0.72f, ry * 0.72f);
    for (int i = 0; i < 6; ++i) {
        float a = 2 * kPi * i / 6;
        Ell(o, x + std::cos(a) * r * 0.42f, y + std::sin(a) * ry * 0.42f, 2.5f, 2.5f * ry / r, Hex(0x9a6428));
    }
    Ell(o, x, y, 2.5f, 2.5f * ry / r, Hex(0x9a6428));
}
void Biscuits(std::string& o) {
    Shadow(o, 128, 220, 100);
    // The stack is built from the bottom, 14 higher each time. Each side wall is painted before
    // its own top, and the next biscuit covers most of that top.
    for (int i = 0; i < 4; ++i) {
        float y = 200 - i * 14;
        Body(o, S("M42 %.1f L42 %.1f A62 20 0 0 0 166 %.1f L166 %.1f Z", y - 8, y + 4, y + 4, y - 8), Hex(0xc88a3a), 3.5f);
        Biscuit(o, 104, y - 8, 62, 20);
    }
    Open(o, "rotate(-18 176 136)");
    Body(o, E(176, 136, 10, 56), Hex(0xc88a3a), 4);
    Biscuit(o, 184, 134, 52, 52);
    Close(o);
}

void Soda(std::string& o) {
    Shadow(o, 128, 222, 60);
    std::string bottle = "M106 36 L150 36 L150 60 C150 84 176 98 176 130 L176 206 C176 220 80 220 80 206 L80 130 C80 98 106 84 106 60 Z";
    Body(o, bottle, Hex(0xf08a1e), 5, 1.3f, 0.75f);
    // The contents go in from the back: a pale strip for the empty neck down to y 74, the label
    // with its two green lines, and bubbles kept between y 86 and 136, above the label.
    Clipped(o, bottle, [&] {
        Rect(o, 70, 30, 120, 44, Hex(0xd8ecf0), 0, 0.85f);
        Rect(o, 78, 144, 100, 44, Hex(0xfbf6e6));
        Rect(o, 78, 152, 100, 6, Hex(0x4e9a5a));
        Rect(o, 78, 174, 100, 6, Hex(0x4e9a5a));
        Rng r(3);
        for (int i = 0; i < 10; ++i) Ell(o, r.R(90, 166), r.R(86, 136), 2.5f, 2.5f, Hex(0xfff2d0), 0.8f);
    });
    Outline(o, bottle, Hex(0xf08a1e), 5);
    Shine(o, 96, 160, 6, 34, 0, 0.45f);
    Body(o, "M102 28 L154 28 L154 40 L102 40 Z", Hex(0xc8ccd2), 4);
    // a striped straw
    Open(o, "rotate(16 138 40)");
    Rect(o, 132, 10, 12, 96, Hex(0xfbfaf2), 4);
    for (int i = 0; i < 5; ++i) Rect(o, 132, 12 + i * 18, 12, 8, Hex(0xd8403a));
    Close(o);
}

// A bicycle standing side-on: frame colour, whether it is new and shining or old and worn.
void Bicycle(std::string& o, C frame, bool shiny) {
    Shadow(o, 128, 220, 116, 10);
    // The frame is defined by these joints, and most other parts are placed relative to them, so
    // moving one point carries its tubes, chain or saddle along. The highlight on a new bicycle is
    // placed by fixed numbers and would have to be moved by hand.
    const P rear{62, 172}, front{194, 172}, crank{120, 176}, seat{104, 100}, head{172, 96}, headLow{178, 120};
    const float R = 46;
    C tyre = Hex(0x2a2626), rim = shiny ? Hex(0xd8dce2) : Hex(0x9a948a);
    for (P w : {rear, front}) {
        // The tyre is a ring 10 wide centred on radius 46 and the rim a ring 3 wide on radius 40,
        // so the two just touch. Twelve spokes, 30 degrees apart, run to the rim, and the hub
        // covers their meeting point.
        Add(o, "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='none' stroke='%s' stroke-width='10'/>\n", w.x, w.y, R, static_cast<const char*>(Css(tyre)));
        Add(o, "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='none' stroke='%s' stroke-width='3'/>\n", w.x, w.y, R - 6, static_cast<const char*>(Css(rim)));
        for (int i = 0; i < 12; ++i) {
            float a = i * kPi / 6;
            Line(o, w.x, w.y, w.x + std::cos(a) * (R - 6), w.y + std::sin(a) * (R - 6), rim, 1.4f);
        }
        Ell(o, w.x, w.y, 6, 6, rim);
    }
    // mudguards
    C guard = shiny ? Hex(0xe2e6ea) : Shade(frame, 0.9f);
    for (P w : {rear, front})
        Add(o, "<path d='M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f' fill='none' stroke='%s' stroke-width='6' stroke-linecap='round'/>\n", w.x - R - 2, w.y - 4,
            R + 4, R + 4, w.x + R * 0.6f, w.y - R - 2, static_cast<const char*>(Css(guard)));
    // Strokes each tube in the edge colour, 4 wider, and then in the frame colour; a new bicycle
    // gets a thin gold line as well. Tubes are finished one at a time, so a later one overlaps the
    // outline of an earlier one at a joint.
    auto tube = [&](P a, P b, float w) {
        Line(o, a.x, a.y, b.x, b.y, Edge(frame), w + 4);
        Line(o, a.x, a.y, b.x, b.y, frame, w);
        if (shiny) Line(o, a.x, a.y, b.x, b.y, Hex(0xe8c050), 1.6f);
    };
    tube(rear, crank, 6);
    tube(rear, seat, 6);
    tube(seat, crank, 8);
    tube(seat, headLow, 8);
    tube({seat.x, seat.y + 4}, head, 7);
    tube(crank, headLow, 8);
    tube(head, front, 7);
    // the chain ring, chain and pedal
    Add(o, "<circle cx='%.1f' cy='%.1f' r='13' fill='%s' stroke='%s' stroke-width='3'/>\n", crank.x, crank.y, static_cast<const char*>(Css(rim)),
        static_cast<const char*>(Css(Hex(0x5a5a5a))));
    Stroke(o, S("M%.1f %.1f L%.1f %.1f M%.1f %.1f L%.1f %.1f", crank.x, crank.y - 13, rear.x, rear.y - 5, crank.x, crank.y + 13, rear.x, rear.y + 5),
           Hex(0x4a4a4a), 2.5f);
    Line(o, crank.x, crank.y, crank.x + 10, crank.y + 22, Hex(0x4a4a4a), 5);
    Rect(o, crank.x + 2, crank.y + 20, 20, 7, kInk, 2);
    // saddle, post, handlebar
    Line(o, seat.x, seat.y, seat.x - 4, seat.y - 14, Hex(0x6a6a6a), 5);
    Body(o, S("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z", seat.x - 26, seat.y - 18, seat.x - 20, seat.y - 28, seat.x + 6,
              seat.y - 24, seat.x + 16, seat.y - 18, seat.x + 6, seat.y - 10, seat.x - 16, seat.y - 10, seat.x - 26, seat.y - 18),
         shiny ? Hex(0x3a2a22) : Hex(0x8a5a36), 3.5f);
    Stroke(o, S("M%.1f %.1f L%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f", head.x, head.y, head.x - 4, head.y - 20, head.x - 10, head.y - 28, head.x - 26,
                head.y - 26, head.x - 30, head.y - 20),
           Hex(0x7a7a7a), 5);
    Line(o, head.x - 30, head.y - 20, head.x - 40, head.y - 18, Hex(0x3a2a22), 8);
    if (shiny) {
        Body(o, E(head.x + 12, head.y + 2, 8, 8), Hex(0xf2f0d8), 3);  // the lamp
        Body(o, E(head.x - 18, head.y - 32, 6, 5), Hex(0xd8dce2), 2.5f);  // the bell
        Body(o, S("M%.1f %.1f l12 0 l0 7 l-12 0 Z", rear.x - 36, rear.y - 46), Hex(0xd8302a), 2.5f);  // reflector
        Shine(o, 140, 104, 14, 2.5f, -6, 0.6f);
    } else {
        // a rack over the back wheel and rust here and there
        Line(o, rear.x - 30, rear.y - 50, seat.x - 4, seat.y + 6, Hex(0x6a6a62), 4);
        Line(o, rear.x - 30, rear.y - 50, rear.x, rear.y, Hex(0x6a6a62), 4);
        Rng r(21);
        // A rust spot lies at a random fraction t of the line between two joints. The remainders
        // pick seat or crank at one end and headLow or rear at the other, and each of the four
        // pairs is joined by a tube above, so the spots stay on the frame. Changing the pairs
        // could leave rust in mid-air.
        for (int i = 0; i < 10; ++i) {
            float t = r.F();
            P a = i % 2 ? seat : crank, b = i % 3 ? headLow : rear;
            Ell(o, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, r.R(2, 4), r.R(2, 3.5f), Hex(0xa8602a), 0.9f);
        }
    }
}

void Rod(std::string& o) {
    Shadow(o, 128, 222, 100);
    // the line from the tip to the float and hook
    Stroke(o, "M222 30 C226 80 214 130 196 166", Hex(0x5a5a5a), 1.8f);
    Body(o, "M196 150 C204 156 204 172 196 180 C188 172 188 156 196 150 Z", Hex(0xd8403a), 3);
    Rect(o, 190, 164, 12, 4, Hex(0xfbfaf2));
    Line(o, 196, 150, 196, 140, Hex(0x3a3a3a), 2);
    Stroke(o, "M196 180 L196 204 C196 214 184 214 184 204", Hex(0x8a8a8a), 2.5f);
    // the bamboo rod, worn shiny, with its joints
    Line(o, 30, 222, 224, 28, Edge(Hex(0xc8a05a)), 14);
    Line(o, 30, 222, 224, 28, Hex(0xd8b468), 10);
    Line(o, 30, 222, 224, 28, Hex(0xf4e2a8), 3, 0.7f);
    for (int i = 1; i < 6; ++i) {
        float t = i / 6.0f, x = 30 + t * 194, y = 222 - t * 194;
        Line(o, x - 5, y - 5, x + 5, y + 5, Hex(0x8a6a34), 4);
    }
    // the grip bound with cord, and a wooden reel
    Line(o, 34, 218, 74, 178, Hex(0x6a4a2a), 16);
    for (int i = 0; i < 8; ++i) {
        float x = 38 + i * 5, y = 214 - i * 5;
        Line(o, x - 7, y - 7, x + 7, y + 7, Hex(0xa8865a), 2);
    }
    Body(o, E(86, 190, 20, 20), Hex(0xa87444), 4);
    Body(o, E(86, 190, 8, 8), Hex(0xd8b080), 3);
    Line(o, 86, 190, 100, 178, Hex(0x6a4a2a), 4);
}

void Notes(std::string& o) {
    Shadow(o, 128, 214, 104);
    // an open notebook of brown paper, written in pencil, a fish and a hook drawn in the margin
    Body(o, "M22 70 C60 60 100 64 128 78 C156 64 196 60 234 70 L234 204 C196 194 156 198 128 212 C100 198 60 194 22 204 Z", Hex(0x9a6a3e), 5);
    Body(o, "M30 64 C64 56 104 60 128 74 L128 200 C104 188 64 184 30 192 Z", Hex(0xf2e6c8), 4, 1.02f, 0.92f);
    Body(o, "M226 64 C192 56 152 60 128 74 L128 200 C152 188 192 184 226 192 Z", Hex(0xefe2c2), 4, 1.02f, 0.92f);
    Line(o, 128, 74, 128, 200, Hex(0xb8a478), 3);
    Rng r(14);
    for (int i = 0; i < 7; ++i) {
        float y = 84 + i * 15;
        std::string d = S("M40 %.1f ", y);
        // A line of writing is a trembling polyline of steps of 8, each point up to 2.5 off the
        // line, with a slight droop to the right. The left page has seven such lines, ending at x
        // 120, short of the fold at 128; the right page has two, to leave room for the sketches
        // below.
        for (float x = 40; x < 116; x += 8) d += S("L%.1f %.1f ", x + 8, y + r.R(-2.5f, 2.5f) + (x - 40) * 0.02f);
        Stroke(o, d, Hex(0x5a5a64), 2, 0.8f);
    }
    for (int i = 0; i < 2; ++i) {
        float y = 84 + i * 15;
        std::string d = S("M140 %.1f ", y);
        for (float x = 140; x < 216; x += 8) d += S("L%.1f %.1f ", x + 8, y + r.R(-2.5f, 2.5f));
        Stroke(o, d, Hex(0x5a5a64), 2, 0.8f);
    }
    Stroke(o, "M146 140 C160 122 192 122 204 140 C192 158 160 158 146 140 Z M204 140 L218 128 L218 152 Z", Hex(0x4a4a58), 2.8f);
    Ell(o, 190, 136, 2.5f, 2.5f, Hex(0x4a4a58));
    Stroke(o, "M170 168 L170 182 C170 190 160 190 160 182", Hex(0x4a4a58), 2.5f);
    Stroke(o, "M150 176 C156 170 162 172 166 176", Hex(0xc84030), 2.5f);
}

void Creel(std::string& o) {
    Shadow(o, 128, 222, 84);
    // the strap
    Stroke(o, "M82 86 C70 30 186 30 174 86", Hex(0x8a6a3a), 6);
    std::string body = "M92 72 L164 72 C162 84 156 92 158 100 C196 120 206 170 190 204 C170 226 86 226 66 204 C50 170 60 120 98 100 C100 92 94 84 92 72 Z";
    // a fish tail over the rim
    Body(o, "M136 74 L150 36 L164 48 L168 28 L178 44 L150 80 Z", Hex(0x8a9a80), 3.5f);
    Body(o, body, Hex(0xcaa260), 5, 1.15f, 0.8f);
    Clipped(o, body, [&] {
        std::string weave;
        for (int i = -10; i < 20; ++i) Add(weave, "M%d 60 l120 160 M%d 60 l-120 160 ", 20 + i * 14, 80 + i * 14);
        Stroke(o, weave, Hex(0x9a7438), 2.5f, 0.8f);
        for (int i = 0; i < 8; ++i) Line(o, 40, 110 + i * 16, 220, 110 + i * 16, Hex(0xe4c888), 2, 0.6f);
    });
    Outline(o, body, Hex(0xcaa260), 5);
    Body(o, E(128, 72, 40, 9), Hex(0xb08848), 4);
    Ell(o, 128, 72, 30, 5, Hex(0x4a3418));
    Stroke(o, "M98 100 C116 108 140 108 158 100", Hex(0x8a6430), 5);
}

void Inkstone(std::string& o) {
    Shadow(o, 128, 214, 104);
    // a slab of dark stone in oblique view with a well at the far end
    Body(o, "M34 118 L168 92 L226 126 L92 156 Z", Hex(0x4a4c50), 5, 1.3f, 0.85f);
    Body(o, "M34 118 L92 156 L92 190 L34 150 Z", Hex(0x2e3034), 5);
    Body(o, "M92 156 L226 126 L226 158 L92 190 Z", Hex(0x3a3c40), 5);
    Body(o, "M56 118 L160 98 L204 124 L98 148 Z", Hex(0x26282c), 3, 1.2f, 0.9f);
    Body(o, "M130 108 L162 102 L190 118 L156 126 Z", Hex(0x121316), 2.5f);
    Shine(o, 162, 114, 12, 3, -12, 0.35f);
    Stroke(o, "M40 122 C60 110 70 128 88 118", Hex(0x6a6e74), 2.5f);
    // the ink stick and a brush
    Open(o, "rotate(-16 96 108)");
    Body(o, "M60 96 L132 96 L132 114 L60 114 Z", Hex(0x1e1e22), 3.5f, 1.6f, 0.9f);
    Rect(o, 74, 100, 36, 10, Hex(0xd8b040), 2);
    Close(o);
    Open(o, "rotate(-8 150 200)");
    Body(o, "M70 196 L208 196 L208 206 L70 206 Z", Hex(0xd2b070), 3);
    Body(o, "M208 194 C224 194 236 198 246 201 C236 204 224 208 208 208 Z", Hex(0x2a2222), 3);
    Line(o, 100, 196, 100, 206, Hex(0x8a6a34), 2.5f);
    Close(o);
}

void PoemBook(std::string& o) {
    Shadow(o, 128, 218, 100);
    // Draws one stitched book, the pages first and moved down so that they show beneath the cover.
    // The caller lays the brown book lower and the blue one over it, leaning the other way.
    auto book = [&](float dy, float angle, C cover) {
        Open(o, S("translate(0 %.1f) rotate(%.1f 128 128)", dy, angle));
        Body(o, "M44 70 L214 62 L218 186 L48 196 Z", Hex(0xf2ead4), 4);
        Body(o, "M40 62 L210 54 L214 178 L44 188 Z", cover, 5, 1.12f, 0.85f);
        Body(o, "M64 74 L90 73 L94 160 L68 161 Z", Hex(0xf4ecd6), 3);
        // the stitched binding on the right
        for (int i = 0; i < 5; ++i) {
            float y = 72 + i * 26;
            Line(o, 190, y - 1, 211, y - 2, Hex(0xf0ead8), 3);
            Ell(o, 190, y - 1, 2.5f, 2.5f, Hex(0xf0ead8));
        }
        Line(o, 190, 58, 194, 182, Hex(0xf0ead8), 2.5f);
        Close(o);
    };
    book(24, 4, Hex(0x8a6a4a));
    book(0, -4, Hex(0x3a5c8a));
}

void Scroll(std::string& o) {
    Shadow(o, 128, 226, 64);
    Stroke(o, "M88 34 L128 10 L168 34", Hex(0x8a6a3a), 3);
    Ell(o, 128, 10, 4, 4, Hex(0x6a4a2a));
    Body(o, "M80 36 L176 36 L176 216 L80 216 Z", Hex(0x6a9a8a), 4);
    Body(o, "M90 50 L166 50 L166 196 L90 196 Z", Hex(0xf6eed6), 3, 1.02f, 0.94f);
    // sweeps and dots of the brush down the sheet (no real writing), the red seal beneath
    Rng r(17);
    for (int k = 0; k < 5; ++k) {
        float y = 62 + k * 24, x = 112 + r.R(-4, 4);
        Stroke(o, S("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f", x, y + 8, x + 8, y - 4, x + 20, y + 14, x + 32, y + 2), kInk, r.R(4.5f, 6.5f), 0.9f);
        Ell(o, x + r.R(4, 28), y + 14, r.R(2.5f, 4), 2.5f, kInk, 0.9f);
    }
    Rect(o, 140, 178, 12, 12, Hex(0xc8302a), 1);
    // The two rollers are at y 36 and 216, the ends of the green backing, and are painted last to
    // cover its cut edges. If the backing is made longer, these two numbers must follow.
    for (float y : {36.0f, 216.0f}) {
        Body(o, S("M70 %.1f L186 %.1f L186 %.1f L70 %.1f Z", y - 6, y - 6, y + 6, y + 6), Hex(0x7a4a2a), 3.5f);
        Body(o, E(66, y, 6, 8), Hex(0xd8c4a0), 3);
        Body(o, E(190, y, 6, 8), Hex(0xd8c4a0), 3);
    }
}

void TeaJar(std::string& o) {
    Shadow(o, 128, 218, 90);
    std::string jar = "M82 70 L174 70 C204 96 210 160 190 200 C172 222 84 222 66 200 C46 160 52 96 82 70 Z";
    Body(o, jar, Hex(0x7a4a2c), 5, 1.35f, 0.72f);
    Clipped(o, jar, [&] {
        Path(o, "M40 150 C80 140 100 160 128 150 C156 140 180 158 220 146 L220 230 L40 230 Z", Hex(0x5a3420), 0.6f);
        Stroke(o, "M60 112 C100 124 156 124 196 112", Hex(0xd8b070), 4, 0.8f);
    });
    Outline(o, jar, Hex(0x7a4a2c), 5);
    Shine(o, 90, 110, 10, 28, 10, 0.4f);
    Body(o, "M78 56 C78 40 178 40 178 56 L178 72 L78 72 Z", Hex(0x8a5634), 4.5f, 1.3f, 0.8f);
    Body(o, E(128, 40, 16, 8), Hex(0x6a3c22), 3.5f);
    for (auto [x, y, a] : std::initializer_list<std::array<float, 3>>{{40, 210, 20}, {214, 206, -30}, {200, 222, 60}}) Leaf(o, x, y, a, 24, 10, Hex(0x3a5a2a));
}

void StrawHat(std::string& o) {
    Shadow(o, 128, 214, 110);
    C straw = Hex(0xe6c46a);
    std::string brim = E(128, 160, 116, 44);
    // The brim comes first, then its plaited rings, the strings and the crown, so the crown hides
    // the middle of the rings. The red band is painted inside the crown's clip and after the straw
    // lines, which stops them showing through it.
    Body(o, brim, straw, 5);
    for (int i = 1; i < 5; ++i)
        Add(o, "<ellipse cx='128' cy='160' rx='%d' ry='%d' fill='none' stroke='#b8943e' stroke-width='2' stroke-opacity='0.7'/>\n", 116 - i * 14, 44 - i * 5);
    Stroke(o, "M64 170 C60 200 80 218 96 216 M192 170 C196 200 176 218 160 216", Hex(0x8a5a34), 2.5f);
    std::string crown = "M70 150 C70 92 94 72 128 72 C162 72 186 92 186 150 C160 164 96 164 70 150 Z";
    Body(o, crown, straw, 5);
    Clipped(o, crown, [&] {
        for (int i = 0; i < 7; ++i) Stroke(o, S("M60 %d C100 %d 156 %d 196 %d", 88 + i * 10, 96 + i * 10, 96 + i * 10, 88 + i * 10), Hex(0xb8943e), 2, 0.7f);
        Path(o, "M60 126 C100 140 156 140 196 126 L196 146 C156 160 100 160 60 146 Z", Hex(0xc8403a));
    });
    Outline(o, crown, straw, 5);
    Shine(o, 104, 96, 16, 8, -20, 0.4f);
}

void Apron(std::string& o) {
    Shadow(o, 128, 224, 86);
    // ties and the neck loop
    Stroke(o, "M96 44 C96 10 160 10 160 44", Hex(0xc8403a), 6);
    Stroke(o, "M70 106 C48 110 30 124 24 150 M186 106 C208 110 226 124 232 150", Hex(0xc8403a), 6);
    std::string apron = "M92 40 L164 40 L170 104 C196 126 206 176 200 222 L56 222 C50 176 60 126 86 104 Z";
    Body(o, apron, Hex(0x3a6ab0), 5);
    Clipped(o, apron, [&] {
        Rng r(23);
        const C petals[] = {Hex(0xf4f0e4), Hex(0xf2c23a), Hex(0xe86a60)};
        // Flowers are strewn over the whole box round the apron and cut by the clip, so some are
        // halved at the edge as on printed cloth. The colours follow i % 3, and the red hem is
        // painted after them to stay plain.
        for (int i = 0; i < 34; ++i) {
            float x = r.R(50, 206), y = r.R(36, 222);
            C c = petals[i % 3];
            for (int k = 0; k < 5; ++k) Ell(o, x + std::cos(k * 1.256f) * 5, y + std::sin(k * 1.256f) * 5, 3.2f, 3.2f, c);
            Ell(o, x, y, 2.2f, 2.2f, Hex(0xf8e08a));
        }
        Rect(o, 40, 206, 180, 20, Hex(0xc8403a));
    });
    Outline(o, apron, Hex(0x3a6ab0), 5);
    Body(o, "M100 150 L156 150 L154 190 L102 190 Z", Hex(0xc8403a), 4);
    Stroke(o, "M86 104 L170 104", Hex(0xc8403a), 6);
}

void Crayons(std::string& o) {
    Shadow(o, 128, 222, 100);
    Open(o, "rotate(-5 128 128)");
    Body(o, "M30 40 L226 40 L226 212 L30 212 Z", Hex(0xfbf8ee), 4, 1.01f, 0.93f);
    for (auto [x, y] : std::initializer_list<P>{{30, 40}, {226, 40}}) {
        Open(o, S("rotate(%d %.1f %.1f)", x < 100 ? -40 : 40, x, y));
        Rect(o, x - 16, y - 6, 32, 12, Hex(0xe8d890), 2, 0.8f);
        Close(o);
    }
    // a child's drawing: the blackboard, the teacher at it, the sun in the corner, grass
    auto wax = [&](const std::string& d, C c, float w) {
        // A wax stroke is the colour with a thin, faint white line along its middle, which gives
        // the uneven shine of crayon. Both use the same path, so a shape is written once per call.
        Stroke(o, d, c, w, 0.9f);
        Stroke(o, d, Hex(0xffffff), w * 0.3f, 0.25f);
    };
    Path(o, "M54 66 L160 62 L162 134 L56 138 Z", Hex(0x3a7a4a), 0.9f);
    wax("M54 66 L160 62 L162 134 L56 138 Z", Hex(0x8a5a34), 5);
    wax("M70 86 L100 84 M70 104 L120 100 M72 120 L96 118", Hex(0xf8f4e8), 4);
    // The arc ends 0.1 beside its start, with the large-arc flag set, and so draws practically a
    // full circle in one command; with equal ends it would vanish. The head further down uses the
    // same method.
    wax("M204 64 a12 12 0 1 0 0.1 0", Hex(0xf0b020), 8);
    wax("M204 46 V40 M222 54 L228 50 M224 70 H232 M186 54 L180 50", Hex(0xf0b020), 4);
    Ell(o, 192, 122, 14, 14, Hex(0xf2c8a0));
    wax("M192 122 a14 14 0 1 0 0.1 0", Hex(0x6a4a3a), 4);
    wax("M180 114 C184 104 202 104 206 116", Hex(0x2a2a2a), 6);
    wax("M192 136 L192 176 M192 148 L168 122 M192 148 L214 160 M192 176 L180 200 M192 176 L204 200", Hex(0xd84040), 6);
    wax("M168 122 L150 110", Hex(0x8a5a34), 3.5f);
    wax("M40 200 q8 -14 16 0 q8 -14 16 0 q8 -14 16 0 q8 -14 16 0 q8 -14 16 0 q8 -14 16 0 q8 -14 16 0", Hex(0x4ea04a), 4);
    Close(o);
}

void Pinwheel(std::string& o) {
    Shadow(o, 128, 226, 50);
    Stroke(o, "M126 116 L132 228", Hex(0x9a7448), 7);
    const C vanes[] = {Hex(0xd8403a), Hex(0xf2c23a), Hex(0x3a8ac8), Hex(0x5aa05a)};
    Open(o, "rotate(12 126 104)");
    // One vane and its darker fold are drawn four times, turned by 90 degrees about the hub at
    // (126, 104). The outer group tilts the whole wheel by 12 degrees round the same point, so the
    // hub can be painted outside it and still sit in the middle.
    for (int i = 0; i < 4; ++i) {
        Open(o, S("rotate(%d 126 104)", i * 90));
        Body(o, "M126 104 L126 20 L196 56 Z", vanes[i], 4);
        Body(o, "M126 104 L126 20 L150 62 Z", Shade(vanes[i], 0.78f), 3);
        Close(o);
    }
    Close(o);
    Body(o, E(126, 104, 8, 8), Hex(0xf4ece0), 3);
}

void LuckyStone(std::string& o) {
    Shadow(o, 128, 206, 90, 14);
    std::string stone = Blob(128, 150, 82, 58, 0.03f, 3, 0.5f);
    Body(o, stone, Hex(0x8a94a0), 5, 1.3f, 0.75f);
    // The pale vein runs beyond the stone on both sides and is cut to its outline. The flecks come
    // after it and may lie over it.
    Clipped(o, stone, [&] {
        Stroke(o, "M40 130 C80 170 170 176 220 130", Hex(0xf4f2ea), 12);
        Rng r(8);
        for (int i = 0; i < 20; ++i) Ell(o, r.R(60, 200), r.R(100, 200), 1.8f, 1.8f, Hex(0x5a6470), 0.6f);
    });
    Outline(o, stone, Hex(0x8a94a0), 5);
    Shine(o, 96, 118, 24, 10, -18, 0.45f);
    for (auto [x, y, s] : std::initializer_list<std::array<float, 3>>{{60, 70, 14}, {196, 80, 10}, {176, 46, 7}})
        Path(o, S("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z", x, y - s, x, y, x + s, y, x, y, x,
                  y + s, x, y, x - s, y, x, y, x, y - s),
             Hex(0xf2c23a));
}

void Rubbish(std::string& o) {
    Shadow(o, 128, 220, 108);
    // an old boot, a dented can and a bottle, weed hanging off them, dripping
    Body(o, "M40 112 L96 112 L100 170 C130 172 160 180 162 206 L42 206 Z", Hex(0x6a4a32), 5);
    Stroke(o, "M44 190 L160 190", Hex(0x3a2a1e), 5);
    Stroke(o, "M60 130 h24 M60 146 h24", Hex(0xc8b890), 3);
    Body(o, "M36 104 L100 104 L100 116 L36 116 Z", Hex(0x5a3a26), 4);
    Open(o, "rotate(-70 176 170)");
    Body(o, "M150 130 L202 130 L202 210 L150 210 Z", Hex(0xb8c0c8), 4.5f, 1.2f, 0.8f);
    Rect(o, 150, 150, 52, 30, Hex(0xc8603a), 0, 0.9f);
    Body(o, E(176, 130, 26, 7), Hex(0xd8dce2), 3.5f);
    Close(o);
    Open(o, "rotate(24 178 96)");
    Body(o, "M164 56 L192 56 L192 70 C206 80 206 96 206 140 L150 140 C150 96 150 80 164 70 Z", Hex(0xb8dce8), 4, 1.1f, 0.85f);
    Rect(o, 166, 46, 24, 10, Hex(0x3a8ac8), 2);
    Close(o);
    // The weed is painted after the boot, can and bottle so that it hangs over them. Its strands
    // are not tied to those shapes and have to be moved by hand if one of them is.
    Stroke(o, "M52 106 C60 130 48 150 56 170 M80 106 C92 124 84 140 90 158 M184 150 C176 170 186 186 180 204", Hex(0x4e8a3a), 5);
    for (auto [x, y] : std::initializer_list<P>{{64, 220}, {150, 226}, {210, 216}}) Path(o, S("M%.1f %.1f q5 9 0 12 q-5 -3 0 -12 Z", x, y - 10), Hex(0x7ab8d8));
}

const std::map<std::string, std::function<void(std::string&)>>& Pictures() {
    // The table joins a one-word style to the function that draws it, and the word need not match
    // the function's name: "wild-mushroom" gives Porcini. It is built once, on first use.
    // Functions listed here take just the output string; helpers with further parameters, such as
    // Chili or Mushroom, are reached through a wrapper. A new entry also becomes a valid crop for
    // "packet".
    static const std::map<std::string, std::function<void(std::string&)>> all = {
        {"cabbage", Cabbage},       {"potato", Potato},         {"corn", Corn},
        {"pumpkin", Pumpkin},       {"radish", Radish},         {"chili", Chilies},
        {"bamboo-shoot", Bamboo},   {"mushroom", Shiitake},     {"wild-mushroom", Porcini},
        {"wood-ear", WoodEar},      {"perilla", Perilla},       {"matsutake", Matsutake},
        {"reishi", Reishi},         {"honey", Honey},           {"grapes", Grapes},
        {"loquat", Loquats},        {"persimmon", Persimmons},  {"goji", Goji},
        {"strawberry", Strawberries}, {"chicken", Chicken},     {"pork", Pork},
        {"beef", Beef},             {"boar", Boar},             {"bacon", Bacon},
        {"frog", Frog},             {"loach", Loaches},         {"worms", Worms},
        {"bait", Bait},             {"fine-bait", FineBait},    {"exercise-book", Exercise},
        {"sports-kit", Equipment},  {"firewood", Firewood},     {"popcorn", Popcorn},
        {"spicy-strips", SpicyStrips}, {"biscuits", Biscuits},  {"soda", Soda},
        {"rod", Rod},               {"fishing-notes", Notes},   {"creel", Creel},
        {"inkstone", Inkstone},     {"poem-book", PoemBook},    {"scroll", Scroll},
        {"tea-jar", TeaJar},        {"straw-hat", StrawHat},    {"apron", Apron},
        {"crayon-drawing", Crayons}, {"pinwheel", Pinwheel},    {"lucky-stone", LuckyStone},
        {"rubbish", Rubbish},
    };
    return all;
}

}  // namespace

Drawing Good(const std::string& style) {
    // The style is split at white space into a family and an optional parameter; a third word is
    // ignored, and an empty style leaves both words empty.
    std::istringstream in(style);
    std::string family, param;
    in >> family >> param;
    std::string o;
    // A plain good must come without a parameter, so "cabbage red" falls through and ends with the
    // empty drawing. The other families check their second word before drawing: FishPicture would
    // throw on an unknown kind, while Paper, Sack and Bicycle would take a wrong word for their
    // default look. Keep these checks when adding a family.
    if (auto it = Pictures().find(family); it != Pictures().end() && param.empty()) it->second(o);
    else if (family == "fish" && FishKinds().count(param)) FishPicture(o, param);
    else if (family == "packet" && Pictures().count(param)) Packet(o, param);
    else if (family == "paper" && (param == "basic" || param == "advanced")) Paper(o, param);
    else if (family == "sack" && (param == "green" || param == "gold")) Sack(o, param);
    else if (family == "bicycle" && (param == "old" || param == "new")) Bicycle(o, param == "new" ? Hex(0x1e1e22) : Hex(0x5a7058), param == "new");
    else return {};
    // The size here has to agree with the numbers written throughout the pictures, which are
    // placed by hand for a canvas of 256 by 256.
    return {256, 256, Document(256, 256, o)};
}

}  // namespace art
