#include "engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Font.h"
#include "engine/PixelRows.h"

namespace eng {
using pixels::BlendRow;
using pixels::CutScaledMatchesSdl;
using pixels::CutScaledRows;
using pixels::FillBlendRow;
using pixels::FillRow;
using pixels::ScaleBlendRows;
using pixels::ScaleJob;

namespace {
struct TexturePixels {
    std::vector<uint8_t> rows;  // ARGB, `pitch` bytes apart: ours, a copy of what the texture holds
    int pitch;
    int opaque = -1;  // every pixel opaque: 1, not: 0, not looked at yet: -1
    std::vector<std::pair<SDL_Rect, Renderer::PartPixels>> parts;  // parts looked at, when not all is opaque
    const uint8_t* pixels() const { return rows.data(); }
};
}  // namespace

// What a renderer knows of the textures made through it: each one's bytes, and the pixels of the
// pictures it blends itself. Each texture points to the renderer that made it (its user data), so
// a texture let go finds its books whichever renderer is current.
struct Renderer::TextureBooks {
    std::unordered_map<SDL_Texture*, size_t> made;
    size_t bytes = 0;
    std::unordered_map<SDL_Texture*, TexturePixels> known;
};

namespace {
Renderer* MakerOf(SDL_Texture* t) { return t ? static_cast<Renderer*>(SDL_GetTextureUserData(t)) : nullptr; }
}  // namespace

Renderer::Renderer(SDL_Renderer* r) : r_(r), books_(std::make_unique<TextureBooks>()) {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    accelerated_ = SDL_GetRendererInfo(r_, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
}
void Renderer::CountUpload(size_t bytes) {
    if (!current_) return;
    ++current_->stats_.textureUploads;
    current_->stats_.uploadedBytes += bytes;
}

size_t Renderer::textureBytes() const { return books_->bytes; }

void Renderer::NoteTexture(SDL_Texture* t) {
    int w = 0, h = 0;
    if (!t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) return;
    if (Renderer* maker = MakerOf(t); maker && maker != this) maker->Forget(t);
    SDL_SetTextureUserData(t, this);
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    auto [it, made] = books_->made.emplace(t, bytes);
    if (!made) books_->bytes -= it->second;
    it->second = bytes;
    books_->bytes += bytes;
}

void Renderer::Forget(SDL_Texture* t) {
    books_->known.erase(t);
    if (auto it = books_->made.find(t); it != books_->made.end()) {
        books_->bytes -= it->second;
        books_->made.erase(it);
    }
}

struct Renderer::PartPixels {
    bool opaque;
    SDL_Rect middle;  // opaque, when not all is
};

namespace {
SDL_Rect PixelClip(const Rect& c);
}  // namespace

// A scaled copy of a texture whose pixels we know, written within the current clip: one lying
// wholly inside the clip a whole drawing has (so SDL would not cut it), or one reaching past the
// frame's edge (which SDL scales whole before it clips).
bool Renderer::ScaledBlend(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, Color tint) {
    auto it = books_->known.find(tex);
    if (it == books_->known.end() || dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return false;
    SDL_BlendMode mode;
    if (SDL_GetTextureBlendMode(tex, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    SDL_Rect texRect{0, 0, tw, th}, s;
    if (!SDL_IntersectRect(&src, &texRect, &s) || !SDL_RectEquals(&s, &src)) return false;
    SDL_Rect surface{0, 0, frameBuffer_->w, frameBuffer_->h};
    SDL_Rect full = clips_.empty() ? surface : PixelClip(clips_.back()), fullClip, inDst;
    if (!SDL_IntersectRect(&full, &surface, &fullClip)) return true;
    const bool pastEdge = dst.x < 0 || dst.y < 0 || dst.x + dst.w > surface.w || dst.y + dst.h > surface.h;
    if (pastEdge) {
        static const bool cutExact = CutScaledMatchesSdl();
        const bool plain = (tint.R8() & tint.G8() & tint.B8() & tint.A8()) == 255;
        if (!cutExact || (plain && !blendExact_)) return false;
    } else if (!SDL_IntersectRect(&fullClip, &dst, &inDst) || !SDL_RectEquals(&inDst, &dst)) {
        return false;  // SDL would cut it
    }
    SDL_Rect clip{0, 0, frameBuffer_->w, frameBuffer_->h};
    SDL_RenderGetClipRect(r_, &clip);
    if (!SDL_RenderIsClipEnabled(r_)) clip = surface;
    SDL_Rect area, out;
    if (!SDL_IntersectRect(&clip, &surface, &area) || !SDL_IntersectRect(&area, &dst, &out)) return true;
    SDL_RenderFlush(r_);
    const TexturePixels& tp = it->second;
    auto* origin = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frameBuffer_->pixels) +
                                               static_cast<ptrdiff_t>(dst.y) * frameBuffer_->pitch) + dst.x;
    for (const SDL_Rect& part : ShownParts(out)) {
        ScaleJob j{tp.pixels() + static_cast<ptrdiff_t>(src.y) * tp.pitch + src.x * 4, tp.pitch, src.w, src.h, origin,
                   frameBuffer_->pitch, dst.w, dst.h, part.x - dst.x, part.y - dst.y, part.x - dst.x + part.w,
                   part.y - dst.y + part.h, tint.R8(), tint.G8(), tint.B8(), tint.A8()};
        if (pastEdge) CutScaledRows(j);
        else ScaleBlendRows(j);
    }
    return true;
}

void Renderer::KeepPixels(SDL_Texture* t, std::vector<uint8_t> rows, int pitch) {
    if (!t || rows.empty()) return;
    SDL_SetTextureUserData(t, this);
    books_->known[t] = {std::move(rows), pitch, -1, {}};
}

// The parts of `out` that no hidden area covers, as rects. Past a few hundred parts, what is
// left is drawn as it stands: drawing a hidden pixel is only work wasted.
const std::vector<SDL_Rect>& Renderer::ShownParts(const SDL_Rect& out) {
    parts_.assign(1, out);
    for (size_t i = 0; i < hiddenCount_ && !parts_.empty(); ++i) {
        const Rect& h = hidden_[i];
        if (h.x >= static_cast<float>(out.x + out.w) || h.xMax() <= static_cast<float>(out.x) ||
            h.y >= static_cast<float>(out.y + out.h) || h.yMax() <= static_cast<float>(out.y))
            continue;
        // whole pixels
        const SDL_Rect cut{static_cast<int>(h.x), static_cast<int>(h.y), static_cast<int>(h.w), static_cast<int>(h.h)};
        partsNext_.clear();
        for (const SDL_Rect& p : parts_) {
            SDL_Rect o;
            if (!SDL_IntersectRect(&p, &cut, &o)) {
                partsNext_.push_back(p);
                continue;
            }
            // what lies above, below, left and right of the hidden part
            if (o.y > p.y) partsNext_.push_back({p.x, p.y, p.w, o.y - p.y});
            if (o.y + o.h < p.y + p.h) partsNext_.push_back({p.x, o.y + o.h, p.w, p.y + p.h - o.y - o.h});
            if (o.x > p.x) partsNext_.push_back({p.x, o.y, o.x - p.x, o.h});
            if (o.x + o.w < p.x + p.w) partsNext_.push_back({o.x + o.w, o.y, p.x + p.w - o.x - o.w, o.h});
        }
        if (partsNext_.size() > 256) break;
        parts_.swap(partsNext_);
    }
    return parts_;
}

void Renderer::SetFrameBuffer(SDL_Surface* s) {
    frameBuffer_ = s;
    SetDirectDrawing(true);
}

bool Renderer::KeepFrame(int w, int h) {
    if (!accelerated_ || w <= 0 || h <= 0) return false;
    if (!keptFrame_ && KeepFrameInBackBuffer()) return true;
    return KeepFrameInTexture(w, h);
}

namespace {
// EGL's own names, as its header gives them.
constexpr int kEglDraw = 0x3059, kEglSwapBehavior = 0x3093, kEglBufferPreserved = 0x3094;
// How the current video driver's OpenGL surfaces keep the back buffer: SDL's offscreen driver
// draws into an EGL pixel buffer, on which a swap does nothing, so it always keeps it; Android,
// Wayland and KMS make window surfaces through EGL, whose swap may be asked to keep it; a
// desktop's X11 window goes through GLX, where EGL's calls are not to be looked up at all: there,
// where GLX can copy a part of the back buffer to the window (MESA_copy_sub_buffer), presents copy
// what changed and never swap, so the back buffer keeps its pixels.
enum class BackBuffer { Kept, Ask, Copied, Unknown };
BackBuffer DriversBackBuffer() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return BackBuffer::Unknown;
    if (SDL_strcasecmp(driver, "offscreen") == 0) return BackBuffer::Kept;
    for (const char* egl : {"android", "wayland", "KMSDRM"})
        if (SDL_strcasecmp(driver, egl) == 0) return BackBuffer::Ask;
    if (SDL_strcasecmp(driver, "x11") == 0) return BackBuffer::Copied;
    return BackBuffer::Unknown;
}

// GLX's names, as its header gives them.
constexpr int kGlxScreen = 0x800C;
// Whether the current GLX context's screen offers MESA_copy_sub_buffer, with its calls.
bool FindGlxCopy(void*& copy, void*& display, void*& drawable) {
    using GetContext = void* (*)();
    using QueryContext = int (*)(void*, void*, int, int*);
    using QueryExtensions = const char* (*)(void*, int);
    auto context = reinterpret_cast<GetContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    auto currentDisplay = reinterpret_cast<GetContext>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    auto query = reinterpret_cast<QueryContext>(SDL_GL_GetProcAddress("glXQueryContext"));
    auto extensions = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    drawable = SDL_GL_GetProcAddress("glXGetCurrentDrawable");
    copy = SDL_GL_GetProcAddress("glXCopySubBufferMESA");
    display = reinterpret_cast<void*>(currentDisplay);
    if (!context || !currentDisplay || !query || !extensions || !drawable || !copy || !context() || !currentDisplay()) return false;
    int screen = 0;
    if (query(currentDisplay(), context(), kGlxScreen, &screen) != 0) return false;
    const char* names = extensions(currentDisplay(), screen);
    if (!names) return false;
    const std::string list = std::string(" ") + names + " ";
    return list.find(" GLX_MESA_copy_sub_buffer ") != std::string::npos;
}

// Asks the swap of the current EGL surface to keep the back buffer; whether it does.
bool AskSwapToKeepBackBuffer() {
    using GetCurrent = void* (*)();
    using GetSurface = void* (*)(int);
    using SurfaceAttrib = unsigned (*)(void*, void*, int, int);
    using QuerySurface = unsigned (*)(void*, void*, int, int*);
    auto display = reinterpret_cast<GetCurrent>(SDL_GL_GetProcAddress("eglGetCurrentDisplay"));
    auto surface = reinterpret_cast<GetSurface>(SDL_GL_GetProcAddress("eglGetCurrentSurface"));
    auto attrib = reinterpret_cast<SurfaceAttrib>(SDL_GL_GetProcAddress("eglSurfaceAttrib"));
    auto query = reinterpret_cast<QuerySurface>(SDL_GL_GetProcAddress("eglQuerySurface"));
    if (!display || !surface || !attrib || !query) return false;
    void* dpy = display();
    void* draw = surface(kEglDraw);
    if (!dpy || !draw) return false;
    attrib(dpy, draw, kEglSwapBehavior, kEglBufferPreserved);  // refused where the surface's config cannot
    int behaviour = 0;
    return query(dpy, draw, kEglSwapBehavior, &behaviour) && behaviour == kEglBufferPreserved;
}
}  // namespace

bool Renderer::KeepFrameInBackBuffer() {
    backBufferKept_ = false;
    if (!accelerated_ || keptFrame_ || !SDL_GL_GetCurrentContext()) return false;
    glFlush_ = nullptr;
    switch (DriversBackBuffer()) {
        case BackBuffer::Kept:
            backBufferKept_ = true;
            // this renderer's own: the library is loaded again for each window made
            glFlush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
            break;
        case BackBuffer::Ask: backBufferKept_ = AskSwapToKeepBackBuffer(); break;
        case BackBuffer::Copied: {
            void *copy = nullptr, *display = nullptr, *drawable = nullptr;
            backBufferKept_ = FindGlxCopy(copy, display, drawable);
            if (backBufferKept_) {
                copySubBuffer_ = reinterpret_cast<void (*)(void*, unsigned long, int, int, int, int)>(copy);
                glxDisplay_ = reinterpret_cast<void* (*)()>(display);
                glxDrawable_ = reinterpret_cast<unsigned long (*)()>(drawable);
            }
            break;
        }
        case BackBuffer::Unknown: break;
    }
    if (!backBufferKept_) copySubBuffer_ = nullptr;
    presentWhole_ = true;
    return backBufferKept_;
}

bool Renderer::KeepFrameInTexture(int w, int h) {
    Flush();
    clipKnown_ = false;
    backBufferKept_ = false;
    if (keptFrame_) {
        SDL_SetRenderTarget(r_, nullptr);
        DestroyTexture(keptFrame_);
        keptFrame_ = nullptr;
    }
    if (!accelerated_ || w <= 0 || h <= 0 || !SDL_RenderTargetSupported(r_)) return false;
    keptFrame_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!keptFrame_) return false;
    if (SDL_SetRenderTarget(r_, keptFrame_) != 0) {
        SDL_DestroyTexture(keptFrame_);
        keptFrame_ = nullptr;
        return false;
    }
    SDL_SetTextureBlendMode(keptFrame_, SDL_BLENDMODE_NONE);
    NoteTexture(keptFrame_);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    return true;
}

void Renderer::Present() {
    Flush();
    ++presents_;
    if (copySubBuffer_ && backBufferKept_) {
        SDL_RenderFlush(r_);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r_, &w, &h);
        SDL_Rect a{0, 0, w, h};
        if (!presentWhole_ && presentAny_) {
            const SDL_Rect screen = a;
            const SDL_Rect part = PixelClip(presentArea_);
            if (!SDL_IntersectRect(&part, &screen, &a)) a = {0, 0, 0, 0};
        }
        // GL counts rows from the bottom
        if (a.w > 0 && a.h > 0) copySubBuffer_(glxDisplay_(), glxDrawable_(), a.x, h - a.y - a.h, a.w, a.h);
        presentWhole_ = presentAny_ = false;
        return;
    }
    presentWhole_ = presentAny_ = false;
    if (!keptFrame_) {
        SDL_RenderPresent(r_);
        // A swap of a pixel buffer sends nothing to the card: the frame is sent as a window's swap
        // sends it, so that its drawing is done now and not piled up under the frames after it.
        if (backBufferKept_ && glFlush_) glFlush_();
        return;
    }
    SDL_SetRenderTarget(r_, nullptr);
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_RenderCopy(r_, keptFrame_, nullptr, nullptr);
    ++stats_.drawCalls;
    SDL_RenderPresent(r_);
    SDL_SetRenderTarget(r_, keptFrame_);
    clipKnown_ = false;  // a change of target sets SDL's clip of its own
    ApplyClip();
}

void Renderer::SetDirectDrawing(bool on) {
    // A window's surface is often XRGB: the same layout, its top byte unused.
    direct_ = on && frameBuffer_ &&
              (frameBuffer_->format->format == SDL_PIXELFORMAT_ARGB8888 || frameBuffer_->format->format == SDL_PIXELFORMAT_RGB888);
    blendExact_ = direct_ && pixels::BlendMatchesSdl();
    static const bool fillMatches = pixels::FillBlendMatchesSdl();  // plain arithmetic: the same for every renderer
    fillExact_ = direct_ && fillMatches;
    scaledExact_ = direct_ && pixels::ScaledMatchesSdl();
}

// A fill of whole pixels within the current clip, written by us: opaque, what SDL's fill writes;
// translucent, what SDL's blended fill writes (where that was checked to match).
bool Renderer::FillDirect(float fx, float fy, float fw, float fh, Color c) {
    const bool opaque = c.A8() == 255;
    if (!opaque && !fillExact_) return false;
    SDL_Rect dst{static_cast<int>(fx), static_cast<int>(fy), static_cast<int>(fw), static_cast<int>(fh)};
    if (dst.w <= 0 || dst.h <= 0) return false;  // SDL's own rules for empty rects
    SDL_Rect clip{0, 0, frameBuffer_->w, frameBuffer_->h};
    SDL_RenderGetClipRect(r_, &clip);
    if (!SDL_RenderIsClipEnabled(r_)) clip = {0, 0, frameBuffer_->w, frameBuffer_->h};
    SDL_Rect surface{0, 0, frameBuffer_->w, frameBuffer_->h}, area, out;
    if (!SDL_IntersectRect(&clip, &surface, &area) || !SDL_IntersectRect(&area, &dst, &out)) return true;
    SDL_RenderFlush(r_);
    const uint32_t v = SDL_MapRGBA(frameBuffer_->format, c.R8(), c.G8(), c.B8(), 255);
    for (const SDL_Rect& part : ShownParts(out))
        for (int y = 0; y < part.h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frameBuffer_->pixels) +
                                                    static_cast<ptrdiff_t>(part.y + y) * frameBuffer_->pitch) + part.x;
            if (opaque) FillRow(row, part.w, v);
            else FillBlendRow(row, part.w, c.R8(), c.G8(), c.B8(), c.A8());
        }
    return true;
}


// A plain copy (no tint) of a texture whose pixels we know onto our frame buffer, blended as
// SDL blends it, within the current clip.
bool Renderer::BlendCopy(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst) {
    auto it = books_->known.find(tex);
    if (it == books_->known.end()) return false;
    SDL_BlendMode mode;
    if (SDL_GetTextureBlendMode(tex, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    SDL_Rect texRect{0, 0, tw, th}, s;
    if (!SDL_IntersectRect(&src, &texRect, &s) || !SDL_RectEquals(&s, &src)) return false;
    BlendPixels(it->second.pixels(), it->second.pitch, src, dst, TextureOpaque(tex, src));
    return true;
}

// The pixels of `src` (ARGB rows `pitch` apart) blended 1:1 onto `dst` of our frame buffer, within
// the current clip; copied as they are when every one is `opaque` (the blend would leave them so).
void Renderer::BlendPixels(const uint8_t* pixels, int pitch, const SDL_Rect& src, const SDL_Rect& dst, bool opaque) {
    SDL_Rect clip{0, 0, frameBuffer_->w, frameBuffer_->h};
    SDL_RenderGetClipRect(r_, &clip);
    if (!SDL_RenderIsClipEnabled(r_)) clip = {0, 0, frameBuffer_->w, frameBuffer_->h};
    SDL_Rect surface{0, 0, frameBuffer_->w, frameBuffer_->h}, area, out;
    if (!SDL_IntersectRect(&clip, &surface, &area) || !SDL_IntersectRect(&area, &dst, &out)) return;
    SDL_RenderFlush(r_);
    for (const SDL_Rect& part : ShownParts(out))
        for (int y = 0; y < part.h; ++y) {
            auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frameBuffer_->pixels) +
                                                  static_cast<ptrdiff_t>(part.y + y) * frameBuffer_->pitch) + part.x;
            auto* sp = reinterpret_cast<const uint32_t*>(pixels + static_cast<ptrdiff_t>(src.y + part.y - dst.y + y) * pitch) +
                       (src.x + part.x - dst.x);
            if (opaque) std::memcpy(d, sp, static_cast<size_t>(part.w) * 4);
            else BlendRow(d, sp, part.w);
        }
}

Renderer::~Renderer() {
    Flush();
    GlyphAtlas::RendererGone(*this);
    DestroyTexture(scratchTex_);
    DestroyTexture(coverageTex_);
    if (keptFrame_) SDL_SetRenderTarget(r_, nullptr);
    DestroyTexture(keptFrame_);
    // What is left outlives these books (SDL lets it go with its renderer): it no longer points here.
    for (const auto& [t, bytes] : books_->made) SDL_SetTextureUserData(t, nullptr);
    for (const auto& [t, pixels] : books_->known) SDL_SetTextureUserData(t, nullptr);
    if (current_ == this) current_ = nullptr;
}

void Renderer::Clear(Color c) {
    Flush();
    clips_.clear();
    SDL_RenderSetClipRect(r_, nullptr);
    clipKnown_ = true;
    clipOn_ = false;
    ApplyClip();
    if (direct_ && c.A8() == 255 && FillDirect(0, 0, static_cast<float>(frameBuffer_->w), static_cast<float>(frameBuffer_->h), c))
        return;
    SDL_SetRenderDrawColor(r_, c.R8(), c.G8(), c.B8(), c.A8());
    SDL_RenderClear(r_);
}

namespace {
bool IsAxisAligned(const Vec2 c[4]) {
    return (c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x) ||
           (c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y);
}
SDL_FRect Bounds(const Vec2 c[4]) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
// Whole-pixel edges: rects that share an edge (nine-slice parts, tiles) meet without a seam.
SDL_FRect PixelBounds(const Vec2 c[4]) {
    SDL_FRect r = Bounds(c);
    float x0 = std::round(r.x), y0 = std::round(r.y), x1 = std::round(r.x + r.w), y1 = std::round(r.y + r.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
SDL_Vertex ToSdl(const Vertex& v) {
    return {{v.position.x, v.position.y}, {v.color.R8(), v.color.G8(), v.color.B8(), v.color.A8()}, {v.uv.x, v.uv.y}};
}
}  // namespace

void Renderer::BeginBounds() {
    recording_ = true;
    bx0_ = by0_ = 1e30f;
    bx1_ = by1_ = -1e30f;
}

Rect Renderer::EndBounds() {
    recording_ = false;
    if (bx1_ < bx0_ || by1_ < by0_) return {};
    return {bx0_, by0_, bx1_ - bx0_, by1_ - by0_};
}

void Renderer::AddBounds(float x0, float y0, float x1, float y1) {
    // Whole pixels with a margin: SDL rounds coordinates its own way and draws at least a pixel.
    bx0_ = std::min(bx0_, std::floor(x0) - 2);
    by0_ = std::min(by0_, std::floor(y0) - 2);
    bx1_ = std::max(bx1_, std::ceil(x1) + 2);
    by1_ = std::max(by1_, std::ceil(y1) + 2);
}

void Renderer::FillQuad(const Vec2 c[4], Color col) {
    if (col.a <= 0) return;
    if (recording_) {
        SDL_FRect b = Bounds(c);
        AddBounds(b.x, b.y, b.x + b.w, b.y + b.h);
    }
    if (measuring_ || ClipIsEmpty()) return;
    Flush();
    if (accelerated_) {
        const SDL_FRect b = Bounds(c);
        SendClipFor(b.x, b.y, b.x + b.w, b.y + b.h);
    }
    ++stats_.quads;
    ++stats_.drawCalls;
    if (IsAxisAligned(c)) {
        SDL_FRect r = PixelBounds(c);
        if (direct_ && FillDirect(r.x, r.y, r.w, r.h, col)) return;
        // Opaque fills skip blending (much cheaper on the software renderer).
        SDL_SetRenderDrawBlendMode(r_, col.A8() == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, col.R8(), col.G8(), col.B8(), col.A8());
        SDL_RenderFillRectF(r_, &r);
        return;
    }
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = ToSdl({c[i], col, {0, 0}});
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r_, nullptr, v, 4, idx, 6);
}

void Renderer::FillRect(const Rect& r, Color c) {
    Vec2 q[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    FillQuad(q, c);
}

void Renderer::DrawTexture(SDL_Texture* tex, const Rect& src, const Vec2 c[4], Color tint) {
    if (!tex || tint.a <= 0) return;
    if (recording_) {
        SDL_FRect b = Bounds(c);
        AddBounds(b.x, b.y, b.x + b.w, b.y + b.h);
    }
    if (measuring_ || ClipIsEmpty()) return;
    ++stats_.quads;
    if (accelerated_) {
        QueueTexture(tex, src, c, tint);
        return;
    }
    ++stats_.drawCalls;
    SDL_SetTextureColorMod(tex, tint.R8(), tint.G8(), tint.B8());
    SDL_SetTextureAlphaMod(tex, tint.A8());
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // Axis-aligned and not mirrored: a plain copy is fastest on the software renderer.
    if (IsAxisAligned(c) && c[0].x <= c[1].x && c[0].y == c[1].y && c[0].y >= c[3].y) {
        SDL_FRect dst = PixelBounds(c);
        SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w), static_cast<int>(src.h)};
        SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
        if ((d.w != s.w || d.h != s.h) && scaledExact_ && ScaledBlend(tex, s, d, tint)) return;
        if (hasDamage_ && (d.w != s.w || d.h != s.h) && ScaledCopyInArea(tex, s, d)) return;
        if (blendExact_ && d.w == s.w && d.h == s.h && tint.R8() == 255 && tint.G8() == 255 && tint.B8() == 255 &&
            tint.A8() == 255 && BlendCopy(tex, s, d))
            return;
        SDL_RenderCopyF(r_, tex, &s, &dst);
        return;
    }
    float u0 = src.x / tw, v0 = src.y / th, u1 = src.xMax() / tw, v1 = src.yMax() / th;
    // corners: 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left (local y up)
    SDL_Vertex v[4] = {ToSdl({c[0], Color::White(), {u0, v1}}), ToSdl({c[1], Color::White(), {u1, v1}}),
                       ToSdl({c[2], Color::White(), {u1, v0}}), ToSdl({c[3], Color::White(), {u0, v0}})};
    for (auto& vx : v) vx.color = {255, 255, 255, 255};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r_, tex, v, 4, idx, 6);
}

void Renderer::DrawCoverage(const uint8_t* coverage, int pitch, int w, int h, uint32_t rgb, const Vec2 c[4], Color tint) {
    if (!coverage || w <= 0 || h <= 0 || tint.a <= 0) return;
    if (recording_) {
        SDL_FRect b = Bounds(c);
        AddBounds(b.x, b.y, b.x + b.w, b.y + b.h);
    }
    if (measuring_ || ClipIsEmpty()) return;
    // The bitmap's pixels: its colour, the coverage as alpha.
    coverageRows_.resize(static_cast<size_t>(w) * h);
    rgb &= 0xFFFFFFu;
    for (int y = 0; y < h; ++y) {
        const uint8_t* cv = coverage + static_cast<ptrdiff_t>(y) * pitch;
        uint32_t* row = coverageRows_.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) row[x] = (static_cast<uint32_t>(cv[x]) << 24) | rgb;
    }
    const SDL_Rect s{0, 0, w, h};
    // The commonest case, an untinted copy pixel for pixel, is blended straight from those pixels;
    // everything else draws them as a texture, exactly as a texture of them would draw.
    if (blendExact_ && (tint.R8() & tint.G8() & tint.B8() & tint.A8()) == 255 && IsAxisAligned(c) &&
        c[0].x <= c[1].x && c[0].y == c[1].y && c[0].y >= c[3].y) {
        SDL_FRect dst = PixelBounds(c);
        SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
        if (d.w == w && d.h == h) {
            ++stats_.quads;
            ++stats_.drawCalls;
            BlendPixels(reinterpret_cast<const uint8_t*>(coverageRows_.data()), w * 4, s, d);
            return;
        }
    }
    if (w > coverageW_ || h > coverageH_) {
        DestroyTexture(coverageTex_);
        coverageW_ = std::max(coverageW_, w);
        coverageH_ = std::max(coverageH_, h);
        coverageTex_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, coverageW_, coverageH_);
        if (!coverageTex_) {
            coverageW_ = coverageH_ = 0;
            return;
        }
        SDL_SetTextureBlendMode(coverageTex_, SDL_BLENDMODE_BLEND);
        NoteTexture(coverageTex_);
        // On our own frame buffer the bitmap may be blended from a copy of what the texture holds.
        if (frameBuffer_)
            KeepPixels(coverageTex_, std::vector<uint8_t>(static_cast<size_t>(coverageW_) * coverageH_ * 4), coverageW_ * 4);
    }
    if (batchTex_ == coverageTex_) Flush();  // the bitmap before is drawn from it first
    SDL_UpdateTexture(coverageTex_, &s, coverageRows_.data(), w * 4);  // waits for drawing that still reads it
    if (auto kept = books_->known.find(coverageTex_); kept != books_->known.end())
        for (int y = 0; y < h; ++y)
            std::memcpy(kept->second.rows.data() + static_cast<ptrdiff_t>(y) * kept->second.pitch,
                        coverageRows_.data() + static_cast<size_t>(y) * w, static_cast<size_t>(w) * 4);
    CountUpload(static_cast<size_t>(w) * h * 4);
    DrawTexture(coverageTex_, {0, 0, static_cast<float>(w), static_cast<float>(h)}, c, tint);
}

void Renderer::DrawTriangles(SDL_Texture* tex, const std::vector<Vertex>& verts, const std::vector<int>& indices) {
    if (verts.empty()) return;
    if (recording_)
        for (auto& x : verts) AddBounds(x.position.x, x.position.y, x.position.x, x.position.y);
    if (measuring_ || ClipIsEmpty()) return;
    stats_.quads += static_cast<int>(indices.size() / 6);
    if (accelerated_ && tex) {
        float x0 = verts[0].position.x, x1 = x0, y0 = verts[0].position.y, y1 = y0;
        for (auto& x : verts) {
            x0 = std::min(x0, x.position.x);
            x1 = std::max(x1, x.position.x);
            y0 = std::min(y0, x.position.y);
            y1 = std::max(y1, x.position.y);
        }
        SendClipFor(x0, y0, x1, y1);
        if (tex != batchTex_) Flush();
        batchTex_ = tex;
        const int offset = static_cast<int>(batchVerts_.size());
        for (auto& x : verts) batchVerts_.push_back(ToSdl(x));
        if (indices.empty())
            for (size_t i = 0; i < verts.size(); ++i) batchIndices_.push_back(offset + static_cast<int>(i));
        else
            for (int i : indices) batchIndices_.push_back(offset + i);
        if (!batching_) Flush();
        return;
    }
    Flush();
    if (accelerated_) SendClip();
    ++stats_.drawCalls;
    std::vector<SDL_Vertex> v;
    v.reserve(verts.size());
    for (auto& x : verts) v.push_back(ToSdl(x));
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_RenderGeometry(r_, tex, v.data(), static_cast<int>(v.size()), indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
}

Rect Renderer::CurrentClip() const {
    Rect c = clips_.empty() ? Rect{-1e9f, -1e9f, 2e9f, 2e9f} : clips_.back();
    return hasDamage_ ? Rect::Intersect(c, damage_) : c;
}

bool Renderer::ClipIsEmpty() const {
    if (measuring_) return false;
    if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return true;
    if (!hasDamage_) return false;
    Rect c = CurrentClip();
    return c.w <= 0 || c.h <= 0;
}

namespace {
// The clip rectangle SDL gets for a clip in screen units (whole pixels around it).
SDL_Rect PixelClip(const Rect& c) {
    int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
    int x1 = static_cast<int>(std::ceil(c.xMax())), y1 = static_cast<int>(std::ceil(c.yMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

void Renderer::SetDamageArea(const Rect* area) {
    hasDamage_ = area != nullptr;
    if (area) {
        if (presentAny_) {
            const float x0 = std::min(presentArea_.x, area->x), y0 = std::min(presentArea_.y, area->y);
            presentArea_ = {x0, y0, std::max(presentArea_.xMax(), area->xMax()) - x0, std::max(presentArea_.yMax(), area->yMax()) - y0};
        } else {
            presentArea_ = *area;
        }
        presentAny_ = true;
        damage_ = *area;
        stats_.areaPixels += static_cast<int64_t>(area->w) * static_cast<int64_t>(area->h);
    }
    ApplyClip();
}

// SDL resamples a scaled copy from the part of the source left after clipping, so a copy cut
// by the damage area would not match the same copy drawn whole. It is drawn into a scratch
// target instead, over the frame's own pixels and with the clip a whole drawing has, and the
// part inside the area is taken back.
bool Renderer::ScaledCopyInArea(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst) {
    if (!frameBuffer_ || dst.w <= 0 || dst.h <= 0) return false;
    SDL_Rect surface{0, 0, frameBuffer_->w, frameBuffer_->h};
    SDL_Rect full = clips_.empty() ? surface : PixelClip(clips_.back());  // what a whole drawing clips to
    SDL_Rect fullClip, inDst, area;
    if (!SDL_IntersectRect(&full, &surface, &fullClip) || !SDL_IntersectRect(&fullClip, &dst, &inDst)) return true;
    SDL_Rect dmg = PixelClip(damage_);
    if (!SDL_IntersectRect(&inDst, &dmg, &area)) return true;
    if (SDL_RectEquals(&area, &inDst)) return false;  // not cut by the area: a plain copy is exact
    if (dst.w > scratchW_ || dst.h > scratchH_) {
        if (scratchTex_) SDL_DestroyTexture(scratchTex_);
        scratchW_ = std::max(scratchW_, dst.w);
        scratchH_ = std::max(scratchH_, dst.h);
        scratchTex_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, scratchW_, scratchH_);
        if (!scratchTex_) {
            scratchW_ = scratchH_ = 0;
            return false;
        }
    }
    SDL_RenderFlush(r_);
    auto* at = static_cast<uint8_t*>(frameBuffer_->pixels) + area.y * frameBuffer_->pitch + area.x * 4;
    SDL_Rect local{area.x - dst.x, area.y - dst.y, area.w, area.h};
    SDL_UpdateTexture(scratchTex_, &local, at, frameBuffer_->pitch);  // the pixels under it
    if (SDL_SetRenderTarget(r_, scratchTex_) != 0) return false;
    SDL_Rect clip{inDst.x - dst.x, inDst.y - dst.y, inDst.w, inDst.h};
    SDL_RenderSetClipRect(r_, &clip);
    SDL_Rect to{0, 0, dst.w, dst.h};
    SDL_RenderCopy(r_, tex, &src, &to);
    SDL_RenderReadPixels(r_, &local, SDL_PIXELFORMAT_ARGB8888, at, frameBuffer_->pitch);
    SDL_SetRenderTarget(r_, nullptr);
    clipKnown_ = false;
    ApplyClip();
    return true;
}

void Renderer::PushClip(const Rect& screen) {
    Rect r = clips_.empty() ? screen : Rect::Intersect(clips_.back(), screen);
    clips_.push_back(r);
    ApplyClip();
}

void Renderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

// The clip the drawing asks for. Our own frame buffer's drawing reads SDL's clip, which is set at
// once; a graphics card's is set only when a drawing would come out otherwise (SendClipFor), as
// changing it costs the card's driver more than a dozen drawings.
void Renderer::ApplyClip() {
    if (measuring_) return;
    wantOn_ = !clips_.empty() || hasDamage_;
    if (wantOn_) {
        SDL_Rect r = hasDamage_ ? PixelClip(damage_) : PixelClip(clips_.back());
        if (hasDamage_ && !clips_.empty()) {
            SDL_Rect c = PixelClip(clips_.back()), d = r;
            if (!SDL_IntersectRect(&c, &d, &r)) r = {0, 0, 0, 0};
        }
        if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};  // SDL treats an empty rect as "no clip"
        want_[0] = r.x;
        want_[1] = r.y;
        want_[2] = r.w;
        want_[3] = r.h;
    }
    if (!accelerated_) SendClip();
}

// Gives SDL the clip asked for, unless it has it.
void Renderer::SendClip() {
    const bool same = clipKnown_ && clipOn_ == wantOn_ &&
                      (!wantOn_ || (clip_[0] == want_[0] && clip_[1] == want_[1] && clip_[2] == want_[2] && clip_[3] == want_[3]));
    if (same) return;
    Flush();
    if (wantOn_) {
        const SDL_Rect r{want_[0], want_[1], want_[2], want_[3]};
        SDL_RenderSetClipRect(r_, &r);
    } else {
        SDL_RenderSetClipRect(r_, nullptr);
    }
    clipKnown_ = true;
    clipOn_ = wantOn_;
    for (int i = 0; i < 4; ++i) clip_[i] = want_[i];
}

// Before a drawing on a graphics card that touches at most these screen pixels: SDL's clip stands
// where it cuts the drawing just as the clip asked for does (neither cuts it), else it is set.
void Renderer::SendClipFor(float x0, float y0, float x1, float y1) {
    const int bx0 = static_cast<int>(std::floor(x0)), by0 = static_cast<int>(std::floor(y0));
    const int bx1 = static_cast<int>(std::ceil(x1)), by1 = static_cast<int>(std::ceil(y1));
    auto holds = [&](bool on, const int r[4]) {
        return !on || (bx0 >= r[0] && by0 >= r[1] && bx1 <= r[0] + r[2] && by1 <= r[1] + r[3]);
    };
    if (clipKnown_ && holds(clipOn_, clip_) && holds(wantOn_, want_)) return;
    SendClip();
}

void Renderer::Queue(SDL_Texture* tex, const SDL_Vertex* v, int count, const int* indices, int indexCount) {
    if (tex != batchTex_) Flush();
    batchTex_ = tex;
    const int offset = static_cast<int>(batchVerts_.size());
    batchVerts_.insert(batchVerts_.end(), v, v + count);
    for (int i = 0; i < indexCount; ++i) batchIndices_.push_back(offset + indices[i]);
    if (!batching_) Flush();
}

// A copy as SDL's own copy on a graphics card makes it: two triangles over the destination, the
// source's part of the texture in 0..1, the tint as the corners' colour; a quad turned or
// mirrored is drawn white, as SDL's triangles ignore a texture's tint.
void Renderer::QueueTexture(SDL_Texture* tex, const Rect& src, const Vec2 c[4], Color tint) {
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0) return;
    static const int order[6] = {0, 1, 2, 0, 2, 3};
    SDL_Vertex v[4];
    if (IsAxisAligned(c) && c[0].x <= c[1].x && c[0].y == c[1].y && c[0].y >= c[3].y) {
        const SDL_FRect dst = PixelBounds(c);
        SDL_Rect whole{0, 0, tw, th}, s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w), static_cast<int>(src.h)}, in;
        if (!SDL_IntersectRect(&s, &whole, &in) || dst.w <= 0 || dst.h <= 0) return;
        const float u0 = static_cast<float>(in.x) / static_cast<float>(tw), v0 = static_cast<float>(in.y) / static_cast<float>(th);
        const float u1 = static_cast<float>(in.x + in.w) / static_cast<float>(tw), v1 = static_cast<float>(in.y + in.h) / static_cast<float>(th);
        const SDL_Color col{tint.R8(), tint.G8(), tint.B8(), tint.A8()};
        v[0] = {{dst.x, dst.y}, col, {u0, v0}};
        v[1] = {{dst.x + dst.w, dst.y}, col, {u1, v0}};
        v[2] = {{dst.x + dst.w, dst.y + dst.h}, col, {u1, v1}};
        v[3] = {{dst.x, dst.y + dst.h}, col, {u0, v1}};
    } else {
        const float u0 = src.x / static_cast<float>(tw), v0 = src.y / static_cast<float>(th);
        const float u1 = src.xMax() / static_cast<float>(tw), v1 = src.yMax() / static_cast<float>(th);
        // corners: 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left (local y up)
        v[0] = ToSdl({c[0], Color::White(), {u0, v1}});
        v[1] = ToSdl({c[1], Color::White(), {u1, v1}});
        v[2] = ToSdl({c[2], Color::White(), {u1, v0}});
        v[3] = ToSdl({c[3], Color::White(), {u0, v0}});
    }
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const SDL_Vertex& p : v) {
        x0 = std::min(x0, p.position.x);
        x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y);
        y1 = std::max(y1, p.position.y);
    }
    SendClipFor(x0, y0, x1, y1);
    Queue(tex, v, 4, order, 6);
}

void Renderer::Flush() {
    if (batchIndices_.empty()) {
        batchTex_ = nullptr;
        batchVerts_.clear();
        return;
    }
    ++stats_.drawCalls;
    SDL_SetTextureColorMod(batchTex_, 255, 255, 255);
    SDL_SetTextureAlphaMod(batchTex_, 255);
    SDL_RenderGeometry(r_, batchTex_, batchVerts_.data(), static_cast<int>(batchVerts_.size()), batchIndices_.data(),
                       static_cast<int>(batchIndices_.size()));
    batchTex_ = nullptr;
    batchVerts_.clear();
    batchIndices_.clear();
}

// The texture format SDL would pick for a picture: the first of the renderer's formats that has
// alpha if the picture has, and none if it has not. On our own frame buffer, every picture is ARGB
// (an opaque one gets an alpha of 255 throughout), so that we know its pixels.
Uint32 Renderer::PictureFormat(bool alpha) const {
    if (direct_) return SDL_PIXELFORMAT_ARGB8888;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r_, &info) != 0) return SDL_PIXELFORMAT_UNKNOWN;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (!SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[i]) && SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) == alpha)
            return info.texture_formats[i];
    return SDL_PIXELFORMAT_UNKNOWN;
}

SDL_Texture* Renderer::PictureTexture(Uint32 format, int w, int h, bool alpha,
                                      const std::function<bool(void* pixels, int pitch)>& fill, const uint8_t* ready,
                                      int readyPitch, SDL_Texture* reuse) {
    CountUpload(static_cast<size_t>(w) * h * 4);
    if (reuse && !MayReuse(reuse, w, h, alpha)) {
        DestroyTexture(reuse);
        reuse = nullptr;
    }
    if (!frameBuffer_) {
        // Nothing reads a picture's pixels back unless we blend them ourselves: a static texture,
        // so the renderer keeps no copy of its own, and the decoded rows go once they are sent.
        std::vector<uint8_t> rows;
        if (!ready) {
            rows.resize(static_cast<size_t>(w) * h * 4);
            if (!fill(rows.data(), w * 4)) return nullptr;
            ready = rows.data();
            readyPitch = w * 4;
        }
        SDL_Texture* t = reuse ? reuse : SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_STATIC, w, h);
        if (t && SDL_UpdateTexture(t, nullptr, ready, readyPitch) == 0) {
            SDL_SetTextureBlendMode(t, alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            NoteTexture(t);
            return t;
        }
        if (t) DestroyTexture(t);
        return nullptr;
    }
    // Our own frame buffer's pictures are written into rows we keep, which our drawing blends from:
    // the texture's own pixels are SDL's, and are not ours to read.
    SDL_Texture* t = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!t) return nullptr;
    const int pitch = w * 4;
    std::vector<uint8_t> rows(static_cast<size_t>(pitch) * h);
    bool filled = true;
    if (ready)
        for (int y = 0; y < h; ++y)
            std::memcpy(rows.data() + static_cast<ptrdiff_t>(y) * pitch, ready + static_cast<ptrdiff_t>(y) * readyPitch,
                        static_cast<size_t>(pitch));
    else filled = fill(rows.data(), pitch);
    if (filled && SDL_UpdateTexture(t, nullptr, rows.data(), pitch) == 0) {
        SDL_SetTextureBlendMode(t, alpha || direct_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        if (direct_) KeepPixels(t, std::move(rows), pitch);
        NoteTexture(t);
        return t;
    }
    SDL_DestroyTexture(t);
    return nullptr;
}

bool Renderer::PixelRowsOrder(bool alpha, bool& blueFirst) const {
    switch (PictureFormat(alpha)) {
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_RGB888:
        blueFirst = true;
        return true;
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_BGR888:
        blueFirst = false;
        return true;
    default:
        return false;
    }
}

SDL_Texture* Renderer::TextureFromPixelRows(int w, int h, bool alpha, const std::function<bool(void*, int, bool)>& fill,
                                            SDL_Texture* reuse) {
    bool blueFirst;
    if (!PixelRowsOrder(alpha, blueFirst)) {
        DestroyTexture(reuse);
        return nullptr;
    }
    return PictureTexture(
        PictureFormat(alpha), w, h, alpha, [&](void* pixels, int pitch) { return fill(pixels, pitch, blueFirst); }, nullptr, 0,
        reuse);
}

SDL_Texture* Renderer::TextureFromDecodedRows(int w, int h, bool alpha, const uint8_t* pixels, int pitch, bool blueFirst,
                                              SDL_Texture* reuse) {
    bool wanted;
    if (!pixels || !PixelRowsOrder(alpha, wanted) || wanted != blueFirst) {
        DestroyTexture(reuse);
        return nullptr;
    }
    return PictureTexture(PictureFormat(alpha), w, h, alpha, nullptr, pixels, pitch, reuse);
}

// Only the static textures of a card's renderer are taken over: nothing keeps their pixels but
// the texture, and the new picture writes every one of them. Our own frame buffer's pictures,
// whose pixels it knows, are always made anew.
bool Renderer::MayReuse(SDL_Texture* t, int w, int h, bool alpha) const {
    if (!t || frameBuffer_) return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    return SDL_QueryTexture(t, &format, &access, &tw, &th) == 0 && access == SDL_TEXTUREACCESS_STATIC && tw == w && th == h &&
           format == PictureFormat(alpha) && !KnowsPixels(t);
}

SDL_Texture* Renderer::TextureFromPicture(SDL_Surface* s) {
    if (!s) return nullptr;
    // The picture is converted straight into the texture's pixels.
    if (direct_ && s->format->palette != nullptr && !SDL_HasColorKey(s)) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            SDL_FreeSurface(s);
            s = argb;
        }
    }
    const bool alpha = SDL_ISPIXELFORMAT_ALPHA(s->format->format);
    const Uint32 format = PictureFormat(alpha);
    if (format != SDL_PIXELFORMAT_UNKNOWN && s->format->palette == nullptr && !SDL_HasColorKey(s)) {
        SDL_Texture* t = PictureTexture(format, s->w, s->h, alpha, [&](void* pixels, int pitch) {
            SDL_LockSurface(s);
            const bool converted = SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, format, pixels, pitch) == 0;
            SDL_UnlockSurface(s);
            return converted;
        });
        if (t) {
            SDL_FreeSurface(s);
            return t;
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);  // palettes and colour keys
    CountUpload(static_cast<size_t>(s->w) * s->h * 4);
    SDL_FreeSurface(s);
    NoteTexture(t);
    return t;
}

namespace {
// Whether every pixel of `r` (inside the texture) is opaque.
bool AllOpaque(const TexturePixels& tp, const SDL_Rect& r) {
    uint32_t all = 0xFF000000u;
    for (int y = r.y; y < r.y + r.h && all == 0xFF000000u; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(tp.pixels() + static_cast<ptrdiff_t>(y) * tp.pitch) + r.x;
        for (int x = 0; x < r.w; ++x) all &= row[x];
        all &= 0xFF000000u;
    }
    return all == 0xFF000000u;
}

// An opaque rect in the middle of a part that is not opaque throughout (a card's face inside its
// rounded corners): the opaque run through its middle pixel across and down, drawn in until every
// pixel in it is opaque. Empty when there is none such.
SDL_Rect OpaqueMiddleOf(const TexturePixels& tp, const SDL_Rect& part) {
    auto opaqueAt = [&](int x, int y) {
        return (reinterpret_cast<const uint32_t*>(tp.pixels() + static_cast<ptrdiff_t>(y) * tp.pitch)[x] >> 24) == 255;
    };
    const int cx = part.x + part.w / 2, cy = part.y + part.h / 2;
    if (!opaqueAt(cx, cy)) return {};
    int x0 = cx, x1 = cx + 1, y0 = cy, y1 = cy + 1;
    while (x0 > part.x && opaqueAt(x0 - 1, cy)) --x0;
    while (x1 < part.x + part.w && opaqueAt(x1, cy)) ++x1;
    while (y0 > part.y && opaqueAt(cx, y0 - 1)) --y0;
    while (y1 < part.y + part.h && opaqueAt(cx, y1)) ++y1;
    for (int inset = 0, tries = 0; tries < 10; inset = inset ? inset * 2 : 1, ++tries) {
        const SDL_Rect r{x0 + inset, y0 + inset, x1 - x0 - 2 * inset, y1 - y0 - 2 * inset};
        if (r.w <= 0 || r.h <= 0) break;
        if (AllOpaque(tp, r)) return r;
    }
    return {};
}

// The first of `n` pixels drawn from a run of `from` source pixels (nearest pixel, as the scaled
// copies sample them) whose source pixel is at or past `at`.
int FirstSampledAt(int at, int from, int n) {
    const uint32_t inc = static_cast<uint32_t>((from << 16) / n);
    int x = 0;
    while (x < n && static_cast<int>((inc / 2 + static_cast<uint32_t>(x) * inc) >> 16) < at) ++x;
    return x;
}
}  // namespace

bool Renderer::KnowsPixels(SDL_Texture* t) {
    const Renderer* maker = MakerOf(t);
    return maker && maker->books_->known.count(t) != 0;
}

const Renderer::PartPixels* Renderer::LookAtPart(SDL_Texture* t, const SDL_Rect& part) {
    Renderer* maker = MakerOf(t);
    if (!maker) return nullptr;
    auto it = maker->books_->known.find(t);
    if (it == maker->books_->known.end()) return nullptr;
    TexturePixels& tp = it->second;
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    const SDL_Rect whole{0, 0, w, h};
    SDL_Rect in;
    if (part.w <= 0 || part.h <= 0 || !SDL_IntersectRect(&part, &whole, &in) || !SDL_RectEquals(&in, &part)) return nullptr;
    if (tp.opaque < 0) tp.opaque = AllOpaque(tp, whole);
    static const PartPixels allOpaque{true, {}};
    if (tp.opaque == 1) return &allOpaque;
    for (const auto& [r, seen] : tp.parts)
        if (SDL_RectEquals(&r, &part)) return &seen;
    // a picture asks of the same few parts every frame
    PartPixels seen{AllOpaque(tp, part), {}};
    if (!seen.opaque) seen.middle = OpaqueMiddleOf(tp, part);
    tp.parts.emplace_back(part, seen);
    return &tp.parts.back().second;
}

bool Renderer::TextureOpaque(SDL_Texture* t, const SDL_Rect& part) {
    const PartPixels* p = LookAtPart(t, part);
    return p && p->opaque;
}

bool Renderer::OpaqueWhenScaled(SDL_Texture* t, const SDL_Rect& part, const SDL_Rect& dst, SDL_Rect& out) {
    const PartPixels* p = LookAtPart(t, part);
    if (!p || dst.w <= 0 || dst.h <= 0) return false;
    if (p->opaque) {
        out = dst;
        return true;
    }
    const SDL_Rect& m = p->middle;
    if (m.w <= 0 || m.h <= 0) return false;
    const int x0 = FirstSampledAt(m.x - part.x, part.w, dst.w), x1 = FirstSampledAt(m.x - part.x + m.w, part.w, dst.w);
    const int y0 = FirstSampledAt(m.y - part.y, part.h, dst.h), y1 = FirstSampledAt(m.y - part.y + m.h, part.h, dst.h);
    out = {dst.x + x0, dst.y + y0, x1 - x0, y1 - y0};
    return out.w > 0 && out.h > 0;
}

void Renderer::DestroyTexture(SDL_Texture* t) {
    if (!t) return;
    if (current_ && current_->batchTex_ == t) current_->Flush();
    if (Renderer* maker = MakerOf(t)) maker->Forget(t);
    SDL_DestroyTexture(t);
}

}  // namespace eng
