#include "engine/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/App.h"
#include "engine/EngineContext.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace eng {
namespace {
// What is chosen before an app starts, the process's: a file to use instead of the lookup, and where
// the CJK font package puts its collection.
struct FontChoice {
    std::string overrideFile;
    std::vector<Font::KnownFont> known{
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2, "Noto Sans CJK SC"},
        {"/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc", 2, "Noto Sans CJK SC"},
    };
};
FontChoice& Choice() {
    static FontChoice& c = *new FontChoice();  // never destroyed: outlives static apps
    return c;
}

// The font an engine found for its app (the override, the app's --font, a known font or
// fontconfig's match) and its open face with the metrics asked of it. Each engine context finds
// and opens its own: an app with another --font than the one before it gets its own.
struct FontState {
    std::string file;
    int faceIndex = 0;
    std::string knownFamily;  // the family a known font's face must be, checked when it is opened
    bool resolved = false;
    bool failed = false;
    // One face serves every size: it is resized when another size is asked for (a CJK face holds
    // about a megabyte of tables, and the game uses a few dozen sizes).
    TTF_Font* face = nullptr;
    int faceSize = 0;
    std::unordered_map<uint64_t, GlyphMetrics> metrics;
    std::unordered_map<int, std::pair<float, float>> ascentDescent;  // by pixel size
};
// The current engine context's font, atlas and threads rasterising ahead (all in one part: see
// Lettering below).
struct AtlasState;
struct AheadState;
FontState& F();
AtlasState& A();
AheadState& Ahead();
uint64_t Key(int size, char32_t cp) { return (static_cast<uint64_t>(size) << 32) | cp; }

// FreeType lets faces of one library be used on several threads, one thread a face, but opening
// and closing faces must be done one at a time: every open and close of a font holds this. (SDL_ttf
// has one library for the process, so this lock is the process's, whichever context opens.)
std::mutex& FaceLock() {
    static std::mutex& m = *new std::mutex();
    return m;
}
TTF_Font* OpenFace(const std::string& file, int pixelSize, int faceIndex) {
    std::lock_guard<std::mutex> lock(FaceLock());
    return TTF_OpenFontIndex(file.c_str(), pixelSize, faceIndex);
}
void CloseFace(TTF_Font* font) {
    std::lock_guard<std::mutex> lock(FaceLock());
    TTF_CloseFont(font);
}

void Resolve() {
    FontState& f = F();
    if (f.resolved) return;
    f.resolved = true;
    f.faceIndex = 0;
    std::string chosen = Choice().overrideFile;
    if (chosen.empty())
        if (App* app = App::Instance(); app && !app->options().font.empty()) chosen = app->options().font;
    f.knownFamily.clear();
    if (chosen.empty()) {
        std::error_code ec;
        for (const auto& known : Font::KnownFonts())
            if (std::filesystem::is_regular_file(known.file, ec)) {
                chosen = known.file;
                f.faceIndex = known.faceIndex;
                f.knownFamily = known.family;
                break;
            }
    }
    if (chosen.empty()) chosen = Font::FindSystemCjkFont(&f.faceIndex);
    f.file = chosen;
    if (f.file.empty()) Log::Error("no CJK font found (install fonts-noto-cjk or pass --font FILE)");
}
}  // namespace

void Font::SetOverride(const std::string& file) {
    Reset();
    Choice().overrideFile = file;
}

const std::string& Font::File() {
    Resolve();
    return F().file;
}

const std::vector<Font::KnownFont>& Font::KnownFonts() { return Choice().known; }
void Font::SetKnownFonts(std::vector<KnownFont> fonts) { Choice().known = std::move(fonts); }

std::string Font::FindSystemCjkFont(int* faceIndex) {
    if (!FcInit()) return "";
    std::string out;
    // Ask for simplified Chinese: a .ttc collection then gives the SC face's index.
    const char* queries[] = {"Noto Sans CJK SC:lang=zh-cn", "sans-serif:lang=zh-cn"};
    for (const char* q : queries) {
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(q));
        if (!pat) continue;
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pat, &res);
        FcPatternDestroy(pat);
        if (!match) continue;
        FcChar8* file = nullptr;
        FcCharSet* cs = nullptr;
        int index = 0;
        bool han = FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) == FcResultMatch && FcCharSetHasChar(cs, 0x4E2D);
        if (han && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            out = reinterpret_cast<const char*>(file);
            if (faceIndex) *faceIndex = index;
        }
        FcPatternDestroy(match);
        if (!out.empty()) break;
    }
    return out;
}

TTF_Font* Font::At(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    FontState& f = F();
    if (f.face) {
        if (f.faceSize != pixelSize) {
            if (TTF_SetFontSize(f.face, pixelSize) != 0) {
                Log::Error("cannot size the font " + f.file + ": " + TTF_GetError());
                return nullptr;
            }
            f.faceSize = pixelSize;
        }
        return f.face;
    }
    Resolve();
    if (f.file.empty() || f.failed) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        f.failed = true;
        return nullptr;
    }
    TTF_Font* font = OpenFace(f.file, pixelSize, f.faceIndex);
    if (!f.knownFamily.empty()) {
        const char* family = font ? TTF_FontFaceFamilyName(font) : nullptr;
        if (!family || f.knownFamily != family) {  // not the face we know: fontconfig decides
            if (font) CloseFace(font);
            font = nullptr;
            f.file = FindSystemCjkFont(&f.faceIndex);
            if (f.file.empty()) {
                Log::Error("no CJK font found (install fonts-noto-cjk or pass --font FILE)");
                f.failed = true;
                return nullptr;
            }
            font = OpenFace(f.file, pixelSize, f.faceIndex);
        }
        f.knownFamily.clear();
    }
    if (!font) {
        Log::Error("cannot open the font " + f.file + ": " + TTF_GetError());
        f.failed = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    f.face = font;
    f.faceSize = pixelSize;
    return font;
}

namespace {
bool MetricsAhead(int pixelSize, char32_t cp, GlyphMetrics& out);
}

const GlyphMetrics& Font::Metrics(int pixelSize, char32_t cp) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    FontState& f = F();
    uint64_t k = Key(pixelSize, cp);
    if (auto it = f.metrics.find(k); it != f.metrics.end()) return it->second;
    GlyphMetrics m;
    // A glyph being rasterised ahead at this size brings its metrics: the thread's face asked the
    // same file, size and hinting for them.
    if (MetricsAhead(pixelSize, cp, m)) return f.metrics.emplace(k, m).first->second;
    TTF_Font* font = At(pixelSize);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (cp == U'\n' || cp == U'\r') {
        m.advance = 0;
    } else if (font && TTF_GlyphIsProvided32(font, cp) && TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) {
        m.advance = static_cast<float>(adv);
        m.minX = minx;
        m.maxX = maxx;
        m.minY = miny;
        m.maxY = maxy;
    } else {
        // No glyph: an outlined box half a size wide takes its place.
        m.provided = false;
        m.advance = std::max(2.0f, std::round(pixelSize * 0.6f));
        m.minX = static_cast<int>(pixelSize * 0.08f);
        m.maxX = m.minX + std::max(1, static_cast<int>(pixelSize * 0.44f));
        m.minY = 0;
        m.maxY = std::max(2, static_cast<int>(pixelSize * 0.7f));
    }
    return f.metrics.emplace(k, m).first->second;
}

bool Font::HasGlyph(char32_t cp) {
    TTF_Font* font = At(32);
    return font && TTF_GlyphIsProvided32(font, cp);
}

namespace {
// Ascent and descent (positive) at a pixel size, kept so that laying out text at one size does not
// resize the face each time.
const std::pair<float, float>& AscentDescent(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    FontState& f = F();
    if (auto it = f.ascentDescent.find(pixelSize); it != f.ascentDescent.end()) return it->second;
    TTF_Font* font = Font::At(pixelSize);
    std::pair<float, float> ad = font ? std::pair{static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font))}
                                      : std::pair{pixelSize * 0.88f, pixelSize * 0.12f};
    return f.ascentDescent.emplace(pixelSize, ad).first->second;
}
}  // namespace

float Font::Ascent(int pixelSize) { return AscentDescent(pixelSize).first; }
float Font::Descent(int pixelSize) { return AscentDescent(pixelSize).second; }

void Font::Reset() {
    FontState& f = F();
    GlyphAtlas::Clear();  // stops the threads rasterising ahead, which use the file
    if (f.face) CloseFace(f.face);
    f.face = nullptr;
    f.faceSize = 0;
    f.metrics.clear();
    f.ascentDescent.clear();
    f.resolved = false;
    f.failed = false;
}

// ---------------------------------------------------------------- atlas

namespace {
// A page holds each glyph's coverage, one byte a pixel. Its texture (white, the coverage as alpha)
// is made only when something asks for it: the software renderer draws from the coverage itself.
// On a graphics card the texture is made with the page and is all there is of it: every glyph is
// sent to it as it comes, and nothing on the card's path reads the coverage again, so no copy of
// it is kept (on a software graphics driver that copy would lie beside the texture in memory).
struct AtlasPage {
    std::vector<uint8_t> coverage;  // empty on a page that is a texture only
    SDL_Texture* tex = nullptr;
    // Glyphs not yet in the texture: sent together when the page is next drawn from. (A texture
    // written while the frame's drawing still reads it makes the driver finish that drawing first:
    // once a text, not once a glyph.) A page that keeps no coverage holds each glyph's own bytes
    // until then.
    struct Unsent {
        SDL_Rect rect;
        std::vector<std::pair<SDL_Rect, std::vector<uint8_t>>> glyphs;  // texture-only pages
    };
    std::vector<Unsent> unsent;
    int shelfX = 0, shelfY = 0, shelfH = 0;
};
struct AtlasState {
    std::vector<AtlasPage> pages;
    std::vector<uint32_t> tints;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs;
    uint64_t rasterised = 0;
    Renderer* renderer = nullptr;  // the one the glyphs were asked for, which makes the textures
};

// White ARGB pixels of w x h coverage bytes (rows `pitch` apart): the coverage as alpha.
void WhiteRows(const uint8_t* coverage, int pitch, int w, int h, std::vector<uint32_t>& out) {
    out.resize(static_cast<size_t>(w) * h);
    for (int r = 0; r < h; ++r) {
        const uint8_t* c = coverage + static_cast<size_t>(r) * pitch;
        for (int i = 0; i < w; ++i) out[static_cast<size_t>(r) * w + i] = (static_cast<uint32_t>(c[i]) << 24) | 0x00FFFFFFu;
    }
}

// The page's texture with its coverage in it (all clear for a page without coverage), sent a band
// of rows at a time rather than through a copy of the whole page; null when it cannot be made.
SDL_Texture* MakePageTexture(const AtlasPage& p) {
    AtlasState& a = A();
    const int P = GlyphAtlas::kPageSize;
    SDL_Texture* tex = SDL_CreateTexture(a.renderer->sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, P, P);
    if (!tex) {
        Log::Error(std::string("cannot make a glyph atlas page: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    constexpr int kBand = 64;
    static const std::vector<uint8_t> clear(static_cast<size_t>(P) * kBand, 0);
    std::vector<uint32_t> white;
    for (int y = 0; y < P; y += kBand) {
        WhiteRows(p.coverage.empty() ? clear.data() : p.coverage.data() + static_cast<size_t>(y) * P, P, P, kBand, white);
        const SDL_Rect band{0, y, P, kBand};
        SDL_UpdateTexture(tex, &band, white.data(), P * 4);
    }
    a.renderer->NoteTexture(tex);
    Renderer::CountUpload(static_cast<size_t>(P) * P * 4);
    return tex;
}

// Finds room for a w x h bitmap (with a pixel of padding), opening a new page when needed.
bool Allocate(int w, int h, int& page, int& x, int& y) {
    AtlasState& a = A();
    const int pad = 1, P = GlyphAtlas::kPageSize;
    if (w + pad > P || h + pad > P) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!a.pages.empty()) {
            AtlasPage& p = a.pages.back();
            if (p.shelfX + w + pad > P) {  // next shelf
                p.shelfY += p.shelfH;
                p.shelfX = 0;
                p.shelfH = 0;
            }
            if (p.shelfY + h + pad <= P) {
                page = static_cast<int>(a.pages.size()) - 1;
                x = p.shelfX;
                y = p.shelfY;
                p.shelfX += w + pad;
                p.shelfH = std::max(p.shelfH, h + pad);
                return true;
            }
        }
        a.pages.emplace_back();
        AtlasPage& fresh = a.pages.back();
        if (!a.renderer || !a.renderer->accelerated() || !(fresh.tex = MakePageTexture(fresh)))
            fresh.coverage.assign(static_cast<size_t>(P) * P, 0);
    }
    return false;
}

// The glyph's coverage, cropped to what is inked.
struct Bitmap {
    std::vector<uint8_t> px;
    int w = 0, h = 0, minX = 0, maxY = 0;
};

Bitmap RenderBox(int size) {
    const GlyphMetrics& m = Font::Metrics(size, 0xFFFFF);  // a code point no font has: box metrics
    Bitmap b;
    b.w = std::max(2, m.maxX - m.minX);
    b.h = std::max(2, m.maxY - m.minY);
    b.minX = m.minX;
    b.maxY = m.maxY;
    b.px.assign(static_cast<size_t>(b.w) * b.h, 0);
    int t = std::max(1, size / 16);
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x)
            if (x < t || y < t || x >= b.w - t || y >= b.h - t) b.px[static_cast<size_t>(y) * b.w + x] = 255;
    return b;
}

// The glyph's coverage as the face at `size` draws it, `minX` being its metrics' left edge. The one
// way glyphs are rasterised, on the main thread and ahead: the same face file, size and hinting give
// the same pixels on either.
Bitmap RasteriseWith(TTF_Font* font, int minX, char32_t cp) {
    Bitmap b;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (!s) return b;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!conv) return b;
    SDL_LockSurface(conv);
    int x0 = conv->w, y0 = conv->h, x1 = -1, y1 = -1;
    auto at = [&](int x, int y) { return static_cast<uint32_t*>(conv->pixels)[y * (conv->pitch / 4) + x]; };
    for (int y = 0; y < conv->h; ++y)
        for (int x = 0; x < conv->w; ++x)
            if (at(x, y) >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        b.w = x1 - x0 + 1;
        b.h = y1 - y0 + 1;
        b.px.resize(static_cast<size_t>(b.w) * b.h);
        for (int y = 0; y < b.h; ++y)
            for (int x = 0; x < b.w; ++x) b.px[static_cast<size_t>(y) * b.w + x] = static_cast<uint8_t>(at(x0 + x, y0 + y) >> 24);
        // The surface has the pen at x = -min(0, minX) and the baseline at the font's ascent.
        b.minX = x0 + std::min(0, minX);
        b.maxY = TTF_FontAscent(font) - y0;
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return b;
}

Bitmap RenderGlyph(int size, char32_t cp) {
    TTF_Font* font = Font::At(size);
    const GlyphMetrics& m = Font::Metrics(size, cp);
    if (!m.provided) return RenderBox(size);
    if (!font) return {};
    return RasteriseWith(font, m.minX, cp);
}

// ---- rasterising ahead: threads with faces of their own rasterise the glyphs a screen shown will
// draw, while the main thread builds and lays it out; the drawing takes what they made.
struct AheadJob {
    enum class State { Waiting, Running, Done, Failed };
    int size = 0;
    char32_t cp = 0;
    State state = State::Waiting;
    bool later = true;  // asked for only by text typed in later (a shown text's glyphs go first)
    Bitmap bitmap;
    GlyphMetrics metrics;  // set when Done
};
struct AheadState {
    bool on = false;
    int threadCount = 2;
    std::mutex mu;
    std::condition_variable work, done;
    // Glyphs of texts shown, taken first, and of texts to be typed in later; a job may be in both.
    std::deque<std::shared_ptr<AheadJob>> queue, laterQueue;
    std::deque<uint64_t> laterKeys;  // the jobs asked for later, oldest first
    std::unordered_map<uint64_t, std::shared_ptr<AheadJob>> jobs;  // by atlas key, until taken
    std::vector<std::thread> threads;
    bool stop = false;
    std::string file;
    int faceIndex = 0;
    uint64_t taken = 0;  // glyphs the drawing found rasterised ahead
};
// Jobs kept at most (glyphs asked for and not yet drawn: a few kilobytes each).
constexpr size_t kMaxAheadJobs = 2048;
// Jobs of texts to be typed in later kept at most: a line tapped away before it is typed leaves
// glyphs never drawn; the oldest are let go (drawn after all, they are rasterised by the drawing).
constexpr size_t kMaxLaterJobs = 512;

uint64_t AtlasKey(int pixelSize, char32_t cp) { return (static_cast<uint64_t>(pixelSize) << 21) | (cp & 0x1FFFFF); }
bool Blank(char32_t cp) { return cp == U' ' || cp == U'\n' || cp == U'\r' || cp == U'\t' || cp == 0x3000; }

// Threads rasterising ahead that have not yet ended, of every context: each context stops and
// joins its own before its state goes.
std::atomic<int> g_aheadThreads{0};

// One thread's work, on the state of the context that started it (handed in: the current context
// is the main thread's).
void AheadWork(AheadState& s) {
    TTF_Font* font = nullptr;  // this thread's own face, never shared
    bool failed = false;
    int fontSize = 0;
    std::unique_lock<std::mutex> lock(s.mu);
    for (;;) {
        s.work.wait(lock, [&] { return s.stop || !s.queue.empty() || !s.laterQueue.empty(); });
        if (s.stop) break;
        std::deque<std::shared_ptr<AheadJob>>& from = s.queue.empty() ? s.laterQueue : s.queue;
        std::shared_ptr<AheadJob> job = std::move(from.front());
        from.pop_front();
        if (job->state != AheadJob::State::Waiting) {  // taken over by the drawing
            s.done.notify_all();
            continue;
        }
        job->state = AheadJob::State::Running;
        const std::string file = s.file;
        const int faceIndex = s.faceIndex;
        lock.unlock();
        if (!font && !failed) {
            font = OpenFace(file, job->size, faceIndex);
            failed = !font;
            if (font) {
                TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
                fontSize = job->size;
            }
        }
        bool ok = false;
        Bitmap b;
        GlyphMetrics m;
        if (font && (fontSize == job->size || TTF_SetFontSize(font, job->size) == 0)) {
            fontSize = job->size;
            int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
            // A glyph the font lacks gets its box from the main thread.
            if (TTF_GlyphIsProvided32(font, job->cp) && TTF_GlyphMetrics32(font, job->cp, &minx, &maxx, &miny, &maxy, &adv) == 0) {
                b = RasteriseWith(font, minx, job->cp);
                m.advance = static_cast<float>(adv);
                m.minX = minx;
                m.maxX = maxx;
                m.minY = miny;
                m.maxY = maxy;
                ok = true;
            }
        }
        lock.lock();
        job->bitmap = std::move(b);
        job->metrics = m;
        job->state = ok ? AheadJob::State::Done : AheadJob::State::Failed;
        s.done.notify_all();
    }
    lock.unlock();
    if (font) CloseFace(font);
    --g_aheadThreads;
}

// Stops the threads (finishing the glyph each has begun) and drops every job.
void StopAhead(AheadState& s) {
    {
        std::lock_guard<std::mutex> lock(s.mu);
        s.stop = true;
    }
    s.work.notify_all();
    for (auto& t : s.threads) t.join();
    std::lock_guard<std::mutex> lock(s.mu);
    s.threads.clear();
    s.queue.clear();
    s.laterQueue.clear();
    s.laterKeys.clear();
    s.jobs.clear();
    s.stop = false;
}

// The glyph's coverage if it was rasterised ahead: a job not begun is dropped (the caller
// rasterises it), one being rasterised is waited for.
bool TakeAhead(uint64_t key, Bitmap& out) {
    AheadState& s = Ahead();
    std::unique_lock<std::mutex> lock(s.mu);
    auto it = s.jobs.find(key);
    if (it == s.jobs.end()) return false;
    std::shared_ptr<AheadJob> job = std::move(it->second);
    s.jobs.erase(it);
    if (job->state == AheadJob::State::Waiting) {
        job->state = AheadJob::State::Failed;  // left in the queue; its thread passes it by
        return false;
    }
    s.done.wait(lock, [&] { return job->state != AheadJob::State::Running; });
    if (job->state != AheadJob::State::Done) return false;
    out = std::move(job->bitmap);
    ++s.taken;
    return true;
}
// The metrics of a glyph rasterised ahead at this size (waited for while it is being rasterised),
// the job left for the drawing to take; false when there is none or it is not begun.
bool MetricsAhead(int pixelSize, char32_t cp, GlyphMetrics& out) {
    AheadState& s = Ahead();
    if (!s.on) return false;
    std::unique_lock<std::mutex> lock(s.mu);
    auto it = s.jobs.find(AtlasKey(pixelSize, cp));
    if (it == s.jobs.end() || it->second->state == AheadJob::State::Waiting) return false;
    const std::shared_ptr<AheadJob> job = it->second;
    s.done.wait(lock, [&] { return job->state != AheadJob::State::Running; });
    if (job->state != AheadJob::State::Done) return false;
    out = job->metrics;
    return true;
}
}  // namespace

const AtlasGlyph& GlyphAtlas::Get(Renderer& r, int pixelSize, char32_t cp) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    AtlasState& a = A();
    a.renderer = &r;
    uint64_t k = AtlasKey(pixelSize, cp);
    if (auto it = a.glyphs.find(k); it != a.glyphs.end()) return it->second;
    AtlasGlyph g;
    if (!Blank(cp)) {
        Bitmap b;
        if (!TakeAhead(k, b)) b = RenderGlyph(pixelSize, cp);
        ++a.rasterised;
        int page = -1, x = 0, y = 0;
        if (b.w > 0 && Allocate(b.w, b.h, page, x, y)) {
            AtlasPage& p = a.pages[page];
            if (!p.coverage.empty())
                for (int row = 0; row < b.h; ++row)
                    std::copy_n(b.px.data() + static_cast<size_t>(row) * b.w, b.w,
                                p.coverage.data() + static_cast<size_t>(y + row) * kPageSize + x);
            if (p.tex) {  // a page made into a texture keeps up with its glyphs when it is drawn from
                // A glyph beside the last one on its shelf joins its rectangle (the padding between
                // is blank in the texture already).
                AtlasPage::Unsent* last = p.unsent.empty() ? nullptr : &p.unsent.back();
                if (last && last->rect.y == y && last->rect.x + last->rect.w + 1 == x) {
                    last->rect.w = x + b.w - last->rect.x;
                    last->rect.h = std::max(last->rect.h, b.h);
                } else {
                    p.unsent.push_back({{x, y, b.w, b.h}, {}});
                    last = &p.unsent.back();
                }
                if (p.coverage.empty()) last->glyphs.emplace_back(SDL_Rect{x, y, b.w, b.h}, std::move(b.px));
            }
            g.page = page;
            g.src = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(b.w), static_cast<float>(b.h)};
            g.minX = b.minX;
            g.maxY = b.maxY;
            g.w = b.w;
            g.h = b.h;
        }
    }
    return a.glyphs.emplace(k, g).first->second;
}

void GlyphAtlas::SetRasterisingAhead(bool on, int threads) {
    AheadState& s = Ahead();
    StopAhead(s);
    std::lock_guard<std::mutex> lock(s.mu);
    s.on = on;
    s.threadCount = std::max(0, threads);
}
bool GlyphAtlas::RasterisingAhead() { return Ahead().on; }

void GlyphAtlas::RasteriseAhead(int pixelSize, const std::vector<char32_t>& cps, When when) {
    AheadState& s = Ahead();
    if (!s.on || cps.empty()) return;
    pixelSize = std::clamp(pixelSize, 1, 512);
    AtlasState& a = A();
    std::vector<std::shared_ptr<AheadJob>> fresh;
    for (char32_t cp : cps) {
        if (Blank(cp)) continue;
        uint64_t k = AtlasKey(pixelSize, cp);
        if (a.glyphs.count(k)) continue;
        auto job = std::make_shared<AheadJob>();
        job->size = pixelSize;
        job->cp = cp;
        fresh.push_back(std::move(job));
    }
    // The font is found and opened on this thread, once (asking for a size would resize its face).
    if (fresh.empty() || (!F().face && !Font::At(pixelSize))) return;
    std::unique_lock<std::mutex> lock(s.mu);
    s.file = F().file;
    s.faceIndex = F().faceIndex;
    const bool later = when == When::Later;
    bool queued = false;
    for (auto& job : fresh) {
        const uint64_t key = AtlasKey(job->size, job->cp);
        if (auto it = s.jobs.find(key); it != s.jobs.end()) {
            // Asked for later and shown now: it goes before the later ones.
            AheadJob& held = *it->second;
            if (!later && held.later) {
                held.later = false;
                if (held.state == AheadJob::State::Waiting && s.threadCount > 0) {
                    s.queue.push_back(it->second);
                    queued = true;
                }
            }
            continue;
        }
        if (s.jobs.size() >= kMaxAheadJobs) break;
        job->later = later;
        s.jobs.emplace(key, job);
        if (later) s.laterKeys.push_back(key);
        if (s.threadCount > 0) (later ? s.laterQueue : s.queue).push_back(std::move(job));
        queued = true;
    }
    while (s.laterKeys.size() > kMaxLaterJobs) {
        const uint64_t key = s.laterKeys.front();
        s.laterKeys.pop_front();
        auto it = s.jobs.find(key);
        if (it == s.jobs.end() || !it->second->later || it->second->state == AheadJob::State::Running) continue;
        it->second->state = AheadJob::State::Failed;  // a thread passes it by
        s.jobs.erase(it);
    }
    if (queued && s.threads.empty())
        for (int i = 0; i < s.threadCount; ++i) {
            ++g_aheadThreads;
            s.threads.emplace_back(AheadWork, std::ref(s));
        }
    lock.unlock();
    if (queued) s.work.notify_all();
}
void GlyphAtlas::Warm(Renderer& r, int pixelSize, const std::vector<char32_t>& cps) {
    if (RasterisingAhead()) {
        RasteriseAhead(pixelSize, cps, When::Later);
        return;
    }
    for (char32_t cp : cps) Get(r, pixelSize, cp);
}

uint64_t GlyphAtlas::TakenAheadCount() {
    AheadState& s = Ahead();
    std::lock_guard<std::mutex> lock(s.mu);
    return s.taken;
}
void GlyphAtlas::DrainAhead() {
    AheadState& s = Ahead();
    std::unique_lock<std::mutex> lock(s.mu);
    s.done.wait(lock, [&] {
        if ((!s.queue.empty() || !s.laterQueue.empty()) && !s.threads.empty()) return false;
        for (auto& [k, job] : s.jobs)
            if (job->state == AheadJob::State::Running) return false;
        return true;
    });
}

const uint8_t* GlyphAtlas::Coverage(const AtlasGlyph& g) {
    auto& p = A().pages;
    if (g.page < 0 || g.page >= static_cast<int>(p.size()) || p[g.page].coverage.empty()) return nullptr;
    return p[g.page].coverage.data() + static_cast<size_t>(g.src.y) * kPageSize + static_cast<size_t>(g.src.x);
}

bool GlyphAtlas::MayPretint(uint32_t rgb) {
    auto& t = A().tints;
    if (std::find(t.begin(), t.end(), rgb) != t.end()) return true;
    if (t.size() >= kMaxPretintColours) return false;
    t.push_back(rgb);
    return true;
}

SDL_Texture* GlyphAtlas::Page(int index) {
    AtlasState& a = A();
    if (index < 0 || index >= static_cast<int>(a.pages.size()) || !a.renderer) return nullptr;
    AtlasPage& p = a.pages[index];
    if (!p.tex) {
        p.tex = MakePageTexture(p);  // from the page's coverage: every glyph is in it
        p.unsent.clear();
    } else if (!p.unsent.empty()) {
        std::vector<uint32_t> white;
        std::vector<uint8_t> rect;
        for (const AtlasPage::Unsent& u : p.unsent) {
            const SDL_Rect& dst = u.rect;
            if (!p.coverage.empty()) {
                WhiteRows(p.coverage.data() + static_cast<size_t>(dst.y) * kPageSize + dst.x, kPageSize, dst.w,
                          dst.h, white);
            } else {  // the glyphs' own bytes, blank between them as the texture is
                rect.assign(static_cast<size_t>(dst.w) * dst.h, 0);
                for (const auto& [at, px] : u.glyphs)
                    for (int row = 0; row < at.h; ++row)
                        std::copy_n(px.data() + static_cast<size_t>(row) * at.w, at.w,
                                    rect.data() + static_cast<size_t>(at.y - dst.y + row) * dst.w + (at.x - dst.x));
                WhiteRows(rect.data(), dst.w, dst.w, dst.h, white);
            }
            SDL_UpdateTexture(p.tex, &dst, white.data(), dst.w * 4);
            Renderer::CountUpload(white.size() * 4);
        }
        p.unsent.clear();
    }
    return p.tex;
}
int GlyphAtlas::PageCount() { return static_cast<int>(A().pages.size()); }
size_t GlyphAtlas::MemoryBytes() {
    size_t bytes = 0;
    for (const auto& p : A().pages) bytes += p.coverage.size() + (p.tex ? static_cast<size_t>(kPageSize) * kPageSize * 4 : 0);
    return bytes;
}
size_t GlyphAtlas::GlyphCount() { return A().glyphs.size(); }
uint64_t GlyphAtlas::RasterisedCount() { return A().rasterised; }

namespace {
// The font, the atlas and the threads rasterising ahead of one engine context, taken down together:
// the threads first (they read the jobs and the font's file), then the pages (while the renderer
// that made their textures still stands: an app takes its context down before its renderer), then
// the face.
struct Lettering : EngineContext::Part {
    FontState font;
    AtlasState atlas;
    AheadState ahead;
    Lettering() { Live().push_back(this); }
    ~Lettering() override {
        ClearAtlas(*this);
        if (font.face) CloseFace(font.face);
        Live().erase(std::find(Live().begin(), Live().end(), this));
    }
    // Every context's, so that a renderer going away finds the pages made on it whichever context
    // is current (only the main thread makes and takes down contexts).
    static std::vector<Lettering*>& Live() {
        static std::vector<Lettering*>& live = *new std::vector<Lettering*>();  // never destroyed: outlives static apps
        return live;
    }
    // Stops the threads and frees every page.
    static void ClearAtlas(Lettering& l) {
        StopAhead(l.ahead);
        AtlasState& a = l.atlas;
        for (auto& p : a.pages) Renderer::DestroyTexture(p.tex);
        a.pages.clear();
        a.glyphs.clear();
        a.tints.clear();
        a.renderer = nullptr;
    }
};
Lettering& L() { return EngineContext::Current().Get<Lettering>(EngineContext::kLettering); }
FontState& F() { return L().font; }
AtlasState& A() { return L().atlas; }
AheadState& Ahead() { return L().ahead; }
}  // namespace

void GlyphAtlas::Clear() { Lettering::ClearAtlas(L()); }

void GlyphAtlas::RendererGone(const Renderer& r) {
    for (Lettering* l : Lettering::Live())
        if (l->atlas.renderer == &r) Lettering::ClearAtlas(*l);
}

int GlyphAtlas::AheadThreadsRunning() { return g_aheadThreads.load(); }

}  // namespace eng
