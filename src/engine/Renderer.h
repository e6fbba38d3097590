#pragma once
// A thin drawing layer over SDL_Renderer (the software renderer in headless mode). Coordinates are
// screen pixels, y down.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_Vertex;

namespace eng {

struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

class Renderer {
public:
    explicit Renderer(SDL_Renderer* r);
    ~Renderer();
    static Renderer* Current() { return current_; }
    static void SetCurrent(Renderer* r) { current_ = r; }
    SDL_Renderer* sdl() const { return r_; }
    void Clear(Color c);
    // A solid quad given by its four corners (in order around the quad).
    void FillQuad(const Vec2 corners[4], Color c);
    void FillRect(const Rect& r, Color c);
    // A textured quad: src in texture pixels, corners on screen, tint multiplies the texture.
    void DrawTexture(SDL_Texture* tex, const Rect& src, const Vec2 corners[4], Color tint);
    // A bitmap of one colour (0xRRGGBB) whose alpha is `coverage` (w x h bytes, `pitch` apart), as
    // DrawTexture draws a texture of those pixels.
    void DrawCoverage(const uint8_t* coverage, int pitch, int w, int h, uint32_t rgb, const Vec2 corners[4], Color tint);
    // Triangles; uv in 0..1 of the texture (tex may be null for plain colour).
    void DrawTriangles(SDL_Texture* tex, const std::vector<Vertex>& verts, const std::vector<int>& indices);
    // On a graphics card, textured quads and triangles drawn one after another from one texture
    // wait to be sent together in one call (the same triangles with the same corners, so the same
    // pixels); this sends what waits. Anything else drawn, a change of clip, a present and the end
    // of a frame send it first by themselves.
    void Flush();
    // Off, every quad is sent in a call of its own (the pixels are the same either way).
    void SetBatching(bool on) {
        Flush();
        batching_ = on;
    }
    // Clipping: the pushed rect is intersected with the current one.
    void PushClip(const Rect& screen);
    void PopClip();
    bool ClipIsEmpty() const;
    Rect CurrentClip() const;

    // Counters for the frame (benchmarks and tests read them).
    struct Stats {
        int drawCalls = 0;
        int quads = 0;
        int textureUploads = 0;  // pixels sent to a texture (a new picture, a glyph, a bitmap)
        size_t uploadedBytes = 0;
        int64_t areaPixels = 0;  // the pixels of the areas a frame drawn in part drew again
    };
    const Stats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }
    // Counts pixels sent to a texture of the current renderer (textures made elsewhere report theirs).
    static void CountUpload(size_t bytes);
    // Bytes of the textures made through this renderer that are alive (32 bits a pixel), and notes a
    // texture made elsewhere on its SDL renderer (DestroyTexture lets it go).
    size_t textureBytes() const;
    void NoteTexture(SDL_Texture* t);
    // Whether drawing goes through a graphics card's renderer (not the software one).
    bool accelerated() const { return accelerated_; }

    // Whether the frame buffer keeps its pixels from one frame to the next (our own headless
    // surface does; a window's back buffer is undefined after a present, unless its swap is asked
    // to keep it).
    bool persistent() const { return frameBuffer_ != nullptr || keptFrame_ != nullptr || backBufferKept_; }
    // Our own frame buffer (the software renderer's surface), which persists.
    void SetFrameBuffer(SDL_Surface* s);
    // On a graphics card, a frame of this size is kept from one present to the next, so that a
    // frame draws only what changed: in the window's back buffer where its swap can keep it (EGL's
    // preserved swap), and a frame then costs only what it draws; else in a texture that Present
    // copies to the back buffer whole. False when neither can be had.
    bool KeepFrame(int w, int h);
    // The second way alone: frames drawn into a texture of this size that keeps its pixels.
    bool KeepFrameInTexture(int w, int h);
    // The first way alone: asks the swap of the current EGL surface to keep the back buffer.
    bool KeepFrameInBackBuffer();
    bool keepsFrameInBackBuffer() const { return backBufferKept_; }
    // Shows the frame drawn (a window's renderer only). Where the window's back buffer is kept by
    // copying it to the window instead of swapping (an X11 window's GLX with MESA_copy_sub_buffer),
    // only the damage areas set since the last present are copied, or the whole frame after one
    // drawn whole (MarkWholeFrame).
    void Present();
    void MarkWholeFrame() { presentWhole_ = true; }
    // The frames presented since the renderer was made.
    int64_t presents() const { return presents_; }
    // On our own frame buffer, axis-aligned fills are written by us, and plain copies of
    // textures whose pixels we know are blended by us when our blend gives SDL's pixels on this
    // machine (checked). Off, SDL draws everything. The pixels are the same either way.
    bool directDrawing() const { return direct_; }
    bool directBlending() const { return blendExact_; }
    // Whether scaled copies are blended by us (our scaled blend gives SDL's pixels: checked).
    bool directScaling() const { return scaledExact_; }
    // Whether translucent fills are blended by us (our blended fill gives SDL's pixels: checked).
    bool directFilling() const { return fillExact_; }
    void SetDirectDrawing(bool on);
    // While set, drawing is limited to this screen area (whole pixels) and every pixel in it
    // comes out exactly as a drawing of the whole screen would leave it.
    void SetDamageArea(const Rect* area);
    // While set, our own drawing into the frame buffer leaves out these screen areas (whole
    // pixels): each is drawn over later in the frame by an opaque picture or fill, so nothing drawn
    // there before it shows. Drawing that SDL does is drawn whole.
    void SetHiddenAreas(const Rect* areas, size_t count) {
        hidden_ = areas;
        hiddenCount_ = areas && leaveOutHidden_ ? count : 0;
    }
    // Off, hidden areas are drawn all the same (the pixels are the same either way).
    void SetLeavingOutHidden(bool on) { leaveOutHidden_ = on; }
    // Bounds of what is drawn: from BeginBounds, every drawing call adds the screen area it may
    // touch (whole pixels, unclipped); EndBounds returns it.
    void BeginBounds();
    Rect EndBounds();
    // While measuring, drawing calls only add to the bounds and draw nothing.
    void SetMeasuring(bool on) { measuring_ = on; }
    bool measuring() const { return measuring_; }

    // Texture helpers. The texture of a decoded picture, taking the surface and freeing it as soon
    // as its pixels are copied: a full-screen picture is 8 MB, and is never held three times over.
    SDL_Texture* TextureFromPicture(SDL_Surface* s);
    // The texture of a picture whose decoder writes its rows straight into the texture's pixels:
    // `fill` gets them (32 bits a pixel; B G R A bytes if `blueFirst`, else R G B A) and returns
    // whether it wrote them all. Null when it did not, or when the texture SDL would pick for such
    // a picture is not one of those layouts.
    SDL_Texture* TextureFromPixelRows(int w, int h, bool alpha,
                                      const std::function<bool(void* pixels, int pitch, bool blueFirst)>& fill,
                                      SDL_Texture* reuse = nullptr);
    // The byte order TextureFromPixelRows would ask `fill` for (B G R A when `blueFirst`); false
    // when it would make no texture of such rows.
    bool PixelRowsOrder(bool alpha, bool& blueFirst) const;
    // The texture of a picture decoded beforehand into rows of that order (`pitch` bytes apart):
    // what TextureFromPixelRows makes of the same rows. Null when they are not in the order it
    // wants.
    // `reuse`, when given, is a picture texture let go that the new picture may take over (every
    // pixel written anew) instead of a texture made for it: making one is most of the cost of a
    // large picture's first drawing on some drivers. What it does not take it destroys.
    SDL_Texture* TextureFromDecodedRows(int w, int h, bool alpha, const uint8_t* pixels, int pitch, bool blueFirst,
                                        SDL_Texture* reuse = nullptr);
    // Whether a picture of this size (with alpha or not) may take over the texture `t`.
    bool MayReuse(SDL_Texture* t, int w, int h, bool alpha) const;
    static void DestroyTexture(SDL_Texture* t);
    // Whether every pixel of a part of a texture whose pixels we know is opaque (false when not
    // known, or when the part is not wholly inside the texture).
    static bool TextureOpaque(SDL_Texture* t, const SDL_Rect& part);
    // The pixels of `dst` that a copy of that part, scaled onto the whole of `dst` (nearest pixel,
    // 1:1 when the sizes are the same), draws from opaque pixels: all of `dst` for an opaque part,
    // else those taken from an opaque rect in its middle. False when there are none such.
    static bool OpaqueWhenScaled(SDL_Texture* t, const SDL_Rect& part, const SDL_Rect& dst, SDL_Rect& out);
    struct PartPixels;  // what is known of a part of a texture

private:
    struct TextureBooks;
    // The pixels of a picture's texture of this renderer (ARGB rows `pitch` apart), kept so that
    // plain copies onto our own frame buffer may blend them directly, exactly as SDL would.
    void KeepPixels(SDL_Texture* t, std::vector<uint8_t> rows, int pitch);
    static bool KnowsPixels(SDL_Texture* t);
    void Forget(SDL_Texture* t);
    static const PartPixels* LookAtPart(SDL_Texture* t, const SDL_Rect& part);
    uint32_t PictureFormat(bool alpha) const;
    // A picture's texture, its pixels written by `fill` or, when `ready` is given, taken from those
    // rows (`readyPitch` bytes apart, already in the texture's layout).
    SDL_Texture* PictureTexture(uint32_t format, int w, int h, bool alpha, const std::function<bool(void* pixels, int pitch)>& fill,
                                const uint8_t* ready = nullptr, int readyPitch = 0, SDL_Texture* reuse = nullptr);
    void ApplyClip();
    void AddBounds(float x0, float y0, float x1, float y1);
    bool ScaledCopyInArea(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst);
    bool BlendCopy(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst);
    void BlendPixels(const uint8_t* pixels, int pitch, const SDL_Rect& src, const SDL_Rect& dst, bool opaque = false);
    bool FillDirect(float x, float y, float w, float h, Color c);
    bool ScaledBlend(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, Color tint);
    const std::vector<SDL_Rect>& ShownParts(const SDL_Rect& out);
    const Rect* hidden_ = nullptr;
    size_t hiddenCount_ = 0;
    bool leaveOutHidden_ = true;
    std::vector<SDL_Rect> parts_, partsNext_;
    bool scaledExact_ = false;
    bool accelerated_ = false;
    bool direct_ = false;
    bool blendExact_ = false;
    bool fillExact_ = false;
    SDL_Renderer* r_;
    std::unique_ptr<TextureBooks> books_;
    SDL_Surface* frameBuffer_ = nullptr;
    SDL_Texture* keptFrame_ = nullptr;
    bool backBufferKept_ = false;
    void (*glFlush_)() = nullptr;  // a pixel buffer's present sends its frame with it
    // GLX's copy of a part of the back buffer to the window (presents that never swap), with what
    // it is given: the current display and drawable.
    void (*copySubBuffer_)(void*, unsigned long, int, int, int, int) = nullptr;
    void* (*glxDisplay_)() = nullptr;
    unsigned long (*glxDrawable_)() = nullptr;
    bool presentWhole_ = true;
    bool presentAny_ = false;
    Rect presentArea_{};  // the damage areas' bounds since the last present
    bool hasDamage_ = false;
    Rect damage_{};
    SDL_Texture* scratchTex_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;
    SDL_Texture* coverageTex_ = nullptr;  // a coloured bitmap to be drawn as a texture
    int coverageW_ = 0, coverageH_ = 0;
    std::vector<uint32_t> coverageRows_;
    bool measuring_ = false;
    bool recording_ = false;
    float bx0_ = 0, by0_ = 0, bx1_ = 0, by1_ = 0;
    void Queue(SDL_Texture* tex, const SDL_Vertex* v, int count, const int* indices, int indexCount);
    void QueueTexture(SDL_Texture* tex, const Rect& src, const Vec2 corners[4], Color tint);
    SDL_Texture* batchTex_ = nullptr;  // the texture of the quads waiting to be sent
    bool batching_ = true;
    std::vector<SDL_Vertex> batchVerts_;
    std::vector<int> batchIndices_;
    void SendClip();
    void SendClipFor(float x0, float y0, float x1, float y1);
    bool clipKnown_ = false;  // the clip last given to SDL (x, y, w, h), so that an unchanged one sends nothing
    bool clipOn_ = false;
    int clip_[4] = {0, 0, 0, 0};
    bool wantOn_ = false;  // the clip the drawing asks for
    int want_[4] = {0, 0, 0, 0};
    std::vector<Rect> clips_;
    Stats stats_;
    int64_t presents_ = 0;
    std::vector<Vertex> scratch_;
    static inline Renderer* current_ = nullptr;
};

}  // namespace eng
