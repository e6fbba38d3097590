/*
 * Builds SVG art by name: 292 x 216 pictures for the cards, and the pieces around them such as the
 * frame, back, glow, cost badge and desk. CardArt is the way in; it asks CardPicture first and
 * goes on to the named pieces when that returns an empty string. Both append shapes to a local
 * string, using small figures such as Book, Person and Star, and Sized wraps the result as a
 * document; the hazy classroom instead edits a finished Scene. Shapes paint in the order they are
 * appended, so moving a line can hide what it draws. Only constant colours are shared between
 * calls.
 */
#include "Cards.h"

#include <map>

namespace art {

namespace {

// One palette serves the card pictures and the pieces alike: changing kPaper, for instance,
// recolours Book's pages, the card frame and the StatPaper sheet together.
const C kInk = Hex(0x2a1c14), kPaper = Hex(0xfbf4e2), kCream = Hex(0xf3e6c8), kWood = Hex(0x8a5a36), kWoodDark = Hex(0x5e3b22);
const C kBrick = Hex(0xc25a38), kBrass = Hex(0xe8b95a), kLeaf = Hex(0x5a9a4c), kChalk = Hex(0x2f5a44), kSky = Hex(0xa9d4e8);
const C kWhite = Hex(0xffffff), kSkin = Hex(0xf0c8a0), kBlue = Hex(0x4a78b8), kRed = Hex(0xd8443a);

// The card picture's ground: a soft wash with a frame, 292 x 216.
std::string Ground(C wash) {
    // Starts a new string, so a picture must assign it before drawing anything else; whatever was
    // in the target is lost.
    std::string o;
    // Shade above 1 mixes towards white, here by a quarter, and VGrad runs downwards by default,
    // so the top is lighter: a red of 90 becomes 131 there. The id "g" must stay unique within a
    // document, since the rect finds its fill by it.
    VGrad(o, "g", {{0, Shade(wash, 1.25f)}, {1, wash}});
    o += "<rect x='0' y='0' width='292' height='216' rx='14' fill='url(#g)'/>\n";
    return o;
}

// An open book centred on (cx, cy), its height 0.62 of w. The outer corners sit a fixed 10 units
// above the spine, so it reaches from cy - h/2 - 10 to cy + h/2: with w 170 and cy 120 that is
// about y 57 to 173.
void Book(std::string& o, float cx, float cy, float w, C cover) {
    float h = w * 0.62f;
    Path(o, "M" + std::to_string(cx) + " " + std::to_string(cy + h / 2) + " l" + std::to_string(-w / 2) + " -10 l0 " +
                std::to_string(-h) + " l" + std::to_string(w / 2) + " 10 l" + std::to_string(w / 2) + " -10 l0 " + std::to_string(h) + " z",
         cover);
    // The left page, inset from the cover by 8 at the side and 6 at top and bottom; those insets
    // do not scale with w. The right page mirrors it, slightly darker so that the fold shows.
    Path(o, "M" + std::to_string(cx) + " " + std::to_string(cy + h / 2 - 6) + " l" + std::to_string(-w / 2 + 8) + " -10 l0 " +
                std::to_string(-h + 12) + " l" + std::to_string(w / 2 - 8) + " 10 z",
         kPaper);
    Path(o, "M" + std::to_string(cx) + " " + std::to_string(cy + h / 2 - 6) + " l" + std::to_string(w / 2 - 8) + " -10 l0 " +
                std::to_string(-h + 12) + " l" + std::to_string(-w / 2 + 8) + " 10 z",
         Shade(kPaper, 0.95f));
    // Lines of text falling 6 units towards the spine, like the page edges. For w 170 they start
    // at y 85.3 and step by 18.85. Each runs from 18 inside the cover's edge to 12 from the spine,
    // so w has to exceed 60 for it to have any length; at w 90 it is 15 wide.
    for (int i = 0; i < 4; ++i) {
        float y = cy - h / 2 + 18 + i * (h - 30) / 4;
        Line(o, cx - w / 2 + 18, y, cx - 12, y + 6, Shade(kInk, 1.6f), 3, 0.6f);
        Line(o, cx + 12, y + 6, cx + w / 2 - 18, y, Shade(kInk, 1.6f), 3, 0.6f);
    }
}

// The box given is the chalk surface; the wooden frame goes 8 units beyond it on each side, so
// leave that much room around it.
void Board(std::string& o, float x, float y, float w, float h) {
    Rect(o, x - 8, y - 8, w + 16, h + 16, kWood, 6);
    Rect(o, x, y, w, h, kChalk, 3);
}

// The anchor (x, y) is the centre of the head and s scales every part. The legs end at y + 88s,
// plus a round cap of 5s, which decides how low a figure may stand.
void Person(std::string& o, float x, float y, float s, C shirt, bool armsUp = false) {
    Ell(o, x, y, 16 * s, 17 * s, kSkin);
    // A quadratic curve rises only half as high as its control point, so the hair peaks 13s above
    // its base at y - 4s, which is y - 17s, exactly the top of the head.
    Path(o, "M" + std::to_string(x - 16 * s) + " " + std::to_string(y - 4 * s) + " q" + std::to_string(16 * s) + " " +
                std::to_string(-26 * s) + " " + std::to_string(32 * s) + " 0 z",
         kInk);
    Rect(o, x - 17 * s, y + 18 * s, 34 * s, 44 * s, shirt, 10 * s);
    if (armsUp) {
        Line(o, x - 14 * s, y + 24 * s, x - 34 * s, y - 14 * s, shirt, 9 * s);
        Line(o, x + 14 * s, y + 24 * s, x + 34 * s, y - 14 * s, shirt, 9 * s);
    } else {
        Line(o, x - 16 * s, y + 26 * s, x - 24 * s, y + 58 * s, shirt, 9 * s);
        Line(o, x + 16 * s, y + 26 * s, x + 24 * s, y + 58 * s, shirt, 9 * s);
    }
    // The legs start 2s above the torso's lower edge at y + 62s, so no gap opens between them at
    // any scale.
    Line(o, x - 8 * s, y + 60 * s, x - 9 * s, y + 88 * s, kBlue, 10 * s);
    Line(o, x + 8 * s, y + 60 * s, x + 9 * s, y + 88 * s, kBlue, 10 * s);
}

// Widths, stem, dot and line thickness follow s, while the curve's heights (30 up, then 26 and 26
// down) are fixed units, so the proportions shift with the scale. Check the gap above the dot when
// using a new s.
void QuestionMark(std::string& o, float x, float y, float s, C c) {
    Stroke(o,
           "M" + std::to_string(x - 22 * s) + " " + std::to_string(y - 20 * s) + " q0 -30 " + std::to_string(24 * s) + " -30 q" +
               std::to_string(26 * s) + " 0 " + std::to_string(24 * s) + " 26 q-2 16 " + std::to_string(-22 * s) + " 26 l0 " +
               std::to_string(18 * s),
           c, 11 * s);
    Ell(o, x + 2 * s, y + 44 * s, 7 * s, 7 * s, c);
}

void Star(std::string& o, float cx, float cy, float r, C c) {
    std::vector<P> pts;
    for (int i = 0; i < 10; ++i) {
        // Starts at minus a quarter turn, which is straight up as y grows downwards, then steps 36
        // degrees, alternating the outer radius with 0.45 of it.
        float a = -1.5708f + i * 3.14159f / 5, rr = i % 2 ? r * 0.45f : r;
        pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    Poly(o, pts, c);
}

// Petal centres lie 0.6r out and neighbours are 0.6r apart, less than the two radii of 0.45r, so
// the petals overlap into a ring. The flower reaches 1.05r, 63 for r 60, and the heart, drawn
// last, covers the hole of 0.15r in the middle.
void Flower(std::string& o, float cx, float cy, float r) {
    for (int i = 0; i < 6; ++i) {
        float a = i * 3.14159f / 3;
        Ell(o, cx + std::cos(a) * r * 0.6f, cy + std::sin(a) * r * 0.6f, r * 0.45f, r * 0.45f, kRed);
    }
    Ell(o, cx, cy, r * 0.35f, r * 0.35f, kBrass);
}

// ---- one picture per card

std::string CardPicture(const std::string& name) {
    // Names are compared byte for byte, so callers must pass the same encoding as these literals.
    // An empty result means "not a card", and CardArt relies on that.
    std::string o;
    if (name == "念课文") {
        o = Ground(Hex(0xe9d9b4));
        Book(o, 146, 120, 170, kBrick);
        // Three arcs beside the book, each starting 8 lower and bulging further: half the control
        // offset, so 7, 11 and 15 units.
        for (int i = 0; i < 3; ++i) Stroke(o, "M222 " + std::to_string(60 + i * 8) + " q" + std::to_string(14 + i * 8) + " 20 0 " + std::to_string(44 - i * 2), kInk, 4, 0.7f);
    } else if (name == "讲解课文") {
        o = Ground(Hex(0xdcd0b0));
        Board(o, 40, 34, 212, 120);
        for (int i = 0; i < 4; ++i) Line(o, 60, 60.0f + i * 24, 60 + 150 - i * 24, 60.0f + i * 24, kWhite, 4, 0.8f);
        Line(o, 200, 196, 244, 120, kWoodDark, 6);
        Ell(o, 244, 120, 6, 6, kBrick);
    } else if (name == "眼保健操") {
        o = Ground(Hex(0xcfe3d2));
        Ell(o, 146, 110, 70, 80, kSkin);
        Stroke(o, "M108 104 q14 12 28 0", kInk, 5);
        Stroke(o, "M156 104 q14 12 28 0", kInk, 5);
        Stroke(o, "M130 150 q16 10 32 0", kBrick, 5);
        for (float x : {92.0f, 200.0f}) {
            Ell(o, x, 104, 16, 16, kSkin);
            Stroke(o, "M" + std::to_string(x - 10) + " 104 a10 10 0 1 0 20 0", Shade(kSkin, 0.7f), 3);
        }
        Path(o, "M76 70 q70 -70 140 0 q-70 -40 -140 0z", kInk);
    } else if (name == "举个例子") {
        o = Ground(Hex(0xf0e2a6));
        Rect(o, 0, 150, 292, 66, Hex(0x9a7040), 0);
        for (int i = 0; i < 4; ++i) {
            float x = 50 + i * 64;
            Line(o, x, 186, x, 70, kLeaf, 6);
            Path(o, "M" + std::to_string(x) + " 130 q-30 -10 -34 -34 q24 6 34 24z", kLeaf);
            Path(o, "M" + std::to_string(x) + " 110 q30 -10 34 -34 q-24 6 -34 24z", Shade(kLeaf, 0.85f));
            Ell(o, x + 10, 100, 8, 20, kBrass);
        }
    } else if (name == "提问") {
        o = Ground(Hex(0xd9e4ef));
        Person(o, 90, 90, 1.0f, kBrick, true);
        QuestionMark(o, 206, 90, 1.3f, kBlue);
    } else if (name == "解答") {
        o = Ground(Hex(0xe3ecd6));
        Rect(o, 70, 28, 152, 170, kPaper, 8);
        for (int i = 0; i < 4; ++i) Line(o, 90, 60.0f + i * 30, 180, 60.0f + i * 30, Shade(kInk, 1.8f), 4, 0.5f);
        Stroke(o, "M150 150 l24 26 l50 -70", kRed, 12);
    } else if (name == "催眠语气") {
        o = Ground(Hex(0x5a5f86));
        // The inner arc's radius of 48 is too short for its chord of about 108, so SVG enlarges it
        // to about 54; changing the 48 has no effect until it passes that.
        Path(o, "M120 40 a60 60 0 1 0 60 90 a48 48 0 1 1 -60 -90z", Hex(0xf6e6a2));
        for (int i = 0; i < 3; ++i) {
            // Each letter is smaller, further right and higher than the last: scales 1, 0.75 and
            // 0.5 at (190, 150), (220, 110) and (250, 70).
            float s = 1 - i * 0.25f, x = 190 + i * 30, y = 150 - i * 40;
            Stroke(o, "M" + std::to_string(x) + " " + std::to_string(y) + " l" + std::to_string(24 * s) + " 0 l" + std::to_string(-24 * s) + " " +
                          std::to_string(24 * s) + " l" + std::to_string(24 * s) + " 0",
                   kWhite, 5 * s);
        }
        // The remainder scatters the dots without a random generator, so every run gives the same
        // sky: y is 30, 67, 44, 81 and so on, always from 30 to 89.
        for (int i = 0; i < 8; ++i) Ell(o, 30.0f + i * 33, 30.0f + (i * 37 % 60), 2, 2, kWhite);
    } else if (name == "预习") {
        o = Ground(Hex(0xe6dcc6));
        Book(o, 120, 118, 150, kBlue);
        // The relative move lifts the pen from the tip back to the upper barb, so shaft and head
        // are one path that meets again at (260, 120).
        Stroke(o, "M210 120 l50 0 m-16 -16 l16 16 l-16 16", kBrick, 9);
    } else if (name == "喝口水") {
        o = Ground(Hex(0xd8e8e4));
        Rect(o, 96, 80, 100, 110, kWhite, 12);
        Rect(o, 96, 80, 100, 14, kBlue, 6);
        Stroke(o, "M196 104 q36 0 36 30 q0 30 -36 30", kWhite, 12);
        Flower(o, 146, 140, 22);
        for (int i = 0; i < 3; ++i) Stroke(o, "M" + std::to_string(116 + i * 30) + " 66 q-10 -14 0 -28 q10 -14 0 -28", Hex(0xaab8b8), 5, 0.8f);
    } else if (name == "查备课案") {
        o = Ground(Hex(0xeadfc8));
        Rect(o, 60, 36, 172, 150, Hex(0x3c6e8c), 8);
        Rect(o, 72, 46, 150, 130, kPaper, 4);
        for (int i = 0; i < 5; ++i) Line(o, 86, 70.0f + i * 22, 206, 70.0f + i * 22, Shade(kInk, 1.7f), 3, 0.6f);
        Line(o, 210, 196, 262, 84, kBrass, 10);
        Path(o, "M206 204 l-2 -14 l12 6z", kInk);
    } else if (name == "休息一会") {
        o = Ground(Hex(0xf2dcb2));
        Ell(o, 240, 50, 30, 30, Hex(0xf6b640));
        Person(o, 146, 70, 1.1f, kLeaf, true);
    } else if (name == "提出难题") {
        o = Ground(Hex(0xc9d6c2));
        Poly(o, {{20, 196}, {110, 60}, {160, 130}, {200, 90}, {272, 196}}, Hex(0x7a8a6a));
        // The snow shares the peak's point and its other corners stay just inside the slopes: at y
        // 88 the right slope is at x 130 and the cap ends at 128. Move the mountain and the cap
        // together.
        Poly(o, {{110, 60}, {128, 88}, {96, 82}}, kWhite);
        QuestionMark(o, 210, 60, 0.9f, kBrick);
    } else if (name == "解答难题") {
        o = Ground(Hex(0xeedfb0));
        Rect(o, 50, 100, 90, 80, Hex(0x9a9aa0), 10);
        Stroke(o, "M68 100 l0 -24 a27 27 0 0 1 54 0 l0 10", Hex(0x9a9aa0), 12);
        Ell(o, 95, 140, 10, 10, kInk);
        Ell(o, 196, 100, 30, 30, kBrass);
        // The ring's hole is a disc in the wash colour, not an opening, so it has to change along
        // with the Ground above.
        Ell(o, 196, 100, 12, 12, Hex(0xeedfb0));
        Rect(o, 190, 126, 12, 70, kBrass);
        Rect(o, 202, 170, 18, 10, kBrass);
        Rect(o, 202, 184, 12, 10, kBrass);
    } else if (name == "引经据典") {
        o = Ground(Hex(0xe4d2b0));
        Rect(o, 56, 50, 180, 120, Hex(0xf5e9c8), 2);
        Rect(o, 40, 42, 22, 136, kWood, 10);
        Rect(o, 230, 42, 22, 136, kWood, 10);
        for (int i = 0; i < 6; ++i) Line(o, 210.0f - i * 26, 66, 210.0f - i * 26, 150, kInk, 5, 0.7f);
    } else if (name == "旁敲侧击") {
        o = Ground(Hex(0xd6e4d0));
        Rect(o, 30, 140, 232, 30, kWood, 6);
        Line(o, 60, 40, 150, 136, kWoodDark, 8);
        // Ripples centred on (150, 136), where the stick lands. Each arc's horizontal radius is
        // half its span, which makes an exact half ellipse over the top; the third runs from x 204
        // to 96 at opacity 0.3.
        for (int i = 1; i <= 3; ++i) Stroke(o, "M" + std::to_string(150 + i * 18) + " 136 a" + std::to_string(i * 18) + " " + std::to_string(i * 12) + " 0 0 0 " + std::to_string(-i * 36 - 0) + " 0", kBrick, 4, 0.9f - i * 0.2f);
        Ell(o, 210, 70, 22, 22, kSkin);
        Ell(o, 203, 66, 3, 3, kInk);
        Ell(o, 217, 66, 3, 3, kInk);
    } else if (name == "课间休息") {
        o = Ground(Hex(0xbfe0f0));
        Rect(o, 0, 150, 292, 66, Hex(0x88b860));
        Ell(o, 200, 150, 24, 24, kRed);
        Stroke(o, "M178 146 q22 -14 44 0", kWhite, 4);
        Person(o, 90, 60, 0.9f, kBlue, true);
        Path(o, "M250 30 q-20 0 -20 30 l-6 10 l52 0 l-6 -10 q0 -30 -20 -30z", kBrass);
        Ell(o, 250, 74, 5, 5, kWoodDark);
    } else if (name == "走廊罚站") {
        o = Ground(Hex(0xd8cdbd));
        Rect(o, 30, 20, 110, 190, kWood, 4);
        Rect(o, 44, 34, 82, 80, kSky, 2);
        Ell(o, 124, 126, 6, 6, kBrass);
        Rect(o, 0, 196, 292, 20, Hex(0xa89a86));
        Person(o, 206, 80, 1.0f, kBrick, false);
    } else if (name == "表扬") {
        o = Ground(Hex(0xf6dfc8));
        Flower(o, 110, 110, 60);
        Line(o, 110, 150, 110, 206, kLeaf, 8);
        Star(o, 224, 70, 36, kBrass);
        Star(o, 236, 160, 20, kBrass);
    } else {
        return "";
    }
    return o;
}

// The same size goes to the drawing and to the document's viewBox, so one unit in the shapes is
// one pixel of the stated size.
Drawing Sized(int w, int h, const std::string& body) { return {w, h, Document(w, h, body)}; }

}  // namespace

// Returns the picture for an exact, case-sensitive name. An unknown name gives an empty drawing
// with zero size and no text, so test svg before rasterising.
Drawing CardArt(const std::string& name) {
    std::string card = CardPicture(name);
    if (!card.empty()) return Sized(292, 216, card);
    std::string o;
    if (name == "CardFrame") {
        Rect(o, 2, 2, 336, 476, kWoodDark, 26);
        Rect(o, 8, 8, 324, 464, kPaper, 22);
        // The paper begins at y 8, so this rule leaves 232 units above it, enough for the 216 of a
        // card picture.
        Rect(o, 20, 240, 300, 3, kBrass);
        Rect(o, 26, 344, 288, 110, kCream, 12);
        return Sized(340, 480, o);
    }
    if (name == "CardBack") {
        Rect(o, 2, 2, 336, 476, kWoodDark, 26);
        Rect(o, 12, 12, 316, 456, Hex(0x3c6e5a), 20);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x) Star(o, 50.0f + x * 60, 60.0f + y * 60 + (x % 2) * 30, 12, Hex(0x5f9a7c));
        Ell(o, 170, 240, 70, 70, kPaper);
        Book(o, 170, 244, 90, kBrick);
        return Sized(340, 480, o);
    }
    if (name == "CardShadow") {
        Rect(o, 10, 10, 320, 460, kInk, 26, 0.35f);
        return Sized(340, 480, o);
    }
    if (name == "Glow") {
        // The canvas exceeds the card frame's 340 x 480 by 26 on each side. The glow fades out
        // towards the edges, so the brass outline below is what marks the border.
        Glow(o, "h", kBrass, 0.95f);
        o += "<rect x='0' y='0' width='392' height='532' rx='40' fill='url(#h)'/>\n";
        Add(o, "<rect x='18' y='18' width='356' height='496' rx='32' fill='none' stroke='%s' stroke-width='10'/>\n",
            static_cast<const char*>(Css(kBrass)));
        return Sized(392, 532, o);
    }
    if (name == "Outline") {
        // A stroke straddles its path, so the inset of 6 with a width of 12 puts its outer edge
        // exactly on the canvas edge; a wider stroke needs a larger inset or it is clipped.
        Add(o, "<rect x='6' y='6' width='360' height='500' rx='30' fill='none' stroke='%s' stroke-width='12'/>\n",
            static_cast<const char*>(Css(Hex(0x4cc060))));
        return Sized(372, 512, o);
    }
    if (name == "CostBadge") {
        Ell(o, 50, 50, 48, 48, kWoodDark);
        Ell(o, 50, 50, 42, 42, Shade(kBrick, 0.78f));  // deep enough for the card-face figure on it
        Ell(o, 30, 24, 10, 6, kWhite, 0.25f);  // a glint at the rim, clear of the figure
        return Sized(100, 100, o);
    }
    if (name == "StatCard") {
        Rect(o, 2, 2, 252, 252, kWhite, 26);
        return Sized(256, 256, o);
    }
    if (name == "StatPaper") {
        Rect(o, 0, 0, 256, 256, kPaper, 20);  // solid: the classroom must not show through the words
        Rect(o, 20, 64, 216, 3, kWood, 0, 0.4f);
        return Sized(256, 256, o);
    }
    if (name == "TeacherDesk") {
        Rect(o, 10, 60, 500, 40, kWood, 6);
        Rect(o, 30, 100, 460, 90, kWoodDark, 4);
        Rect(o, 48, 112, 424, 66, Shade(kWood, 0.9f), 4);
        // At this size the book spans about y 2 to 68, so it stays on the canvas and its foot
        // overlaps the desk top, which starts at y 60.
        Book(o, 140, 40, 90, kBlue);
        Rect(o, 330, 20, 60, 42, kWhite, 8);
        Rect(o, 330, 20, 60, 8, kBrick, 4);
        Rect(o, 420, 30, 50, 30, Hex(0xe0e0d6), 4);
        return Sized(520, 190, o);
    }
    if (name == "Thermometer") {
        // The gradient vector points from right to left, so offset 0, the yellow, is at the right
        // end and the red at the left.
        VGrad(o, "t", {{0, Hex(0xf0c040)}, {1, Hex(0xd04a30)}}, 1, 0, 0, 0);
        o += "<rect x='0' y='0' width='400' height='34' rx='10' fill='url(#t)'/>\n";
        Rect(o, 8, 5, 384, 8, kWhite, 4, 0.3f);
        return Sized(400, 34, o);
    }
    if (name == "ClassroomHazy") {
        Drawing room = Scene("classroom");
        if (room.svg.empty()) return {};
        // The haze must be the last element to lie over the whole room, hence the insertion just
        // before the closing tag. The scene's text has to contain that tag, as Document's output
        // does, because insert throws when the search finds nothing.
        size_t end = room.svg.rfind("</svg>");
        std::string haze;
        Add(haze, "<rect x='0' y='0' width='%d' height='%d' fill='%s' fill-opacity='0.45'/>\n", room.w, room.h,
            static_cast<const char*>(Css(Hex(0xdcd8e8))));
        room.svg.insert(end, haze);
        return room;
    }
    return {};
}

}  // namespace art
