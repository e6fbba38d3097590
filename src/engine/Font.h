#pragma once
// The game's font: a CJK font where its package puts it or found through fontconfig (or a file given
// with --font / SetOverride), opened once through SDL_ttf and resized to each size that is asked
// for, with cached glyph metrics and ascents per size, and a glyph atlas: every glyph is rasterised
// once into a shared page of coverage and never again.
//
// The choice made before an app starts (SetOverride, SetKnownFonts) is the process's. The font
// found, its face and metrics, the atlas and its threads rasterising ahead are the running engine
// context's (see EngineContext.h): each app finds its own font and starts on an empty atlas, and
// its threads are stopped and its pages freed when its context goes.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;
struct SDL_Texture;

namespace eng {

class Renderer;

// Metrics of one glyph at one pixel size (pixels; y up from the baseline).
struct GlyphMetrics {
    float advance = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool provided = true;  // false: the font has no glyph; a box is drawn instead
};

class Font {
public:
    // A font file to use instead of the fontconfig match ("" restores the lookup), for every app
    // after this; the current context's font is found again.
    static void SetOverride(const std::string& file);
    // The file in use: the override, --font of the running app, a known CJK font, or the fontconfig
    // match for Chinese.
    static const std::string& File();
    // Fontconfig's best match for simplified Chinese text ("" when nothing is found).
    static std::string FindSystemCjkFont(int* faceIndex = nullptr);
    // Where the CJK font package puts its collection, with the face of simplified Chinese in it. The
    // first of these that exists is opened without starting fontconfig (which reads every
    // configuration file of the system, milliseconds at each start); a face whose family turns
    // out to be another goes back to fontconfig's match.
    struct KnownFont {
        std::string file;
        int faceIndex = 0;
        std::string family;
    };
    static const std::vector<KnownFont>& KnownFonts();
    static void SetKnownFonts(std::vector<KnownFont> fonts);  // for tests; takes effect at Reset()
    // The font at a pixel size (sizes are clamped to 1..512). Null when no font can be opened.
    // There is one face for every size: the pointer is set to the last size asked for.
    static TTF_Font* At(int pixelSize);
    static const GlyphMetrics& Metrics(int pixelSize, char32_t cp);
    static bool HasGlyph(char32_t cp);
    // Ascent and descent (positive) and the line skip at a pixel size.
    static float Ascent(int pixelSize);
    static float Descent(int pixelSize);
    // Drops the current context's open font, its cached metrics and its atlas: the font is found
    // again when next asked for (after the known fonts change).
    static void Reset();
};

// A glyph's place in the atlas.
struct AtlasGlyph {
    int page = -1;
    Rect src;  // texture pixels
    int minX = 0, maxY = 0;  // bitmap's top-left relative to the pen on the baseline (pixels, y up)
    int w = 0, h = 0;
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    // The glyph at a pixel size, rasterised now if it is new (a missing glyph gets a box). A page
    // keeps each glyph's coverage (8 bits a pixel); a glyph takes its colour when it is drawn. A
    // page opened for a graphics card's renderer keeps it in its texture only (see Page).
    static const AtlasGlyph& Get(Renderer& r, int pixelSize, char32_t cp);
    // The first coverage byte of a glyph (rows kPageSize bytes apart); null for a glyph not in a
    // page, or in a page that is a texture only.
    static const uint8_t* Coverage(const AtlasGlyph& g);
    // Whether glyphs may be drawn in this colour as if tinted beforehand (0xRRGGBB, an untinted
    // copy of coloured pixels, much cheaper for the software renderer to blend): the first few
    // colours asked for may, later ones (a colour animated every frame) are tinted as they draw.
    static bool MayPretint(uint32_t rgb);
    static constexpr size_t kMaxPretintColours = 32;
    // A page as a texture of white pixels with the coverage as alpha, made the first time it is
    // asked for (text drawn turned or mirrored draws from it), or with the page on a graphics
    // card's renderer, which draws all its text from the pages.
    static SDL_Texture* Page(int index);
    static int PageCount();
    // Bytes held by the pages (their coverage and any textures made of them), glyphs cached, and
    // glyphs rasterised so far.
    static size_t MemoryBytes();
    static size_t GlyphCount();
    static uint64_t RasterisedCount();

    // Rasterising ahead (on a graphics card's renderer): a screen's text asks for its glyphs when
    // it is shown, and threads with faces of their own (the same file, size and hinting) rasterise
    // those not in a page while the main thread goes on; Get takes their coverage, waits for a
    // glyph being rasterised, and rasterises one not begun itself, so the pixels never depend on
    // the threads' timing. Off by default; with no threads every glyph asked for is left to Get.
    static void SetRasterisingAhead(bool on, int threads = 2);
    static bool RasterisingAhead();
    // A text shown now asks for its glyphs Now; a text to be typed in letter by letter asks Later
    // for the glyphs it will type, and the threads take those after every shown text's.
    enum class When { Now, Later };
    static void RasteriseAhead(int pixelSize, const std::vector<char32_t>& cps, When when = When::Now);
    // The glyphs a text will draw as it is typed in: rasterised ahead (Later) where the atlas does
    // so, otherwise put in the atlas now.
    static void Warm(Renderer& r, int pixelSize, const std::vector<char32_t>& cps);
    // Glyphs Get found rasterised ahead, and a wait until the threads have nothing left to do.
    static uint64_t TakenAheadCount();
    static void DrainAhead();
    // Frees every page (low memory) and stops the threads rasterising ahead.
    static void Clear();
    // Frees the pages made on `r`, of whichever context made them (the renderer calls this as it
    // goes: an app's context has gone already, a context of no app may outlive the renderer).
    static void RendererGone(const Renderer& r);
    // Threads rasterising ahead not yet ended, of every context (none outlives its context).
    static int AheadThreadsRunning();
};

}  // namespace eng
