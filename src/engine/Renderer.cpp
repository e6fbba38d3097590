#include "engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

Renderer::Renderer(SDL_Renderer* r) : r_(r) { SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND); }
namespace {
std::vector<void (*)()>& ShutdownHooks() {
    static std::vector<void (*)()>& hooks = *new std::vector<void (*)()>();  // never destroyed: outlives static apps
    return hooks;
}
}  // namespace

namespace {
struct TexturePixels {
    const uint8_t* pixels;
    int pitch;
    int opaque = -1;  // every pixel opaque: 1, not: 0, not looked at yet: -1
};
std::unordered_map<SDL_Texture*, TexturePixels>& KnownPixels() {
    static auto& m = *new std::unordered_map<SDL_Texture*, TexturePixels>();  // never destroyed
    return m;
}

// SDL's blend of a pixel with its own alpha over an ARGB pixel (its 32-bit per-pixel-alpha
// blitter): each channel is (s * a >> 8) + (d * (255 - a) >> 8), alpha taken as s = 255.
inline uint32_t BlendPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t na = 255 - a;
    uint32_t r = ((((s >> 16) & 255) * a) >> 8) + ((((d >> 16) & 255) * na) >> 8);
    uint32_t g = ((((s >> 8) & 255) * a) >> 8) + ((((d >> 8) & 255) * na) >> 8);
    uint32_t b = (((s & 255) * a) >> 8) + (((d & 255) * na) >> 8);
    uint32_t al = ((255 * a) >> 8) + (((d >> 24) * na) >> 8);
    return (al << 24) | (r << 16) | (g << 8) | b;
}

// A row of BlendPixel, four pixels at a time where SSE2 is there (the same integer arithmetic).
void BlendRow(uint32_t* d, const uint32_t* s, int n) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(255);
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i a255 = _mm_set1_epi32(255);
    for (; x + 4 <= n; x += 4) {
        __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        __m128i a32 = _mm_srli_epi32(sv, 24);
        __m128i m0 = _mm_cmpeq_epi32(a32, zero), m255 = _mm_cmpeq_epi32(a32, a255);
        if (_mm_movemask_epi8(m0) == 0xFFFF) continue;  // all clear
        __m128i out[2];
        for (int h = 0; h < 2; ++h) {
            __m128i s16 = h ? _mm_unpackhi_epi8(sv, zero) : _mm_unpacklo_epi8(sv, zero);
            __m128i d16 = h ? _mm_unpackhi_epi8(dv, zero) : _mm_unpacklo_epi8(dv, zero);
            __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
            __m128i na16 = _mm_sub_epi16(ff, a16);
            s16 = _mm_or_si128(s16, alphaLane);  // the alpha channel blends 255
            __m128i t = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, a16), 8),
                                      _mm_srli_epi16(_mm_mullo_epi16(d16, na16), 8));
            out[h] = t;
        }
        __m128i res = _mm_packus_epi16(out[0], out[1]);
        res = _mm_or_si128(_mm_and_si128(m255, sv), _mm_andnot_si128(m255, res));
        res = _mm_or_si128(_mm_and_si128(m0, dv), _mm_andnot_si128(m0, res));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), res);
    }
#endif
    for (; x < n; ++x) d[x] = BlendPixel(s[x], d[x]);
}

// SDL's blended fill of a colour over ARGB pixels: the colour weighted by its alpha, added to each
// channel of the pixel (its alpha too) weighted by what the alpha leaves, each step dividing by
// 255 and rounding down.
void FillBlendRow(uint32_t* d, int n, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    const uint32_t na = 255 - a, pr = r * a / 255, pg = g * a / 255, pb = b * a / 255;
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), weight = _mm_set1_epi16(static_cast<short>(na));
    const __m128i add = _mm_set_epi16(static_cast<short>(a), static_cast<short>(pr), static_cast<short>(pg),
                                      static_cast<short>(pb), static_cast<short>(a), static_cast<short>(pr),
                                      static_cast<short>(pg), static_cast<short>(pb));
    const __m128i m = _mm_set1_epi16(static_cast<short>(0x8081));
    for (; x + 4 <= n; x += 4) {
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), weight);
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), weight);
        lo = _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(lo, m), 7), add);  // x / 255, rounded down
        hi = _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(hi, m), 7), add);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < n; ++x) {
        const uint32_t p = d[x];
        d[x] = (((p >> 24) * na / 255 + a) << 24) | ((((p >> 16) & 255) * na / 255 + pr) << 16) |
               ((((p >> 8) & 255) * na / 255 + pg) << 8) | ((p & 255) * na / 255 + pb);
    }
}

// Whether FillBlendRow gives the pixels of SDL's own software renderer here: every alpha over
// every channel value, in three spreads of colours.
bool FillBlendMatchesSdl() {
    const int W = 256, H = 256;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    bool same = r && SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND) == 0;
    for (int pass = 0; same && pass < 3; ++pass) {
        auto* px = static_cast<uint32_t*>(target->pixels);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const uint32_t v = static_cast<uint32_t>(x), k = static_cast<uint32_t>(y * 7 + pass * 31);
                px[y * W + x] = (((v + k) & 255) << 24) | (v << 16) | (((v * 3 + k) & 255) << 8) | ((255 - v) & 255);
            }
        std::vector<uint32_t> mine(px, px + W * H);
        for (int y = 0; same && y < H; ++y) {
            const uint8_t cr = static_cast<uint8_t>(y * 37 + pass * 85), cg = static_cast<uint8_t>(255 - y + pass * 40),
                          cb = static_cast<uint8_t>(y * 11 + pass * 120), ca = static_cast<uint8_t>(y);
            SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
            const SDL_FRect row{0, static_cast<float>(y), static_cast<float>(W), 1};
            same = SDL_RenderFillRectF(r, &row) == 0;
            FillBlendRow(mine.data() + y * W, W - (y % 4), cr, cg, cb, ca);
            FillBlendRow(mine.data() + y * W + W - (y % 4), y % 4, cr, cg, cb, ca);
        }
        SDL_RenderFlush(r);
        for (int i = 0; same && i < W * H; ++i) same = px[i] == mine[static_cast<size_t>(i)];
    }
    if (r) SDL_DestroyRenderer(r);
    if (target) SDL_FreeSurface(target);
    return same;
}
}  // namespace

namespace {
SDL_Rect PixelClip(const Rect& c);
// SDL's scaled copy with blending (nearest pixel), tint multiplied first: its generic blitter.
struct ScaleJob {
    const uint8_t* src;
    int srcPitch, srcW, srcH;  // the source rect, its pixels at `src`
    uint32_t* dst;
    int dstPitch, dstW, dstH;  // the whole destination rect
    int x0, y0, x1, y1;        // the part of it to write
    uint32_t mr, mg, mb, ma;   // tint
};
// One pixel of that blit: the tint multiplied in, the colour weighted by the alpha, then added
// to the frame's pixel weighted by what the alpha leaves (each step divides by 255, rounding
// down). A factor of 255 leaves its channel as it is, so untinted or opaque pixels need no case.
inline uint32_t ScaledBlendPixel(uint32_t sp, uint32_t dp, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
    const uint32_t sa = ((sp >> 24) * ma) / 255;
    const uint32_t sr = ((((sp >> 16) & 255) * mr) / 255 * sa) / 255, sg = ((((sp >> 8) & 255) * mg) / 255 * sa) / 255,
                   sb = (((sp & 255) * mb) / 255 * sa) / 255;
    const uint32_t na = 255 - sa;
    const uint32_t dr = sr + (na * ((dp >> 16) & 255)) / 255, dg = sg + (na * ((dp >> 8) & 255)) / 255,
                   db = sb + (na * (dp & 255)) / 255, da = sa + (na * (dp >> 24)) / 255;
    return (da << 24) | (dr << 16) | (dg << 8) | db;
}

#if defined(__SSE2__)
// x / 255 rounded down in each 16-bit lane, exact for every 16-bit x.
inline __m128i Div255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7); }

// ScaledBlendPixel for four pixels; `tint` holds the tint per channel lane (b, g, r, a, twice).
inline __m128i ScaledBlend4(__m128i sv, __m128i dv, __m128i tint, bool tinted) {
    const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(255);
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    __m128i out[2];
    for (int h = 0; h < 2; ++h) {
        __m128i s16 = h ? _mm_unpackhi_epi8(sv, zero) : _mm_unpacklo_epi8(sv, zero);
        const __m128i d16 = h ? _mm_unpackhi_epi8(dv, zero) : _mm_unpacklo_epi8(dv, zero);
        if (tinted) s16 = Div255(_mm_mullo_epi16(s16, tint));
        const __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
        // the colour lanes are weighted by the alpha, the alpha lane is kept
        const __m128i c16 = Div255(_mm_mullo_epi16(s16, _mm_max_epi16(a16, alphaLane)));
        out[h] = _mm_add_epi16(c16, Div255(_mm_mullo_epi16(d16, _mm_sub_epi16(ff, a16))));
    }
    return _mm_packus_epi16(out[0], out[1]);
}
#endif

void ScaleBlendRows(const ScaleJob& j) {
    if (j.x1 <= j.x0) return;
    const int incy = (j.srcH << 16) / j.dstH, incx = (j.srcW << 16) / j.dstW;
    const bool tinted = (j.mr & j.mg & j.mb & j.ma) != 255;
    // The source column of each pixel of the part, the same for every row.
    thread_local std::vector<uint32_t> columns;
    columns.resize(static_cast<size_t>(j.x1 - j.x0));
    for (int x = j.x0; x < j.x1; ++x)
        columns[static_cast<size_t>(x - j.x0)] =
            (static_cast<uint32_t>(incx / 2) + static_cast<uint32_t>(x) * static_cast<uint32_t>(incx)) >> 16;
    const uint32_t* col = columns.data();
    const int n = j.x1 - j.x0;
#if defined(__SSE2__)
    const __m128i tint = _mm_set_epi16(static_cast<short>(j.ma), static_cast<short>(j.mr), static_cast<short>(j.mg),
                                       static_cast<short>(j.mb), static_cast<short>(j.ma), static_cast<short>(j.mr),
                                       static_cast<short>(j.mg), static_cast<short>(j.mb));
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
#endif
    for (int y = j.y0; y < j.y1; ++y) {
        const uint32_t posy = static_cast<uint32_t>(incy / 2) + static_cast<uint32_t>(y) * static_cast<uint32_t>(incy);
        const auto* srow = reinterpret_cast<const uint32_t*>(j.src + static_cast<ptrdiff_t>(posy >> 16) * j.srcPitch);
        auto* drow = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(j.dst) + static_cast<ptrdiff_t>(y) * j.dstPitch) + j.x0;
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= n; i += 4) {
            const __m128i sv = _mm_set_epi32(static_cast<int>(srow[col[i + 3]]), static_cast<int>(srow[col[i + 2]]),
                                             static_cast<int>(srow[col[i + 1]]), static_cast<int>(srow[col[i]]));
            const __m128i alpha = _mm_and_si128(sv, opaque);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;  // all clear: the frame stays
            if (!tinted && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(drow + i), sv);  // all opaque: copied
                continue;
            }
            const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(drow + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(drow + i), ScaledBlend4(sv, dv, tint, tinted));
        }
#endif
        for (; i < n; ++i) {
            const uint32_t sp = srow[col[i]];
            if ((sp >> 24) == 0) continue;
            drow[i] = ScaledBlendPixel(sp, drow[i], j.mr, j.mg, j.mb, j.ma);
        }
    }
}

// SDL's software renderer draws a scaled copy that reaches past the edge of its target in two
// steps, so that clipping cannot change the scale: the whole copy is scaled into a scratch surface
// (nearest pixel, untinted), which is then blended 1:1 with the tint within the clip. Tinted, each
// pixel comes out as the tinted scaled blend gives it; untinted, as the per-pixel-alpha blend.
void CutScaledRows(const ScaleJob& j) {
    if ((j.mr & j.mg & j.mb & j.ma) != 255) {
        ScaleBlendRows(j);
        return;
    }
    const int incy = (j.srcH << 16) / j.dstH, incx = (j.srcW << 16) / j.dstW;
    std::vector<uint32_t> row(static_cast<size_t>(std::max(0, j.x1 - j.x0)));
    for (int y = j.y0; y < j.y1; ++y) {
        const uint32_t posy = static_cast<uint32_t>(incy / 2) + static_cast<uint32_t>(y) * static_cast<uint32_t>(incy);
        const auto* srow = reinterpret_cast<const uint32_t*>(j.src + static_cast<ptrdiff_t>(posy >> 16) * j.srcPitch);
        for (int x = j.x0; x < j.x1; ++x) {
            const uint32_t posx = static_cast<uint32_t>(incx / 2) + static_cast<uint32_t>(x) * static_cast<uint32_t>(incx);
            row[static_cast<size_t>(x - j.x0)] = srow[posx >> 16];
        }
        auto* drow = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(j.dst) + static_cast<ptrdiff_t>(y) * j.dstPitch);
        BlendRow(drow + j.x0, row.data(), j.x1 - j.x0);
    }
}

// Whether CutScaledRows gives the pixels of SDL's own software renderer here: scaled copies past
// each edge of a small target, with and without tints and a clip, compared pixel for pixel.
bool CutScaledMatchesSdl() {
    const int W = 64, H = 48, TW = 37, TH = 23;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Texture* tex = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, TW, TH) : nullptr;
    bool same = tex != nullptr;
    uint32_t seed = 0x7F4A7C15u;
    auto next = [&] {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return seed;
    };
    std::vector<uint32_t> texels(static_cast<size_t>(TW) * TH);
    for (size_t i = 0; i < texels.size(); ++i) {
        uint32_t v = next();
        uint32_t a = (i % 5 == 0) ? 255 : (i % 7 == 0) ? 0 : v >> 24;
        texels[i] = (a << 24) | (v & 0xFFFFFF);
    }
    if (same) same = SDL_UpdateTexture(tex, nullptr, texels.data(), TW * 4) == 0 && SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND) == 0;
    struct Try {
        SDL_Rect dst;
        uint8_t r, g, b, a;
        bool clip;
    };
    const Try tries[] = {{{-9, -6, 81, 61}, 255, 255, 255, 255, false}, {{20, 10, 60, 50}, 255, 255, 255, 120, false},
                         {{-30, 5, 70, 20}, 200, 100, 30, 255, true},   {{7, -11, 29, 70}, 10, 220, 180, 200, false},
                         {{-5, -5, 100, 90}, 255, 255, 255, 255, true}};
    const SDL_Rect clipRect{5, 4, 40, 30}, whole{0, 0, W, H};
    for (const Try& t : tries) {
        if (!same) break;
        for (int i = 0; i < W * H; ++i) static_cast<uint32_t*>(target->pixels)[i] = next();
        std::vector<uint32_t> mine(static_cast<const uint32_t*>(target->pixels), static_cast<const uint32_t*>(target->pixels) + W * H);
        SDL_RenderSetClipRect(r, t.clip ? &clipRect : nullptr);
        SDL_SetTextureColorMod(tex, t.r, t.g, t.b);
        SDL_SetTextureAlphaMod(tex, t.a);
        same = SDL_RenderCopy(r, tex, nullptr, &t.dst) == 0;
        SDL_RenderFlush(r);
        SDL_Rect area = t.clip ? clipRect : whole, out;
        if (SDL_IntersectRect(&area, &t.dst, &out)) {
            ScaleJob j{reinterpret_cast<const uint8_t*>(texels.data()), TW * 4, TW, TH,
                       mine.data() + t.dst.y * W + t.dst.x, W * 4, t.dst.w, t.dst.h,
                       out.x - t.dst.x, out.y - t.dst.y, out.x - t.dst.x + out.w, out.y - t.dst.y + out.h, t.r, t.g, t.b, t.a};
            CutScaledRows(j);
        }
        for (int i = 0; same && i < W * H; ++i) same = static_cast<uint32_t*>(target->pixels)[i] == mine[static_cast<size_t>(i)];
    }
    if (tex) SDL_DestroyTexture(tex);
    if (r) SDL_DestroyRenderer(r);
    if (target) SDL_FreeSurface(target);
    return same;
}
}  // namespace

// Our scaled blend is used only where it gives SDL's pixels: checked against SDL's scaled blits,
// up and down, with and without tints.
bool Renderer::ScaledMatchesSdl() {
    struct Try {
        int sw, sh, dw, dh;
        uint8_t r, g, b, a;
    };
    const Try tries[] = {{37, 23, 100, 61, 255, 255, 255, 255}, {100, 64, 37, 29, 255, 255, 255, 255},
                         {64, 64, 191, 47, 200, 100, 30, 255},  {90, 33, 41, 77, 255, 255, 255, 120},
                         {50, 50, 77, 77, 10, 220, 180, 200}};
    bool same = true;
    uint32_t seed = 0x2545F491u;
    for (const Try& t : tries) {
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, t.sw, t.sh, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, t.dw, t.dh, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!src || !dst) same = false;
        if (same) {
            auto next = [&] {
                seed ^= seed << 13;
                seed ^= seed >> 17;
                seed ^= seed << 5;
                return seed;
            };
            for (int i = 0; i < t.sw * t.sh; ++i) {
                uint32_t v = next();
                uint32_t a = (i % 5 == 0) ? 255 : (i % 7 == 0) ? 0 : v >> 24;
                static_cast<uint32_t*>(src->pixels)[i] = (a << 24) | (v & 0xFFFFFF);
            }
            for (int i = 0; i < t.dw * t.dh; ++i) static_cast<uint32_t*>(dst->pixels)[i] = next();
            std::vector<uint32_t> mine(static_cast<const uint32_t*>(dst->pixels),
                                       static_cast<const uint32_t*>(dst->pixels) + t.dw * t.dh);
            ScaleJob j{static_cast<const uint8_t*>(src->pixels), src->pitch, t.sw, t.sh, mine.data(), t.dw * 4, t.dw, t.dh,
                       0, 0, t.dw, t.dh, t.r, t.g, t.b, t.a};
            ScaleBlendRows(j);
            SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceColorMod(src, t.r, t.g, t.b);
            SDL_SetSurfaceAlphaMod(src, t.a);
            SDL_Rect to{0, 0, t.dw, t.dh};
            same = SDL_BlitScaled(src, nullptr, dst, &to) == 0;
            for (int i = 0; same && i < t.dw * t.dh; ++i) same = static_cast<uint32_t*>(dst->pixels)[i] == mine[static_cast<size_t>(i)];
        }
        if (src) SDL_FreeSurface(src);
        if (dst) SDL_FreeSurface(dst);
        if (!same) break;
    }
    return same;
}

// A scaled copy of a texture whose pixels we know, written within the current clip: one lying
// wholly inside the clip a whole drawing has (so SDL would not cut it), or one reaching past the
// frame's edge (which SDL scales whole before it clips).
bool Renderer::ScaledBlend(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, Color tint) {
    auto it = KnownPixels().find(tex);
    if (it == KnownPixels().end() || dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return false;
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
    ScaleJob j{tp.pixels + static_cast<ptrdiff_t>(src.y) * tp.pitch + src.x * 4, tp.pitch, src.w, src.h, origin,
               frameBuffer_->pitch, dst.w, dst.h, out.x - dst.x, out.y - dst.y, out.x - dst.x + out.w, out.y - dst.y + out.h,
               tint.R8(), tint.G8(), tint.B8(), tint.A8()};
    if (pastEdge) CutScaledRows(j);
    else ScaleBlendRows(j);
    return true;
}

void Renderer::RegisterTexturePixels(SDL_Texture* t, const void* pixels, int pitch) {
    if (t && pixels) KnownPixels()[t] = {static_cast<const uint8_t*>(pixels), pitch};
}

void Renderer::SetFrameBuffer(SDL_Surface* s) {
    frameBuffer_ = s;
    SetDirectDrawing(true);
}

void Renderer::SetDirectDrawing(bool on) {
    direct_ = on && frameBuffer_ && frameBuffer_->format->format == SDL_PIXELFORMAT_ARGB8888;
    blendExact_ = direct_ && BlendMatchesSdl();
    static const bool fillMatches = FillBlendMatchesSdl();  // plain arithmetic: the same for every renderer
    fillExact_ = direct_ && fillMatches;
    scaledExact_ = direct_ && ScaledMatchesSdl();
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
    for (int y = 0; y < out.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frameBuffer_->pixels) +
                                                static_cast<ptrdiff_t>(out.y + y) * frameBuffer_->pitch) + out.x;
        if (opaque) std::fill_n(row, out.w, v);
        else FillBlendRow(row, out.w, c.R8(), c.G8(), c.B8(), c.A8());
    }
    return true;
}

// Our blend is used only where it gives SDL's pixels: checked once against SDL's own blitter
// over every alpha and a spread of colours.
bool Renderer::BlendMatchesSdl() {
    const int W = 256, H = 256;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    bool same = src && dst;
    if (same) {
        std::vector<uint32_t> want(static_cast<size_t>(W) * H);
        uint32_t x = 0x9E3779B9u;
        for (int i = 0; i < W * H; ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            uint32_t sp = (static_cast<uint32_t>(i / W) << 24) | (x & 0xFFFFFF);
            uint32_t dp = x * 2654435761u;
            static_cast<uint32_t*>(src->pixels)[i] = sp;
            static_cast<uint32_t*>(dst->pixels)[i] = dp;
        }
        for (int y = 0; y < H; ++y) {  // the rows as drawing blends them, pixel by pixel for reference
            for (int i = 0; i < W; ++i)
                want[static_cast<size_t>(y * W + i)] =
                    BlendPixel(static_cast<uint32_t*>(src->pixels)[y * W + i], static_cast<uint32_t*>(dst->pixels)[y * W + i]);
        }
        std::vector<uint32_t> rows(static_cast<const uint32_t*>(dst->pixels), static_cast<const uint32_t*>(dst->pixels) + W * H);
        for (int y = 0; y < H; ++y) BlendRow(rows.data() + y * W, static_cast<uint32_t*>(src->pixels) + y * W, W - (y % 4));
        for (int y = 0; same && y < H; ++y)
            for (int i = 0; same && i < W - (y % 4); ++i) same = rows[static_cast<size_t>(y * W + i)] == want[static_cast<size_t>(y * W + i)];
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
        same = SDL_BlitSurface(src, nullptr, dst, nullptr) == 0;
        for (int i = 0; same && i < W * H; ++i) same = static_cast<uint32_t*>(dst->pixels)[i] == want[static_cast<size_t>(i)];
    }
    if (src) SDL_FreeSurface(src);
    if (dst) SDL_FreeSurface(dst);
    return same;
}

// A plain copy (no tint) of a texture whose pixels we know onto our frame buffer, blended as
// SDL blends it, within the current clip.
bool Renderer::BlendCopy(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst) {
    auto it = KnownPixels().find(tex);
    if (it == KnownPixels().end()) return false;
    SDL_BlendMode mode;
    if (SDL_GetTextureBlendMode(tex, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    SDL_Rect texRect{0, 0, tw, th}, s;
    if (!SDL_IntersectRect(&src, &texRect, &s) || !SDL_RectEquals(&s, &src)) return false;
    SDL_Rect clip{0, 0, frameBuffer_->w, frameBuffer_->h};
    SDL_RenderGetClipRect(r_, &clip);
    if (!SDL_RenderIsClipEnabled(r_)) clip = {0, 0, frameBuffer_->w, frameBuffer_->h};
    SDL_Rect surface{0, 0, frameBuffer_->w, frameBuffer_->h}, area, out;
    if (!SDL_IntersectRect(&clip, &surface, &area) || !SDL_IntersectRect(&area, &dst, &out)) return true;
    SDL_RenderFlush(r_);
    const TexturePixels& tp = it->second;
    for (int y = 0; y < out.h; ++y) {
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frameBuffer_->pixels) +
                                              static_cast<ptrdiff_t>(out.y + y) * frameBuffer_->pitch) + out.x;
        auto* sp = reinterpret_cast<const uint32_t*>(tp.pixels + static_cast<ptrdiff_t>(src.y + out.y - dst.y + y) * tp.pitch) +
                   (src.x + out.x - dst.x);
        BlendRow(d, sp, out.w);
    }
    return true;
}

void Renderer::AddShutdownHook(void (*hook)()) {
    for (auto* h : ShutdownHooks())
        if (h == hook) return;
    ShutdownHooks().push_back(hook);
}

Renderer::~Renderer() {
    for (auto* h : ShutdownHooks()) h();
    if (scratchTex_) SDL_DestroyTexture(scratchTex_);
    if (current_ == this) current_ = nullptr;
}

void Renderer::Clear(Color c) {
    clips_.clear();
    SDL_RenderSetClipRect(r_, nullptr);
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

void Renderer::DrawTriangles(SDL_Texture* tex, const std::vector<Vertex>& verts, const std::vector<int>& indices) {
    if (verts.empty()) return;
    if (recording_)
        for (auto& x : verts) AddBounds(x.position.x, x.position.y, x.position.x, x.position.y);
    if (measuring_ || ClipIsEmpty()) return;
    ++stats_.drawCalls;
    stats_.quads += static_cast<int>(indices.size() / 6);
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
    if (area) damage_ = *area;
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

void Renderer::ApplyClip() {
    if (measuring_) return;
    if (clips_.empty() && !hasDamage_) {
        SDL_RenderSetClipRect(r_, nullptr);
        return;
    }
    SDL_Rect r = hasDamage_ ? PixelClip(damage_) : PixelClip(clips_.back());
    if (hasDamage_ && !clips_.empty()) {
        SDL_Rect c = PixelClip(clips_.back()), d = r;
        if (!SDL_IntersectRect(&c, &d, &r)) r = {0, 0, 0, 0};
    }
    if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};  // SDL treats an empty rect as "no clip"
    SDL_RenderSetClipRect(r_, &r);
}

SDL_Texture* Renderer::TextureFromPicture(SDL_Surface* s) {
    if (!s) return nullptr;
    // The texture's format is the one SDL would pick for the picture: the first of the renderer's
    // formats that has alpha if the picture has, and none if it has not. On our own frame buffer,
    // every picture is ARGB (an opaque one gets an alpha of 255 throughout), so that we know its
    // pixels. The picture is converted straight into the texture's pixels.
    if (direct_ && s->format->palette != nullptr && !SDL_HasColorKey(s)) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            SDL_FreeSurface(s);
            s = argb;
        }
    }
    const bool alpha = SDL_ISPIXELFORMAT_ALPHA(s->format->format);
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    SDL_RendererInfo info{};
    if (direct_) {
        format = SDL_PIXELFORMAT_ARGB8888;
    } else if (SDL_GetRendererInfo(r_, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats && format == SDL_PIXELFORMAT_UNKNOWN; ++i)
            if (!SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[i]) && SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) == alpha)
                format = info.texture_formats[i];
    }
    if (format != SDL_PIXELFORMAT_UNKNOWN && s->format->palette == nullptr && !SDL_HasColorKey(s)) {
        SDL_Texture* t = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
        void* pixels = nullptr;
        int pitch = 0;
        if (t && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
            SDL_LockSurface(s);
            const bool converted = SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, format, pixels, pitch) == 0;
            SDL_UnlockSurface(s);
            SDL_UnlockTexture(t);
            if (converted) {
                SDL_FreeSurface(s);
                SDL_SetTextureBlendMode(t, alpha || direct_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                if (direct_) RegisterTexturePixels(t, pixels, pitch);
                return t;
            }
        }
        if (t) SDL_DestroyTexture(t);
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);  // palettes and colour keys
    SDL_FreeSurface(s);
    return t;
}

bool Renderer::TextureOpaque(SDL_Texture* t) {
    auto it = KnownPixels().find(t);
    if (it == KnownPixels().end()) return false;
    TexturePixels& tp = it->second;
    if (tp.opaque < 0) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        uint32_t all = 0xFF000000u;
        for (int y = 0; y < h && all == 0xFF000000u; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(tp.pixels + static_cast<ptrdiff_t>(y) * tp.pitch);
            for (int x = 0; x < w; ++x) all &= row[x];
            all &= 0xFF000000u;
        }
        tp.opaque = w > 0 && h > 0 && all == 0xFF000000u;
    }
    return tp.opaque == 1;
}

void Renderer::DestroyTexture(SDL_Texture* t) {
    if (!t) return;
    KnownPixels().erase(t);
    SDL_DestroyTexture(t);
}

}  // namespace eng
