// Emblems on transparent ground (the title plate, the studio mark), the travel map and its place
// markers.
#include <map>

#include "Parts.h"

namespace art {
namespace {

// Chalk: a speckled, slightly broken stroke, as chalk leaves on a board.
const char* kChalkFilter =
    "<filter id='chalk' x='-10%' y='-10%' width='120%' height='120%'>"
    "<feTurbulence type='fractalNoise' baseFrequency='0.85' numOctaves='2' seed='7' result='n'/>"
    "<feColorMatrix in='n' type='matrix' values='0 0 0 0 1  0 0 0 0 1  0 0 0 0 1  0 0 0 -2.2 1.9' result='holes'/>"
    "<feComposite in='SourceGraphic' in2='holes' operator='in'/></filter>\n";

void ChalkStroke(std::string& o, const std::string& d, float width, float opacity, C c = Hex(0xf6f4ea)) {
    // Css gives an object, not a plain pointer, so it is cast before it goes in as a %s argument.
    Add(o, "<path d='%s' fill='none' stroke='%s' stroke-width='%.1f' stroke-opacity='%.2f' stroke-linecap='round' stroke-linejoin='round' filter='url(#chalk)'/>\n",
        d.c_str(), static_cast<const char*>(Css(c)), width, opacity);
}

// Shapes are painted back to front, so the order of the calls decides what covers what. The ids
// 'slate' and 'wood' are fixed because the fills below name them by hand; StudioMark has a 'slate'
// of its own with another lower colour, which works because each emblem is wrapped in a separate
// Document.
Drawing TitlePlate() {
    std::string o = "<defs>";
    // Appended with += and not Add, since the filter text holds literal percent signs that a
    // format string would misread.
    o += kChalkFilter;
    VGrad(o, "slate", {{0, Hex(0x3a6a56)}, {1, Hex(0x24483a)}});
    VGrad(o, "wood", {{0, Hex(0xb67e4a)}, {0.5f, Hex(0x9a6236)}, {1, Hex(0x7a4a28)}});
    o += "</defs>\n";
    // the cords it hangs from
    Line(o, 260, 0, 330, 70, Hex(0x8a6a40), 8);
    // The right cord mirrors the left about the middle, x = 600: 260 becomes 940 and 330 becomes
    // 870.
    Line(o, 940, 0, 870, 70, Hex(0x8a6a40), 8);
    // The board ends at y 370 and the shadow at 386, so 16 units show below it; at the sides the
    // shadow lies within the board.
    Rect(o, 30, 56, 1140, 330, Hex(0x000000), 40, 0.25f);  // shadow
    Rect(o, 20, 40, 1160, 330, Hex(0x7a4a28), 42);
    Add(o, "<rect x='26' y='44' width='1148' height='318' rx='38' fill='url(#wood)'/>\n");
    std::string grain;
    // Lines start 52 apart and bow in turn: for i = 0 the control point is at 48 against a start
    // of 62, for i = 1 at 118 against 114. The slate painted next covers the middle of the lower
    // ones, leaving the top line and short ends in view.
    for (int i = 0; i < 6; ++i) Add(grain, "M60 %d Q600 %d 1140 %d ", 62 + i * 52, 56 + i * 52 + (i % 2 ? 10 : -8), 64 + i * 52);
    Stroke(o, grain, Hex(0x6a3e20), 2, 0.35f);
    Add(o, "<rect x='66' y='80' width='1068' height='250' rx='18' fill='url(#slate)'/>\n");
    Add(o, "<rect x='66' y='80' width='1068' height='250' rx='18' fill='none' stroke='#1c382c' stroke-width='6'/>\n");
    // rubbed-out chalk clouds and a border drawn in chalk
    Rng r(5);
    for (int i = 0; i < 7; ++i) Ell(o, r.R(160, 1040), r.R(130, 280), r.R(80, 160), r.R(20, 40), Hex(0xffffff), 0.05f);
    // Both level lines share one path on purpose. The filter area is measured from the path's
    // bounding box, which would have no height for a single level line; together they give it a
    // box from y 110 to 300.
    ChalkStroke(o, "M100 110 H1100 M100 300 H1100", 4, 0.55f);
    ChalkStroke(o, "M96 106 q10 -14 24 0 M1080 106 q10 -14 24 0 M96 304 q10 14 24 0 M1080 304 q10 14 24 0", 4, 0.55f);
    // little chalk stars either side of where the name goes
    for (float x : {150.0f, 1050.0f}) {
        std::string d;
        // Four strokes cross at (x, 205): an upright, a level one reaching 35 to each side and two
        // diagonals reaching 25. For x = 150 the level stroke runs from 115 to 185.
        Add(d, "M%.0f 170 L%.0f 240 M%.0f 205 L%.0f 205 M%.0f 180 L%.0f 230 M%.0f 180 L%.0f 230", x, x, x - 35, x + 35, x - 25, x + 25, x + 25, x - 25);
        ChalkStroke(o, d, 5, 0.7f, Hex(0xf8e6a0));
    }
    // the chalk ledge with two sticks
    Rect(o, 90, 342, 1020, 16, Hex(0x6a3e20), 6);
    // Both sticks end at y 346, 4 units below the ledge's top edge at 342, so they seem to rest on
    // it. Move the ledge and they must move too.
    Rect(o, 760, 332, 70, 14, Hex(0xfbfaf2), 6);
    Rect(o, 850, 334, 52, 12, Hex(0xf4c0c8), 6);
    Ell(o, 620, 346, 60, 5, Hex(0xffffff), 0.25f);
    for (float x : {70.0f, 1130.0f}) {
        // A stud in each upper corner, with a small highlight shifted up and to the left.
        Ell(o, x, 70, 11, 11, Hex(0xc8a060));
        Ell(o, x - 3, 67, 4, 4, Hex(0xf4e0b0));
    }
    // The size is given twice, to the Drawing and to Document, so a change must be made in both
    // places.
    return {1200, 400, Document(1200, 400, o)};
}

// The discs share the centre (256, 256): the wooden one has radius 230 and the slate 206, which
// leaves a rim of 24. The shadow is moved 6 right and 14 down and still ends at y 496, inside the
// 512 frame.
Drawing StudioMark() {
    std::string o = "<defs>";
    o += kChalkFilter;
    VGrad(o, "slate", {{0, Hex(0x3a6a56)}, {1, Hex(0x1f4034)}});
    o += "</defs>\n";
    Ell(o, 262, 270, 226, 226, Hex(0x000000), 0.25f);
    Ell(o, 256, 256, 230, 230, Hex(0x8a5a34));
    Add(o, "<circle cx='256' cy='256' r='206' fill='url(#slate)'/>\n");
    // a ring drawn in one sweep of chalk, not quite closed
    ChalkStroke(o, "M256 86 A170 170 0 1 1 120 154", 14, 0.9f);
    // a house-shaped school in chalk with a tick beneath it
    ChalkStroke(o, "M166 258 L256 180 L346 258 M186 244 V330 H326 V244 M236 330 V280 H276 V330", 12, 0.95f);
    ChalkStroke(o, "M190 372 L236 406 L330 352", 14, 0.95f, Hex(0xf8e08a));
    // the stick itself, lying across the rim, and its dust
    Add(o, "<g transform='rotate(-35 380 120)'><rect x='330' y='104' width='120' height='30' rx='10' fill='#fbfaf2'/>"
           "<rect x='330' y='104' width='26' height='30' rx='10' fill='#e6e2d4'/></g>\n");
    Rng r(3);
    // The two radii are drawn separately, so the specks come out as uneven ellipses and not as
    // neat dots.
    for (int i = 0; i < 30; ++i) Ell(o, r.R(300, 430), r.R(150, 230), r.R(1.5f, 4), r.R(1.5f, 4), Hex(0xffffff), r.R(0.3f, 0.8f));
    return {512, 512, Document(512, 512, o)};
}

// ---------------------------------------------------------------- map

// A roof seen from above: two slopes with a ridge, a shadow to the lower right.
void RoofTop(std::string& o, float x, float y, float w, float h, float angle, C roof) {
    // Inside the group the roof is centred on the origin, so x and y are its centre, unlike Rect's
    // corner, and the angle in degrees turns it about that centre. A 300 by 70 roof at (930, 420)
    // covers x 780 to 1080 and y 385 to 455. The shadow is in the group and turns with it.
    Add(o, "<g transform='translate(%.1f %.1f) rotate(%.1f)'>", x, y, angle);
    Rect(o, -w / 2 + 6, -h / 2 + 8, w, h, Hex(0x000000), 3, 0.22f);
    // The upper slope is shaded above 1 and the lower below 1, as if lit from the top of the map.
    Rect(o, -w / 2, -h / 2, w, h / 2, Shade(roof, 1.12f), 2);
    Rect(o, -w / 2, 0, w, h / 2, Shade(roof, 0.86f), 2);
    Line(o, -w / 2 + 2, 0, w / 2 - 2, 0, Shade(roof, 0.6f), 3);
    o += "</g>\n";
}

// Every offset scales with r, so large and small trees keep one shape. For r = 20 the shadow is
// moved 6 right and 7 down, and the highlight of radius 12 sits 5 up and 5 left, matching the
// light on the roofs.
void TreeTop(std::string& o, float x, float y, float r, C leaf) {
    Ell(o, x + r * 0.3f, y + r * 0.35f, r, r * 0.9f, Hex(0x000000), 0.2f);
    Ell(o, x, y, r, r, Shade(leaf, 0.85f));
    Ell(o, x - r * 0.25f, y - r * 0.25f, r * 0.6f, r * 0.6f, Shade(leaf, 1.12f));
}

// The same path is stroked twice, the darker and wider one first, so an edge of 4 units shows on
// either side of the surface.
void MapPath(std::string& o, const std::string& d, float w) {
    Stroke(o, d, Hex(0xb8985e), w + 8);
    Stroke(o, d, Hex(0xe8d2a0), w);
}

// Paints in a 1920 by 1080 frame, from the ground up to the border, and adds only a fragment:
// wrapping it in a document is left to the caller. The scattered shapes take their numbers from
// the caller's r in turn, so an added or removed draw changes the later ones too.
void VillageMap(std::string& o, Rng& r) {
    // The gradient id comes from NewId and isn't fixed, because o may already hold other drawings
    // whose ids would clash.
    std::string g = NewId("land");
    o += "<defs>";
    VGrad(o, g.c_str(), {{0, Hex(0xa4cc78)}, {1, Hex(0x8fbe68)}});
    o += "</defs>";
    Add(o, "<rect width='1920' height='1080' fill='url(#%s)'/>\n", g.c_str());
    for (int i = 0; i < 60; ++i) Ell(o, r.R(0, 1920), r.R(0, 1080), r.R(40, 140), r.R(30, 90), i % 2 ? Hex(0xb6d88a) : Hex(0x86b460), 0.35f);
    // the hill in the top left: contour rings and pines
    const C rings[] = {Hex(0x7aa85a), Hex(0x6c9a4e), Hex(0x5e8c44), Hex(0x50803c), Hex(0x447434)};
    for (int i = 0; i < 5; ++i) {
        // Offsets from (330, 260) are multiplied by s, so one outline shrinks towards that point,
        // s going 1, 0.82, 0.64, 0.46, 0.28. Its left end moves from x 30 to 246. Larger rings go
        // first, or they would cover the smaller.
        float s = 1 - i * 0.18f;
        std::string d;
        Add(d, "M%.0f %.0f C%.0f %.0f %.0f %.0f %.0f %.0f C%.0f %.0f %.0f %.0f %.0f %.0f Z", 330 - 300 * s, 260 + 40 * s, 330 - 260 * s, 260 - 240 * s, 330 + 240 * s,
            260 - 230 * s, 330 + 310 * s, 260 + 30 * s, 330 + 300 * s, 260 + 230 * s, 330 - 280 * s, 260 + 240 * s, 330 - 300 * s, 260 + 40 * s);
        Path(o, d, rings[i]);
    }
    for (int i = 0; i < 50; ++i) {
        // A random angle and distance, stretched to 1.1 across and 0.8 down, spread the pines over
        // an ellipse. The least distance of 40 keeps their centres off the middle, where the
        // pavilion goes.
        float a = r.R(0, 6.283f), d = r.R(40, 260);
        float x = 330 + std::cos(a) * d * 1.1f, y = 250 + std::sin(a) * d * 0.8f;
        Ell(o, x + 4, y + 6, 10, 8, Hex(0x000000), 0.2f);
        Poly(o, {{x, y - 16}, {x + 12, y + 8}, {x - 12, y + 8}}, Hex(0x2f5e30));
    }
    Rect(o, 318, 238, 26, 26, Hex(0xb83a2a), 3);  // the pavilion on the top
    Poly(o, {{310, 238}, {352, 238}, {331, 222}}, Hex(0x5a626c));
    // the lake in the top right with its shore
    std::string lake = "M1260 250 C1260 120 1500 80 1660 110 C1840 140 1900 260 1820 360 C1740 450 1500 440 1380 400 C1290 370 1260 330 1260 250 Z";
    // The shore is the lake's own outline stroked 40 wide. The water filled over it afterwards
    // hides the inner half and leaves a band of 20.
    Stroke(o, lake, Hex(0xe8d8a8), 40);
    std::string wg = NewId("lake");
    o += "<defs>";
    VGrad(o, wg.c_str(), {{0, Hex(0x8ccae0)}, {1, Hex(0x4f94b8)}});
    o += "</defs>";
    Add(o, "<path d='%s' fill='url(#%s)'/>\n", lake.c_str(), wg.c_str());
    for (int i = 0; i < 14; ++i) {
        float x = r.R(1340, 1780), y = r.R(160, 380);
        // The wave is a relative path, so the random point is its left end and it runs 48 units to
        // the right.
        Stroke(o, "M" + std::to_string(x) + " " + std::to_string(y) + " q12 -8 24 0 q12 8 24 0", Hex(0xdcf0f8), 3, 0.7f);
    }
    Path(o, "M1500 280 q30 18 60 0 Z", Hex(0x7a4e2e));
    Rect(o, 1340, 380, 80, 14, Hex(0xa87a50), 2);  // the pier
    for (int i = 0; i < 10; ++i) Line(o, 1290 + i * 8, 400 + (i % 3) * 6, 1292 + i * 8, 370 + (i % 3) * 6, Hex(0x6f8a3a), 3);
    // a stream from the hill to the lake
    Stroke(o, "M600 200 C800 150 950 260 1100 200 S1240 220 1270 240", Hex(0x7ab8d8), 18);
    // This highlight repeats the stream's path, so the two strings must be changed together.
    Stroke(o, "M600 200 C800 150 950 260 1100 200 S1240 220 1270 240", Hex(0xc8e8f4), 5, 0.7f);
    // fields in the bottom left, a patchwork of strips
    const C crops[] = {Hex(0xd8c454), Hex(0x8cc05a), Hex(0x6aa84a), Hex(0xc4a070), Hex(0xe8d870), Hex(0x9ccc6a)};
    o += "<g transform='rotate(-6 400 800)'>";
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            // Plots are placed 150 by 120 apart but measure 142 by 112, which leaves a gap of 8
            // between neighbours.
            float x = 110 + col * 150, y = 640 + row * 120;
            // Row 0 takes crops 0, 3, 0, 3, row 1 takes 4, 1, 4, 1 and row 2 takes 2, 5, 2, 5, so
            // all six are used and no plot touches one of its own colour along a side.
            C c = crops[(row * 4 + col * 3) % 6];
            Rect(o, x, y, 142, 112, c, 4);
            std::string f;
            // Plots with an odd row + col get upright furrows 20 apart, the others level ones 16
            // apart. The format and both arguments turn on the same test and must stay in step.
            for (int k = 1; k < 7; ++k) Add(f, (row + col) % 2 ? "M%.0f %.0f v112 " : "M%.0f %.0f h142 ", (row + col) % 2 ? x + k * 20 : x, (row + col) % 2 ? y : y + k * 16);
            Stroke(o, f, Shade(c, 0.82f), 3, 0.7f);
        }
    o += "</g>\n";
    // roads, drawn under the places
    const char* roads[] = {
        "M960 640 C960 720 950 800 960 900",     // school gate to the crossing
        "M960 900 C820 880 700 850 640 820",     // to the fields
        "M960 900 C1100 900 1250 860 1360 830",  // to the market street
        "M1360 830 C1700 830 1800 900 1940 940", // the market street runs on
        "M1180 520 C1300 520 1440 560 1540 580", // school to the printing works
        "M760 440 C640 400 560 330 480 300",     // school to the hill
        "M1180 420 C1260 400 1320 400 1380 400", // school to the lake
        "M960 900 C960 980 940 1040 930 1100",   // out of the village
        "M640 820 C560 900 400 960 300 1100",
    };
    // Roads join by sharing end points, such as (960, 900), so moving one end means moving its
    // partners. A later road's dark edge crosses an earlier surface where they meet; at the
    // crossing, the ellipse painted further down covers this.
    for (auto* d : roads) MapPath(o, d, 22);
    // the school compound: wall, building, playground, kitchen, and the plot beside it
    Rect(o, 746, 366, 448, 284, Hex(0x000000), 10, 0.15f);
    // The wall is just this pale block: the grass laid over it is inset by 12, and the rim left
    // showing reads as the wall.
    Rect(o, 740, 360, 448, 284, Hex(0xf2ead8), 10);
    Rect(o, 752, 372, 424, 260, Hex(0xcfe0a8), 6);
    RoofTop(o, 930, 420, 300, 70, 0, Hex(0x6e7781));
    Rect(o, 790, 470, 290, 150, Hex(0xdcc39a), 8);
    Add(o, "<ellipse cx='935' cy='545' rx='120' ry='52' fill='none' stroke='#fffaf0' stroke-width='5'/>\n");
    Line(o, 935, 545, 935, 505, Hex(0xd8d8d8), 4);
    Poly(o, {{935, 505}, {965, 512}, {935, 520}}, Hex(0xe03a2a));
    RoofTop(o, 1130, 470, 70, 90, 0, Hex(0x8a5a48));
    Ell(o, 1150, 440, 12, 12, Hex(0x7a4434));
    // Each puff is further right, higher, larger and fainter than the last, with opacity 0.6,
    // 0.45, 0.3.
    for (int i = 0; i < 3; ++i) Ell(o, 1160 + i * 14, 420 - i * 16, 10 + i * 3, 8 + i * 2, Hex(0xffffff), 0.6f - i * 0.15f);
    // Centred on x 960, where two of the roads start, and laid over the lower wall.
    Rect(o, 940, 636, 40, 14, Hex(0xc8b088));  // the gate
    Rect(o, 590, 430, 130, 160, Hex(0x8a6240), 6);
    for (int i = 0; i < 6; ++i) {
        Rect(o, 600 + i * 20, 440, 12, 140, Hex(0x6a4a30), 3);
        // Plants are centred on the 12-wide bed, 606 being its middle for i = 0, and with a radius
        // of 8 they spill over its edges.
        for (int k = 0; k < 6; ++k) Ell(o, 606 + i * 20, 452 + k * 23, 8, 8, i % 2 ? Hex(0x7ab850) : Hex(0x9cd060));
    }
    Add(o, "<rect x='586' y='426' width='138' height='168' rx='6' fill='none' stroke='#c8a86a' stroke-width='4' stroke-dasharray='8 6'/>\n");
    // the printing works: a long shed with a saw-tooth roof and a smoking chimney
    Rect(o, 1466, 536, 250, 130, Hex(0x000000), 4, 0.2f);
    Rect(o, 1460, 530, 250, 130, Hex(0xa8604a), 4);
    for (int i = 0; i < 5; ++i) {
        // Five bays of 44 at steps of 49 end at x 1706, just inside the shed's 1710. The pale
        // strip along the top of each makes the saw-tooth.
        Rect(o, 1466 + i * 49, 536, 44, 118, Hex(0x8a8c88), 2);
        Rect(o, 1466 + i * 49, 536, 44, 30, Hex(0xc8e0e8), 2);
    }
    Ell(o, 1690, 520, 16, 16, Hex(0x6a4434));
    for (int i = 0; i < 4; ++i) Ell(o, 1700 + i * 16, 494 - i * 20, 12 + i * 4, 9 + i * 3, Hex(0xe8e8e8), 0.7f - i * 0.12f);
    for (int i = 0; i < 3; ++i) Rect(o, 1480 + i * 40, 680, 30, 24, Hex(0xfbf8ee), 2);
    // the market street: roofs both sides and bright awnings
    const C awnings[] = {Hex(0xd8402e), Hex(0x3e78b0), Hex(0x4f9a58), Hex(0xf0b030)};
    for (int i = 0; i < 6; ++i) {
        float x = 1330 + i * 92;
        // The two rows step down by 12 and 14 a house, so they drop with the street and draw
        // slightly apart, from 120 between centres to 130.
        float yTop = 760 + i * 12, yBot = 880 + i * 14;
        RoofTop(o, x, yTop, 80, 50, 4, i % 2 ? Hex(0x6e7781) : Hex(0x8a5a48));
        RoofTop(o, x + 20, yBot, 80, 50, 4, i % 2 ? Hex(0x8a5a48) : Hex(0x6e7781));
        // Awnings lie on the street side of both rows: 5 units below the upper roof's edge here,
        // and 5 above the lower roof's edge in the next line. The shift of 2 in the colour index
        // there keeps facing stalls different.
        Rect(o, x - 20, yTop + 30, 40, 14, awnings[i % 4], 2);
        Rect(o, x, yBot - 44, 40, 14, awnings[(i + 2) % 4], 2);
    }
    // the village crossing with its old tree and signpost
    Ell(o, 960, 900, 60, 40, Hex(0xe8d2a0));
    TreeTop(o, 1040, 880, 46, Hex(0x4f8a3e));
    Rect(o, 900, 920, 8, 28, Hex(0x7a5638));
    Rect(o, 890, 914, 40, 10, Hex(0xe8d8b0), 2);
    // farmhouses dotted about
    struct Home {
        // The roof's centre and its turn in degrees, as RoofTop takes them.
        float x, y, a;
    } homes[] = {{640, 900, -8}, {720, 960, 6}, {560, 960, 10}, {800, 1010, -4}, {1140, 980, 8}, {1230, 1030, -6}, {1100, 760, 4}, {620, 720, -12}, {1240, 680, 6}};
    for (auto& h : homes) {
        RoofTop(o, h.x, h.y, 70, 44, h.a, r.I(2) ? Hex(0x8a5a48) : Hex(0x6e7781));
        // The yard is placed from the centre alone and stays level while the roof turns.
        Rect(o, h.x - 40, h.y + 26, 30, 20, Hex(0xe8dcc0), 2, 0.8f);  // a yard
    }
    // trees everywhere there is room
    for (int i = 0; i < 70; ++i) {
        float x = r.R(20, 1900), y = r.R(20, 1060);
        // The boxes stand for the school with its plot, the lake, the fields, the works with the
        // market, and the hill. The test is on the tree's centre, so a crown may reach over a
        // box's edge by its radius. Anything new on the map that trees must not cover needs a box
        // here.
        bool busy = (x > 560 && x < 1220 && y > 340 && y < 680) || (x > 1240 && x < 1900 && y > 80 && y < 460) || (x > 60 && x < 720 && y > 600 && y < 1000) ||
                    (x > 1300 && x < 1900 && y > 500 && y < 960) || (x > 40 && x < 640 && y > 20 && y < 500);
        // A rejected spot isn't tried again, so 70 is the upper limit and not the number of trees.
        if (busy) continue;
        TreeTop(o, x, y, r.R(14, 26), i % 3 ? Hex(0x5a9448) : Hex(0x6aa450));
    }
    // a paper-edge frame
    Add(o, "<rect x='8' y='8' width='1904' height='1064' rx='18' fill='none' stroke='#7a5a3a' stroke-width='10' stroke-opacity='0.6'/>\n");
    Add(o, "<rect x='22' y='22' width='1876' height='1036' rx='12' fill='none' stroke='#fff6e0' stroke-width='3' stroke-opacity='0.6'/>\n");
}

// ---------------------------------------------------------------- map markers

using Glyph = void (*)(std::string&);

// Like the other glyphs, this paints straight into MapIcon's 128-unit frame, centred on (64, 64),
// and MapIcon clips it to a circle of radius 50. The pages mirror each other about the spine at x
// 64.
void GOffice(std::string& o) {  // an open book and a pen
    Path(o, "M30 54 Q46 46 64 54 V88 Q46 80 30 88 Z", Hex(0xfffdf4));
    Path(o, "M98 54 Q82 46 64 54 V88 Q82 80 98 88 Z", Hex(0xf4ecd8));
    for (int i = 0; i < 3; ++i) {
        Line(o, 36, 62 + i * 7, 58, 60 + i * 7, Hex(0x9a9a9a), 2);
        Line(o, 70, 60 + i * 7, 92, 62 + i * 7, Hex(0x9a9a9a), 2);
    }
    Line(o, 78, 40, 96, 70, Hex(0xd8402e), 6);
}
void GClassroom(std::string& o) {
    Rect(o, 26, 38, 76, 52, Hex(0x8a5a36), 4);
    // Inset by 5 on all sides, so the brown block beneath shows as a frame.
    Rect(o, 31, 43, 66, 42, Hex(0x2f5e4a), 2);
    Stroke(o, "M38 70 l8 -12 l6 10 M58 64 h14 M64 58 v12 M78 70 l10 -12", Hex(0xf6f4ea), 3);
    Rect(o, 60, 86, 18, 5, Hex(0xffffff), 2);
}
void GPlayground(std::string& o) {
    Line(o, 44, 100, 44, 28, Hex(0xe8e8e8), 5);
    // T mirrors the control point before it, here (62, 24) about (74, 32) to (86, 40), which gives
    // the flag its wave.
    Path(o, "M46 30 Q62 24 74 32 T100 32 V58 Q88 50 74 58 T46 56 Z", Hex(0xe03a2a));
    Rect(o, 34, 98, 22, 6, Hex(0xb8ac98), 2);
}
void GKitchen(std::string& o) {
    Stroke(o, "M52 46 q6 -8 0 -16 M64 44 q6 -8 0 -16 M76 46 q6 -8 0 -16", Hex(0xffffff), 4);
    Path(o, "M28 60 H100 Q98 96 64 96 Q30 96 28 60 Z", Hex(0x4a4a4a));
    // The rim covers the straight top of the bowl at y 60, and the handles meet it at both ends.
    Rect(o, 24, 56, 80, 8, Hex(0x6a6a6a), 4);
    Line(o, 18, 62, 28, 62, Hex(0x6a6a6a), 5);
    Line(o, 100, 62, 110, 62, Hex(0x6a6a6a), 5);
}
void GFields(std::string& o) {
    for (int s = -1; s <= 1; ++s) {
        float x = 64 + s * 18;
        // The stalks stand at 46, 64 and 82 and lean inwards, their tips at 48, 64 and 80. The
        // grains use the same s * 2 to stay by the tips.
        Line(o, x, 100, x - s * 2, 44, Hex(0x9a8a3a), 4);
        for (int k = 0; k < 4; ++k) {
            Ell(o, x - 6 - s * 2, 50 + k * 10, 5, 8, Hex(0xf0c840));
            Ell(o, x + 6 - s * 2, 50 + k * 10, 5, 8, Hex(0xe8b830));
        }
    }
    Rect(o, 34, 96, 60, 8, Hex(0x8a6a40), 3);
}
void GFarm(std::string& o) {
    Ell(o, 64, 96, 40, 10, Hex(0x8a6240));
    Line(o, 64, 94, 64, 60, Hex(0x4f8a3c), 5);
    Path(o, "M64 64 Q40 62 32 40 Q56 38 64 64 Z", Hex(0x6cb84a));
    Path(o, "M64 60 Q86 54 96 32 Q70 30 64 60 Z", Hex(0x8fcf5a));
}
void GPrintworks(std::string& o) {
    Rect(o, 40, 32, 56, 70, Hex(0xe8e2d0), 3);
    // The front sheet covers most of the one behind, which shows 8 units above and to the right.
    Rect(o, 32, 40, 56, 70, Hex(0xfffdf4), 3);
    Rect(o, 40, 50, 40, 18, Hex(0xd8402e), 2);
    for (int i = 0; i < 3; ++i) Rect(o, 40, 76 + i * 9, 40, 4, Hex(0x5a5a5a), 1);
}
void GLake(std::string& o) {
    // Body and tail are one outline: from the nose at (30, 60) over the back to the two tail
    // corners, then home along the belly.
    Path(o, "M30 60 Q52 40 78 58 L94 46 L92 72 L78 62 Q52 80 30 60 Z", Hex(0xf09a3a));
    Ell(o, 42, 57, 3, 3, Hex(0x3a3530));
    Stroke(o, "M24 88 q10 -8 20 0 q10 8 20 0 q10 -8 20 0 q10 8 20 0", Hex(0xffffff), 5);
}
void GHillfoot(std::string& o) {
    Poly(o, {{16, 100}, {56, 34}, {80, 70}, {92, 56}, {114, 100}}, Hex(0x4f8a46));
    // The cap shares the peak (56, 34) and its outer corners lie close to the slopes, so it must
    // be changed along with the mountain.
    Poly(o, {{56, 34}, {44, 54}, {52, 50}, {58, 56}, {66, 48}}, Hex(0xf4f8f0));
    Poly(o, {{92, 60}, {82, 86}, {102, 86}}, Hex(0x2f5e30));
}
void GMarket(std::string& o) {
    for (int i = 0; i < 5; ++i) {
        // Five panels of 14.4 fill the awning from x 28 to 100. The scallop below starts at the
        // same x with the same width and colour, so it hangs as part of its panel.
        Poly(o, {{28.0f + i * 14.4f, 40}, {42.4f + i * 14.4f, 40}, {42.4f + i * 14.4f, 58}, {28.0f + i * 14.4f, 58}}, i % 2 ? Hex(0xfffaf0) : Hex(0xd8402e));
        Path(o, "M" + std::to_string(28 + i * 14.4f) + " 58 q7.2 10 14.4 0 Z", i % 2 ? Hex(0xfffaf0) : Hex(0xd8402e));
    }
    Line(o, 32, 60, 32, 100, Hex(0x6a4a30), 4);
    Line(o, 96, 60, 96, 100, Hex(0x6a4a30), 4);
    Rect(o, 30, 80, 68, 12, Hex(0x9a6a40), 2);
    for (int i = 0; i < 4; ++i) Ell(o, 42 + i * 14, 76, 7, 6, i % 2 ? Hex(0xf0a020) : Hex(0x7ab840));
}
void GVillage(std::string& o) {
    Line(o, 44, 104, 44, 62, Hex(0x7a5638), 7);
    Ell(o, 44, 48, 28, 24, Hex(0x4f8a3e));
    Ell(o, 36, 42, 14, 11, Hex(0x6cb050));
    Line(o, 86, 104, 86, 50, Hex(0x7a5638), 5);
    Poly(o, {{74, 52}, {106, 52}, {114, 60}, {106, 68}, {74, 68}}, Hex(0xf4e6c0));
}
void GHouse(std::string& o) {
    Poly(o, {{22, 62}, {64, 30}, {106, 62}}, Hex(0x6e7781));
    // Painted after the roof and starting 2 above the eaves, so no gap shows; the roof overhangs
    // by 10 on both sides.
    Rect(o, 32, 60, 64, 40, Hex(0xf6f0e2));
    Rect(o, 56, 72, 16, 28, Hex(0x8a5a3a));
    Rect(o, 38, 68, 12, 12, Hex(0x5b7d96));
    Rect(o, 78, 68, 12, 12, Hex(0x5b7d96));
    Rect(o, 82, 36, 8, 18, Hex(0xa8604a));
}

// The colour is a base tone, from which MapIcon shades both the disc's gradient and its rim.
struct Marker {
    Glyph glyph;
    C colour;
};

const std::map<std::string, Marker>& Markers() {
    // Built on the first call and kept for later ones. A new place needs a glyph function and an
    // entry here, whose key is the style name MapIcon looks up.
    static const std::map<std::string, Marker> m = {
        {"office", {GOffice, Hex(0x5a8ac0)}},       {"classroom", {GClassroom, Hex(0x4f9a7a)}}, {"playground", {GPlayground, Hex(0xe8a040)}},
        {"kitchen", {GKitchen, Hex(0xd8703e)}},     {"fields", {GFields, Hex(0x8ab848)}},       {"farm", {GFarm, Hex(0xb8864e)}},
        {"printworks", {GPrintworks, Hex(0x8a6aa8)}}, {"lake", {GLake, Hex(0x4a9ac8)}},        {"hillfoot", {GHillfoot, Hex(0x6a9a5a)}},
        {"market", {GMarket, Hex(0xd85a5a)}},       {"village", {GVillage, Hex(0xc8a050)}},     {"house", {GHouse, Hex(0xc07850)}},
    };
    return m;
}

}  // namespace

// VillageMap is local to this file through the unnamed namespace; this is the way in from outside.
void PaintVillageMap(std::string& o, Rng& r) { VillageMap(o, r); }

Drawing Emblem(const std::string& style) {
    if (style == "title-plate") return TitlePlate();
    if (style == "studio") return StudioMark();
    // An unknown style gives an empty Drawing and no error, as in MapIcon.
    return {};
}

Drawing MapIcon(const std::string& style) {
    auto& markers = Markers();
    auto it = markers.find(style);
    if (it == markers.end()) return {};
    std::string o, g = NewId("marker");
    o += "<defs>";
    VGrad(o, g.c_str(), {{0, Shade(it->second.colour, 1.18f)}, {1, Shade(it->second.colour, 0.85f)}});
    o += "</defs>";
    Ell(o, 66, 68, 58, 58, Hex(0x000000), 0.25f);
    // This disc of radius 60 shows as a pale ring 8 wide around the coloured one of 52.
    Ell(o, 64, 64, 60, 60, Hex(0xfffaf0));
    Add(o, "<circle cx='64' cy='64' r='52' fill='url(#%s)'/>\n", g.c_str());
    // The gloss goes on before the glyph, so it tints the disc and leaves the picture clear.
    Ell(o, 52, 40, 30, 16, Hex(0xffffff), 0.18f);
    std::string clip = NewId("round");
    // Some glyphs reach past the disc: the hill's corner at (16, 100) is 60 from the centre, so
    // without the clip it would stick out.
    Add(o, "<defs><clipPath id='%s'><circle cx='64' cy='64' r='50'/></clipPath></defs><g clip-path='url(#%s)'>", clip.c_str(), clip.c_str());
    it->second.glyph(o);
    o += "</g>";
    // The rim comes after the clipped group has closed, so it is drawn whole and over the disc's
    // edge.
    Add(o, "<circle cx='64' cy='64' r='52' fill='none' stroke='%s' stroke-width='3'/>\n", static_cast<const char*>(Css(Shade(it->second.colour, 0.7f))));
    return {128, 128, Document(128, 128, o)};
}

}  // namespace art
