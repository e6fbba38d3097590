// The home visits' and the outdoor games' pictures, drawn as SVG.
#include "Visits.h"

#include <cmath>
#include <cstdlib>

namespace art {
namespace {

struct Person {
    C skin, hair, top, bottom;
    bool longHair = false;
};

const Person kFolk[] = {
    {Hex(0xf1c7a0), Hex(0x2b1d14), Hex(0x4f7bb0), Hex(0x3b3b48), false},
    {Hex(0xe9b98f), Hex(0x1f1510), Hex(0xc0504a), Hex(0x4a3a30), true},
    {Hex(0xf3cfae), Hex(0x3a2a1c), Hex(0x5f9460), Hex(0x2f3440), false},
    {Hex(0xe6b48a), Hex(0x2a1a12), Hex(0xe0a040), Hex(0x40506a), true},
    {Hex(0xf0c49c), Hex(0x302018), Hex(0x8a5fb0), Hex(0x34343c), false},
    {Hex(0xedbf95), Hex(0x24160f), Hex(0x3f9aa0), Hex(0x503c2c), true},
};

// A standing or sitting figure with its feet at (x, y), `h` tall; arms at an angle in degrees.
void Figure(std::string& o, float x, float y, float h, const Person& p, float armL, float armR, bool sitting = false) {
    const float head = h * 0.15f, bodyTop = y - h + head * 2.1f, hip = y - h * 0.42f;
    const float w = h * 0.24f;
    // Long hair falls behind the head and the shoulders, so it is drawn first: over the body it
    // would darken the chin and the chest like a beard.
    if (p.longHair) {
        const float hy = bodyTop - head * 1.05f;
        Add(o, "<path d='M%.1f %.1f a%.1f %.1f 0 0 1 %.1f 0 l%.1f %.1f q%.1f %.1f %.1f 0 z' fill='%s'/>", x - head * 1.08f, hy, head * 1.08f,
            head * 1.1f, head * 2.16f, head * 0.12f, head * 1.25f, -head * 1.2f, head * 0.35f, -head * 2.4f,
            static_cast<const char*>(Css(p.hair)));
    }
    // legs
    if (sitting) {
        Add(o, "<path d='M%.1f %.1f h%.1f v%.1f h%.1f v%.1f h%.1f z' fill='%s'/>", x - w * 0.5f, hip, w, h * 0.08f, w * 0.6f,
            h * 0.34f, -w * 1.2f, static_cast<const char*>(Css(p.bottom)));
    } else {
        Add(o, "<rect x='%.1f' y='%.1f' width='%.1f' height='%.1f' rx='%.1f' fill='%s'/>", x - w * 0.45f, hip, w * 0.38f, y - hip, w * 0.12f,
            static_cast<const char*>(Css(p.bottom)));
        Add(o, "<rect x='%.1f' y='%.1f' width='%.1f' height='%.1f' rx='%.1f' fill='%s'/>", x + w * 0.07f, hip, w * 0.38f, y - hip, w * 0.12f,
            static_cast<const char*>(Css(p.bottom)));
    }
    // arms
    for (int side = -1; side <= 1; side += 2) {
        float a = (side < 0 ? armL : armR) * 3.14159f / 180.0f;
        float sx = x + side * w * 0.5f, sy = bodyTop + h * 0.05f, len = h * 0.33f;
        float ex = sx + side * std::sin(a) * len, ey = sy + std::cos(a) * len;
        Add(o, "<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='%s' stroke-width='%.1f' stroke-linecap='round'/>", sx, sy, ex, ey,
            static_cast<const char*>(Css(p.top)), w * 0.3f);
        Add(o, "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%s'/>", ex, ey, w * 0.14f, static_cast<const char*>(Css(p.skin)));
    }
    // body
    Add(o, "<path d='M%.1f %.1f q%.1f %.1f %.1f 0 l%.1f %.1f h%.1f z' fill='%s'/>", x - w * 0.5f, bodyTop, w * 0.5f, -h * 0.04f, w, w * 0.08f,
        hip - bodyTop, -w * 1.16f, static_cast<const char*>(Css(p.top)));
    // head and hair
    const float hy = bodyTop - head * 1.05f;
    Add(o, "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%s'/>", x, hy, head, static_cast<const char*>(Css(p.skin)));
    Add(o, "<path d='M%.1f %.1f a%.1f %.1f 0 0 1 %.1f 0 q%.1f %.1f %.1f 0 z' fill='%s'/>", x - head * 1.02f, hy - head * 0.1f, head * 1.02f,
        head * 1.05f, head * 2.04f, -head, -head * 0.45f, -head * 2.04f, static_cast<const char*>(Css(p.hair)));
    if (p.longHair)  // a bright clip in the hair, above the ear
        Add(o, "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='#f0567a'/>", x + head * 0.72f, hy - head * 0.5f, head * 0.2f);
    Add(o, "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='#2a1c14'/><circle cx='%.1f' cy='%.1f' r='%.1f' fill='#2a1c14'/>", x - head * 0.38f,
        hy + head * 0.1f, head * 0.11f, x + head * 0.38f, hy + head * 0.1f, head * 0.11f);
    Add(o, "<path d='M%.1f %.1f q%.1f %.1f %.1f 0' stroke='#9a4a3a' stroke-width='%.1f' fill='none' stroke-linecap='round'/>", x - head * 0.3f,
        hy + head * 0.45f, head * 0.3f, head * 0.25f, head * 0.6f, head * 0.1f);
    Add(o, "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='#f08a7a' opacity='0.35'/><circle cx='%.1f' cy='%.1f' r='%.1f' fill='#f08a7a' opacity='0.35'/>",
        x - head * 0.62f, hy + head * 0.38f, head * 0.18f, x + head * 0.62f, hy + head * 0.38f, head * 0.18f);
}

// The school's playground in the afternoon: sky, the school wall, grass.
void Playground(std::string& o, float w, float h) {
    Add(o, "<defs><linearGradient id='pgsky' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#8fc6ef'/>"
           "<stop offset='1' stop-color='#dff0fa'/></linearGradient></defs>");
    Add(o, "<rect width='%.0f' height='%.0f' fill='url(#pgsky)'/>", w, h);
    Add(o, "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='#fff1b8'/>", w * 0.85f, h * 0.14f, h * 0.07f);
    for (int i = 0; i < 3; ++i)
        Add(o, "<ellipse cx='%.1f' cy='%.1f' rx='%.1f' ry='%.1f' fill='#ffffff' opacity='0.9'/>", w * (0.15f + i * 0.3f), h * (0.12f + 0.04f * i),
            w * 0.09f, h * 0.035f);
    // the school wall with its windows
    Add(o, "<rect x='0' y='%.1f' width='%.0f' height='%.1f' fill='#e7d7b8'/>", h * 0.3f, w, h * 0.22f);
    Add(o, "<rect x='0' y='%.1f' width='%.0f' height='%.1f' fill='#b7463a'/>", h * 0.27f, w, h * 0.04f);
    for (int i = 0; i < 6; ++i)
        Add(o, "<rect x='%.1f' y='%.1f' width='%.1f' height='%.1f' fill='#7fb0d0' stroke='#6a4a30' stroke-width='3'/>", w * (0.04f + i * 0.165f),
            h * 0.34f, w * 0.09f, h * 0.1f);
    Add(o, "<rect x='0' y='%.1f' width='%.0f' height='%.1f' fill='#8cc06a'/>", h * 0.52f, w, h * 0.48f);
    Add(o, "<rect x='0' y='%.1f' width='%.0f' height='%.1f' fill='#a7d27e' opacity='0.6'/>", h * 0.52f, w, h * 0.05f);
    for (int i = 0; i < 14; ++i)
        Add(o, "<path d='M%.1f %.1f l4 -12 l4 12' stroke='#5f9a48' stroke-width='3' fill='none'/>", w * (0.03f + i * 0.07f),
            h * (0.62f + 0.3f * ((i * 37) % 10) / 10.0f));
}

std::string Game(const std::string& name) {
    const float W = 640, H = 480;
    std::string o;
    Playground(o, W, H);
    auto kid = [&](float x, float y, int i, float l, float r) { Figure(o, x, y, 150, kFolk[i % 6], l, r); };
    if (name == "老鹰抓小鸡") {
        kid(150, 420, 0, -60, 60);  // the eagle, arms out
        kid(300, 410, 1, -80, 80);  // the hen guarding
        for (int i = 0; i < 3; ++i) kid(380.0f + i * 70, 400 + i * 6, 2 + i, -20, -40);
    } else if (name == "跳大绳") {
        kid(90, 420, 0, -20, -70);
        kid(550, 420, 1, -70, -20);
        Add(o, "<path d='M110 340 Q320 140 530 340' stroke='#c8553d' stroke-width='7' fill='none'/>");
        Figure(o, 320, 370, 150, kFolk[2], -150, 150);  // in the air
        Add(o, "<ellipse cx='320' cy='425' rx='40' ry='8' fill='#4c7a3a' opacity='0.4'/>");
    } else if (name == "拔河") {
        Add(o, "<line x1='40' y1='360' x2='600' y2='360' stroke='#b58a52' stroke-width='10'/>");
        Add(o, "<rect x='312' y='350' width='16' height='40' fill='#d0382c'/>");
        for (int i = 0; i < 3; ++i) kid(80.0f + i * 70, 420, i, 10, 10);
        for (int i = 0; i < 3; ++i) kid(420.0f + i * 70, 420, 3 + i, -10, -10);
    } else if (name == "踢毽子") {
        kid(250, 420, 4, -40, 40);
        kid(450, 420, 5, -30, -60);
        Add(o, "<g transform='translate(340 190)'><circle r='12' fill='#e0a040'/>"
               "<path d='M0 -10 L-14 -50 M0 -10 L0 -55 M0 -10 L14 -50' stroke='#4fa0d0' stroke-width='8' stroke-linecap='round'/>"
               "<path d='M0 -10 L-7 -52' stroke='#e05050' stroke-width='6' stroke-linecap='round'/></g>");
    } else {
        return {};
    }
    return Document(static_cast<int>(W), static_cast<int>(H), o);
}

// A family's main room as the teacher sees it from the doorway, for the visit's talk: the picture
// covers the screen from its top edge down, and the talk box covers its lower part, so the family
// sits high: their faces within the top 250 pixels (a phone's wide screen shows the top 296 above
// the box, a tablet's the top 547, the table and the floor with it), clear of the middle 300
// pixels (the box's signboard) at the height where it rises. Nothing but faces and hands is of
// the skin's colours. Each of the six families has its own room and its own parents.
std::string Family(int n) {
    n = ((n % 6) + 6) % 6;
    std::string o;
    struct Room {
        const char* wall;
        const char* wallShade;
        const char* floor;
        const char* beam;
        const char* view;  // the fields or the hills through the window
    } const rooms[] = {
        {"#efe4cc", "#dccfb2", "#a8825a", "#7a5636", "#8cbf6a"}, {"#e4ddd0", "#cfc6b6", "#8f7a62", "#5e4a3a", "#6fa35c"},
        {"#f2e2c0", "#decba2", "#b08a5e", "#80583a", "#a8c870"}, {"#dfe4dc", "#c6cdc2", "#97806a", "#5a4838", "#7fb26a"},
        {"#ecd9c0", "#d6c0a2", "#9c7650", "#6e4c30", "#98c068"}, {"#e8e0d4", "#d0c6b6", "#a48866", "#70503a", "#8ab85a"},
    };
    const Room& rm = rooms[n];
    // the walls, the beam along the ceiling and the floor the table stands on
    Add(o, "<rect width='1920' height='1080' fill='%s'/>", rm.wall);
    Add(o, "<rect y='360' width='1920' height='120' fill='%s' opacity='0.5'/>", rm.wallShade);
    Add(o, "<rect width='1920' height='36' fill='%s'/><rect y='30' width='1920' height='10' fill='#3e2a1a' opacity='0.5'/>", rm.beam);
    Add(o, "<rect y='476' width='1920' height='604' fill='%s'/>", rm.floor);
    for (int i = 0; i < 10; ++i) Add(o, "<line x1='%d' y1='476' x2='%d' y2='1080' stroke='#000' stroke-opacity='0.1' stroke-width='4'/>", 200 * i, 200 * i - 260 + i * 52);
    Add(o, "<rect y='470' width='1920' height='10' fill='#5e4028' opacity='0.6'/>");
    // the window to the outside, on the right or the left by the family
    const bool windowRight = n % 2 == 0;
    const float wx = windowRight ? 1330 : 330;
    Add(o, "<rect x='%.0f' y='90' width='260' height='200' fill='#a9d6ee' stroke='%s' stroke-width='12'/>", wx, rm.beam);
    Add(o, "<path d='M%.0f 240 Q%.0f 200 %.0f 225 T%.0f 215 V290 H%.0f Z' fill='%s'/>", wx, wx + 80, wx + 140, wx + 260, wx, rm.view);
    Add(o, "<line x1='%.0f' y1='90' x2='%.0f' y2='290' stroke='%s' stroke-width='8'/>", wx + 130, wx + 130, rm.beam);
    Add(o, "<line x1='%.0f' y1='190' x2='%.0f' y2='190' stroke='%s' stroke-width='6'/>", wx, wx + 260, rm.beam);
    // on the other side: the year picture between its couplets, or a shelf with a clock and bowls
    const float ox = windowRight ? 330 : 1330;
    if (n % 3 != 1) {
        Add(o, "<rect x='%.0f' y='70' width='36' height='260' fill='#c8352c'/><rect x='%.0f' y='70' width='36' height='260' fill='#c8352c'/>", ox, ox + 224);
        Add(o, "<rect x='%.0f' y='90' width='150' height='190' fill='#f3e2b0' stroke='#b58a52' stroke-width='8'/>", ox + 55);
        Add(o, "<circle cx='%.0f' cy='185' r='46' fill='%s'/><circle cx='%.0f' cy='185' r='24' fill='#f6c65a'/>", ox + 130,
            n % 2 ? "#5aa0d0" : "#e07a50", ox + 130);
    } else {
        Add(o, "<rect x='%.0f' y='220' width='260' height='14' fill='%s'/>", ox, rm.beam);
        Add(o, "<circle cx='%.0f' cy='150' r='44' fill='#fbf6ea' stroke='#6a4a30' stroke-width='8'/>", ox + 130);
        Add(o, "<line x1='%.0f' y1='150' x2='%.0f' y2='122' stroke='#3a2a1c' stroke-width='5'/><line x1='%.0f' y1='150' x2='%.0f' y2='162' stroke='#3a2a1c' stroke-width='5'/>",
            ox + 130, ox + 130, ox + 130, ox + 148);
        for (int k = 0; k < 3; ++k) Add(o, "<ellipse cx='%.0f' cy='212' rx='26' ry='10' fill='#f4f0e6' stroke='#8a9ab0' stroke-width='3'/>", ox + 40 + k * 90);
    }
    // strings of corn or of chillies by the walls
    for (int i = 0; i < 4; ++i) {
        if (n % 2) Add(o, "<ellipse cx='120' cy='%d' rx='22' ry='32' fill='#e8b83a'/>", 80 + i * 66);
        else Add(o, "<path d='M120 %d q14 24 0 48' stroke='#c8352c' stroke-width='16' fill='none'/>", 80 + i * 60);
        if (n % 3 == 2) Add(o, "<ellipse cx='1800' cy='%d' rx='22' ry='32' fill='#e8b83a'/>", 80 + i * 66);
        else Add(o, "<path d='M1800 %d q14 24 0 48' stroke='#c8352c' stroke-width='16' fill='none'/>", 80 + i * 60);
    }
    // the parents side by side behind the family table, a thermos and bowls of tea on it
    const Person& dad = kFolk[n];
    const Person& mum = kFolk[(n + 2) % 6];
    Figure(o, 690, 470, 330, {dad.skin, dad.hair, dad.top, dad.bottom, false}, -10, 20, true);
    Figure(o, 1230, 470, 318, {mum.skin, mum.hair, mum.top, mum.bottom, true}, -20, 10, true);
    // (the table's top hides their hands, resting in their laps)
    Add(o, "<ellipse cx='960' cy='540' rx='480' ry='14' fill='#000' opacity='0.12'/>");
    Add(o, "<rect x='560' y='380' width='26' height='160' fill='#6a4226'/><rect x='1334' y='380' width='26' height='160' fill='#6a4226'/>");
    Add(o, "<rect x='540' y='376' width='840' height='20' fill='#6a4226'/>");
    Add(o, "<rect x='520' y='348' width='880' height='32' rx='6' fill='#7a4e2c'/>");
    Add(o, "<rect x='930' y='286' width='52' height='66' rx='9' fill='%s'/><rect x='940' y='276' width='32' height='14' fill='#6a6a6a'/>",
        n % 2 ? "#3e78b0" : "#c84a3a");
    Add(o, "<ellipse cx='1080' cy='346' rx='32' ry='10' fill='#f4f0e6'/><ellipse cx='840' cy='346' rx='32' ry='10' fill='#f4f0e6'/>");
    // a stool and a basket on the floor, seen at a tablet's size
    Add(o, "<rect x='240' y='560' width='150' height='22' rx='6' fill='#8a5a34'/><rect x='256' y='580' width='16' height='80' fill='#6a4226'/><rect x='358' y='580' width='16' height='80' fill='#6a4226'/>");
    Add(o, "<path d='M1540 600 h170 l-20 90 h-130 z' fill='#c89858'/><path d='M1540 600 q85 -70 170 0' stroke='#8a5a34' stroke-width='8' fill='none'/>");
    return Document(1920, 1080, o);
}

}  // namespace

Drawing Visit(const std::string& label) {
    if (label.rfind("family ", 0) == 0) return {1920, 1080, Family(std::atoi(label.c_str() + 7))};
    if (label.rfind("game ", 0) == 0) {
        std::string svg = Game(label.substr(5));
        if (svg.empty()) return {};
        return {640, 480, svg};
    }
    return {};
}

}  // namespace art
