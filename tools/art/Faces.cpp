// Student portraits, 256 x 256: face shape, skin, eyes, mouth, hair and clothes all follow from the
// number, so a student keeps the same face in every run.
#include <algorithm>

#include "Parts.h"

namespace art {
namespace {

struct Look {
    bool girl;
    float fw, fh, jaw;  // half width, half height, how square the jaw is (0 round .. 1 square)
    float volume;       // how high the hair stands over the crown
    C skin, hair, cloth, bg;
    int hairStyle, eyes, brows, mouth, clothes;
    bool scarf, blush, freckles, glasses;
};

Look Pick(bool girl, int n) {
    Rng r(HashText(girl ? "girl" : "boy") ^ static_cast<uint32_t>(n * 7919 + 13));
    const C skins[] = {Hex(0xffe1c8), Hex(0xf6d0b0), Hex(0xecc09a), Hex(0xdcaa82), Hex(0xc99470), Hex(0xf2c8a4)};
    const C hairs[] = {Hex(0x231d1b), Hex(0x2e2421), Hex(0x3d2a20), Hex(0x4e3424), Hex(0x1c1f2a), Hex(0x6a4630)};
    const C cloths[] = {Hex(0x3e6fb0), Hex(0x2f8a6a), Hex(0xc8453a), Hex(0x2b3f6c), Hex(0xe08a2e), Hex(0x7a5aa8), Hex(0x4f9ac0), Hex(0x8a9a3a)};
    const C bgs[] = {Hex(0xf6e4c0), Hex(0xd8ecd4), Hex(0xd4e4f4), Hex(0xf4d8d4), Hex(0xe8dcf0), Hex(0xf4ecc4)};
    Look k;
    k.girl = girl;
    k.fw = r.R(56, 66);
    k.fh = r.R(64, 74);
    k.jaw = r.R(0.1f, 0.8f);
    k.volume = r.R(0.38f, 0.72f);
    // neighbouring numbers step through the lists at different strides, so they never look alike
    k.skin = skins[(n * 5 + r.I(2)) % 6];
    k.hair = hairs[(n * 5 + (girl ? 1 : 0) + r.I(2)) % 6];
    k.cloth = cloths[(n * 3 + r.I(3)) % 8];
    k.bg = bgs[(n + (girl ? 3 : 0)) % 6];
    k.hairStyle = girl ? (n * 3 + r.I(2)) % 7 : (n * 5 + r.I(2)) % 6;
    k.eyes = (n * 2 + r.I(2)) % 5;
    k.brows = r.I(3);
    k.mouth = (n * 3 + 2 + r.I(2)) % 5;
    k.clothes = (n / 2 + r.I(2)) % 4;
    k.scarf = (n * 11 + (girl ? 5 : 0)) % 3 != 0;
    k.blush = girl ? r.I(3) != 0 : r.I(3) == 0;
    k.freckles = r.I(7) == 0;
    k.glasses = (n % 13) == (girl ? 4 : 9);
    return k;
}

std::string FacePath(float cx, float cy, float fw, float fh, float jaw) {
    std::string d;
    float side = cy + fh * (0.25f + 0.3f * jaw);
    Add(d, "M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f L%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z", cx - fw, cy, fw, fh * 0.95f,
        cx + fw, cy, cx + fw, side, cx + fw, side + fh * 0.45f, cx + fw * (0.3f + 0.3f * jaw), cy + fh, cx, cy + fh, cx - fw * (0.3f + 0.3f * jaw), cy + fh,
        cx - fw, side + fh * 0.45f, cx - fw, side);
    return d;
}

void Clothes(std::string& o, const Look& k, float cx) {
    C c = k.cloth, dark = Shade(c, 0.78f);
    std::string body = "M22 262 C24 218 62 200 128 198 C194 200 232 218 234 262 Z";
    if (k.clothes == 1) c = Hex(0xf6f4ee), dark = Hex(0xd8d6d0);  // a white shirt
    Path(o, body, c);
    // neck
    Rect(o, cx - 19, 160, 38, 48, Shade(k.skin, 0.88f), 10);
    Path(o, "M109 196 Q128 222 147 196 Z", Shade(k.skin, 0.8f));
    switch (k.clothes) {
        case 0:  // tracksuit jacket with stripes over the shoulders and a zip
            Stroke(o, "M44 224 C70 206 96 202 110 200", Hex(0xffffff), 8);
            Stroke(o, "M212 224 C186 206 160 202 146 200", Hex(0xffffff), 8);
            Path(o, "M108 196 L128 226 L148 196 L156 204 L128 240 L100 204 Z", dark);
            Line(o, 128, 232, 128, 262, dark, 3);
            break;
        case 1:  // white shirt, collar points
            Path(o, "M106 194 L128 214 L114 228 L98 204 Z", Hex(0xffffff));
            Path(o, "M150 194 L128 214 L142 228 L158 204 Z", Hex(0xffffff));
            Stroke(o, "M106 194 L128 214 L114 228 L98 204 Z M150 194 L128 214 L142 228 L158 204 Z", Hex(0xb8b6b0), 2);
            Ell(o, 128, 236, 3, 3, Hex(0xb8b6b0));
            Ell(o, 128, 252, 3, 3, Hex(0xb8b6b0));
            break;
        case 2:  // knitted jumper with a ribbed neck
            Path(o, "M104 196 Q128 218 152 196 L158 202 Q128 232 98 202 Z", dark);
            for (int i = 0; i < 6; ++i) Line(o, 60 + i * 28, 236, 60 + i * 28, 262, dark, 2, 0.5f);
            break;
        default:  // uniform with a white sailor-style collar
            Path(o, "M100 198 L128 230 L156 198 L184 210 L128 250 L72 210 Z", Hex(0xf6f4ee));
            Path(o, "M108 198 L128 222 L148 198 Z", Shade(k.skin, 0.88f));
            break;
    }
    if (k.scarf) {  // the red scarf, tied at the throat
        Path(o, "M98 200 Q128 214 158 200 L162 208 Q128 224 94 208 Z", Hex(0xe0302a));
        Path(o, "M124 212 L98 250 L112 254 L130 216 Z", Hex(0xd42a24));
        Path(o, "M132 212 L160 246 L148 252 L126 216 Z", Hex(0xe8382e));
        Ell(o, 128, 213, 9, 7, Hex(0xc0221e));
    }
}

void HairBack(std::string& o, const Look& k, float cx, float cy) {
    C h = k.hair;
    if (!k.girl) return;
    float top = cy - k.fh * 0.95f;
    switch (k.hairStyle) {
        case 0:  // bob
            Path(o, "M" + std::to_string(cx - k.fw - 14) + " " + std::to_string(cy) + " Q" + std::to_string(cx - k.fw - 16) + " " + std::to_string(cy + 70) + " " +
                        std::to_string(cx - k.fw + 6) + " " + std::to_string(cy + 64) + " L" + std::to_string(cx + k.fw - 6) + " " + std::to_string(cy + 64) + " Q" +
                        std::to_string(cx + k.fw + 16) + " " + std::to_string(cy + 70) + " " + std::to_string(cx + k.fw + 14) + " " + std::to_string(cy) + " Z",
                 h);
            break;
        case 3:  // long and straight, down past the shoulders
            Path(o, "M" + std::to_string(cx - k.fw - 12) + " " + std::to_string(cy - 10) + " L" + std::to_string(cx - k.fw - 22) + " 236 Q" + std::to_string(cx) + " 250 " +
                        std::to_string(cx + k.fw + 22) + " 236 L" + std::to_string(cx + k.fw + 12) + " " + std::to_string(cy - 10) + " Z",
                 h);
            break;
        case 2:  // ponytail showing behind one side
            Path(o, "M" + std::to_string(cx + k.fw - 6) + " " + std::to_string(top + 30) + " q54 10 40 90 q-6 30 -26 40 q14 -50 -18 -100 Z", h);
            break;
        default:
            break;
    }
}

void HairFront(std::string& o, const Look& k, float cx, float cy) {
    C h = k.hair, hl = Shade(k.hair, 1.35f);
    float fw = k.fw, top = cy - k.fh * 0.95f;
    std::string cap;  // the hair over the crown, down to the temples
    Add(cap, "M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f", cx - fw - 6, cy + 4, cx - fw - 12, top - k.fh * k.volume, cx + fw + 12, top - k.fh * k.volume, cx + fw + 6,
        cy + 4, cx + fw - 4, cy - 20, cx - fw + 4, cy - 20, cx - fw - 6, cy + 4);
    std::string fringe;
    float fy = cy - k.fh * 0.45f;  // where the fringe ends on the forehead
    // closes a fringe edge drawn left to right back over the crown to where it began
    auto overTop = [&](float x0, float y0) {
        std::string d;
        Add(d, "C%.1f %.1f %.1f %.1f %.1f %.1f Z", cx + fw + 12, top - k.fh * k.volume, cx - fw - 12, top - k.fh * k.volume, x0, y0);
        return d;
    };
    if (!k.girl) {
        switch (k.hairStyle) {
            case 0:  // short crop
                Add(fringe, "M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z", cx - fw - 4, cy - 6, cx, fy - 26, cx + fw + 4, cy - 6, cx + 20, top - 4, cx - fw - 4, cy - 6);
                break;
            case 1:  // side parting with a sweep
                Add(fringe, "M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z", cx - fw - 4, cy, cx - fw + 10, fy - 30, cx - 16, fy - 22, cx + 20,
                    fy + 8, cx + fw + 4, cy - 10, cx + 10, top - 20, cx - fw - 4, cy);
                break;
            case 2:  // bowl cut, straight fringe
                Add(fringe, "M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f ", cx - fw - 6, cy + 6, cx - fw + 2, cy + 6, cx - fw + 6, fy + 6,
                    cx + fw - 6, fy + 6, cx + fw - 2, cy + 6, cx + fw + 6, cy + 6);
                fringe += overTop(cx - fw - 6, cy + 6);
                break;
            case 3:  // spiky
                Add(fringe, "M%.1f %.1f ", cx - fw - 4, cy - 4);
                for (int i = 0; i <= 6; ++i) Add(fringe, "L%.1f %.1f L%.1f %.1f ", cx - fw + i * fw / 3, fy - 6 + (i % 2) * 8, cx - fw + (i + 0.5f) * fw / 3, fy - 22);
                Add(fringe, "L%.1f %.1f ", cx + fw + 4, cy - 4);
                fringe += overTop(cx - fw - 4, cy - 4);
                break;
            case 4:  // buzz cut: the cap alone
                break;
            default:  // a tuft standing up
                Add(fringe, "M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z", cx - fw - 4, cy - 4, cx - 10, fy - 4, cx + fw + 4, cy - 4, cx, top - 10, cx - fw - 4, cy - 4);
                Stroke(o, "M" + std::to_string(cx + 4) + " " + std::to_string(top + 2) + " q6 -26 24 -30", h, 8);
                break;
        }
        if (k.hairStyle == 4) {  // cropped so short the skin shows through
            Path(o, cap, Shade(h, 1.1f), 0.82f);
            return;
        }
        Path(o, cap, h);
        Path(o, fringe, h);
        Stroke(o, "M" + std::to_string(cx - fw * 0.5f) + " " + std::to_string(top + 12) + " q" + std::to_string(fw * 0.4f) + " -10 " + std::to_string(fw * 0.8f) + " -2",
               hl, 5, 0.5f);
        return;
    }
    Path(o, cap, h);
    switch (k.hairStyle) {
        case 1:  // two bunches high on the sides, with ties
            Ell(o, cx - fw - 18, cy - 30, 24, 30, h);
            Ell(o, cx + fw + 18, cy - 30, 24, 30, h);
            Ell(o, cx - fw - 4, cy - 44, 8, 8, Hex(0xf04a7a));
            Ell(o, cx + fw + 4, cy - 44, 8, 8, Hex(0xf04a7a));
            break;
        case 4:  // two braids over the shoulders
            for (int s = -1; s <= 1; s += 2)
                for (int i = 0; i < 5; ++i) Ell(o, cx + s * (fw + 2), cy + 10 + i * 18, 11, 12, Shade(h, i % 2 ? 1.0f : 1.15f));
            Ell(o, cx - fw - 2, cy + 100, 7, 5, Hex(0xe0302a));
            Ell(o, cx + fw + 2, cy + 100, 7, 5, Hex(0xe0302a));
            break;
        case 5:  // a bun on top
            Ell(o, cx, top - 8, 26, 22, h);
            Rect(o, cx - 20, top + 6, 40, 7, Hex(0x4f8ac0), 3);
            break;
        default:
            break;
    }
    // the fringe: parted, straight or swept
    int f = (k.hairStyle + static_cast<int>(k.fw)) % 3;
    if (f == 0) {
        Add(fringe, "M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f ", cx - fw - 4, cy + 2, cx - fw + 2, cy + 2, cx - fw * 0.5f, fy + 2, cx, fy - 20,
            cx + fw * 0.5f, fy + 2, cx + fw - 2, cy + 2, cx + fw + 4, cy + 2);
        fringe += overTop(cx - fw - 4, cy + 2);
    } else if (f == 1) {
        Add(fringe, "M%.1f %.1f L%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f L%.1f %.1f ", cx - fw - 6, cy + 6, cx - fw + 2, cy + 6, cx - fw + 6, fy + 6, cx, fy - 2,
            cx + fw - 6, fy + 6, cx + fw - 2, cy + 6, cx + fw + 6, cy + 6);
        fringe += overTop(cx - fw - 6, cy + 6);
    } else {
        Add(fringe, "M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f ", cx - fw - 6, cy + 4, cx - fw + 2, cy + 4, cx - fw + 20, fy - 24, cx + fw * 0.4f,
            fy + 8, cx + fw * 0.6f, fy - 22, cx + fw - 2, cy, cx + fw + 6, cy);
        fringe += overTop(cx - fw - 6, cy + 4);
    }
    Path(o, fringe + " " + cap, h);
    if (k.hairStyle == 6) {  // a hair clip
        Rect(o, cx + fw * 0.3f, fy - 10, 26, 9, Hex(0xf0c040), 4);
        Ell(o, cx + fw * 0.3f + 13, fy - 6, 6, 6, Hex(0xf06a4a));
    }
    Stroke(o, "M" + std::to_string(cx - fw * 0.5f) + " " + std::to_string(top + 14) + " q" + std::to_string(fw * 0.4f) + " -10 " + std::to_string(fw * 0.8f) + " -2", hl, 5, 0.5f);
}

void Features(std::string& o, const Look& k, float cx, float cy) {
    C ink = Hex(0x2e2420);
    float ey = cy + k.fh * 0.08f, gap = k.fw * 0.42f;
    // eyebrows
    float tilt = k.brows == 0 ? 0 : (k.brows == 1 ? -3 : 3);
    for (int s = -1; s <= 1; s += 2) {
        std::string d;
        Add(d, "M%.1f %.1f Q%.1f %.1f %.1f %.1f", cx + s * (gap - 12), ey - 22 - tilt, cx + s * gap, ey - 29, cx + s * (gap + 12), ey - 22 + tilt);
        Stroke(o, d, Shade(k.hair, 0.9f), k.girl ? 3.5f : 5);
    }
    for (int s = -1; s <= 1; s += 2) {
        float x = cx + s * gap;
        switch (k.eyes) {
            case 0:  // round and bright
                Ell(o, x, ey, 8, 9, ink);
                Ell(o, x + 2.5f, ey - 3, 2.8f, 2.8f, Hex(0xffffff));
                break;
            case 1:  // big with whites
                Ell(o, x, ey, 11, 10, Hex(0xffffff));
                Ell(o, x, ey + 1, 7, 8, Hex(0x4a3026));
                Ell(o, x, ey + 1, 3.5f, 4, ink);
                Ell(o, x + 2.5f, ey - 2, 2.2f, 2.2f, Hex(0xffffff));
                Stroke(o, "M" + std::to_string(x - 12) + " " + std::to_string(ey - 4) + " q12 -10 24 0", ink, 3);
                break;
            case 2:  // laughing, closed
                Stroke(o, "M" + std::to_string(x - 10) + " " + std::to_string(ey + 3) + " q10 -12 20 0", ink, 4);
                break;
            case 3:  // narrow and calm
                Path(o, "M" + std::to_string(x - 11) + " " + std::to_string(ey) + " q11 -9 22 0 q-11 6 -22 0 Z", ink);
                Ell(o, x + 2, ey - 2, 1.8f, 1.8f, Hex(0xffffff));
                break;
            default:  // small dots
                Ell(o, x, ey, 5.5f, 6.5f, ink);
                Ell(o, x + 1.5f, ey - 2, 1.8f, 1.8f, Hex(0xffffff));
                break;
        }
        if (k.girl && k.eyes != 2) Line(o, x + s * 9, ey - 6, x + s * 14, ey - 10, ink, 2.5f);  // lashes
    }
    if (k.glasses)
        for (int s = -1; s <= 1; s += 2) Add(o, "<circle cx='%.1f' cy='%.1f' r='16' fill='#ffffff' fill-opacity='0.15' stroke='#3a3a3a' stroke-width='3'/>\n", cx + s * gap, ey);
    if (k.glasses) Line(o, cx - gap + 16, ey, cx + gap - 16, ey, Hex(0x3a3a3a), 3);
    // nose
    Stroke(o, "M" + std::to_string(cx - 3) + " " + std::to_string(cy + k.fh * 0.3f) + " q4 4 8 0", Shade(k.skin, 0.72f), 3);
    if (k.blush) {
        Ell(o, cx - gap - 6, ey + 22, 12, 7, Hex(0xf28a8a), 0.45f);
        Ell(o, cx + gap + 6, ey + 22, 12, 7, Hex(0xf28a8a), 0.45f);
    }
    if (k.freckles)
        for (int s = -1; s <= 1; s += 2)
            for (int i = 0; i < 3; ++i) Ell(o, cx + s * (gap + (i - 1) * 7), ey + 18 + (i % 2) * 4, 1.8f, 1.8f, Shade(k.skin, 0.6f));
    float my = cy + k.fh * 0.55f;
    C lip = Hex(0xb8483e);
    switch (k.mouth) {
        case 0:  // smile
            Stroke(o, "M" + std::to_string(cx - 14) + " " + std::to_string(my - 4) + " q14 14 28 0", lip, 4);
            break;
        case 1:  // open laugh
            Path(o, "M" + std::to_string(cx - 16) + " " + std::to_string(my - 6) + " h32 q-2 22 -16 22 q-14 0 -16 -22 Z", Hex(0x8a2a2a));
            Path(o, "M" + std::to_string(cx - 9) + " " + std::to_string(my + 10) + " q9 -8 18 0 q-9 7 -18 0 Z", Hex(0xf07a7a));
            Rect(o, cx - 13, my - 6, 26, 5, Hex(0xffffff), 2);
            break;
        case 2:  // small "o"
            Ell(o, cx, my, 6, 7, Hex(0x8a2a2a));
            break;
        case 3:  // a grin showing teeth
            Path(o, "M" + std::to_string(cx - 18) + " " + std::to_string(my - 6) + " q18 18 36 0 Z", Hex(0xffffff));
            Stroke(o, "M" + std::to_string(cx - 18) + " " + std::to_string(my - 6) + " q18 18 36 0 Z", lip, 3);
            break;
        default:  // pressed lips, a bit shy
            Stroke(o, "M" + std::to_string(cx - 10) + " " + std::to_string(my) + " q10 4 20 -2", lip, 4);
            break;
    }
}


Drawing Portrait(const Look& k, bool old) {
    std::string o;
    std::string g = NewId("bg");
    o += "<defs>";
    VGrad(o, g.c_str(), {{0, Shade(k.bg, 1.08f)}, {1, Shade(k.bg, 0.92f)}});
    o += "</defs>";
    Add(o, "<rect x='0' y='0' width='256' height='256' rx='28' fill='url(#%s)'/>\n", g.c_str());
    Ell(o, 128, 110, 104, 104, Hex(0xffffff), 0.35f);
    o += "<g>";
    float cx = 128, cy = 112 + (74 - k.fh) * 0.4f;
    HairBack(o, k, cx, cy);
    Clothes(o, k, cx);
    // ears, face and a touch of shade under the hair
    Ell(o, cx - k.fw + 2, cy + 12, 11, 15, Shade(k.skin, 0.92f));
    Ell(o, cx + k.fw - 2, cy + 12, 11, 15, Shade(k.skin, 0.92f));
    Path(o, FacePath(cx, cy, k.fw, k.fh, k.jaw), k.skin);
    Features(o, k, cx, cy);
    if (old) {
        // lines on the brow and beside the mouth
        C line = Shade(k.skin, 0.72f);
        for (float dy : {-30.f, -22.f})
            Add(o, "<path d='M%.1f %.1f Q%.1f %.1f %.1f %.1f' stroke='%s' stroke-width='2.4' fill='none' stroke-linecap='round'/>\n", cx - 22, cy + dy,
                cx, cy + dy - 5, cx + 22, cy + dy, static_cast<const char*>(Css(line)));
        for (float side : {-1.f, 1.f})
            Add(o, "<path d='M%.1f %.1f Q%.1f %.1f %.1f %.1f' stroke='%s' stroke-width='2' fill='none' stroke-linecap='round'/>\n", cx + side * 22,
                cy + 30, cx + side * 27, cy + 40, cx + side * 22, cy + 50, static_cast<const char*>(Css(line)));
    }
    HairFront(o, k, cx, cy);
    o += "</g>";
    return {256, 256, Document(256, 256, o)};
}

}  // namespace

Drawing Face(bool girl, int n) { return Portrait(Pick(girl, n), false); }

Drawing VillagerFace(const std::string& style) {
    // "<old-man|old-woman|man|woman|girl> <number>"
    std::string who = style.substr(0, style.find(' '));
    int n = style.find(' ') == std::string::npos ? 0 : std::atoi(style.c_str() + style.find(' ') + 1);
    bool girl = who == "old-woman" || who == "woman" || who == "girl";
    bool old = who.rfind("old-", 0) == 0;
    Look k = Pick(girl, n + 101);
    if (who != "girl") {  // grown-ups: a larger face, plain clothes, no child's blush
        k.fw += 5;
        k.fh += 4;
        k.blush = false;
        k.scarf = false;
    }
    if (old) {
        k.hair = n % 2 ? Hex(0xcfcac0) : Hex(0xa9a59d);
        k.skin = Shade(k.skin, 0.95f);
        k.volume = std::min(k.volume, 0.45f);
    }
    return Portrait(k, old);
}

}  // namespace art
