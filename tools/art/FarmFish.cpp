/*
 * Turns a picture's name into an SVG drawing for the farm and lake screens. FarmFish is the only
 * entry: it splits off a trailing number, matches the name and calls one drawing function, and
 * names it doesn't match go on to the fish table. The drawing functions build up a string of SVG
 * elements and wrap it in a Document of the size they also return, except the teacher, who comes
 * from WorldFigure. SVG paints in document order, so the order of the calls decides what covers
 * what. The functions share only constant colours and tables.
 */
#include "FarmFish.h"
#include "Figures.h"

#include <cstdlib>
#include <map>

namespace art {

namespace {

const C kLeaf = Hex(0x5a9a3c), kLeafDark = Hex(0x3b6e2a), kStem = Hex(0x6f8f3a), kSoil = Hex(0x7a5233), kSoilDark = Hex(0x5a3a22);
const C kWither = Hex(0x9a7a45), kWitherDark = Hex(0x6e5330), kInk = Hex(0x2a1c14);

// The name's trailing number, and the name without it.
std::pair<std::string, int> Split(const std::string& name) {
    // Walks back from the end over ASCII digits; the test for at > 0 comes first so that an empty
    // or all-digit name stops at the start. The bytes of a Chinese name in UTF-8 are not ASCII
    // digits, so "白菜3" splits into "白菜" and 3.
    size_t at = name.size();
    while (at > 0 && name[at - 1] >= '0' && name[at - 1] <= '9') --at;
    // A name without a number gets -1, which fails the range checks in FarmFish.
    return {name.substr(0, at), at == name.size() ? -1 : std::atoi(name.c_str() + at)};
}

// The angle is in degrees, 0 pointing right and 90 straight up; the sine is negated because y
// grows downwards in SVG.
void Leaf(std::string& o, float x, float y, float len, float angle, C c) {
    float r = angle * 3.14159f / 180, dx = std::cos(r) * len, dy = -std::sin(r) * len;
    // A vector at right angles to the leaf, added to the midpoint for one edge's control point and
    // subtracted for the other's. A quadratic curve reaches only half as far as its control point,
    // so a leaf of length 50 has controls 16 out and bulges 8 to each side.
    float nx = -dy * 0.32f, ny = dx * 0.32f;
    std::string d;
    Add(d, "M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1fZ", x, y, x + dx / 2 + nx, y + dy / 2 + ny, x + dx, y + dy,
        x + dx / 2 - nx, y + dy / 2 - ny, x, y);
    Path(o, d, c);
    Line(o, x, y, x + dx * 0.85f, y + dy * 0.85f, Shade(c, 0.7f), 1.5f, 0.7f);
}

void Mound(std::string& o) {
    // The dark ellipse reaches down to y 244 and the lighter one over it to 234, which leaves a
    // shaded rim along the bottom.
    Ell(o, 128, 226, 74, 18, kSoilDark);
    Ell(o, 128, 220, 66, 14, kSoil);
}

// The crop at its grown stage, standing on the mound at (128, 220).
void Ripe(std::string& o, const std::string& crop, C leaf, C fruitTint, bool withered) {
    // All the fruit colours below pass through here, so a withered plant needs no second set of
    // shapes.
    auto fruit = [&](uint32_t hex) { return withered ? Mix(Hex(hex), kWither, 0.7f) : Mix(Hex(hex), fruitTint, 0); };
    if (crop == "白菜") {
        // Five leaves fan out from 46 to 134 degrees; they come before the head so that it covers
        // their bases.
        for (int i = -2; i <= 2; ++i) Leaf(o, 128, 215, 85, 90 + i * 22, leaf);
        Ell(o, 128, 170, 40, 52, fruit(0xdfeec0));
        Ell(o, 128, 150, 30, 30, fruit(0xeef6d8));
    } else if (crop == "萝卜") {
        for (int i = -2; i <= 2; ++i) Leaf(o, 128, 190, 80, 90 + i * 18, leaf);
        // The control point at y 260 is not the root's tip: the curve turns halfway, at y 225,
        // just inside the mound.
        Path(o, "M98 190 Q128 260 158 190Z", fruit(0xf2f0e8));
        Ell(o, 128, 192, 31, 12, fruit(0xe8e4d4));
    } else if (crop == "土豆") {
        // i & 1 gives 1 for -1 as well, where i % 2 would give -1, so the lengths run 70, 88, 70,
        // 88, 70 on both sides alike.
        for (int i = -2; i <= 2; ++i) Leaf(o, 128, 205, 70 + (i & 1) * 18, 90 + i * 25, leaf);
        for (float x : {86.0f, 128.0f, 170.0f}) Ell(o, x, 222, 22, 15, fruit(0xc89a5a));
    } else if (crop == "辣椒") {
        Line(o, 128, 220, 128, 90, kStem, 7);
        for (int i = 0; i < 4; ++i) Leaf(o, 128, 190 - i * 28, 46, i % 2 ? 30 : 150, leaf);
        for (auto [x, y] : {std::pair{100.0f, 150.0f}, {156.0f, 130.0f}, {110.0f, 105.0f}}) {
            std::string d;
            // After the starting point the path is relative and its two curves cancel out, so the
            // same pod can be placed anywhere.
            Add(d, "M%.1f %.1f q10 6 4 50 q-14 -18 -4 -50Z", x, y);
            Path(o, d, fruit(0xd8322a));
        }
    } else if (crop == "玉米") {
        Line(o, 128, 222, 128, 30, kStem, 9);
        for (int i = 0; i < 4; ++i) Leaf(o, 128, 200 - i * 36, 80, i % 2 ? 20 : 160, leaf);
        Ell(o, 150, 120, 14, 34, fruit(0xf1c232));
        // Drawn after the cob so that it wraps the cob's lower part as a husk.
        Leaf(o, 140, 150, 40, 80, Mix(leaf, Hex(0xd8e0a0), 0.4f));
        Line(o, 128, 30, 116, 14, fruit(0xd9b86a), 3);
        Line(o, 128, 30, 140, 12, fruit(0xd9b86a), 3);
    } else {  // 南瓜 and anything else: a round fruit on a vine
        Stroke(o, "M40 210 Q80 170 128 200 Q180 230 220 190", kStem, 6);
        Leaf(o, 60, 200, 50, 120, leaf);
        Leaf(o, 210, 195, 50, 60, leaf);
        Ell(o, 128, 186, 58, 42, fruit(0xe8892a));
        for (float dx : {-30.0f, 0.0f, 30.0f}) Ell(o, 128 + dx, 186, 12, 40, Shade(fruit(0xe8892a), 0.88f), 0.6f);
        Rect(o, 122, 138, 12, 16, kStem, 3);
    }
}

// Stages 1 to 3 look the same for each crop; 4 and 5 go to Ripe, the latter withered. FarmFish
// lets only 1 to 5 through, and a number outside that would fall into the default case too.
Drawing Plant(const std::string& crop, int stage) {
    std::string o;
    Mound(o);
    bool withered = stage >= 5;
    C leaf = withered ? kWither : kLeaf;
    switch (stage) {
        case 1:  // seeds in the soil
            for (int i = 0; i < 5; ++i) Ell(o, 100 + i * 14, 216 + (i % 2) * 4, 5, 3.5f, Hex(0xe3cf9a));
            Stroke(o, "M82 212 Q128 204 174 212", kSoilDark, 3, 0.6f);
            break;
        case 2:  // a sprout with two leaves
            Line(o, 128, 220, 128, 170, kStem, 5);
            Leaf(o, 128, 172, 40, 30, kLeaf);
            Leaf(o, 128, 172, 40, 150, kLeaf);
            break;
        case 3:  // growing leaves, no crop yet
            Line(o, 128, 220, 128, 120, kStem, 6);
            for (int i = 0; i < 3; ++i) {
                // The right leaf's angle and the left one's add up to 180, such as 31 and 149 for
                // the middle pair, so the sides mirror each other while the left sits 10 higher.
                Leaf(o, 128, 200 - i * 30, 56 - i * 8, 25 + i * 6, kLeafDark);
                Leaf(o, 128, 190 - i * 30, 56 - i * 8, 155 - i * 6, kLeaf);
            }
            break;
        default: Ripe(o, crop, withered ? kWitherDark : leaf, {}, withered);
    }
    return {256, 256, Document(256, 256, o)};
}

Drawing Soil() {
    std::string o;
    Rect(o, 4, 4, 222, 162, kSoilDark, 22);
    Rect(o, 10, 10, 210, 150, kSoil, 18);
    // The seed is a constant, so the specks don't depend on when the picture is made.
    Rng r(7);
    for (int i = 0; i < 4; ++i) Stroke(o, "M24 " + std::to_string(40 + i * 30) + " Q115 " + std::to_string(34 + i * 30) + " 206 " + std::to_string(40 + i * 30), kSoilDark, 5, 0.55f);
    for (int i = 0; i < 30; ++i) Ell(o, r.R(20, 210), r.R(18, 152), r.R(1.5f, 4), r.R(1, 3), Shade(kSoil, r.R(0.7f, 1.2f)), 0.8f);
    return {230, 170, Document(230, 170, o)};
}

Drawing Ring() {
    std::string o;
    // The canvas is 16 larger each way than the soil's 230 by 170, room for the outline to
    // surround a plot. Add takes a printf-style format, so a literal percent sign in this markup
    // would have to be doubled.
    Add(o, "<rect x='6' y='6' width='234' height='174' rx='26' fill='none' stroke='#ffe27a' stroke-width='10' stroke-opacity='0.95'/>\n");
    Add(o, "<rect x='16' y='16' width='214' height='154' rx='20' fill='#fff2b0' fill-opacity='0.18'/>\n");
    return {246, 186, Document(246, 186, o)};
}

Drawing Mark(bool water) {
    std::string o;
    Ell(o, 32, 32, 30, 30, Hex(0xfff8e6), 0.9f);
    if (water) {
        Path(o, "M32 10 Q50 36 44 44 Q32 58 20 44 Q14 36 32 10Z", Hex(0x3e8ee0));
        Ell(o, 27, 38, 4, 6, Hex(0xcfe6ff), 0.8f);
    } else {
        Path(o, "M16 24 L48 24 L52 54 L12 54Z", Hex(0xb58a52));
        Rect(o, 14, 18, 36, 8, Hex(0x8a6438), 3);
        Ell(o, 32, 40, 8, 8, Hex(0x5a9a3c));
    }
    return {64, 64, Document(64, 64, o)};
}

Drawing LockedRow() {
    std::string o;
    Rect(o, 0, 0, 1250, 170, Hex(0x3a2a1c), 18, 0.78f);
    for (int i = 0; i < 11; ++i) Rect(o, 30 + i * 112, 20, 26, 130, Hex(0x8a6438), 6);
    // The rails follow the posts so that they cross in front of them.
    Rect(o, 10, 50, 1230, 20, Hex(0xa57a48), 6);
    Rect(o, 10, 108, 1230, 20, Hex(0xa57a48), 6);
    // the padlock, left of the row's caption
    Rect(o, 380, 70, 70, 56, Hex(0xc9a23a), 10);
    // The shackle rises 16 from y 72, turns in a half circle of radius 22 and comes down 44 to the
    // right, both ends overlapping the body's top edge at 70.
    Add(o, "<path d='M393 72 v-16 a22 22 0 0 1 44 0 v16' fill='none' stroke='#c9a23a' stroke-width='10'/>\n");
    Ell(o, 415, 96, 8, 8, Hex(0x3a2a1c));
    return {1250, 170, Document(1250, 170, o)};
}

Drawing ToolAni(const std::string& name) {
    std::string o;
    if (name == "AniWater") {
        Path(o, "M30 60 L100 60 L92 120 L38 120Z", Hex(0x6c9ac0));
        Stroke(o, "M100 70 L138 44", Hex(0x6c9ac0), 10);
        Stroke(o, "M40 60 Q65 20 90 60", Hex(0x4f7a9e), 7);
        for (int i = 0; i < 5; ++i) Ell(o, 130 + i * 4, 70 + i * 14, 4, 7, Hex(0x3e8ee0));
    } else if (name == "AniSeed" || name == "AniFertilize") {
        C grain = name == "AniSeed" ? Hex(0xe3cf9a) : Hex(0x6b4b2a);
        Path(o, "M30 40 L90 40 L100 100 L20 100Z", name == "AniSeed" ? Hex(0xd9c28a) : Hex(0xb58a52));
        Rect(o, 26, 32, 68, 12, Hex(0x8a6438), 4);
        // Seeding by the name's length, 7 for "AniSeed" and 12 for "AniFertilize", gives the two
        // their own scatter of grains.
        Rng r(name.size());
        for (int i = 0; i < 14; ++i) Ell(o, r.R(90, 140), r.R(90, 145), 4, 3, grain);
    } else {  // the hoe
        Line(o, 40, 140, 120, 30, Hex(0x9a6a3a), 9);
        Path(o, "M110 18 L146 30 L136 56 L104 40Z", Hex(0x8a8f96));
        for (int i = 0; i < 6; ++i) Ell(o, 30 + i * 12, 140 - (i % 2) * 6, 7, 5, kSoil);
    }
    return {150, 150, Document(150, 150, o)};
}

// A fish seen from the side, facing left; mirrored for the right.
void FishBody(std::string& o, float w, float h, C back, C belly, C fin, bool spots, bool stripes, bool faceRight) {
    // Collected apart from o so that the finished fish can be mirrored as one group at the end.
    std::string g;
    // bl and bh are half the body's length and height. At 256 by 160 the body ends near x 220 and
    // the tail runs on to 252; the tail and the dorsal fin come first so that the body hides where
    // they join.
    float cx = w / 2, cy = h / 2, bl = w * 0.36f, bh = h * 0.34f;
    std::string tail;
    Add(tail, "M%.1f %.1f L%.1f %.1f L%.1f %.1fZ", cx + bl * 0.8f, cy, w - 4, cy - bh * 1.1f, w - 4, cy + bh * 1.1f);
    Path(g, tail, fin);
    std::string dorsal;
    Add(dorsal, "M%.1f %.1f Q%.1f %.1f %.1f %.1fZ", cx - bl * 0.3f, cy - bh * 0.8f, cx + bl * 0.1f, cy - bh * 1.7f, cx + bl * 0.5f, cy - bh * 0.7f);
    Path(g, dorsal, fin);
    Ell(g, cx, cy, bl, bh, back);
    Ell(g, cx, cy + bh * 0.35f, bl * 0.9f, bh * 0.55f, belly, 0.9f);
    if (spots)
        for (int i = 0; i < 6; ++i) Ell(g, cx - bl * 0.4f + i * bl * 0.18f, cy - bh * 0.25f + (i % 2) * bh * 0.3f, bh * 0.12f, bh * 0.1f, Shade(back, 0.6f));
    if (stripes)
        for (int i = 0; i < 4; ++i) Line(g, cx - bl * 0.3f + i * bl * 0.25f, cy - bh * 0.8f, cx - bl * 0.35f + i * bl * 0.25f, cy + bh * 0.4f, Shade(back, 0.55f), bh * 0.14f, 0.7f);
    Ell(g, cx - bl * 0.68f, cy - bh * 0.2f, bh * 0.16f, bh * 0.16f, Hex(0xffffff));
    Ell(g, cx - bl * 0.7f, cy - bh * 0.2f, bh * 0.08f, bh * 0.08f, kInk);
    Stroke(g, "M" + std::to_string(cx - bl * 0.45f) + " " + std::to_string(cy - bh * 0.6f) + " Q" + std::to_string(cx - bl * 0.3f) + " " +
                  std::to_string(cy) + " " + std::to_string(cx - bl * 0.45f) + " " + std::to_string(cy + bh * 0.6f),
           Shade(back, 0.7f), 2, 0.7f);
    // Mirroring sends x to w - x, so at width 200 a tail edge at 196 lands on 4. This works only
    // if w is the full canvas width.
    if (faceRight) Add(o, "<g transform='translate(%.1f 0) scale(-1 1)'>\n%s</g>\n", w, g.c_str());
    else o += g;
}

struct FishLook {
    uint32_t back, belly, fin;
    bool spots, stripes;
};
// The key is the picture's name, and the two flags are spots, then stripes. A new fish needs only
// a row here, provided FarmFish doesn't match its name earlier.
const std::map<std::string, FishLook> kFish = {
    {"禾花鱼", {0x8a9a6a, 0xe8e0c0, 0xb0905a, false, false}},
    {"鲫鱼", {0x7a8a96, 0xd8dce0, 0x9aa2aa, false, false}},
    {"鲈鱼", {0x5e7a5a, 0xe6e6d8, 0x6e7a5a, true, false}},
    {"桂花鱼", {0xb08a3a, 0xf2e2b0, 0x8a6a2a, true, true}},
};

Drawing Fish(const std::string& name) {
    auto it = kFish.find(name);
    // Names that nothing recognised end here too and get the empty drawing the header promises.
    if (it == kFish.end()) return {};
    const FishLook& l = it->second;
    std::string o;
    FishBody(o, 256, 160, Hex(l.back), Hex(l.belly), Hex(l.fin), l.spots, l.stripes, false);
    return {256, 160, Document(256, 160, o)};
}

Drawing SwimmingFish(bool hooked, bool right) {
    std::string o;
    if (hooked) {
        FishBody(o, 200, 110, Hex(0x7a8a96), Hex(0xd8dce0), Hex(0x9aa2aa), false, false, right);
        // The hook lies outside the group FishBody mirrors, so each side has its own path: 176 is
        // 200 - 24, with the horizontal offsets negated.
        Stroke(o, right ? "M176 30 q8 20 -6 26" : "M24 30 q-8 20 6 26", Hex(0xcfd3d8), 4);
        for (int i = 0; i < 3; ++i) Ell(o, 100 + (i - 1) * 50, 12 + (i % 2) * 6, 5, 5, Hex(0xcfe6ff), 0.8f);
    } else {  // a dark shape under the water: which fish it is shows only when it is caught
        FishBody(o, 200, 110, Hex(0x1c3a4a), Hex(0x2a4e5e), Hex(0x1c3a4a), false, false, right);
    }
    return {200, 110, Document(200, 110, o)};
}

Drawing Water() {
    std::string o;
    VGrad(o, "w", {{0, Hex(0x6fb4d8)}, {0.55f, Hex(0x2f7aa8)}, {1, Hex(0x184a6a)}});
    // Wraps what VGrad has just written, so it must run before any shape is added; the rectangle
    // below finds the gradient by the id "w".
    o = "<defs>" + o + "</defs>";
    Add(o, "<rect x='0' y='0' width='1100' height='880' rx='30' fill='url(#w)'/>\n");
    Rng r(3);
    for (int i = 0; i < 9; ++i) {
        float y = 40 + i * 26;
        Stroke(o, "M" + std::to_string(60 + i * 20) + " " + std::to_string(y) + " q60 -10 120 0 t120 0", Hex(0xd8f0ff), 3, 0.35f);
    }
    for (int i = 0; i < 26; ++i) Ell(o, r.R(40, 1060), r.R(300, 820), r.R(3, 8), r.R(3, 8), Hex(0xcfe6ff), 0.25f);
    // The lake bed comes after the bubbles, covering any that lie too low, and before the weeds,
    // which root in it at y 830.
    Path(o, "M0 820 Q200 790 400 815 T800 805 T1100 815 L1100 880 L0 880Z", Hex(0x6a5a3a));
    for (int i = 0; i < 10; ++i) {
        float x = 50 + i * 110 + r.R(-20, 20);
        Stroke(o, "M" + std::to_string(x) + " 830 q-20 -60 0 -120 q20 -50 -6 -110", Hex(0x3f7a3a), 8, 0.85f);
    }
    return {1100, 880, Document(1100, 880, o)};
}

Drawing Hook() {
    std::string o;
    Ell(o, 35, 14, 9, 9, Hex(0xd83a2a));
    Ell(o, 35, 10, 5, 4, Hex(0xffffff), 0.8f);
    Line(o, 35, 22, 35, 60, Hex(0xb8bec6), 5);
    Stroke(o, "M35 60 Q35 84 52 80 Q60 76 56 64", Hex(0xb8bec6), 5);
    Path(o, "M56 64 L62 70 L52 68Z", Hex(0xb8bec6));
    return {70, 90, Document(70, 90, o)};
}

Drawing FishingLine() {
    std::string o;
    // The line is centred on its canvas, at x 4 of 8, as the hook's shank is at 35 of 70, so the
    // two meet when their centres are aligned.
    Rect(o, 3, 0, 2, 1200, Hex(0xf4f4f0), 1, 0.9f);
    return {8, 1200, Document(8, 1200, o)};
}

Drawing Rubbish() {
    std::string o;
    Ell(o, 150, 212, 130, 20, Hex(0x3a3a30), 0.35f);
    Path(o, "M40 200 L70 110 L120 120 L110 170 L150 176 L146 206Z", Hex(0x4a3a2a));  // an old boot
    Rect(o, 150, 120, 52, 86, Hex(0xb8c0c8), 8);                                 // a can
    Rect(o, 150, 140, 52, 26, Hex(0xc83a2a));
    Path(o, "M200 200 Q210 120 250 110 Q290 130 270 206Z", Hex(0xe8e8e0), 0.85f);  // a bag
    Stroke(o, "M60 120 q20 -40 50 -30 M220 110 q10 -30 30 -20", Hex(0x3f7a3a), 5);  // weed caught on it
    return {300, 240, Document(300, 240, o)};
}

// The teacher at the lake, drawn as on the road covers.
Drawing Teacher(bool casting) { return WorldFigure(casting ? "road casting" : "road reeling"); }

// The strength bar with its marker on the Nth of twenty steps; the green end is the best.
Drawing StrengthBar(int n) {
    std::string o;
    Rect(o, 0, 10, 900, 90, Hex(0x3a2a1c), 40);
    for (int i = 1; i <= 20; ++i) {
        // The first matching test wins, so they run from the top down: 20 is full green, 18 and 19
        // light green, 14 to 17 yellow and the rest red.
        C c = i == 20 ? Hex(0x4fc84a) : i >= 18 ? Hex(0xa8d84a) : i >= 14 ? Hex(0xf1c232) : Hex(0xd8603a);
        Rect(o, 20 + (i - 1) * 43, 26, 39, 58, c, 8, i <= n ? 1.0f : 0.3f);
    }
    // The middle of step n: steps are 43 apart and 39 wide, so step 12 gives 20 + 473 + 19.5 =
    // 512.5.
    float x = 20 + (n - 1) * 43 + 19.5f;
    Poly(o, {{x - 16, 0}, {x + 16, 0}, {x, 24}}, Hex(0xffffff));
    Poly(o, {{x - 16, 110}, {x + 16, 110}, {x, 86}}, Hex(0xffffff));
    return {900, 110, Document(900, 110, o)};
}

// Must keep step with the branches in Ripe: a crop listed here without its own branch is drawn as
// the round fruit on a vine.
const char* const kCrops[] = {"白菜", "萝卜", "土豆", "辣椒", "玉米", "南瓜"};

}  // namespace

Drawing FarmFish(const std::string& name) {
    // The split parts serve only the crops and the strength bar; the other tests compare the whole
    // name. So "白菜6" or "Soil2" matches nothing and comes out empty.
    auto [stem, number] = Split(name);
    for (const char* crop : kCrops)
        if (stem == crop && number >= 1 && number <= 5) return Plant(stem, number);
    if (stem == "scrollbar" && number >= 1 && number <= 20) return StrengthBar(number);
    if (name == "Soil") return Soil();
    if (name == "SelectCircle") return Ring();
    if (name == "WaterMark" || name == "FertilizeMark") return Mark(name == "WaterMark");
    if (name == "LockedRow") return LockedRow();
    if (name == "AniWater" || name == "AniSeed" || name == "AniFertilize" || name == "AniWipeOut") return ToolAni(name);
    if (name == "Water") return Water();
    if (name == "Hook") return Hook();
    if (name == "Line") return FishingLine();
    if (name == "Rubbish") return Rubbish();
    if (name == "TeacherStanding" || name == "TeacherCasting") return Teacher(name == "TeacherCasting");
    if (name == "FishSwimLeft" || name == "FishSwimRight") return SwimmingFish(false, name == "FishSwimRight");
    if (name == "FishHookedLeft" || name == "FishHookedRight") return SwimmingFish(true, name == "FishHookedRight");
    return Fish(name);
}

}  // namespace art
