// Student portraits, 256 x 256: face shape, skin, eyes, mouth, hair and clothes all follow from the
// number, so a student keeps the same face in every run.
#include <algorithm>

#include "Look.h"
#include "Parts.h"

namespace art {
namespace {

// Builds one student's look from a single random stream seeded by the girl/boy text and the
// number. Each draw moves that stream on, so adding, removing or reordering an r call changes the
// later traits of existing faces. The number must not be negative, because the remainders below
// serve as list indices.
Look Pick(bool girl, int n) {
    Rng r(HashText(girl ? "girl" : "boy") ^ static_cast<uint32_t>(n * 7919 + 13));
    const C skins[] = {Hex(0xffe1c8), Hex(0xf6d0b0), Hex(0xecc09a), Hex(0xdcaa82), Hex(0xc99470), Hex(0xf2c8a4)};
    const C hairs[] = {Hex(0x231d1b), Hex(0x2e2421), Hex(0x3d2a20), Hex(0x4e3424), Hex(0x1c1f2a), Hex(0x6a4630)};
    const C cloths[] = {Hex(0x3e6fb0), Hex(0x2f8a6a), Hex(0xc8453a), Hex(0x2b3f6c), Hex(0xe08a2e), Hex(0x7a5aa8), Hex(0x4f9ac0), Hex(0x8a9a3a)};
    const C bgs[] = {Hex(0xf6e4c0), Hex(0xd8ecd4), Hex(0xd4e4f4), Hex(0xf4d8d4), Hex(0xe8dcf0), Hex(0xf4ecc4)};
    Look k;
    k.girl = girl;
    // Half-widths and half-heights in pixels, measured from the head's centre, so a value of 60
    // draws a face 120 wide.
    k.fw = r.R(56, 66);
    k.fh = r.R(64, 74);
    k.jaw = r.R(0.1f, 0.8f);
    k.volume = r.R(0.38f, 0.72f);
    // neighbouring numbers step through the lists at different strides, so they never look alike
    k.skin = skins[(n * 5 + r.I(2)) % 6];
    // Hair takes the same stride as skin and differs by the girl's offset and its own draw. For n
    // = 4 with both draws 0, skin index is 20 % 6 = 2 and a girl's hair index is 21 % 6 = 3.
    k.hair = hairs[(n * 5 + (girl ? 1 : 0) + r.I(2)) % 6];
    // Stride 3 shares no factor with 8, so before the draw is added eight numbers in a row visit
    // each colour once: 0, 3, 6, 1, 4, 7, 2, 5.
    k.cloth = cloths[(n * 3 + r.I(3)) % 8];
    // No draw here: the background follows from the number alone, and a girl sits three places
    // further round than the boy with the same number. For n = 4 that is index 4 for him and 7 % 6
    // = 1 for her.
    k.bg = bgs[(n + (girl ? 3 : 0)) % 6];
    // Style numbers mean different hair for girls (0 to 6) and boys (0 to 5). These ranges must
    // stay in step with the switches in HairBack and HairFront.
    k.hairStyle = girl ? (n * 3 + r.I(2)) % 7 : (n * 5 + r.I(2)) % 6;
    k.eyes = (n * 2 + r.I(2)) % 5;
    k.brows = r.I(3);
    k.mouth = (n * 3 + 2 + r.I(2)) % 5;
    // Yields 0 to 3 only; the higher cases in Clothes are reached through the villagers' table.
    // Halving gives two neighbouring numbers the same base, which the draw may then separate.
    k.clothes = (n / 2 + r.I(2)) % 4;
    // Two numbers out of three wear it. Boys go without when n divides by 3; girls go without when
    // n leaves 2, as with n = 2, where 22 + 5 = 27.
    k.scarf = (n * 11 + (girl ? 5 : 0)) % 3 != 0;
    k.blush = girl ? r.I(3) != 0 : r.I(3) == 0;
    k.freckles = r.I(7) == 0;
    // One number in thirteen, with no draw: boys 9, 22, 35 and girls 4, 17, 30.
    k.glasses = (n % 13) == (girl ? 4 : 9);
    return k;
}

// Outlines the face clockwise from the left temple: half an ellipse over the crown, down the right
// cheek, round the chin at cy + fh and up the left cheek. A larger jaw value lowers the point
// where the cheeks start to turn in and widens the chin. With jaw 0.1 the cheeks run straight to
// 0.28 fh below centre, with 0.8 to 0.49 fh.
std::string FacePath(float cx, float cy, float fw, float fh, float jaw) {
    std::string d;
    float side = cy + fh * (0.25f + 0.3f * jaw);
    // The arc's 0.95 fh sets the crown. HairBack, HairFront and HatOn work out their top from the
    // same factor, so changing it here alone would leave hair and hats at the wrong height.
    Add(d, "M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f L%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z", cx - fw, cy, fw, fh * 0.95f,
        cx + fw, cy, cx + fw, side, cx + fw, side + fh * 0.45f, cx + fw * (0.3f + 0.3f * jaw), cy + fh, cx, cy + fh, cx - fw * (0.3f + 0.3f * jaw), cy + fh,
        cx - fw, side + fh * 0.45f, cx - fw, side);
    return d;
}

// Paints the body, the neck, the collar or trimmings, then the scarf, each over the last. Only the
// neck rectangle follows cx; the other shapes have fixed coordinates laid out for a centre of 128,
// so another cx would pull the neck away from them.
void Clothes(std::string& o, const Look& k, float cx) {
    C c = k.cloth, dark = Shade(c, 0.78f);
    std::string body = "M22 262 C24 218 62 200 128 198 C194 200 232 218 234 262 Z";
    // Has to come before the body is filled, since c is that fill. It changes the local copies
    // only; k.cloth keeps its colour, and HatOn reads it for the cap.
    if (k.clothes == 1) c = Hex(0xf6f4ee), dark = Hex(0xd8d6d0);  // a white shirt
    // The outline runs down to y = 262, past the 256 high picture, so the slanting corners do not
    // show at the lower edge.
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
        case 3:  // uniform with a white sailor-style collar
            Path(o, "M100 198 L128 230 L156 198 L184 210 L128 250 L72 210 Z", Hex(0xf6f4ee));
            // Same shade as the neck rectangle, so the opening of the collar reads as one surface
            // with the neck.
            Path(o, "M108 198 L128 222 L148 198 Z", Shade(k.skin, 0.88f));
            break;
        case 4:  // a work jacket: turned-down collar, a row of buttons, a breast pocket
            Path(o, "M104 196 L128 222 L112 234 L92 204 Z M152 196 L128 222 L144 234 L164 204 Z", dark);
            // Centres fall at y = 232, 244 and 256, so the last button is cut in half by the
            // bottom of the picture.
            for (int i = 0; i < 3; ++i) Ell(o, 128, 232 + i * 12, 3.5f, 3.5f, Shade(c, 0.6f));
            Rect(o, 158, 228, 30, 22, dark, 3);
            break;
        case 5:  // a jacket fastened at the side with cloth knots
            Path(o, "M108 198 Q128 210 150 198 L158 206 Q128 222 100 206 Z", dark);
            Stroke(o, "M138 214 Q170 222 176 262", dark, 3);
            for (int i = 0; i < 3; ++i) Line(o, 150 + i * 10, 220 + i * 13, 162 + i * 10, 218 + i * 13, Hex(0xf0e0c0), 4);
            break;
        default:  // a vest over a plain shirt
            Path(o, "M96 200 Q128 236 160 200 L176 206 L152 262 L104 262 L80 206 Z", Hex(0xf2efe6));
            break;
    }
    // Comes after the switch so the scarf lies over whichever collar was drawn. The knot is last,
    // hiding the place where the two tails cross.
    if (k.scarf) {  // the red scarf, tied at the throat
        Path(o, "M98 200 Q128 214 158 200 L162 208 Q128 224 94 208 Z", Hex(0xe0302a));
        Path(o, "M124 212 L98 250 L112 254 L130 216 Z", Hex(0xd42a24));
        Path(o, "M132 212 L160 246 L148 252 L126 216 Z", Hex(0xe8382e));
        Ell(o, 128, 213, 9, 7, Hex(0xc0221e));
    }
}

// Paints the hair that belongs behind the body, so it must run before Clothes and Head. It covers
// only girls' styles 0, 2 and 3; the other styles are drawn wholly in HairFront, which uses the
// same numbering.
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
            // The lower edge sits at fixed heights, 236 and 250, instead of following cy. The
            // clothes, painted later, cover these ends so the hair falls behind the shoulders.
            Path(o, "M" + std::to_string(cx - k.fw - 12) + " " + std::to_string(cy - 10) + " L" + std::to_string(cx - k.fw - 22) + " 236 Q" + std::to_string(cx) + " 250 " +
                        std::to_string(cx + k.fw + 22) + " 236 L" + std::to_string(cx + k.fw + 12) + " " + std::to_string(cy - 10) + " Z",
                 h);
            break;
        case 2:  // ponytail showing behind one side
            // Lower-case q steps are relative: the tail keeps its size while its root moves with
            // the head's width and crown.
            Path(o, "M" + std::to_string(cx + k.fw - 6) + " " + std::to_string(top + 30) + " q54 10 40 90 q-6 30 -26 40 q14 -50 -18 -100 Z", h);
            break;
        default:
            break;
    }
}

// Paints the hair in front of the face, so it needs the face to be there already. Boys get cap,
// fringe and shine and return early; girls get the cap, the extras of their style, then a fringe
// chosen separately, then the shine.
void HairFront(std::string& o, const Look& k, float cx, float cy) {
    C h = k.hair, hl = Shade(k.hair, 1.35f);
    float fw = k.fw, top = cy - k.fh * 0.95f;
    std::string cap;  // the hair over the crown, down to the temples
    // The crown's control points stand fh * volume above the skull, but the curve reaches only
    // three quarters of the way to them. With fh = 70 and volume 0.5 they lie at cy - 101.5, while
    // the hair peaks near cy - 75, about 9 above the skull's top at cy - 66.5.
    Add(cap, "M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f", cx - fw - 6, cy + 4, cx - fw - 12, top - k.fh * k.volume, cx + fw + 12, top - k.fh * k.volume, cx + fw + 6,
        cy + 4, cx + fw - 4, cy - 20, cx - fw + 4, cy - 20, cx - fw - 6, cy + 4);
    std::string fringe;
    // With fh = 70 this is cy - 31.5. Y grows downwards, so fy + 6 hangs lower on the forehead and
    // fy - 20 opens a gap.
    float fy = cy - k.fh * 0.45f;  // where the fringe ends on the forehead
    // closes a fringe edge drawn left to right back over the crown to where it began
    auto overTop = [&](float x0, float y0) {
        std::string d;
        // Uses the cap's crown control points in reverse order, so fringe and cap rise to nearly
        // the same height. The pen must already be at the right temple, and x0, y0 must repeat the
        // fringe's M point, or Z adds a stray straight edge.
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
                // Seven teeth, one every third of fw from the left edge to the right. The points
                // hang alternately to fy - 6 and fy + 2, with notches at fy - 22 halfway between.
                // The last notch falls a sixth of fw beyond the right edge, and the next line
                // brings the outline back to the temple.
                for (int i = 0; i <= 6; ++i) Add(fringe, "L%.1f %.1f L%.1f %.1f ", cx - fw + i * fw / 3, fy - 6 + (i % 2) * 8, cx - fw + (i + 0.5f) * fw / 3, fy - 22);
                Add(fringe, "L%.1f %.1f ", cx + fw + 4, cy - 4);
                fringe += overTop(cx - fw - 4, cy - 4);
                break;
            // Leaves the fringe empty, which is fine because the test after the switch paints this
            // style and returns before the fringe is used.
            case 4:  // buzz cut: the cap alone
                break;
            default:  // a tuft standing up
                Add(fringe, "M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z", cx - fw - 4, cy - 4, cx - 10, fy - 4, cx + fw + 4, cy - 4, cx, top - 10, cx - fw - 4, cy - 4);
                // Stroked before the cap is filled, so the root of the tuft is tucked under the
                // hair.
                Stroke(o, "M" + std::to_string(cx + 4) + " " + std::to_string(top + 2) + " q6 -26 24 -30", h, 8);
                break;
        }
        if (k.hairStyle == 4) {  // cropped so short the skin shows through
            // The opacity of 0.82 works only because Head has painted the face first. Returning
            // here also leaves out the streak of shine.
            Path(o, cap, Shade(h, 1.1f), 0.82f);
            return;
        }
        Path(o, cap, h);
        Path(o, fringe, h);
        Stroke(o, "M" + std::to_string(cx - fw * 0.5f) + " " + std::to_string(top + 12) + " q" + std::to_string(fw * 0.4f) + " -10 " + std::to_string(fw * 0.8f) + " -2",
               hl, 5, 0.5f);
        return;
    }
    // This first cap is needed even though the cap is added again to the fringe further down: it
    // supplies the colour wherever that later fill leaves a gap.
    Path(o, cap, h);
    switch (k.hairStyle) {
        case 1:  // two bunches high on the sides, with ties
            Ell(o, cx - fw - 18, cy - 30, 24, 30, h);
            Ell(o, cx + fw + 18, cy - 30, 24, 30, h);
            Ell(o, cx - fw - 4, cy - 44, 8, 8, Hex(0xf04a7a));
            Ell(o, cx + fw + 4, cy - 44, 8, 8, Hex(0xf04a7a));
            break;
        case 4:  // two braids over the shoulders
            // s is -1 for the left and 1 for the right, mirroring each braid about cx. Five
            // overlapping beads run from cy + 10 to cy + 82 in steps of 18, lighter and plain by
            // turns, and the ties below close them at cy + 100. They hang over the clothes because
            // Clothes has already run.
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
    // The fringe comes from style and whole-pixel face width, without a new draw, so a given look
    // keeps it. Style 1 with fw 61.7 gives (1 + 61) % 3 = 2, the swept one. Widening a face can
    // therefore change its fringe too, as happens with the villagers' extra width.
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
    // The fringe is traced in the opposite direction to the cap, so where they overlap the two
    // cancel and the fill leaves a gap. The cap painted earlier shows through there in the same
    // colour.
    Path(o, fringe + " " + cap, h);
    // Drawn after the fringe, or the clip would be buried under it.
    if (k.hairStyle == 6) {  // a hair clip
        Rect(o, cx + fw * 0.3f, fy - 10, 26, 9, Hex(0xf0c040), 4);
        Ell(o, cx + fw * 0.3f + 13, fy - 6, 6, 6, Hex(0xf06a4a));
    }
    Stroke(o, "M" + std::to_string(cx - fw * 0.5f) + " " + std::to_string(top + 14) + " q" + std::to_string(fw * 0.4f) + " -10 " + std::to_string(fw * 0.8f) + " -2", hl, 5, 0.5f);
}

// Places brows, eyes, glasses, nose, cheeks and mouth as fractions of the face size, so they move
// with it. For fw = 60 and fh = 70 the eyes sit 25.2 either side of centre at cy + 5.6, and the
// mouth at cy + 38.5.
void Features(std::string& o, const Look& k, float cx, float cy) {
    C ink = Hex(0x2e2420);
    float ey = cy + k.fh * 0.08f, gap = k.fw * 0.42f;
    // eyebrows
    float tilt = k.brows == 0 ? 0 : (k.brows == 1 ? -3 : 3);
    for (int s = -1; s <= 1; s += 2) {
        std::string d;
        // The path starts at the end nearest the nose. A tilt of -3 puts that end at ey - 19 and
        // the outer one at ey - 25, a frown; +3 swaps them for a worried look. Only x is
        // multiplied by s, so both brows mirror each other.
        Add(d, "M%.1f %.1f Q%.1f %.1f %.1f %.1f", cx + s * (gap - 12), ey - 22 - tilt, cx + s * gap, ey - 29, cx + s * (gap + 12), ey - 22 + tilt);
        Stroke(o, d, Shade(k.hair, 0.9f), k.girl ? 3.5f : 5);
    }
    for (int s = -1; s <= 1; s += 2) {
        float x = cx + s * gap;
        switch (k.eyes) {
            case 0:  // round and bright
                Ell(o, x, ey, 8, 9, ink);
                // The glint is offset by +2.5 without s, so the light falls from the same side in
                // both eyes instead of being mirrored.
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
        // Here s does mirror, keeping the lashes on the outer corners. Laughing eyes have no open
        // lid to carry them and are left out.
        if (k.girl && k.eyes != 2) Line(o, x + s * 9, ey - 6, x + s * 14, ey - 10, ink, 2.5f);  // lashes
    }
    if (k.glasses)
        for (int s = -1; s <= 1; s += 2) Add(o, "<circle cx='%.1f' cy='%.1f' r='16' fill='#ffffff' fill-opacity='0.15' stroke='#3a3a3a' stroke-width='3'/>\n", cx + s * gap, ey);
    // The lenses have radius 16, so the bridge runs exactly between their inner edges. With gap =
    // 25.2 it is 18.4 long.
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
    // Within a case the order is what makes the mouth: in the open laugh the dark hollow comes
    // first, then the tongue, then the teeth along its upper edge.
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


// Hats, beards and thinning hair: what marks out the grown-ups of the village.
void Beards(std::string& o, const Look& k, float cx, float cy) {
    // The same 0.55 as the mouth level in Features. Change both together, or moustache and beard
    // drift away from the lips.
    float my = cy + k.fh * 0.55f;
    if (k.beard == Beard::Stubble) {
        std::string d;
        Add(d, "M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z", cx - k.fw * 0.8f, cy + k.fh * 0.35f, cx - k.fw * 0.5f,
            cy + k.fh * 1.02f, cx, cy + k.fh * 1.02f, cx + k.fw * 0.5f, cy + k.fh * 1.02f, cx + k.fw * 0.8f, cy + k.fh * 0.35f, cx, my + 10,
            cx - k.fw * 0.8f, cy + k.fh * 0.35f);
        // Opacity 0.35 lets the skin and mouth, already painted, show through, so it reads as
        // stubble and not as a solid beard.
        Path(o, d, Shade(k.hair, 0.85f), 0.35f);
        Stroke(o, "M" + std::to_string(cx - 16) + " " + std::to_string(my - 10) + " q16 -6 32 0", Shade(k.hair, 0.9f), 6);
    } else if (k.beard == Beard::LongWhite) {
        std::string d;
        Add(d, "M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z", cx - k.fw * 0.7f, cy + k.fh * 0.4f,
            cx - k.fw * 0.6f, cy + k.fh * 1.3f, cx - 6, cy + k.fh * 1.75f, cx, cy + k.fh * 1.6f, cx + 6, cy + k.fh * 1.75f, cx + k.fw * 0.6f,
            cy + k.fh * 1.3f, cx + k.fw * 0.7f, cy + k.fh * 0.4f, cx, my + 16, cx - k.fw * 0.7f, cy + k.fh * 0.4f);
        // Solid, and reaching well below the chin at cy + fh, so it depends on Clothes having run
        // before it to hang over the chest. The curves dip on both sides of the middle to give the
        // end two points.
        Path(o, d, Hex(0xf4f1ea));
        Stroke(o, d, Hex(0xd2cdc2), 2);
        Path(o, "M" + std::to_string(cx - 26) + " " + std::to_string(my - 4) + " q26 -16 52 0 q-26 -4 -52 0 Z", Hex(0xe8e4dc));
    }
}

// Sets a hat between the skull's top and a brim line on the forehead. For fh = 70 these are cy -
// 66.5 and cy - 29.4. It goes on after the hair, since each hat is meant to cover it.
void HatOn(std::string& o, const Look& k, float cx, float cy) {
    float top = cy - k.fh * 0.95f, brim = cy - k.fh * 0.42f;
    switch (k.hat) {
        case Hat::StrawBrim: {  // a wide straw hat with a dark band
            C straw = Hex(0xe2bd6a), weave = Hex(0xc99d48);
            Ell(o, cx, brim, k.fw + 44, 20, straw);
            Ell(o, cx, brim + 4, k.fw + 30, 10, weave, 0.5f);
            Path(o, "M" + std::to_string(cx - k.fw + 6) + " " + std::to_string(brim) + " Q" + std::to_string(cx - k.fw + 10) + " " +
                        std::to_string(top - 30) + " " + std::to_string(cx) + " " + std::to_string(top - 32) + " Q" + std::to_string(cx + k.fw - 10) +
                        " " + std::to_string(top - 30) + " " + std::to_string(cx + k.fw - 6) + " " + std::to_string(brim) + " Z",
                 straw);
            // Starts at the crown's left foot and is (fw - 6) * 2 wide, so the band spans the
            // crown exactly at its base.
            Rect(o, cx - k.fw + 6, brim - 20, (k.fw - 6) * 2, 12, Hex(0x6a3e26), 3);
            for (int i = -2; i <= 2; ++i) Line(o, cx + i * 16, top - 24, cx + i * 20, brim - 22, weave, 2, 0.7f);
            break;
        }
        case Hat::Conical: {  // a bamboo hat, pointed, over the brow
            C straw = Hex(0xd8b46a);
            Poly(o, {{cx, top - 50}, {cx + k.fw + 50, brim + 6}, {cx - k.fw - 50, brim + 6}}, straw);
            // Each weave line sits i quarters of the way from tip to rim and is i quarters of the
            // rim's width, which keeps its ends on the slanting edges. With fw = 60, the line for
            // i = 2 is halfway down and reaches 55 to each side.
            for (int i = 1; i <= 3; ++i)
                Line(o, cx - (k.fw + 50) * i / 4.0f, top - 50 + (brim + 56 - top) * i / 4.0f, cx + (k.fw + 50) * i / 4.0f,
                     top - 50 + (brim + 56 - top) * i / 4.0f, Hex(0xb89048), 2.5f);
            Line(o, cx - k.fw - 50, brim + 6, cx + k.fw + 50, brim + 6, Hex(0xa07a3a), 4);
            break;
        }
        case Hat::Cap: {  // a peaked cap
            C cap = Shade(k.cloth, 0.8f);
            Path(o, "M" + std::to_string(cx - k.fw - 4) + " " + std::to_string(brim) + " Q" + std::to_string(cx) + " " + std::to_string(top - 50) +
                        " " + std::to_string(cx + k.fw + 4) + " " + std::to_string(brim) + " Z",
                 cap);
            // The peak runs out to cx + fw + 34 on the right only, so the cap is seen turned to
            // that side.
            Path(o, "M" + std::to_string(cx - k.fw + 4) + " " + std::to_string(brim - 4) + " Q" + std::to_string(cx - 10) + " " +
                        std::to_string(brim + 14) + " " + std::to_string(cx + k.fw + 34) + " " + std::to_string(brim + 4) + " L" +
                        std::to_string(cx + k.fw) + " " + std::to_string(brim - 6) + " Z",
                 Shade(cap, 0.75f));
            Ell(o, cx, top - 12, 7, 5, Shade(cap, 0.7f));
            break;
        }
        case Hat::Towel: {  // a white towel knotted over the head
            C towel = Hex(0xf4f2ec), fold = Hex(0xd6d2c8);
            Path(o, "M" + std::to_string(cx - k.fw - 8) + " " + std::to_string(brim + 8) + " Q" + std::to_string(cx) + " " + std::to_string(top - 46) +
                        " " + std::to_string(cx + k.fw + 8) + " " + std::to_string(brim + 8) + " Q" + std::to_string(cx) + " " +
                        std::to_string(brim - 10) + " " + std::to_string(cx - k.fw - 8) + " " + std::to_string(brim + 8) + " Z",
                 towel);
            Stroke(o, "M" + std::to_string(cx - k.fw) + " " + std::to_string(brim - 6) + " Q" + std::to_string(cx) + " " + std::to_string(brim - 26) +
                          " " + std::to_string(cx + k.fw) + " " + std::to_string(brim - 6),
                   fold, 4);
            Ell(o, cx + k.fw + 6, brim + 2, 12, 9, towel);
            // The second M lifts the pen, so one stroke draws both loose ends of the knot.
            Stroke(o, "M" + std::to_string(cx + k.fw + 8) + " " + std::to_string(brim + 8) + " l10 22 M" + std::to_string(cx + k.fw + 2) + " " +
                          std::to_string(brim + 10) + " l2 24",
                   towel, 7);
            break;
        }
        case Hat::None:
            break;
    }
}

}  // namespace

// HairBack is private to this source; this gives it a name that can be called from outside. Call
// it before the body is painted, and Head after.
void HairBehind(std::string& o, const Look& k, float cx, float cy) { HairBack(o, k, cx, cy); }

// Paints everything from the neck up except the hair behind, which HairBehind must have added
// earlier. The order is ears, face, features, wrinkles, beard, hair, hat, and each step relies on
// covering part of the one before.
void Head(std::string& o, const Look& k, float cx, float cy) {
    // ears, face and a touch of shade under the hair
    Ell(o, cx - k.fw + 2, cy + 12, 11, 15, Shade(k.skin, 0.92f));
    Ell(o, cx + k.fw - 2, cy + 12, 11, 15, Shade(k.skin, 0.92f));
    Path(o, FacePath(cx, cy, k.fw, k.fh, k.jaw), k.skin);
    Features(o, k, cx, cy);
    if (k.old) {
        // lines on the brow and beside the mouth
        C line = Shade(k.skin, 0.72f);
        // The control point is 5 higher than the ends, so each line arches gently. The cast hands
        // %s a plain character pointer; the temporary from Css lives until the call is over, so
        // the pointer stays valid long enough.
        for (float dy : {-30.f, -22.f})
            Add(o, "<path d='M%.1f %.1f Q%.1f %.1f %.1f %.1f' stroke='%s' stroke-width='2.4' fill='none' stroke-linecap='round'/>\n", cx - 22, cy + dy,
                cx, cy + dy - 5, cx + 22, cy + dy, static_cast<const char*>(Css(line)));
        for (float side : {-1.f, 1.f})
            Add(o, "<path d='M%.1f %.1f Q%.1f %.1f %.1f %.1f' stroke='%s' stroke-width='2' fill='none' stroke-linecap='round'/>\n", cx + side * 22,
                cy + 30, cx + side * 27, cy + 40, cx + side * 22, cy + 50, static_cast<const char*>(Css(line)));
    }
    Beards(o, k, cx, cy);
    if (k.receding) {  // hair left only over the ears and at the back
        // Receding hair is tested before the hat, so a receding look gets this side hair whatever
        // it wears and never reaches HairFront.
        for (int s = -1; s <= 1; s += 2) Ell(o, cx + s * (k.fw - 2), cy - 14, 12, 26, k.hair);
        Path(o, "M" + std::to_string(cx - k.fw + 4) + " " + std::to_string(cy - 30) + " Q" + std::to_string(cx) + " " +
                    std::to_string(cy - k.fh * 1.05f) + " " + std::to_string(cx + k.fw - 4) + " " + std::to_string(cy - 30),
             Shade(k.skin, 0.96f), 0.5f);
    } else if (k.hat != Hat::Conical && k.hat != Hat::Cap && k.hat != Hat::Towel) {
        // Reached with no hat or with the straw one, which sits over a full head of hair. The
        // other hats fit closely, and a full cap of hair would stick out round them.
        HairFront(o, k, cx, cy);
    } else {  // under a hat only the hair at the temples shows
        for (int s = -1; s <= 1; s += 2) Ell(o, cx + s * (k.fw - 4), cy - 8, 9, 18, k.hair);
    }
    HatOn(o, k, cx, cy);
}

namespace {

// Puts one look together from back to front: background, hair behind, clothes, head. Moving
// Clothes before HairBehind would lay long hair over the jacket, and moving it after Head would
// cover braids and beards.
Drawing Portrait(const Look& k) {
    std::string o;
    // The same id names the gradient and is used in the rectangle's url(#...), so both must take
    // it from g.
    std::string g = NewId("bg");
    o += "<defs>";
    VGrad(o, g.c_str(), {{0, Shade(k.bg, 1.08f)}, {1, Shade(k.bg, 0.92f)}});
    o += "</defs>";
    Add(o, "<rect x='0' y='0' width='256' height='256' rx='28' fill='url(#%s)'/>\n", g.c_str());
    Ell(o, 128, 110, 104, 104, Hex(0xffffff), 0.35f);
    o += "<g>";
    // cx has to be 128 to suit the fixed coordinates in Clothes; only the height depends on the
    // look.
    float cx = 128, cy = HeadY(k);
    HairBehind(o, k, cx, cy);
    Clothes(o, k, cx);
    Head(o, k, cx, cy);
    o += "</g>";
    return {256, 256, Document(256, 256, o)};
}

}  // namespace

Look StudentLook(bool girl, int n) { return Pick(girl, n); }

// Looks the style up by exact name, starts from a student's look and overwrites what the row
// fixes. What remains from Pick is the face's proportions, hair volume and brows, plus blush and
// scarf for a child. An unknown style returns false and leaves k as it was.
bool VillagerLook(const std::string& style, Look& k) {
    struct Row {
        const char* style;
        bool girl, old, child;
        int seed;
        uint32_t skin, hair, cloth, bg;
        int clothes, hairStyle, eyes, mouth;
        Hat hat;
        Beard beard;
        bool glasses, receding;
        float widen;  // a rounder, fuller face
    };
    // Rows are filled by position, so a new field in Row has to be added at the same place in each
    // row. Clothes, hair, eyes and mouth are case numbers of the drawing switches, and hairStyle
    // is read according to the girl flag.
    static const Row kRows[] = {
        // an old fisherman: weathered, grey stubble, a wide straw hat, a vest
        {"fisherman", false, true, false, 3, 0xc99470, 0x8e8a84, 0x6f7f4a, 0xd4e4f4, 6, 0, 3, 0, Hat::StrawBrim, Beard::Stubble, false, false, 2},
        // a scholar living alone: white hair thinning, a long white beard, round glasses, a grey gown
        {"hermit", false, true, false, 2, 0xecc09a, 0xe8e4dc, 0x6a7a8a, 0xe8dcf0, 5, 0, 3, 4, Hat::None, Beard::LongWhite, true, true, 0},
        // an old farmer under a bamboo hat, in a blue work jacket
        {"farmer-old", false, true, false, 1, 0xdcaa82, 0xa9a59d, 0x3e5f8a, 0xd8ecd4, 4, 0, 2, 0, Hat::Conical, Beard::None, false, false, 0},
        // a grandmother: white hair in a bun, a dark jacket fastened at the side
        {"grandma", true, true, false, 1, 0xf2c8a4, 0xdcd8d0, 0x34507a, 0xf4ecc4, 5, 5, 2, 0, Hat::None, Beard::None, false, false, 0},
        // the printworks' little girl: two bunches, a pink jumper
        {"girl", true, false, true, 4, 0xffe1c8, 0x2e2421, 0xe86a8a, 0xf4d8d4, 2, 1, 1, 1, Hat::None, Beard::None, false, false, 0},
        // the works' manager: balding, glasses, a white shirt
        {"manager", false, false, false, 5, 0xf6d0b0, 0x231d1b, 0x3b4a5e, 0xd4e4f4, 1, 0, 4, 4, Hat::None, Beard::None, true, true, 4},
        // an auntie of the lake: a short bob, a red jacket
        {"auntie", true, false, false, 6, 0xecc09a, 0x2e2421, 0xc8453a, 0xf6e4c0, 5, 0, 2, 1, Hat::None, Beard::None, false, false, 4},
        // a young woodcutter: spiky hair, a grin, a vest
        {"young-man", false, false, false, 7, 0xdcaa82, 0x1c1f2a, 0x4f9ac0, 0xd8ecd4, 6, 3, 0, 3, Hat::None, Beard::None, false, false, 0},
        // a big cheerful man of the market in a peaked cap
        {"chubby", false, false, false, 8, 0xf2c8a4, 0x2e2421, 0xe08a2e, 0xf6e4c0, 0, 0, 2, 1, Hat::Cap, Beard::None, false, false, 12},
        // a farmer on the road, a towel knotted on his head
        {"farmer", false, false, false, 9, 0xc99470, 0x231d1b, 0x5a6a3a, 0xf4ecc4, 4, 0, 4, 0, Hat::Towel, Beard::None, false, false, 2},
    };
    for (const Row& r : kRows) {
        if (style != r.style) continue;
        // Seeds 1 to 9 become numbers 102 to 110. Changing a seed alters the proportions and
        // brows, while the columns of the table still win over the rest.
        k = Pick(r.girl, r.seed + 101);
        if (!r.child) {  // grown-ups: a larger face, plain clothes, no child's blush
            k.fw += 5;
            k.fh += 4;
            k.blush = false;
            k.scarf = false;
        }
        k.fw += r.widen;
        // Only a widening above 6 forces the low, round jaw. In the table that is the market man
        // with 12, whose half-width ends up 17 above the drawn one.
        k.jaw = r.widen > 6 ? 0.2f : k.jaw;
        k.old = r.old;
        k.skin = Hex(r.skin);
        k.hair = Hex(r.hair);
        k.cloth = Hex(r.cloth);
        k.bg = Hex(r.bg);
        k.clothes = r.clothes;
        k.hairStyle = r.hairStyle;
        k.eyes = r.eyes;
        k.mouth = r.mouth;
        k.hat = r.hat;
        k.beard = r.beard;
        k.glasses = r.glasses;
        k.receding = r.receding;
        k.freckles = false;
        // Pick draws volume between 0.38 and 0.72; this cap keeps old people's hair flat. It shows
        // only where HairFront runs, which among the old is the fisherman and the grandmother.
        if (r.old) k.volume = std::min(k.volume, 0.45f);
        return true;
    }
    return false;
}

Drawing Face(bool girl, int n) { return Portrait(Pick(girl, n)); }

Drawing VillagerFace(const std::string& style) {
    Look k;
    // An unknown style gives an empty Drawing instead of a default face, so the caller has to
    // check for it.
    if (!VillagerLook(style, k)) return {};
    return Portrait(k);
}

}  // namespace art
