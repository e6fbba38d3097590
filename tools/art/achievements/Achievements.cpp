// Pictures of the achievements: a medal for each kind (a gold disc on a red ribbon with the kind's
// emblem: a book, a sprout, a fish, a pot, a star, a crown), a grey medal with a keyhole for one
// not reached yet, the toast's ribbon banner, and the two HUD pictures (the achievements button's
// medal and the action-point video's screen with a bolt). No lettering anywhere.
#include "Achievements.h"

#include <array>
#include <cmath>

namespace art {
namespace {

constexpr float kPi = 3.14159265f;
const C kInk = Hex(0x2a1d15);
const C kGold = Hex(0xe8b84a), kGoldDeep = Hex(0xb07a22), kGoldLight = Hex(0xfbe3a0);
const C kRed = Hex(0xc2452f), kRedDeep = Hex(0x8a2a1c);
const C kGrey = Hex(0xb9b1a6), kGreyDeep = Hex(0x7c746a), kGreyLight = Hex(0xe2ddd5);

void Circle(std::string& o, float cx, float cy, float r, C fill, C edge, float width) {
    Add(o, "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%s' stroke='%s' stroke-width='%.1f'/>\n", cx, cy, r,
        static_cast<const char*>(Css(fill)), static_cast<const char*>(Css(edge)), width);
}

void Outlined(std::string& o, const std::string& d, C fill, C edge, float width) {
    Add(o, "<path d='%s' fill='%s' stroke='%s' stroke-width='%.1f' stroke-linejoin='round'/>\n", d.c_str(),
        static_cast<const char*>(Css(fill)), static_cast<const char*>(Css(edge)), width);
}

// A five-pointed star as path data.
std::string Star(float cx, float cy, float r, float inner) {
    std::string d;
    for (int i = 0; i < 10; ++i) {
        float a = -kPi / 2 + i * kPi / 5, k = i % 2 ? inner : r;
        Add(d, "%s%.1f %.1f ", i ? "L" : "M", cx + std::cos(a) * k, cy + std::sin(a) * k);
    }
    return d + "Z";
}

// Steam puffs over a pot: an S-curve rising from (x, y).
std::string S3(float x, float y) {
    std::string d;
    Add(d, "M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f", x, y, x - 8, y - 8, x + 8, y - 16, x,
        y - 24, x - 8, y - 32, x + 8, y - 38, x, y - 46);
    return d;
}

// The kind's emblem, drawn in the medal's centre (128, 150) in a box of about 90.
void Emblem(std::string& o, const std::string& kind, C ink) {
    const C paper = Hex(0xfff6df);
    if (kind == "教学") {  // an open book
        Outlined(o, "M128 122 C110 110 88 110 74 116 L74 182 C90 176 110 176 128 188 Z", paper, ink, 5);
        Outlined(o, "M128 122 C146 110 168 110 182 116 L182 182 C166 176 146 176 128 188 Z", paper, ink, 5);
        for (int i = 0; i < 3; ++i) {
            float y = 136.0f + i * 14;
            Line(o, 86, y, 118, y + 4, ink, 3, 0.6f);
            Line(o, 138, y + 4, 170, y, ink, 3, 0.6f);
        }
    } else if (kind == "种田") {  // a sprout from a mound
        Outlined(o, "M84 188 C96 168 160 168 172 188 Z", Hex(0x8a5a34), ink, 5);
        Stroke(o, "M128 176 C128 156 128 140 128 126", ink, 6);
        Outlined(o, "M128 140 C110 142 92 130 88 110 C108 106 124 118 128 140 Z", Hex(0x6fbf5a), ink, 5);
        Outlined(o, "M128 128 C140 110 160 104 176 110 C170 130 150 138 128 128 Z", Hex(0x8fd46c), ink, 5);
    } else if (kind == "钓鱼") {  // a fish
        Outlined(o, "M76 152 C96 122 148 120 170 150 C148 178 96 178 76 152 Z", Hex(0x6aa6c8), ink, 5);
        Outlined(o, "M168 150 L192 130 L188 152 L192 172 Z", Hex(0x4f86a8), ink, 5);
        Circle(o, 100, 146, 6, kInk, kInk, 1);
        Stroke(o, "M124 136 C132 146 132 158 124 168", ink, 4, 0.7f);
    } else if (kind == "厨艺") {  // a pot with steam
        Outlined(o, "M80 144 L176 144 L168 188 C150 196 106 196 88 188 Z", Hex(0x5c6670), ink, 5);
        Rect(o, 72, 136, 112, 12, Hex(0x7c8894), 6);
        Rect(o, 64, 150, 16, 10, Hex(0x5c6670), 4);
        Rect(o, 176, 150, 16, 10, Hex(0x5c6670), 4);
        for (int i = 0; i < 3; ++i) {
            float x = 104.0f + i * 24;
            Stroke(o, S3(x, 128), ink, 4, 0.55f);
        }
    } else if (kind == "杂项") {  // a star
        Outlined(o, Star(128, 152, 44, 19), Hex(0xfff0b8), ink, 5);
    } else if (kind == "终极") {  // a crown
        Outlined(o, "M80 184 L74 124 L104 148 L128 112 L152 148 L182 124 L176 184 Z", Hex(0xfff0b8), ink, 5);
        Circle(o, 128, 164, 8, kRed, ink, 3);
        Circle(o, 100, 168, 6, Hex(0x5a9ad0), ink, 3);
        Circle(o, 156, 168, 6, Hex(0x6fbf5a), ink, 3);
    }
}

// A medal: two ribbon tails, the disc with its rim, the emblem (or a keyhole when grey).
Drawing Medal(const std::string& kind, bool reached) {
    std::string o;
    C disc = reached ? kGold : kGrey, deep = reached ? kGoldDeep : kGreyDeep, light = reached ? kGoldLight : kGreyLight;
    C ribbon = reached ? kRed : Hex(0x9a928a), ribbonDeep = reached ? kRedDeep : Hex(0x6e6760);
    Ell(o, 128, 238, 70, 10, kInk, 0.18f);
    Outlined(o, "M96 20 L128 20 L112 96 L84 86 Z", ribbon, ribbonDeep, 4);
    Outlined(o, "M160 20 L128 20 L144 96 L172 86 Z", ribbon, ribbonDeep, 4);
    Circle(o, 128, 150, 82, deep, Shade(deep, 0.7f), 4);
    Circle(o, 128, 148, 70, disc, deep, 4);
    Ell(o, 106, 118, 30, 16, light, 0.55f);
    if (reached) {
        Emblem(o, kind, Shade(kGoldDeep, 0.6f));
        // A few glints.
        for (auto [x, y, r] : {std::array<float, 3>{40, 60, 10}, {214, 80, 8}, {206, 214, 7}})
            Path(o, Star(x, y, r, r * 0.35f), Hex(0xfff3c4));
    } else {
        Circle(o, 128, 136, 16, Hex(0x5e5750), Hex(0x5e5750), 1);
        Path(o, "M118 142 L138 142 L144 182 L112 182 Z", Hex(0x5e5750));
    }
    return {256, 256, Document(256, 256, o)};
}

// The toast's banner: a dark red band with folded ends and a gold edge, 860 x 150.
Drawing Ribbon() {
    std::string o;
    Poly(o, {{0, 30}, {70, 30}, {70, 140}, {0, 140}, {26, 85}}, kRedDeep);
    Poly(o, {{860, 30}, {790, 30}, {790, 140}, {860, 140}, {834, 85}}, kRedDeep);
    Rect(o, 44, 10, 772, 124, Hex(0x5a2a20), 14);
    Rect(o, 50, 16, 760, 112, Hex(0x3a2118), 10);
    Add(o, "<rect x='58' y='24' width='744' height='96' rx='8' fill='none' stroke='%s' stroke-width='3'/>\n",
        static_cast<const char*>(Css(kGold)));
    for (auto [x, y, r] : {std::array<float, 3>{760, 40, 9}, {730, 104, 6}, {190, 36, 6}})
        Path(o, Star(x, y, r, r * 0.35f), kGoldLight);
    return {860, 150, Document(860, 150, o)};
}

// The action-point video: a screen with a play mark and a green bolt, 256 x 256.
Drawing AdScreen() {
    std::string o;
    Ell(o, 128, 236, 80, 10, kInk, 0.2f);
    Rect(o, 24, 44, 208, 150, Hex(0x2d3a46), 22);
    Rect(o, 38, 58, 180, 122, Hex(0x6bb4d6), 12);
    Ell(o, 90, 86, 40, 16, Hex(0xffffff), 0.3f);
    Poly(o, {{104, 92}, {104, 148}, {150, 120}}, Hex(0xffffff), 0.9f);
    Rect(o, 96, 194, 64, 16, Hex(0x2d3a46), 6);
    Outlined(o, "M196 20 L160 96 L190 96 L170 160 L228 74 L196 74 L214 20 Z", Hex(0x8fdc5a), Hex(0x3f7a2a), 6);
    return {256, 256, Document(256, 256, o)};
}

}  // namespace

Drawing Achievement(const std::string& style) {
    if (style == "open") return Medal("", false);
    if (style == "ribbon") return Ribbon();
    if (style == "ad-screen") return AdScreen();
    if (style.rfind("medal ", 0) == 0) {
        std::string kind = style.substr(6);
        for (const char* k : {"教学", "种田", "钓鱼", "厨艺", "杂项", "终极"})
            if (kind == k) return Medal(kind, true);
    }
    return {};
}

}  // namespace art
