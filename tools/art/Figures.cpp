// People and things standing in the world: the villagers at their places, the students at the exam
// and on the road, the teacher on the way, the office cat and the kitchen's popcorn pot. A person's
// head is the head of the same person's portrait, so figure and face always agree.
#include <algorithm>
#include <cstdlib>

#include "Figures.h"
#include "Look.h"
#include "Parts.h"

namespace art {
namespace {

const C kShoe = Hex(0x3a2a22), kTrousers = Hex(0x3c4254), kOutline = Hex(0x2e2420);

// Where a figure's parts lie: feet on footY, head's centre at headY, `s` portrait units to a pixel.
struct Frame {
    float cx, footY, headY, s;
    float shoulderY, hipY, halfW;
};

Frame Proportions(const Look& k, float cx, float footY, float height, bool child, float widen) {
    Frame f;
    f.cx = cx;
    f.footY = footY;
    f.s = height * (child ? 0.0019f : 0.00158f);
    float headH = (k.fh * 2) * f.s;
    f.headY = footY - height + headH * 0.62f + (k.hat == Hat::None ? 0 : height * 0.05f);
    f.shoulderY = f.headY + k.fh * f.s * 0.98f;
    f.hipY = f.shoulderY + height * (child ? 0.27f : 0.3f);
    f.halfW = height * (child ? 0.1f : 0.115f) + widen;
    return f;
}

void HeadAt(std::string& o, const Look& k, const Frame& f) {
    std::string head;
    Head(head, k, 128, HeadY(k));
    Add(o, "<g transform='translate(%.1f %.1f) scale(%.4f) translate(-128 %.1f)'>", f.cx, f.headY, f.s, -HeadY(k));
    o += head;
    o += "</g>\n";
}

void HairAt(std::string& o, const Look& k, const Frame& f) {
    std::string hair;
    HairBehind(hair, k, 128, HeadY(k));
    if (hair.empty()) return;
    Add(o, "<g transform='translate(%.1f %.1f) scale(%.4f) translate(-128 %.1f)'>", f.cx, f.headY, f.s, -HeadY(k));
    o += hair;
    o += "</g>\n";
}

// An arm from the shoulder to a hand at (hx, hy).
void Arm(std::string& o, const Look& k, const Frame& f, int side, float hx, float hy, C sleeve) {
    float sx = f.cx + side * (f.halfW - 5), sy = f.shoulderY + 8;
    float ex = (sx + hx) / 2 + side * 4, ey = (sy + hy) / 2;
    Stroke(o, S("M%.1f %.1f Q%.1f %.1f %.1f %.1f", sx, sy, ex, ey, hx, hy), Shade(sleeve, 0.85f), f.halfW * 0.42f + 2);
    Stroke(o, S("M%.1f %.1f Q%.1f %.1f %.1f %.1f", sx, sy, ex, ey, hx, hy), sleeve, f.halfW * 0.42f);
    Ell(o, hx, hy, f.halfW * 0.17f + 1, f.halfW * 0.17f + 1, k.skin);
}

enum class Legs { Trousers, Skirt, Gown, Rolled };

void LegsAndFeet(std::string& o, const Look& k, const Frame& f, Legs legs, C trousers) {
    float gap = f.halfW * 0.12f, legW = f.halfW * 0.72f, len = f.footY - f.hipY - 6;
    for (int side = -1; side <= 1; side += 2) {
        float x = side < 0 ? f.cx - gap - legW : f.cx + gap;
        if (legs == Legs::Skirt) {
            Rect(o, x + legW * 0.2f, f.hipY, legW * 0.6f, len, k.skin, 4);
            Rect(o, x + legW * 0.15f, f.footY - 22, legW * 0.7f, 16, Hex(0xf6f4ee), 3);  // socks
        } else if (legs == Legs::Rolled) {
            Rect(o, x, f.hipY - 4, legW, len * 0.72f, trousers, 6);
            Rect(o, x + legW * 0.15f, f.hipY + len * 0.68f, legW * 0.7f, len * 0.32f, k.skin, 4);
            Rect(o, x - 2, f.hipY + len * 0.66f, legW + 4, 8, Shade(trousers, 1.2f), 3);
        } else {
            Rect(o, x, f.hipY - 4, legW, len + 4, trousers, 6);
        }
        Path(o, S("M%.1f %.1f h%.1f q%.1f 0 %.1f %.1f h%.1f z", x - (side < 0 ? 4 : 0), f.footY - 10, legW + 4, legW * 0.4f, legW * 0.4f, 10.0f,
                  -(legW * 1.4f + 4)),
             kShoe);
    }
    if (legs == Legs::Skirt)
        Path(o, S("M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Z", f.cx - f.halfW + 2, f.hipY - 10, f.cx - f.halfW - 10, f.hipY + len * 0.45f,
                  f.cx, f.hipY + len * 0.52f, f.cx + f.halfW + 10, f.hipY + len * 0.45f, f.cx + f.halfW - 2, f.hipY - 10),
             Shade(k.cloth, 0.8f));
    if (legs == Legs::Gown)  // a long gown to the ankles
        Path(o, S("M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Z", f.cx - f.halfW, f.hipY - 12, f.cx - f.halfW - 8, f.footY - 12, f.cx,
                  f.footY - 6, f.cx + f.halfW + 8, f.footY - 12, f.cx + f.halfW, f.hipY - 12),
             Shade(k.cloth, 0.92f));
}

// The torso in the look's clothes, with the marks of each kind of clothes.
void Torso(std::string& o, const Look& k, const Frame& f) {
    C c = k.clothes == 1 || k.clothes == 6 ? Hex(0xf4f2ec) : k.cloth, dark = Shade(c, 0.8f);
    float top = f.shoulderY, bottom = f.hipY + 4, w = f.halfW;
    std::string body = S("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z", f.cx - w, top + 14, f.cx - w,
                         top, f.cx - w * 0.4f, top - 2, f.cx + w * 0.4f, top - 2, f.cx + w, top, f.cx + w, top + 14, f.cx + w * 1.02f, bottom,
                         f.cx - w * 1.02f, bottom);
    body += S(" M%.1f %.1f L%.1f %.1f L%.1f %.1f Z", f.cx - w, top + 14, f.cx + w * 1.02f, bottom, f.cx - w * 1.02f, bottom);
    Path(o, S("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z", f.cx - w, top + 10, f.cx + w, top + 10, f.cx + w * 1.02f, bottom, f.cx - w * 1.02f,
              bottom),
         c);
    Path(o, S("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z", f.cx - w, top + 12, f.cx - w, top, f.cx, top - 2, f.cx, top - 2,
              f.cx + w, top, f.cx + w, top + 12),
         c);
    Rect(o, f.cx - w * 0.28f, top - 10, w * 0.56f, 12, Shade(k.skin, 0.88f), 4);  // the neck
    Line(o, f.cx - w, bottom - 3, f.cx + w, bottom - 3, dark, 5);
    switch (k.clothes) {
        case 0:  // tracksuit: stripes down the sides and a zip
            Line(o, f.cx - w + 4, top + 10, f.cx - w + 4, bottom - 6, Hex(0xffffff), 4);
            Line(o, f.cx + w - 4, top + 10, f.cx + w - 4, bottom - 6, Hex(0xffffff), 4);
            Line(o, f.cx, top + 4, f.cx, bottom - 6, dark, 2.5f);
            break;
        case 1:  // white shirt with its buttons
            Path(o, S("M%.1f %.1f l%.1f %.1f l%.1f %.1f z M%.1f %.1f l%.1f %.1f l%.1f %.1f z", f.cx - w * 0.32f, top - 2, w * 0.32f, 10.0f, -w * 0.12f,
                      8.0f, f.cx + w * 0.32f, top - 2, -w * 0.32f, 10.0f, w * 0.12f, 8.0f),
                 Hex(0xd8d6d0));
            for (int i = 0; i < 3; ++i) Ell(o, f.cx, top + 16 + i * (bottom - top - 20) / 3, 1.8f, 1.8f, Hex(0xa8a6a0));
            break;
        case 2:  // jumper: ribbed hem and cuffs
            for (int i = 0; i < 5; ++i) Line(o, f.cx - w * 0.8f + i * w * 0.4f, bottom - 10, f.cx - w * 0.8f + i * w * 0.4f, bottom - 2, dark, 2);
            Path(o, S("M%.1f %.1f Q%.1f %.1f %.1f %.1f", f.cx - w * 0.32f, top - 2, f.cx, top + 10, f.cx + w * 0.32f, top - 2), dark);
            break;
        case 3:  // uniform with a white collar
            Path(o, S("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z", f.cx - w * 0.6f, top, f.cx, top + 22, f.cx + w * 0.6f, top,
                      f.cx + w * 0.3f, top - 2, f.cx - w * 0.3f, top - 2),
                 Hex(0xf6f4ee));
            break;
        case 4:  // work jacket: buttons and a pocket
            Line(o, f.cx, top + 2, f.cx, bottom - 6, dark, 2);
            for (int i = 0; i < 3; ++i) Ell(o, f.cx + 3, top + 14 + i * (bottom - top - 20) / 3, 2, 2, Shade(c, 0.55f));
            Rect(o, f.cx + w * 0.3f, top + 14, w * 0.45f, w * 0.35f, dark, 2);
            break;
        case 5:  // side-fastened jacket with cloth knots
            Stroke(o, S("M%.1f %.1f Q%.1f %.1f %.1f %.1f", f.cx - w * 0.2f, top + 2, f.cx + w * 0.5f, top + 10, f.cx + w * 0.6f, bottom - 4), dark, 2.5f);
            for (int i = 0; i < 3; ++i) Line(o, f.cx + w * 0.3f, top + 10 + i * 10, f.cx + w * 0.6f, top + 10 + i * 10, Hex(0xf0e0c0), 3);
            break;
        default:  // a vest over a white shirt
            Path(o, S("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z", f.cx - w, top + 6, f.cx - w * 0.3f,
                      top, f.cx - w * 0.2f, bottom, f.cx - w * 1.02f, bottom, f.cx + w, top + 6, f.cx + w * 0.3f, top, f.cx + w * 0.2f, bottom,
                      f.cx + w * 1.02f, bottom),
                 k.cloth);
            break;
    }
    if (k.scarf) {  // the red scarf
        Path(o, S("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Z", f.cx - w * 0.4f, top - 1, f.cx, top + 6, f.cx + w * 0.4f, top - 1, f.cx, top + 8),
             Hex(0xe0302a));
        Poly(o, {{f.cx - 1, top + 6}, {f.cx - w * 0.3f, top + 26}, {f.cx - w * 0.1f, top + 27}, {f.cx + 1, top + 8}}, Hex(0xd42a24));
        Poly(o, {{f.cx + 1, top + 6}, {f.cx + w * 0.3f, top + 24}, {f.cx + w * 0.12f, top + 26}, {f.cx - 1, top + 8}}, Hex(0xe8382e));
    }
}

// A person standing, drawn back to front: hair behind, legs, torso, arms, head.
struct Pose {
    float handLX, handLY, handRX, handRY;  // hands, relative to the shoulders' middle
    Legs legs = Legs::Trousers;
    C trousers = kTrousers;
};

void Person(std::string& o, const Look& k, const Frame& f, const Pose& p) {
    Ell(o, f.cx, f.footY - 2, f.halfW * 1.5f, 6, Hex(0x2a1e14), 0.25f);  // the shadow on the ground
    HairAt(o, k, f);
    LegsAndFeet(o, k, f, p.legs, p.trousers);
    Torso(o, k, f);
    C sleeve = k.clothes == 6 ? Hex(0xf4f2ec) : (k.clothes == 1 ? Hex(0xf4f2ec) : k.cloth);
    Arm(o, k, f, -1, f.cx + p.handLX, f.shoulderY + p.handLY, sleeve);
    Arm(o, k, f, 1, f.cx + p.handRX, f.shoulderY + p.handRY, sleeve);
    HeadAt(o, k, f);
}

// ---- the villagers' things in hand

void FishingRod(std::string& o, float hx, float hy) {
    Line(o, hx - 10, hy + 16, hx + 70, hy - 150, Hex(0x8a6438), 4);
    Stroke(o, S("M%.1f %.1f Q%.1f %.1f %.1f %.1f", hx + 70, hy - 150, hx + 84, hy - 90, hx + 80, hy - 40), Hex(0xf4f4f0), 1.5f);
}
void Creel(std::string& o, float x, float y) {
    Path(o, S("M%.1f %.1f h36 l-5 34 h-26 z", x - 18, y), Hex(0xc9a05a));
    for (int i = 1; i < 4; ++i) Line(o, x - 17 + i * 0.5f, y + i * 8, x + 17 - i * 0.5f, y + i * 8, Hex(0x9a7438), 2);
    Rect(o, x - 20, y - 4, 40, 6, Hex(0x9a7438), 3);
}
void Staff(std::string& o, float hx, float hy, float footY) {
    Line(o, hx, hy - 30, hx + 4, footY, Hex(0x7a5434), 5);
    Ell(o, hx, hy - 32, 6, 6, Hex(0x6a4428));
}
void Hoe(std::string& o, float hx, float hy) {
    Line(o, hx - 40, hy + 70, hx + 30, hy - 70, Hex(0x9a7040), 5);
    Poly(o, {{hx + 24, hy - 74}, {hx + 52, hy - 64}, {hx + 46, hy - 50}, {hx + 22, hy - 62}}, Hex(0x8a9098));
}
void Cane(std::string& o, float hx, float hy, float footY) {
    Stroke(o, S("M%.1f %.1f q10 -10 16 0 L%.1f %.1f", hx - 8, hy - 2, hx + 8, footY), Hex(0x6a4428), 5);
}
void Apron(std::string& o, const Frame& f) {
    float w = f.halfW * 0.8f;
    Path(o, S("M%.1f %.1f h%.1f l6 %.1f h%.1f z", f.cx - w, f.hipY - 20, 2 * w, f.footY - f.hipY - 10, -2 * w - 12), Hex(0xe8d8b8));
    for (int i = 0; i < 6; ++i) Ell(o, f.cx - w * 0.7f + (i % 3) * w * 0.7f, f.hipY - 4 + (i / 3) * 26, 4, 4, Hex(0xd0604a));
    Line(o, f.cx - f.halfW, f.hipY - 20, f.cx + f.halfW, f.hipY - 20, Hex(0xd8c8a0), 4);
}
void Pinwheel(std::string& o, float hx, float hy) {
    Line(o, hx, hy + 6, hx + 6, hy - 56, Hex(0xd8b070), 3);
    const uint32_t colours[] = {0xe0403a, 0xf0c040, 0x4a9ad0, 0x5ab05a};
    for (int i = 0; i < 4; ++i) {
        float a = i * 1.5708f;
        float x = hx + 6, y = hy - 60;
        Poly(o, {{x, y}, {x + std::cos(a) * 18, y + std::sin(a) * 18}, {x + std::cos(a + 0.8f) * 14, y + std::sin(a + 0.8f) * 14}}, Hex(colours[i]));
    }
    Ell(o, hx + 6, hy - 60, 3, 3, Hex(0xffffff));
}
void Clipboard(std::string& o, float hx, float hy) {
    Rect(o, hx - 14, hy - 22, 30, 40, Hex(0x9a6a3a), 3);
    Rect(o, hx - 10, hy - 16, 22, 30, Hex(0xfafaf4), 1);
    for (int i = 0; i < 4; ++i) Line(o, hx - 7, hy - 10 + i * 7, hx + 8, hy - 10 + i * 7, Hex(0x8a8a9a), 1.5f);
}
void Basin(std::string& o, float hx, float hy) {
    Path(o, S("M%.1f %.1f h56 l-8 22 h-40 z", hx - 28, hy - 8), Hex(0xc8453a));
    Ell(o, hx, hy - 8, 28, 7, Hex(0xe05a4a));
    Ell(o, hx - 8, hy - 12, 12, 5, Hex(0x9ac8e8));
    Ell(o, hx + 10, hy - 12, 10, 5, Hex(0xf0e8d0));
}
void Firewood(std::string& o, float x, float y) {
    for (int i = 0; i < 4; ++i) Line(o, x - 26, y + i * 9, x + 28, y - 20 + i * 9, Hex(i % 2 ? 0x8a5a32 : 0x9e6c3e), 8);
    Line(o, x - 4, y - 14, x + 4, y + 34, Hex(0x5a3a22), 3);
}
void Axe(std::string& o, float hx, float hy) {
    Line(o, hx, hy + 8, hx + 8, hy - 56, Hex(0x9a7040), 5);
    Path(o, S("M%.1f %.1f q18 -4 22 10 q-14 2 -22 8 z", hx + 6, hy - 58), Hex(0x9098a0));
}
void Sack(std::string& o, float x, float y) {
    Path(o, S("M%.1f %.1f q-24 0 -26 34 q0 16 26 16 q26 0 26 -16 q-2 -34 -26 -34 z", x, y), Hex(0xd8c08a));
    Path(o, S("M%.1f %.1f l-8 -10 h16 z", x, y + 2), Hex(0xb89a62));
    Line(o, x - 12, y + 26, x + 12, y + 26, Hex(0xb89a62), 2);
}
void CarryingPole(std::string& o, float cx, float y) {
    Stroke(o, S("M%.1f %.1f Q%.1f %.1f %.1f %.1f", cx - 100, y + 6, cx, y - 4, cx + 100, y + 6), Hex(0x9a7040), 6);
    for (int s = -1; s <= 1; s += 2) {
        float x = cx + s * 92;
        Line(o, x - 12, y + 6, x - 18, y + 66, Hex(0x6a5a40), 1.5f);
        Line(o, x + 12, y + 6, x + 18, y + 66, Hex(0x6a5a40), 1.5f);
        Path(o, S("M%.1f %.1f h44 l-6 30 h-32 z", x - 22, y + 64), Hex(0xc9a05a));
        for (int i = 0; i < 3; ++i) Ell(o, x - 10 + i * 10, y + 62, 7, 6, Hex(i == 1 ? 0x8cbf5a : 0x6fa84a));
    }
}

// ---- the whole figures

Drawing Villager(const std::string& style) {
    Look k;
    if (!VillagerLook(style, k)) return {};
    bool child = style == "girl";
    const int W = style == "farmer" ? 240 : 180, H = child ? 200 : 270;
    std::string o;
    float widen = style == "chubby" ? 12 : (style == "manager" || style == "auntie" ? 4 : 0);
    Frame f = Proportions(k, W / 2.0f, H - 8.0f, H - 12.0f, child, widen);
    float lh = f.hipY - f.shoulderY;
    Pose p{-f.halfW - 6, lh, f.halfW + 6, lh};
    if (style == "fisherman") {
        p.handRX = f.halfW + 10, p.handRY = lh * 0.55f, p.legs = Legs::Rolled, p.trousers = Hex(0x4a4e5a);
        Person(o, k, f, p);
        FishingRod(o, f.cx + p.handRX, f.shoulderY + p.handRY);
        Creel(o, f.cx - f.halfW - 14, f.hipY - 6);
    } else if (style == "hermit") {
        p.handRX = f.halfW + 12, p.handRY = lh * 0.5f, p.legs = Legs::Gown;
        Staff(o, f.cx + p.handRX, f.shoulderY + p.handRY, f.footY);
        Person(o, k, f, p);
        Staff(o, f.cx + p.handRX, f.shoulderY + p.handRY, f.shoulderY + p.handRY + 14);
    } else if (style == "farmer-old") {
        p.handRX = f.halfW + 4, p.handRY = lh * 0.45f, p.legs = Legs::Rolled;
        Person(o, k, f, p);
        Hoe(o, f.cx + p.handRX, f.shoulderY + p.handRY);
    } else if (style == "grandma") {
        p.handRX = f.halfW + 10, p.handRY = lh * 0.85f, p.trousers = Hex(0x2e3446);
        Person(o, k, f, p);
        Apron(o, f);
        Cane(o, f.cx + p.handRX, f.shoulderY + p.handRY, f.footY);
        HeadAt(o, k, f);
    } else if (style == "girl") {
        p.handRX = f.halfW + 6, p.handRY = lh * 0.5f, p.legs = Legs::Skirt;
        Person(o, k, f, p);
        Pinwheel(o, f.cx + p.handRX, f.shoulderY + p.handRY);
    } else if (style == "manager") {
        p.handLX = -f.halfW * 0.3f, p.handLY = lh * 0.6f;
        Person(o, k, f, p);
        Clipboard(o, f.cx + p.handLX, f.shoulderY + p.handLY);
    } else if (style == "auntie") {
        p.handLX = -f.halfW - 14, p.handLY = lh * 0.9f;
        Person(o, k, f, p);
        Basin(o, f.cx + p.handLX + 6, f.shoulderY + p.handLY);
    } else if (style == "young-man") {
        Firewood(o, f.cx - 6, f.shoulderY + 4);
        p.handRX = f.halfW + 8, p.handRY = lh * 0.8f;
        Person(o, k, f, p);
        Axe(o, f.cx + p.handRX, f.shoulderY + p.handRY);
    } else if (style == "chubby") {
        p.handLX = -f.halfW - 10, p.handLY = -6;
        Sack(o, f.cx - f.halfW - 8, f.shoulderY - 30);  // a sack of feed over the shoulder, behind the head
        Person(o, k, f, p);
    } else if (style == "farmer") {
        p.handLX = -f.halfW * 0.6f, p.handLY = -2, p.handRX = f.halfW * 0.6f, p.handRY = -2, p.legs = Legs::Rolled;
        Person(o, k, f, p);
        CarryingPole(o, f.cx, f.shoulderY - 6);
        HeadAt(o, k, f);
    } else {
        Person(o, k, f, p);
    }
    return {W, H, Document(W, H, o)};
}

// The printworks' lorry, side-on, with bundles of paper on its bed.
Drawing Lorry() {
    const int W = 420, H = 250;
    std::string o;
    Ell(o, 210, 236, 190, 10, Hex(0x2a1e14), 0.25f);
    C body = Hex(0x3f78b0), dark = Shade(body, 0.75f);
    Rect(o, 20, 120, 270, 80, Hex(0x7a5a3a), 6);  // the bed's boards
    for (int i = 1; i < 4; ++i) Line(o, 20, 120 + i * 20, 290, 120 + i * 20, Hex(0x5e4428), 3);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 2; ++j) {
            float x = 34 + i * 62, y = 74 - j * 40 + (i % 2) * 6;
            Rect(o, x, y + 6, 56, 42, Hex(0xf4efe2), 4);
            Line(o, x, y + 27, x + 56, y + 27, Hex(0xc8453a), 4);
            Line(o, x + 28, y + 6, x + 28, y + 48, Hex(0xc8453a), 4);
        }
    Path(o, "M290 200 V86 Q290 70 306 70 H352 Q372 70 382 92 L404 140 V200 Z", body);  // the cab
    Path(o, "M306 84 H350 Q362 84 368 98 L384 132 H306 Z", Hex(0xbfe0f0));
    Line(o, 300, 150, 330, 150, dark, 4);
    Rect(o, 286, 190, 126, 16, dark, 4);
    Rect(o, 398, 150, 14, 16, Hex(0xf8e08a), 3);
    Rect(o, 14, 190, 280, 16, Hex(0x4a4a52), 4);
    for (float x : {84.f, 214.f, 346.f}) {
        Ell(o, x, 210, 28, 28, Hex(0x262224));
        Ell(o, x, 210, 13, 13, Hex(0xb8bcc2));
        Ell(o, x, 210, 4, 4, Hex(0x5a5a5a));
    }
    return {W, H, Document(W, H, o)};
}

// The office cat, a ginger tabby curled on the sill.
Drawing Cat() {
    const int W = 130, H = 96;
    std::string o;
    C fur = Hex(0xe8a052), dark = Hex(0xc07432), light = Hex(0xfbe2c0);
    Ell(o, 66, 90, 54, 6, Hex(0x2a1e14), 0.2f);
    Stroke(o, "M100 84 Q128 80 120 56 Q116 44 106 50", fur, 12);  // the tail curled round
    Ell(o, 70, 64, 44, 26, fur);                                  // the body, lying
    for (int i = 0; i < 3; ++i) Stroke(o, S("M%d 42 q-4 12 0 22", 62 + i * 14), dark, 5);
    Ell(o, 36, 78, 14, 10, light);  // paws
    Ell(o, 58, 82, 14, 9, light);
    Ell(o, 34, 52, 26, 23, fur);  // the head
    Poly(o, {{14, 40}, {16, 16}, {32, 32}}, fur);
    Poly(o, {{38, 30}, {52, 14}, {56, 38}}, fur);
    Poly(o, {{18, 36}, {19, 22}, {28, 32}}, Hex(0xf4a8a0));
    Poly(o, {{42, 31}, {51, 21}, {53, 36}}, Hex(0xf4a8a0));
    Ell(o, 34, 62, 14, 9, light);
    Stroke(o, "M22 52 q5 4 10 0 M38 52 q5 4 10 0", kOutline, 2.5f);  // eyes shut, asleep
    Path(o, "M32 58 h5 l-2.5 3 z", Hex(0xd06a6a));
    Stroke(o, "M6 60 L22 62 M6 66 L22 65 M48 62 L64 60 M48 65 L64 66", Hex(0xffffff), 1.2f);
    Stroke(o, "M22 40 l4 6 M34 38 v7 M46 40 l-4 6", dark, 3);
    return {W, H, Document(W, H, o)};
}

// The popcorn pot: the black iron drum on its stand over a little fire, the crank at one end.
Drawing PopcornPot() {
    const int W = 200, H = 150;
    std::string o;
    Ell(o, 100, 142, 84, 7, Hex(0x2a1e14), 0.25f);
    Line(o, 50, 140, 62, 92, Hex(0x5a4a40), 5);  // the stand
    Line(o, 150, 140, 138, 92, Hex(0x5a4a40), 5);
    Path(o, "M74 140 q10 -34 26 -36 q16 2 26 36 z", Hex(0xe8662a));  // the fire
    Path(o, "M86 140 q6 -20 14 -22 q8 2 14 22 z", Hex(0xf8c040));
    for (int i = 0; i < 3; ++i) Line(o, 70 + i * 22, 142, 92 + i * 22, 134, Hex(0x6a4428), 6);
    Ell(o, 100, 80, 62, 34, Hex(0x2a2a2e));  // the drum
    Ell(o, 100, 70, 52, 14, Hex(0x4a4a52), 0.6f);
    Ell(o, 40, 80, 12, 30, Hex(0x3a3a40));
    Ell(o, 160, 80, 10, 22, Hex(0x46464e));
    Ell(o, 160, 80, 5, 9, Hex(0x8a8a92));
    Line(o, 40, 80, 14, 80, Hex(0x5a5a62), 6);  // the crank
    Line(o, 14, 80, 14, 58, Hex(0x5a5a62), 6);
    Rect(o, 8, 40, 12, 22, Hex(0x9a6a3a), 4);
    Rect(o, 96, 40, 8, 12, Hex(0x8a8a92), 2);  // the gauge
    Ell(o, 100, 38, 11, 11, Hex(0xf4f0e4));
    Ell(o, 100, 38, 11, 11, Hex(0x5a5a62), 0.2f);
    Line(o, 100, 38, 106, 32, Hex(0xc8453a), 2);
    for (int i = 0; i < 5; ++i) Ell(o, 150.0f + (i % 3) * 12, 30.0f - (i / 3) * 12 - (i % 2) * 4, 6, 5, Hex(0xfff4d8));  // a few popped grains
    return {W, H, Document(W, H, o)};
}

// A pupil's desk seen from the front, the exam paper and a pencil on its top.
Drawing ExamDesk() {
    const int W = 220, H = 130;
    std::string o;
    C wood = Hex(0xb07a48), dark = Hex(0x8a5a32);
    Ell(o, 110, 124, 100, 6, Hex(0x2a1e14), 0.25f);
    Rect(o, 14, 40, 14, 86, dark, 3);
    Rect(o, 192, 40, 14, 86, dark, 3);
    Rect(o, 24, 42, 172, 70, Shade(wood, 0.9f), 3);  // the front board, hiding the pupil's knees
    Line(o, 24, 76, 196, 76, dark, 2);
    Rect(o, 8, 22, 204, 22, wood, 5);
    Rect(o, 8, 38, 204, 6, dark, 2);
    Poly(o, {{60, 24}, {150, 24}, {158, 10}, {70, 10}}, Hex(0xf8f6ee));  // the paper, lying flat
    for (int i = 0; i < 3; ++i) Line(o, 80.0f + i * 2, 14.0f + i * 4, 148.0f - i * 2, 14.0f + i * 4, Hex(0x9aa0b0), 1.2f);
    Line(o, 160, 20, 186, 12, Hex(0xf0c040), 4);
    return {W, H, Document(W, H, o)};
}

// The country road at dusk behind the teacher on the way: the last light over the hills, fields,
// trees and a lit window or two, and the road itself. 2400 x 600, the road 150 to 230 pixels up
// from the bottom edge; the sky fades out at the top into the cover's dark.
Drawing DuskRoad() {
    const int W = 2400, H = 600;
    std::string o;
    Rng r(HashText("dusk road"));
    std::string sky = NewId("dusk");
    o += "<defs>";
    Add(o, "<linearGradient id='%s' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#1a1a30' stop-opacity='0'/>"
           "<stop offset='0.45' stop-color='#3a3050' stop-opacity='0.9'/><stop offset='1' stop-color='#c87a5a'/></linearGradient>",
        sky.c_str());
    o += "</defs>";
    Add(o, "<rect x='0' y='0' width='%d' height='300' fill='url(#%s)'/>\n", W, sky.c_str());
    Ell(o, 1500, 300, 90, 90, Hex(0xf4b070), 0.5f);  // the sun gone down behind the hills
    auto ridge = [&](float base, float amp, int bumps, C c) {
        std::vector<P> pts;
        for (int i = 0; i <= bumps; ++i) pts.push_back({W * i / static_cast<float>(bumps), base - r.R(0, amp)});
        Path(o, "M" + Smooth(pts) + S(" L%d %d L0 %d Z", W, H, H), c);
    };
    ridge(260, 80, 9, Hex(0x4a3e5e));
    ridge(300, 50, 14, Hex(0x34384a));
    Rect(o, 0, 300, W, 300, Hex(0x26301f));
    for (int i = 0; i < 6; ++i) Line(o, 0, 318.0f + i * 10, W, 318.0f + i * 10, Hex(0x2e3a24), 3);  // the rows of the fields
    for (int i = 0; i < 9; ++i) {  // trees along the far edge of the fields
        float x = 80 + i * 270 + r.R(-40, 40), h = r.R(70, 120);
        Line(o, x, 312, x, 312 - h * 0.4f, Hex(0x1c1a16), 8);
        Ell(o, x, 312 - h * 0.6f, h * 0.32f, h * 0.38f, Hex(0x1e2a1c));
    }
    for (float x : {520.f, 1900.f}) {  // farmhouses with a lit window
        Rect(o, x, 268, 120, 46, Hex(0x2a2a30));
        Poly(o, {{x - 14, 270}, {x + 60, 236}, {x + 134, 270}}, Hex(0x1e1e26));
        Rect(o, x + 20, 282, 20, 16, Hex(0xf8d078));
        Rect(o, x + 80, 282, 20, 16, Hex(0xf0b050), 0, 0.8f);
    }
    Rect(o, 0, 370, W, 80, Hex(0x5c4a36));  // the road
    Rect(o, 0, 370, W, 6, Hex(0x6e5a42));
    for (int i = 0; i < 10; ++i) Rect(o, 60.0f + i * 240, 406, 90, 8, Hex(0x7e6a50), 3);
    Rect(o, 0, 450, W, 150, Hex(0x1e2818));
    GrassTufts(o, r, 0, W, 456, 590, 120, Hex(0x2e3c24), 16);
    return {W, H, Document(W, H, o)};
}

// A student standing, from the student's own look.
Drawing Student(bool girl, int n) {
    Look k = StudentLook(girl, n);
    const int W = 150, H = 230;
    std::string o;
    Frame f = Proportions(k, W / 2.0f, H - 8.0f, H - 14.0f, true, 0);
    float lh = f.hipY - f.shoulderY;
    Pose p{-f.halfW - 4, lh, f.halfW + 4, lh};
    if (girl && n % 3 != 0) p.legs = Legs::Skirt;
    p.trousers = Hex(0x34406a);
    // a schoolbag on the back, its straps over the shoulders
    Rect(o, f.cx - f.halfW - 6, f.shoulderY + 4, f.halfW * 2 + 12, lh * 0.8f, Shade(k.cloth, 0.62f), 10);
    Person(o, k, f, p);
    for (int s = -1; s <= 1; s += 2) Line(o, f.cx + s * f.halfW * 0.55f, f.shoulderY + 2, f.cx + s * f.halfW * 0.6f, f.hipY - 6, Hex(0x5a3a2a), 4);
    HeadAt(o, k, f);
    return {W, H, Document(W, H, o)};
}

// The teacher: short dark hair parted at the side, a blue jacket.
Look TeacherLook() {
    Look k = StudentLook(false, 7);
    k.fw += 5;
    k.fh += 4;
    k.skin = Hex(0xf0c8a0);
    k.hair = Hex(0x2a1c14);
    k.cloth = Hex(0x4f7aa8);
    k.clothes = 4;
    k.hairStyle = 1;
    k.eyes = 0;
    k.mouth = 0;
    k.scarf = k.blush = k.freckles = k.glasses = false;
    return k;
}

// The teacher on the road: walking with a satchel, or riding the old or the new bicycle.
Drawing RoadTeacher(const std::string& style) {
    Look k = TeacherLook();
    std::string o;
    if (style == "walking") {
        const int W = 200, H = 280;
        Frame f = Proportions(k, 100, H - 8.0f, H - 14.0f, false, 0);
        float lh = f.hipY - f.shoulderY;
        Ell(o, f.cx, f.footY - 2, f.halfW * 1.8f, 6, Hex(0x000000), 0.25f);
        // mid-stride: one leg forward, one back
        float legW = f.halfW * 0.7f;
        for (int s = -1; s <= 1; s += 2) {
            float fx = f.cx + s * 22;
            Stroke(o, S("M%.1f %.1f L%.1f %.1f", f.cx + s * 6, f.hipY, fx, f.footY - 10), kTrousers, legW);
            Path(o, S("M%.1f %.1f h%.1f q10 0 10 10 h%.1f z", fx - legW / 2, f.footY - 10, legW, -legW - 10), kShoe);
        }
        Torso(o, k, f);
        Arm(o, k, f, -1, f.cx - f.halfW - 12, f.shoulderY + lh * 0.9f, k.cloth);
        Arm(o, k, f, 1, f.cx + f.halfW + 18, f.shoulderY + lh * 0.75f, k.cloth);
        // the satchel of lesson plans
        Line(o, f.cx - f.halfW * 0.6f, f.shoulderY, f.cx + f.halfW, f.hipY - 10, Hex(0x6a4428), 4);
        Rect(o, f.cx + f.halfW - 8, f.hipY - 20, 34, 28, Hex(0x8a5a32), 5);
        HeadAt(o, k, f);
        return {W, H, Document(W, H, o)};
    }
    if (style == "casting" || style == "reeling") {
        // At the lake, on the bank: the rod still up over the head just after the cast, or held out
        // over the water, reeling in; in both the line ends at its float on the water.
        const int W = 420, H = 560;
        Frame f = Proportions(k, 170, H - 10.0f, H - 150.0f, false, 0);
        float lh = f.hipY - f.shoulderY;
        const C rod = Hex(0x8a6438), line = Hex(0xf4f4f0);
        Ell(o, f.cx, f.footY - 2, f.halfW * 1.8f, 6, Hex(0x000000), 0.25f);
        LegsAndFeet(o, k, f, Legs::Trousers, kTrousers);
        Torso(o, k, f);
        // The float at the line's end, where it rides on the lake in both pictures (the fishing
        // screen stands the figure so that this point lies on the water): a red and white float
        // and its ripple.
        const P tip{404, 272};
        auto ripple = [&] { Ell(o, tip.x, tip.y + 14, 26, 6, Hex(0xeaf6fa), 0.8f); };
        auto floatOnTheWater = [&] {
            Ell(o, tip.x, tip.y, 6, 9, Hex(0xd8402e));
            Ell(o, tip.x, tip.y + 9, 6, 6, Hex(0xf8f4ec));
            Line(o, tip.x, tip.y - 12, tip.x, tip.y - 6, Hex(0x3a2a1c), 2);
        };
        if (style == "casting") {
            // The rod still up over the head from the swing; the line has flown out in an arc and
            // come down on the water.
            P hand{f.cx + f.halfW + 6, f.shoulderY - lh * 0.25f};
            Line(o, hand.x, hand.y, 40, 24, rod, 7);
            ripple();
            Stroke(o, S("M40 24 Q330 -40 %.1f %.1f", tip.x, tip.y - 2), line, 2);
            floatOnTheWater();
            Arm(o, k, f, -1, f.cx - f.halfW - 6, f.shoulderY + lh * 0.8f, k.cloth);
            Arm(o, k, f, 1, hand.x, hand.y, k.cloth);
        } else {
            P hand{f.cx + f.halfW + 34, f.shoulderY + lh * 0.55f};
            Line(o, hand.x - 24, hand.y + 24, 400, 40, rod, 7);
            // the line down from the rod's tip to its float
            ripple();
            Line(o, 400, 40, tip.x, tip.y - 2, line, 2);
            floatOnTheWater();
            Ell(o, hand.x - 8, hand.y + 10, 10, 10, Hex(0x6a6a70));  // the reel
            Arm(o, k, f, -1, hand.x - 30, hand.y + 14, k.cloth);
            Arm(o, k, f, 1, hand.x, hand.y, k.cloth);
        }
        HeadAt(o, k, f);
        return {W, H, Document(W, H, o)};
    }
    if (style != "old-bicycle" && style != "new-bicycle") return {};
    // the bicycle of the goods' pictures, under a rider pedalling
    Drawing bike = Good(style == "new-bicycle" ? "bicycle new" : "bicycle old");
    const int W = 300, H = 350;
    Frame f = Proportions(k, 142, 250, 230, false, 0);
    float lh = f.hipY - f.shoulderY;
    // the bike drawing is 256 across: saddle at (104, 100), handlebar near (176, 96), crank at (120, 176)
    const float bx = 10, by = 60, sc = 1.1f;
    auto at = [&](float x, float y) { return P{bx + x * sc, by + y * sc}; };
    P seat = at(104, 96), bar = at(184, 92), crank = at(120, 176);
    f.hipY = seat.y - 2;
    f.shoulderY = f.hipY - lh;
    f.headY = f.shoulderY - k.fh * f.s * 0.98f;
    f.cx = seat.x + 18;
    // the far leg behind the frame
    Stroke(o, S("M%.1f %.1f L%.1f %.1f L%.1f %.1f", seat.x + 6, f.hipY, crank.x + 26, crank.y - 34, crank.x - 6, crank.y + 16), Shade(kTrousers, 0.8f),
           f.halfW * 0.6f);
    Add(o, "<svg x='%.1f' y='%.1f' width='%.1f' height='%.1f' viewBox='0 0 256 256'>", bx, by, 256 * sc, 256 * sc);
    std::string inner = bike.svg.substr(bike.svg.find('>') + 1);
    o += inner;  // its own closing tag ends the nested picture
    // the near leg on the pedal, the body leaning to the handlebar
    Stroke(o, S("M%.1f %.1f L%.1f %.1f L%.1f %.1f", seat.x + 6, f.hipY, crank.x + 34, crank.y - 20, crank.x + 14, crank.y + 24), kTrousers,
           f.halfW * 0.62f);
    Path(o, S("M%.1f %.1f h26 q6 0 6 7 h-32 z", crank.x + 6, crank.y + 20), kShoe);
    Add(o, "<g transform='rotate(14 %.1f %.1f)'>", f.cx, f.hipY);
    Torso(o, k, f);
    o += "</g>";
    Arm(o, k, f, 1, bar.x, bar.y + 4, k.cloth);
    HeadAt(o, k, f);
    return {W, H, Document(W, H, o)};
}

}  // namespace

// A figure drawn `scale` times its size in the places (a panel's larger picture of it).
static Drawing Enlarged(const Drawing& figure, int scale) {
    const int W = figure.w * scale, H = figure.h * scale;
    std::string o;
    Add(o, "<svg x='0' y='0' width='%d' height='%d' viewBox='0 0 %d %d'>", W, H, figure.w, figure.h);
    o += figure.svg.substr(figure.svg.find('>') + 1);  // its own closing tag ends the nested picture
    return {W, H, Document(W, H, o)};
}

Drawing WorldFigure(const std::string& style) {
    if (style == "lorry") return Lorry();
    if (style == "cat") return Cat();
    if (style == "popcorn-pot") return PopcornPot();
    if (style == "popcorn-pot large") return Enlarged(PopcornPot(), 3);
    if (style == "desk") return ExamDesk();
    if (style == "dusk-road") return DuskRoad();
    if (style.rfind("road ", 0) == 0) return RoadTeacher(style.substr(5));
    return Villager(style);
}

Drawing StudentFigure(bool girl, int n) { return Student(girl, n); }

}  // namespace art
