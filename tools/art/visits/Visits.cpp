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

std::string Family(int n) {
    const float W = 1920, H = 1080;
    std::string o;
    // the main room: whitewashed walls, a beam, a window to the fields, the family table
    Add(o, "<rect width='1920' height='1080' fill='#e8dcc4'/>");
    Add(o, "<rect y='0' width='1920' height='110' fill='#7a5636'/><rect y='96' width='1920' height='22' fill='#5e4028'/>");
    Add(o, "<rect y='760' width='1920' height='320' fill='#a8825a'/>");
    for (int i = 0; i < 8; ++i) Add(o, "<line x1='%d' y1='760' x2='%d' y2='1080' stroke='#93704c' stroke-width='4'/>", 240 * i, 240 * i - 120);
    Add(o, "<rect x='1270' y='200' width='420' height='300' fill='#9fd0ea' stroke='#6a4a30' stroke-width='14'/>");
    Add(o, "<path d='M1270 420 Q1400 360 1480 400 T1690 380 V500 H1270 Z' fill='#8cbf6a'/>");
    Add(o, "<line x1='1480' y1='200' x2='1480' y2='500' stroke='#6a4a30' stroke-width='10'/>");
    // the couplet and the year picture by the door
    Add(o, "<rect x='260' y='170' width='70' height='420' fill='#c8352c'/><rect x='690' y='170' width='70' height='420' fill='#c8352c'/>");
    Add(o, "<rect x='380' y='200' width='260' height='320' fill='#f3e2b0' stroke='#b58a52' stroke-width='10'/>");
    Add(o, "<circle cx='510' cy='330' r='70' fill='#e07a50'/><circle cx='510' cy='330' r='40' fill='#f6c65a'/>");
    // strings of corn and chillies on the wall
    for (int i = 0; i < 5; ++i) Add(o, "<ellipse cx='130' cy='%d' rx='24' ry='36' fill='#e8b83a'/>", 200 + i * 70);
    for (int i = 0; i < 6; ++i) Add(o, "<path d='M1820 %d q14 24 0 48' stroke='#c8352c' stroke-width='16' fill='none'/>", 200 + i * 55);
    const Person& dad = kFolk[(n * 2) % 6];
    const Person& mum = kFolk[(n * 2 + 1) % 6];
    // the parents behind the table, a thermos and bowls of tea
    Figure(o, 760, 880, 520, {dad.skin, dad.hair, dad.top, dad.bottom, false}, -10, 20, true);
    Figure(o, 1160, 880, 500, {mum.skin, mum.hair, mum.top, mum.bottom, true}, -20, 10, true);
    Add(o, "<rect x='520' y='720' width='880' height='40' rx='8' fill='#7a4e2c'/>");
    Add(o, "<rect x='560' y='760' width='30' height='240' fill='#6a4226'/><rect x='1330' y='760' width='30' height='240' fill='#6a4226'/>");
    Add(o, "<rect x='900' y='640' width='60' height='84' rx='10' fill='#c84a3a'/><rect x='910' y='628' width='40' height='16' fill='#6a6a6a'/>");
    Add(o, "<ellipse cx='1020' cy='712' rx='36' ry='12' fill='#f4f0e6'/><ellipse cx='820' cy='712' rx='36' ry='12' fill='#f4f0e6'/>");
    (void)W;
    (void)H;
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
