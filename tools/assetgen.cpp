// Build-time maker of the game's own art and sound: reads the manifests (formats at their tops) and
// writes every sprite and clip they name under the output folder, skipping any path that real
// art or sound already fills in the package. Places, emblems, map markers and faces are drawn as
// SVG (tools/art/) and rasterised with librsvg; the simpler kinds are painted here directly.
//
// usage: assetgen --art FILE --sounds FILE --out DIR [--real DIR] [--font FILE]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "art/FarmFish.h"
#include "art/Figures.h"
#include "art/cards/Cards.h"
#include "art/Svg.h"
#include "art/achievements/Achievements.h"
#include "art/visits/Visits.h"
#include "engine/Font.h"
#include "engine/Utf8.h"

namespace fs = std::filesystem;

namespace {

// One picture or clip to make. Expand can turn one manifest line into several entries; they share
// `line`, which is kept for the error messages in main.
struct Entry {
    std::string kind, path, label;
    int line = 0;
};

// Replaces a "{from..to}" range with its numbers and calls itself on what follows the brace, so
// several ranges multiply: "a{1..2}b{1..2}" gives a1b1, a1b2, a2b1, a2b2. Numbers are written
// without leading zeros.
std::vector<std::string> Expand(const std::string& path) {
    size_t a = path.find('{'), dots = path.find("..", a), b = path.find('}', a);
    // Without a complete range the path stands for itself, which also ends the recursion. When `a`
    // is npos the two later searches start past the end and find nothing.
    if (a == std::string::npos || dots == std::string::npos || b == std::string::npos || dots > b) return {path};
    int from = std::atoi(path.substr(a + 1, dots - a - 1).c_str()), to = std::atoi(path.substr(dots + 2, b - dots - 2).c_str());
    std::vector<std::string> out;
    // Both ends are included. A range that runs downwards gives no paths, so its manifest line
    // makes no entries.
    for (int i = from; i <= to; ++i)
        for (auto& rest : Expand(path.substr(b + 1))) out.push_back(path.substr(0, a) + std::to_string(i) + rest);
    return out;
}

// Appends the entries of one manifest to `out`, one per expanded path. It stops at the first line
// with a kind but no path; entries read before that stay in `out`, and main gives up on a false
// result.
bool ReadManifest(const std::string& file, std::vector<Entry>& out) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", file.c_str());
        return false;
    }
    std::string line;
    int no = 0;
    while (std::getline(in, line)) {
        ++no;
        // A manifest saved with Windows line ends leaves a carriage return behind, which would
        // otherwise end up in the path or the label.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream ls(line);
        std::string kind, path;
        // Blank lines fail the read and lines whose first word starts with '#' are comments; both
        // are skipped but still counted, so reported numbers match the file.
        if (!(ls >> kind) || kind[0] == '#') continue;
        if (!(ls >> path)) {
            std::fprintf(stderr, "%s:%d: a path must follow the kind\n", file.c_str(), no);
            return false;
        }
        // The label is the whole rest of the line, so it may hold spaces, as in "family 2".
        std::string label;
        std::getline(ls, label);
        label = eng::utf8::Trim(label);
        for (auto& p : Expand(path)) {
            std::string l = label;
            // With no label given, each expanded path uses its own last part: "Faces/Boy{1..2}"
            // gives the labels Boy1 and Boy2. A path with no slash is used whole.
            if (l.empty()) l = p.substr(p.rfind('/') == std::string::npos ? 0 : p.rfind('/') + 1);
            out.push_back({kind, p, l, no});
        }
    }
    return true;
}

// ---------------------------------------------------------------- pictures

struct RGBA {
    // Four bytes in the order red, green, blue, alpha. Picture::Save hands an array of these
    // straight to SDL, so neither the order nor the size may change.
    uint8_t r, g, b, a = 255;
};

// Hue in degrees, saturation and value from 0 to 1. For example (120, 0.5, 1) has c = 0.5, x = 0
// and m = 0.5, which gives (127, 255, 127) after the cut to whole numbers.
RGBA Hsv(float h, float s, float v) {
    // Callers add offsets to a hue that may already be 359, so it is wrapped here. A negative hue
    // would stay negative, and the callers pass none.
    h = std::fmod(h, 360.0f);
    float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (h < 60) r = c, g = x;
    else if (h < 120) r = x, g = c;
    else if (h < 180) g = c, b = x;
    else if (h < 240) g = x, b = c;
    else if (h < 300) r = x, b = c;
    else r = c, b = x;
    return {static_cast<uint8_t>((r + m) * 255), static_cast<uint8_t>((g + m) * 255), static_cast<uint8_t>((b + m) * 255)};
}

// The 32-bit FNV-1a hash. It depends on the bytes alone, so a label keeps its colours and a sound
// name its seed from one build to the next, which std::hash does not promise.
uint32_t Hash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// A canvas of pixels stored row by row, fully transparent at first. Later shapes are laid over
// earlier ones, so the order of the calls is the order of the layers.
class Picture {
public:
    Picture(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, RGBA{0, 0, 0, 0}) {}
    int w() const { return w_; }
    int h() const { return h_; }

    // Lays one colour over a pixel, with `cover` as the share of the pixel the shape fills. Pixels
    // outside the canvas are ignored, which lets shapes and text run over the edges.
    void Blend(int x, int y, RGBA c, float cover = 1) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || cover <= 0) return;
        RGBA& d = px_[static_cast<size_t>(y) * w_ + x];
        float a = c.a / 255.0f * std::min(1.0f, cover), da = d.a / 255.0f;
        float oa = a + da * (1 - a);
        if (oa <= 0) return;
        // Colours are stored without their alpha multiplied in, so the weighted sum is divided by
        // the resulting alpha. An opaque colour at half cover on an empty pixel keeps its full
        // colour and gets alpha 127, with no dark fringe from the transparent black below.
        auto mix = [&](uint8_t s, uint8_t t) { return static_cast<uint8_t>((s * a + t * da * (1 - a)) / oa); };
        d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<uint8_t>(oa * 255)};
    }
    // A shape given by a signed distance (negative inside), anti-aliased over one pixel.
    void Shape(const std::function<float(float, float)>& dist, RGBA c) {
        // The distance is taken at the pixel's centre. An edge running through the centre gives
        // cover 0.5, half a pixel further in gives 1 and half a pixel out gives 0. Each shape
        // visits the whole canvas, however small it is.
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) Blend(x, y, c, 0.5f - dist(x + 0.5f, y + 0.5f));
    }
    // Measures from an inner box that is smaller by `r` on each side, then takes `r` off again,
    // which rounds the corners. With w = 192 and r = 26 the inner half width is 70; a point 96
    // right of the centre has qx = 26, so its distance is 0 and it lies on the edge.
    void RoundRect(float x, float y, float w, float h, float r, RGBA c) {
        Shape([=](float px, float py) {
            float cx = x + w / 2, cy = y + h / 2;
            float qx = std::fabs(px - cx) - (w / 2 - r), qy = std::fabs(py - cy) - (h / 2 - r);
            float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
        }, c);
    }
    // The distance is an estimate, scaled by the smaller radius. It is exact for a circle; on a
    // long ellipse the edge is softer at the far ends. Both radii must be above zero.
    void Ellipse(float cx, float cy, float rx, float ry, RGBA c) {
        Shape([=](float px, float py) {
            float dx = (px - cx) / rx, dy = (py - cy) / ry;
            return (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
        }, c);
    }
    void Fill(RGBA c) {
        for (auto& p : px_) p = c;
    }
    // Overwrites rows y0 up to but not including y1 with opaque colour instead of blending, so it
    // belongs before the shapes. The last row reaches `bottom` exactly, and the max keeps a
    // one-row band from dividing by zero. `y0` must not be negative.
    void VerticalGradient(RGBA top, RGBA bottom, int y0, int y1) {
        for (int y = y0; y < y1 && y < h_; ++y) {
            float t = static_cast<float>(y - y0) / std::max(1, y1 - y0 - 1);
            RGBA c{static_cast<uint8_t>(top.r + (bottom.r - top.r) * t), static_cast<uint8_t>(top.g + (bottom.g - top.g) * t),
                   static_cast<uint8_t>(top.b + (bottom.b - top.b) * t)};
            for (int x = 0; x < w_; ++x) px_[static_cast<size_t>(y) * w_ + x] = c;
        }
    }
    // Text centred at (cx, cy), wrapped to maxWidth, shrunk until it fits maxHeight.
    void Label(TTF_Font* (*font)(int), const std::string& text, float cx, float cy, int maxWidth, int maxHeight, int size, RGBA c) {
        // Tries ever smaller sizes. The width is checked as well as the height, since a single
        // long word can be wider than the wrap width. At size 10 or below the text is drawn even
        // if it does not fit, so a long label is still shown.
        for (; size >= 8; size -= 2) {
            TTF_Font* f = font(size);
            if (!f) return;
            SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{c.r, c.g, c.b, 255}, maxWidth);
            if (!s) return;
            if ((s->h <= maxHeight && s->w <= maxWidth) || size <= 10) {
                // In this format the bytes on a little-endian machine run red, green, blue, alpha,
                // which is the order the loop below reads them in.
                SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
                SDL_FreeSurface(s);
                if (!conv) return;
                // Centre the inked part of the wrapped block.
                int ox = static_cast<int>(cx - conv->w / 2.0f), oy = static_cast<int>(cy - conv->h / 2.0f);
                for (int y = 0; y < conv->h; ++y)
                    for (int x = 0; x < conv->w; ++x) {
                        // Rows are found by `pitch`, since SDL may pad them. The text was rendered
                        // opaque, so the glyph's alpha serves as cover and the wanted colour's own
                        // alpha is applied here.
                        auto* p = static_cast<uint8_t*>(conv->pixels) + y * conv->pitch + x * 4;
                        Blend(ox + x, oy + y, {p[0], p[1], p[2], 255}, p[3] / 255.0f * c.a / 255.0f);
                    }
                SDL_FreeSurface(conv);
                return;
            }
            SDL_FreeSurface(s);
        }
    }
    bool Save(const fs::path& file) const {
        fs::create_directories(file.parent_path());
        // The surface borrows the pixels of `px_` without copying them, so it must be freed while
        // the picture still lives. The cast drops const because SDL takes a plain pointer; saving
        // only reads.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<RGBA*>(px_.data()), w_, h_, 32, w_ * 4, SDL_PIXELFORMAT_ABGR8888);
        if (!s) return false;
        bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
        SDL_FreeSurface(s);
        return ok;
    }

private:
    int w_, h_;
    std::vector<RGBA> px_;
};

// Set once by main before any picture is painted. The index chooses a face within a font
// collection and stays 0 when the font is given on the command line.
std::string g_fontFile;
int g_fontIndex = 0;
// Opens each size once and keeps it open for the rest of the run. A failed open is remembered as
// null, and Label then draws nothing. The map has no lock: only the painting in main's own thread
// may use it, not the threads of RasteriseAll.
TTF_Font* FontAt(int size) {
    static std::map<int, TTF_Font*> fonts;
    if (auto it = fonts.find(size); it != fonts.end()) return it->second;
    TTF_Font* f = g_fontFile.empty() ? nullptr : TTF_OpenFontIndex(g_fontFile.c_str(), size, g_fontIndex);
    return fonts[size] = f;
}

// The number at the end of a path ("Boy12" gives 12).
int TrailingNumber(const std::string& path) {
    size_t end = path.size(), start = end;
    while (start > 0 && path[start - 1] >= '0' && path[start - 1] <= '9') --start;
    // A path without digits at its end counts as 0.
    return start == end ? 0 : std::atoi(path.c_str() + start);
}

// The folder of the manifest: "svgfile" entries name their SVG file under it.
std::string g_manifestDir;

// An SVG file authored by hand, at the size its root element gives ("width='W' height='H'").
art::Drawing SvgFile(const std::string& relative) {
    std::ifstream in(g_manifestDir + "/" + relative, std::ios::binary);
    if (!in) return {};
    std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Skips the attribute's name and the two characters after it, the equals sign and the quote,
    // then reads whole digits: "width='640'" gives 640. The first match in the text is used, so
    // the root's width and height must come before any other text containing those words.
    auto number = [&](const char* attr) {
        size_t at = svg.find(attr);
        return at == std::string::npos ? 0 : std::atoi(svg.c_str() + at + std::strlen(attr) + 2);
    };
    int w = number("width"), h = number("height");
    // A missing attribute reads as 0 and is turned away here together with sizes over 4096. Main
    // reports the empty drawing against its manifest line and stops.
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return {};
    return {w, h, std::move(svg)};
}

// The drawn (SVG) kinds; an empty drawing when the kind is not one of them or its style is unknown.
art::Drawing Drawn(const Entry& e, bool& isDrawn) {
    // `isDrawn` separates the two meanings of an empty drawing: false means the kind is painted
    // elsewhere, true means the kind is known but gave no picture. A new drawn kind must return
    // before the flag is cleared at the end.
    isDrawn = true;
    if (e.kind == "svgfile") return SvgFile(e.label);
    if (e.kind == "scene") return art::Scene(e.label);
    if (e.kind == "emblem") return art::Emblem(e.label);
    if (e.kind == "mapicon") return art::MapIcon(e.label);
    if (e.kind == "good") return art::Good(e.label);
    if (e.kind == "farmfish") return art::FarmFish(e.label);  // the farm's and the lake's pictures
    if (e.kind == "villager") return art::VillagerFace(e.label);
    if (e.kind == "achievement") return art::Achievement(e.label);  // medals, the toast's ribbon, the video button
    // Named by its path, not its label. When there is no slash, npos + 1 wraps to 0 and the whole
    // path is taken.
    if (e.kind == "card") return art::CardArt(e.path.substr(e.path.rfind('/') + 1));  // the card lesson's pictures
    if (e.kind == "visit") return art::Visit(e.label);  // the home visits' families and the outdoor games
    if (e.kind == "figure") return art::WorldFigure(e.label);  // the villagers and things standing in the places
    if (e.kind == "portrait" || e.kind == "student") {
        // The last part of the path decides who is drawn: "Girl3" gives a girl with number 3, and
        // a name that does not begin with "Girl" is treated as a boy.
        std::string name = e.path.substr(e.path.rfind('/') + 1);
        bool girl = name.rfind("Girl", 0) == 0;
        return e.kind == "portrait" ? art::Face(girl, TrailingNumber(name)) : art::StudentFigure(girl, TrailingNumber(name));
    }
    isDrawn = false;
    return {};
}

// A drawing waiting to be rasterised, with its target file. Main collects these so that the slow
// work can be shared out afterwards.
struct Job {
    art::Drawing drawing;
    fs::path file;
};

// Rasterises the drawings on a few threads; returns how many failed.
int RasteriseAll(const std::vector<Job>& jobs) {
    // hardware_concurrency may answer 0 when the count is unknown; the lower bound still gives one
    // thread.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
    std::atomic<size_t> next{0};
    std::atomic<int> failed{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            // The atomic counter hands each index to exactly one thread, so the job list needs no
            // lock and a slow drawing holds up only its own thread. art::Rasterise therefore runs
            // on several threads at once.
            for (size_t i; (i = next++) < jobs.size();) {
                std::string error;
                if (!art::Rasterise(jobs[i].drawing, jobs[i].file.string(), error)) {
                    std::fprintf(stderr, "assetgen: %s: %s\n", jobs[i].file.string().c_str(), error.c_str());
                    ++failed;
                }
            }
        });
    // The count of failures is complete only after all threads have joined.
    for (auto& t : pool) t.join();
    return failed;
}

const RGBA kInk{52, 44, 40}, kPaper{250, 244, 228}, kWood{150, 98, 60}, kChalk{46, 84, 64};

// The label's hash picks the hue, so each label has a steady colour; different labels can still
// share one. The text block may be 176 by 80 and starts at size 36.
Picture Tile(const std::string& label) {
    Picture p(200, 200);
    uint32_t h = Hash(label);
    p.RoundRect(4, 4, 192, 192, 26, Hsv(static_cast<float>(h % 360), 0.3f, 0.95f));
    p.RoundRect(14, 14, 172, 172, 20, {255, 255, 255, 150});
    p.Ellipse(100, 70, 34, 34, Hsv(static_cast<float>(h % 360), 0.55f, 0.8f));
    p.Label(FontAt, label, 100, 146, 176, 80, 36, kInk);
    return p;
}

// Sky and ground gradients meet at row 700, and five hills centred on that row hide the join. The
// shifts take different bits of the hash for each hill, giving heights of 120 to 199 above the
// line.
Picture Place(const std::string& label) {
    Picture p(1920, 1080);
    uint32_t h = Hash(label);
    float hue = static_cast<float>(h % 360);
    p.VerticalGradient(Hsv(hue, 0.25f, 0.98f), Hsv(hue + 20, 0.35f, 0.9f), 0, 700);
    p.VerticalGradient(Hsv(hue + 90, 0.35f, 0.75f), Hsv(hue + 100, 0.45f, 0.55f), 700, 1080);
    for (int i = 0; i < 5; ++i) p.Ellipse(200 + i * 380, 700, 260, 120 + (h >> (i * 3)) % 80, Hsv(hue + 100, 0.3f, 0.7f - i * 0.02f));
    p.RoundRect(560, 380, 800, 200, 40, {255, 255, 255, 190});
    p.Label(FontAt, label, 960, 480, 760, 180, 120, kInk);
    return p;
}

Picture Icon(const std::string& label) {
    Picture p(128, 128);
    uint32_t h = Hash(label);
    p.Ellipse(64, 64, 60, 60, Hsv(static_cast<float>(h % 360), 0.5f, 0.85f));
    p.Ellipse(64, 64, 52, 52, {255, 255, 255, 60});
    // A one-character badge (男, 女, a skill's or an errand's character) fills its circle, so that it
    // still reads where the badge is drawn small on a phone.
    const std::string shown = eng::utf8::Prefix(label, 2);
    // If the first character alone equals the first two, the label has only one: "男" is drawn at
    // 76, "男女" at 48.
    const int size = eng::utf8::Prefix(label, 1) == shown ? 76 : 48;
    p.Label(FontAt, shown, 64, 64, 110, 90, size, {255, 255, 255});
    return p;
}

// Paints the full shape in the edge colour, then the face inset by `edgeWidth`. The inner radius
// shrinks by the same amount so the rim stays even round the corners: radius 28 and width 8 give a
// face radius of 20. Outside the corners the picture stays transparent.
Picture Frame(int w, int h, float radius, RGBA edge, RGBA face, float edgeWidth) {
    Picture p(w, h);
    p.RoundRect(0, 0, static_cast<float>(w), static_cast<float>(h), radius, edge);
    p.RoundRect(edgeWidth, edgeWidth, w - 2 * edgeWidth, h - 2 * edgeWidth, std::max(2.0f, radius - edgeWidth), face);
    return p;
}

Picture Card(const std::string& label) {
    Picture p = Frame(256, 256, 24, kWood, kPaper, 6);
    p.Label(FontAt, label, 128, 128, 220, 220, 40, kInk);
    return p;
}

// ---------------------------------------------------------------- sounds

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265f;

// Mono samples at kRate. Tone and Noise add to what is already there, so sounds may overlap and
// sums may pass 1; SaveWav clamps them. Whatever would run past the clip's end is dropped.
struct Clip {
    std::vector<float> s;
    explicit Clip(float seconds) : s(static_cast<size_t>(seconds * kRate), 0.0f) {}
    void Tone(float start, float dur, float f0, float f1, float amp, float decay, int harmonics = 1) {
        float ph = 0;
        size_t a = static_cast<size_t>(start * kRate), n = static_cast<size_t>(dur * kRate);
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            float t = static_cast<float>(i) / kRate, f = f0 + (f1 - f0) * (t / dur);
            // The phase is summed sample by sample because the pitch slides from f0 to f1; working
            // it out from the time alone would bend the glide away from those pitches.
            ph += 2 * kPi * f / kRate;
            // Besides the decay, the level rises over the first 2.5 ms and falls over the last 5
            // ms, so the tone does not start or stop with a click.
            float env = std::exp(-t * decay) * std::min(1.0f, t * 400) * std::min(1.0f, (dur - t) * 200);
            float v = 0;
            // Overtone k has 1/k of the strength, so more harmonics sound brighter and can also
            // raise the peak above `amp`.
            for (int k = 1; k <= harmonics; ++k) v += std::sin(ph * k) / k;
            s[a + i] += amp * env * v;
        }
    }
    void Noise(float start, float dur, float amp, float decay, float smooth, uint32_t seed = 1) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> u(-1, 1);
        float lp = 0;
        size_t a = static_cast<size_t>(start * kRate), n = static_cast<size_t>(dur * kRate);
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            float t = static_cast<float>(i) / kRate;
            // A simple low-pass filter: `smooth` near 1 lets the hiss through, near 0 leaves a
            // dull rumble, and quieter too. The same seed gives the same noise, which is why
            // layered calls often add to the seed.
            lp += (u(rng) - lp) * smooth;
            float env = std::exp(-t * decay) * std::min(1.0f, t * 300) * std::min(1.0f, (dur - t) * 100);
            s[a + i] += amp * env * lp;
        }
    }
};

// Semitones counted from 220 Hz: 0 gives 220, 12 gives 440 and -12 gives 110.
float Note(int semitone) { return 220.0f * std::pow(2.0f, semitone / 12.0f); }

// A melody over a bass on a pentatonic scale; the loop holds whole bars, every note ends inside it.
Clip Tune(uint32_t seed, float bpm, float bright, int bars) {
    const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    float beat = 60.0f / bpm;
    // Four beats to a bar: 8 bars at 80 beats a minute make 32 beats of 0.75 s, or 24 s.
    Clip c(bars * 4 * beat);
    std::mt19937 rng(seed);
    for (int b = 0; b < bars * 4; ++b) {
        // Every draw moves the generator on, so adding or removing one changes all the notes after
        // it in every tune.
        int deg = scale[rng() % 8];
        c.Tone(b * beat, beat * 0.95f, Note(deg + 12), Note(deg + 12), 0.22f * bright, 3, 3);
        if (rng() % 2) c.Tone((b + 0.5f) * beat, beat * 0.45f, Note(scale[rng() % 8] + 12), Note(scale[rng() % 8] + 12), 0.12f, 5, 2);
        // The bass enters on even beats and lasts 1.9 beats, just short of its next entry. It
        // moves with the bar, not the generator, through the first four notes of the scale, an
        // octave down.
        if (b % 2 == 0) c.Tone(b * beat, beat * 1.9f, Note(scale[(b / 4) % 4] - 12), Note(scale[(b / 4) % 4] - 12), 0.2f, 1.2f, 2);
    }
    return c;
}

// Makes a loop seamless: its last half second fades into its first.
void Seamless(Clip& c) {
    // At most half a second, 11025 samples, and never over a quarter of the clip, so the head and
    // the tail cannot overlap.
    size_t n = std::min(c.s.size() / 4, static_cast<size_t>(kRate / 2));
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / n;
        // At i = 0 this is purely the first sample of the tail, which is what followed the last
        // sample kept below. The jump from end to start therefore continues the original sound. A
        // 4.5 s clip comes out 4 s long.
        c.s[i] = c.s[i] * t + c.s[c.s.size() - n + i] * (1 - t);
    }
    c.s.resize(c.s.size() - n);
}

// Each branch replaces `c` with a clip of its own length; an unknown kind returns false and leaves
// it alone. Where the hash of the name is used, two clips of one kind differ; the other recipes
// give the same sound whatever the name.
bool MakeSound(const std::string& kind, const std::string& name, Clip& c) {
    uint32_t h = Hash(name);
    if (kind == "click") { c = Clip(0.08f); c.Tone(0, 0.06f, 1600, 1200, 0.5f, 60, 2); c.Noise(0, 0.01f, 0.3f, 200, 0.8f); }
    else if (kind == "tick") { c = Clip(0.04f); c.Noise(0, 0.03f, 0.5f, 150, 0.9f, h); c.Tone(0, 0.02f, 3000, 2500, 0.2f, 100); }
    else if (kind == "message") { c = Clip(0.4f); c.Tone(0, 0.15f, 1318, 1318, 0.4f, 12, 2); c.Tone(0.13f, 0.25f, 1760, 1760, 0.4f, 10, 2); }
    else if (kind == "bell") {
        c = Clip(2.6f);
        // Six strokes 0.4 s apart, each of three partials. The higher ones are weaker in
        // proportion to their pitch: 0.25, about 0.11 and about 0.08.
        for (int r = 0; r < 6; ++r)
            for (float f : {880.0f, 2010.0f, 2760.0f}) c.Tone(r * 0.4f, 1.2f, f, f, 0.25f / (f / 880), 2.5f);
    } else if (kind == "chime") { c = Clip(1.2f); int k = 0; for (int st : {12, 16, 19, 24}) c.Tone(0.12f * k++, 0.9f, Note(st + 12), Note(st + 12), 0.25f, 4, 2); }
    else if (kind == "stamp") { c = Clip(0.35f); c.Tone(0, 0.3f, 120, 60, 0.55f, 14, 3); c.Noise(0, 0.08f, 0.4f, 40, 0.3f); }
    else if (kind == "splash") { c = Clip(0.9f); c.Noise(0, 0.85f, 0.7f, 5, 0.35f, h); c.Noise(0.05f, 0.4f, 0.4f, 9, 0.1f, h + 1); }
    else if (kind == "rooster") {
        c = Clip(1.6f);
        // Each of the four tones starts where the one before it ends, at 0, 0.25, 0.45 and 1.15 s,
        // so a change to one length means moving the starts that follow.
        c.Tone(0, 0.25f, 500, 700, 0.35f, 1, 5); c.Tone(0.25f, 0.2f, 700, 650, 0.35f, 1, 5);
        c.Tone(0.45f, 0.7f, 900, 1000, 0.35f, 1, 5); c.Tone(1.15f, 0.4f, 950, 500, 0.35f, 3, 5);
    } else if (kind == "pop") { c = Clip(0.2f); c.Tone(0, 0.15f, 600, 1300, 0.5f, 18, 2); }
    else if (kind == "whoosh") { c = Clip(0.7f); c.Noise(0, 0.65f, 0.5f, 1, 0.15f, h); for (size_t i = 0; i < c.s.size(); ++i) c.s[i] *= std::sin(kPi * i / c.s.size()); }
    else if (kind == "coin") { c = Clip(0.5f); c.Tone(0, 0.1f, 1976, 1976, 0.3f, 10, 2); c.Tone(0.08f, 0.4f, 2637, 2637, 0.3f, 8, 2); }
    else if (kind == "fail") { c = Clip(0.9f); int k = 0; for (int st : {7, 4, 0, -5}) c.Tone(0.18f * k++, 0.3f, Note(st + 12), Note(st + 11), 0.3f, 3, 3); }
    else if (kind == "laugh") {
        c = Clip(1.0f);
        float base = name.find("女") != std::string::npos ? 700.0f : 420.0f;
        for (int i = 0; i < 5; ++i) c.Tone(i * 0.17f, 0.12f, base * (1.1f - i * 0.04f), base * (0.95f - i * 0.04f), 0.35f, 6, 4);
    } else if (kind == "meow") { c = Clip(0.8f); c.Tone(0, 0.35f, 500, 900, 0.3f, 1, 4); c.Tone(0.35f, 0.4f, 900, 450, 0.3f, 2, 4); }
    else if (kind == "steps") { c = Clip(1.2f); for (int i = 0; i < 4; ++i) { c.Tone(i * 0.3f, 0.1f, 140, 80, 0.5f, 30, 2); c.Noise(i * 0.3f, 0.06f, 0.3f, 60, 0.3f, h + i); } }
    else if (kind == "paper") { c = Clip(0.5f); for (int i = 0; i < 6; ++i) c.Noise(i * 0.07f, 0.09f, 0.4f, 30, 0.6f, h + i); }
    else if (kind == "pick") { c = Clip(0.3f); c.Noise(0, 0.05f, 0.4f, 60, 0.5f, h); c.Tone(0.03f, 0.2f, 900, 1200, 0.3f, 16, 2); }
    else if (kind == "drink") { c = Clip(0.8f); for (int i = 0; i < 3; ++i) c.Tone(i * 0.22f, 0.15f, 300, 520, 0.35f, 10, 2); }
    else if (kind == "machine") { c = Clip(1.5f); for (int i = 0; i < 6; ++i) { c.Tone(i * 0.25f, 0.2f, 90, 90, 0.4f, 6, 6); c.Noise(i * 0.25f, 0.1f, 0.2f, 30, 0.5f, h + i); } }
    // seamless loops
    else if (kind == "tune") { c = Tune(h, 132, 1, 8); }
    else if (kind == "calm") { c = Tune(h, 80, 0.8f, 8); }
    else if (kind == "tense") { c = Tune(h, 112, 0.7f, 8); for (int b = 0; b < 32; ++b) c.Tone(b * 60.0f / 112, 0.2f, 110, 110, 0.25f, 8, 4); }
    else if (kind == "lively") { c = Tune(h, 150, 1, 8); for (int b = 0; b < 64; ++b) c.Noise(b * 30.0f / 150, 0.05f, 0.15f, 60, 0.9f, b); }
    else if (kind == "cicadas") {
        c = Clip(4.5f); c.Noise(0, 4.5f, 0.25f, 0, 0.9f, h);
        // A 40 Hz flutter whose depth swells at 0.5 Hz, keeping the gain between 0.2 and 1. Both
        // fit a whole number of times into the 4 s that Seamless leaves, so the rhythm matches
        // where the loop joins.
        for (size_t i = 0; i < c.s.size(); ++i) c.s[i] *= 0.6f + 0.4f * std::sin(2 * kPi * 40 * i / kRate) * std::sin(2 * kPi * 0.5f * i / kRate);
    } else if (kind == "night") { c = Clip(4.5f); for (int i = 0; i < 18; ++i) c.Tone(i * 0.25f, 0.12f, 4200, 4200, 0.12f, 12, 1); c.Noise(0, 4.5f, 0.05f, 0, 0.05f, h); }
    else if (kind == "water") { c = Clip(4.5f); c.Noise(0, 4.5f, 0.5f, 0, 0.08f, h); c.Noise(0, 4.5f, 0.12f, 0, 0.5f, h + 1); }
    else if (kind == "birds") { c = Clip(4.5f); std::mt19937 r(h); for (int i = 0; i < 14; ++i) { float t = (r() % 400) / 100.0f, f = 2500 + r() % 1500; c.Tone(t, 0.12f, f, f * 1.3f, 0.2f, 8, 1); } }
    else if (kind == "sizzle") { c = Clip(3.5f); c.Noise(0, 3.5f, 0.35f, 0, 0.95f, h); for (int i = 0; i < 30; ++i) c.Noise(i * 0.11f, 0.03f, 0.3f, 80, 0.7f, h + i); }
    else if (kind == "chalk") { c = Clip(3.5f); for (int i = 0; i < 12; ++i) c.Noise(i * 0.28f, 0.2f, 0.35f, 4, 0.75f, h + i); }
    else return false;
    // A new looping kind must be named here as well as above, or its end will not be blended into
    // its start.
    static const char* loops[] = {"tune", "calm", "tense", "lively", "cicadas", "night", "water", "birds", "sizzle", "chalk"};
    for (auto* l : loops)
        if (kind == l) Seamless(c);
    return true;
}

bool SaveWav(const fs::path& file, const Clip& c) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    // Writes the number's bytes as they lie in memory, which matches WAV's byte order on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(c.s.size() * 2);
    // The first size counts everything after its own field: 36 bytes of header and the samples.
    // Then comes a 16-byte format block for plain PCM with one channel.
    out.write("RIFF", 4); u32(36 + bytes); out.write("WAVEfmt ", 8); u32(16); u16(1); u16(1);
    // Two bytes per second for every sample, two bytes per frame and 16 bits per sample; these
    // must change together if the format does.
    u32(kRate); u32(kRate * 2); u16(2); u16(16); out.write("data", 4); u32(bytes);
    for (float v : c.s) {
        // Clamped before the cast, since a sum of 1.5 would become 45000 and wrap round to a
        // negative 16-bit value. Full level maps to 30000, a little under the limit of 32767.
        auto q = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 30000));
        u16(static_cast<uint16_t>(q));
    }
    return static_cast<bool>(out);
}

// `path` has no extension; a file with any one of the given endings counts. Without a real folder
// nothing is skipped and everything is made.
bool RealExists(const std::string& realRoot, const std::string& path, std::initializer_list<const char*> exts) {
    if (realRoot.empty()) return false;
    for (auto* e : exts)
        if (fs::exists(fs::u8path(realRoot + "/" + path + e))) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string art, sounds, out, real, font;
    // Options come in pairs of name and value. An unknown name is passed over with its value, and
    // a last word without a partner is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--art") art = argv[i + 1];
        else if (a == "--sounds") sounds = argv[i + 1];
        else if (a == "--out") out = argv[i + 1];
        else if (a == "--real") real = argv[i + 1];
        else if (a == "--font") font = argv[i + 1];
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: assetgen --art FILE --sounds FILE --out DIR [--real DIR] [--font FILE]\n");
        return 2;
    }
    std::vector<Entry> sprites, clips;
    // Either manifest may be left out, but both are read before anything is written, so a
    // malformed line leaves the output untouched.
    if (!art.empty() && !ReadManifest(art, sprites)) return 1;
    if (!sounds.empty() && !ReadManifest(sounds, clips)) return 1;
    g_manifestDir = fs::path(art).parent_path().string();
    g_fontFile = font.empty() ? eng::Font::FindSystemCjkFont(&g_fontIndex) : font;
    if (TTF_Init() != 0 || g_fontFile.empty()) {
        std::fprintf(stderr, "assetgen: no CJK font (install fonts-noto-cjk)\n");
        return 1;
    }
    int made = 0, failed = 0;
    std::vector<Job> jobs;
    for (auto& e : sprites) {
        fs::path file = fs::u8path(out + "/ArtsResources/" + e.path + ".png");
        if (RealExists(real, "ArtsResources/" + e.path, {".png", ".jpg"})) {
            // A picture made by an earlier run is removed together with its border file, so it
            // does not linger beside the real one. Removing a file that is not there is no error.
            fs::remove(file);
            fs::remove(file.string() + ".border");
            continue;
        }
        bool isDrawn = false;
        if (art::Drawing d = Drawn(e, isDrawn); isDrawn) {
            // A style that cannot be drawn is a mistake in the manifest, so the run ends here,
            // before any queued drawing is rasterised.
            if (d.svg.empty()) {
                std::fprintf(stderr, "%s:%d: no %s style \"%s\"\n", art.c_str(), e.line, e.kind.c_str(), e.label.c_str());
                return 1;
            }
            jobs.push_back({std::move(d), file});
            ++made;
            continue;
        }
        std::string border;
        bool known = true;
        // Adds one to `failed` when saving does not work, and carries on with the remaining
        // entries so that the final count covers them all.
        auto save = [&](const Picture& p) { failed += !p.Save(file); };
        if (e.kind == "tile") save(Tile(e.label));
        else if (e.kind == "place") save(Place(e.label));
        else if (e.kind == "icon") save(Icon(e.label));
        else if (e.kind == "plain") save(Card(e.label));
        else if (e.kind == "panel") { save(Frame(96, 96, 28, kWood, kPaper, 8)); border = "32 32 32 32"; }
        else if (e.kind == "box") {
            // The teacher's own lines stand in a warm wooden frame; everyone else's in the chalk green.
            bool teacher = e.path == "UI/DialogBoxMy";
            save(teacher ? Frame(96, 96, 20, {128, 78, 42}, {253, 243, 222}, 6) : Frame(96, 96, 20, kChalk, {234, 243, 236}, 6));
            border = "32 32 32 32";
        }
        else if (e.kind == "button") { save(Frame(160, 64, 22, {176, 96, 40}, {246, 178, 82}, 4)); border = "24 24 24 24"; }
        else if (e.kind == "barframe") { save(Frame(64, 32, 12, kInk, {238, 230, 214}, 3)); border = "12 12 12 12"; }
        else if (e.kind == "barfill") { Picture p(64, 32); p.RoundRect(3, 3, 58, 26, 10, {92, 178, 96}); save(p); border = "12 12 12 12"; }
        else known = false;
        if (!known) {
            std::fprintf(stderr, "%s:%d: unknown sprite kind \"%s\"\n", art.c_str(), e.line, e.kind.c_str());
            return 1;
        }
        // The four margins go into a small text file next to the picture. This has to follow the
        // save, which creates the folder; opening the stream would not.
        if (!border.empty()) std::ofstream(file.string() + ".border") << border << "\n";
        ++made;
    }
    // Runs once the whole list is known, so every queued drawing shares the same threads.
    failed += RasteriseAll(jobs);
    for (auto& e : clips) {
        fs::path file = fs::u8path(out + "/Sounds/" + e.path + ".wav");
        if (RealExists(real, "Sounds/" + e.path, {".ogg", ".wav"})) {
            fs::remove(file);
            continue;
        }
        Clip c(0);
        // The path, not the label, is passed as the name, so it feeds the hash; renaming a clip
        // can change how it sounds.
        if (!MakeSound(e.kind, e.path, c)) {
            std::fprintf(stderr, "%s:%d: unknown sound kind \"%s\"\n", sounds.c_str(), e.line, e.kind.c_str());
            return 1;
        }
        failed += !SaveWav(file, c);
        ++made;
    }
    // Entries are counted in `made` when painted or queued, whether or not the write worked, so
    // that number is printed only when nothing failed.
    if (failed) {
        std::fprintf(stderr, "assetgen: %d files could not be written\n", failed);
        return 1;
    }
    std::printf("assetgen: %d files under %s\n", made, out.c_str());
    return 0;
}
