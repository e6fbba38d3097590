// Drawing vocabulary of the art maker: pictures are written as SVG text, then rasterised.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace art {

// Appends printf-formatted text.
inline void Add(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
inline void Add(std::string& out, const char* fmt, ...) {
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n < 0) return;
    if (static_cast<size_t>(n) < sizeof buf) {
        out.append(buf, static_cast<size_t>(n));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    va_start(ap, fmt);
    std::vsnprintf(big.data(), big.size(), fmt, ap);
    va_end(ap);
    big.pop_back();
    out += big;
}

// The printf-formatted text itself.
inline std::string S(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
inline std::string S(const char* fmt, ...) {
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return n < 0 ? std::string() : std::string(buf, std::min(static_cast<size_t>(n), sizeof buf - 1));
}

struct C {
    float r = 0, g = 0, b = 0;
};

inline C Hex(uint32_t v) { return {static_cast<float>(v >> 16 & 255), static_cast<float>(v >> 8 & 255), static_cast<float>(v & 255)}; }
inline C Mix(C a, C b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
inline C Shade(C a, float f) { return f < 1 ? Mix({0, 0, 0}, a, f) : Mix(a, {255, 255, 255}, f - 1); }

// "#rrggbb"; a few of them may live in one expression, each holds its own buffer.
struct Css {
    char s[8];
    explicit Css(C c) {
        auto q = [](float v) { return static_cast<int>(std::lround(std::fmin(255.0f, std::fmax(0.0f, v)))); };
        std::snprintf(s, sizeof s, "#%02x%02x%02x", q(c.r), q(c.g), q(c.b));
    }
    operator const char*() const { return s; }
};

// A small deterministic generator: the same seed always draws the same picture.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 0x9e3779b9u) { Next(); }
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    float F() { return (Next() >> 8) / 16777216.0f; }
    float R(float a, float b) { return a + (b - a) * F(); }
    int I(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

inline uint32_t HashText(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

struct P {
    float x, y;
};

inline std::string Points(const std::vector<P>& pts) {
    std::string s;
    for (auto& p : pts) Add(s, "%.1f,%.1f ", p.x, p.y);
    return s;
}

// A smooth curve through the points (Catmull-Rom written as cubic Béziers), path data without "M".
inline std::string Smooth(const std::vector<P>& p) {
    std::string s;
    if (p.size() < 2) return s;
    Add(s, "%.1f %.1f ", p[0].x, p[0].y);
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        P a = p[i ? i - 1 : 0], b = p[i], c = p[i + 1], d = p[i + 2 < p.size() ? i + 2 : i + 1];
        Add(s, "C%.1f %.1f %.1f %.1f %.1f %.1f ", b.x + (c.x - a.x) / 6, b.y + (c.y - a.y) / 6, c.x - (d.x - b.x) / 6,
            c.y - (d.y - b.y) / 6, c.x, c.y);
    }
    return s;
}

inline void Poly(std::string& o, const std::vector<P>& pts, C fill, float opacity = 1) {
    Add(o, "<polygon points='%s' fill='%s' fill-opacity='%.2f'/>\n", Points(pts).c_str(), static_cast<const char*>(Css(fill)), opacity);
}
inline void Rect(std::string& o, float x, float y, float w, float h, C fill, float rx = 0, float opacity = 1) {
    Add(o, "<rect x='%.1f' y='%.1f' width='%.1f' height='%.1f' rx='%.1f' fill='%s' fill-opacity='%.2f'/>\n", x, y, w, h, rx,
        static_cast<const char*>(Css(fill)), opacity);
}
inline void Ell(std::string& o, float cx, float cy, float rx, float ry, C fill, float opacity = 1) {
    Add(o, "<ellipse cx='%.1f' cy='%.1f' rx='%.1f' ry='%.1f' fill='%s' fill-opacity='%.2f'/>\n", cx, cy, rx, ry,
        static_cast<const char*>(Css(fill)), opacity);
}
inline void Line(std::string& o, float x1, float y1, float x2, float y2, C stroke, float width, float opacity = 1) {
    Add(o, "<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='%s' stroke-width='%.1f' stroke-opacity='%.2f' stroke-linecap='round'/>\n", x1,
        y1, x2, y2, static_cast<const char*>(Css(stroke)), width, opacity);
}
inline void Path(std::string& o, const std::string& d, C fill, float opacity = 1) {
    Add(o, "<path d='%s' fill='%s' fill-opacity='%.2f'/>\n", d.c_str(), static_cast<const char*>(Css(fill)), opacity);
}
inline void Stroke(std::string& o, const std::string& d, C stroke, float width, float opacity = 1) {
    Add(o, "<path d='%s' fill='none' stroke='%s' stroke-width='%.1f' stroke-opacity='%.2f' stroke-linecap='round' stroke-linejoin='round'/>\n",
        d.c_str(), static_cast<const char*>(Css(stroke)), width, opacity);
}
// A vertical linear gradient named id, stops as (offset, colour).
inline void VGrad(std::string& o, const char* id, std::initializer_list<std::pair<float, C>> stops, float x1 = 0, float y1 = 0, float x2 = 0,
                  float y2 = 1) {
    Add(o, "<linearGradient id='%s' x1='%.2f' y1='%.2f' x2='%.2f' y2='%.2f'>", id, x1, y1, x2, y2);
    for (auto& [t, c] : stops) Add(o, "<stop offset='%.3f' stop-color='%s'/>", t, static_cast<const char*>(Css(c)));
    o += "</linearGradient>\n";
}
// A radial glow: colour at the centre fading to nothing.
inline void Glow(std::string& o, const char* id, C c, float alpha) {
    Add(o, "<radialGradient id='%s'><stop offset='0' stop-color='%s' stop-opacity='%.2f'/><stop offset='1' stop-color='%s' stop-opacity='0'/></radialGradient>\n",
        id, static_cast<const char*>(Css(c)), alpha, static_cast<const char*>(Css(c)));
}

inline std::string Document(int w, int h, const std::string& body) {
    std::string s;
    Add(s, "<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>\n", w, h, w, h);
    s += body;
    s += "</svg>\n";
    return s;
}

// A picture to rasterise: its size and SVG text.
struct Drawing {
    int w = 0, h = 0;
    std::string svg;
};

// The pictures this maker knows; an empty drawing means the style is unknown.
Drawing Scene(const std::string& style);
Drawing Emblem(const std::string& style);
Drawing MapIcon(const std::string& style);
Drawing Face(bool girl, int number);
// A villager's portrait, 256 x 256, by the style of the villager's look (see Look.h).
Drawing VillagerFace(const std::string& style);
// A good of the catalogue, 256 x 256 on a clear ground: a picture name, or a family and its kind
// ("fish perch", "packet corn", "paper advanced", "sack gold", "bicycle old").
Drawing Good(const std::string& style);

// Renders the drawing to a PNG file; false (with a message) when it cannot.
bool Rasterise(const Drawing& d, const std::string& file, std::string& error);

}  // namespace art
