#include "engine/PixelRows.h"

#include <SDL.h>

#include <algorithm>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ENG_AVX2 1
#define AVX2_FN __attribute__((target("avx2")))
#endif

namespace eng::pixels {

#if defined(ENG_AVX2)
namespace {
// Whether this processor has AVX2: the rows below then go eight pixels at a time, with the same
// integer arithmetic as the four-pixel SSE2 loops that every x86-64 has.
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// x / 255 rounded down in each 16-bit lane, exact for every 16-bit x.
AVX2_FN inline __m256i Div255x16(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// The alpha of each pixel in every 16-bit lane of its channels.
AVX2_FN inline __m256i SpreadAlpha(__m256i p16) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p16, 0xFF), 0xFF); }

// Eight pixels' channels as 16-bit lanes: the first, third, fifth and seventh pairs in `lo`, the
// others in `hi` (AVX2 unpacks each half of the register on its own; packing puts them back).
AVX2_FN inline __m256i Lo16(__m256i v) { return _mm256_unpacklo_epi8(v, _mm256_setzero_si256()); }
AVX2_FN inline __m256i Hi16(__m256i v) { return _mm256_unpackhi_epi8(v, _mm256_setzero_si256()); }

// BlendRow eight pixels at a time; returns how many pixels it did.
AVX2_FN int BlendRow8(uint32_t* d, const uint32_t* s, int n) {
    const __m256i zero = _mm256_setzero_si256(), ff = _mm256_set1_epi16(255);
    const __m256i alphaLane = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i a255 = _mm256_set1_epi32(255);
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
        const __m256i a32 = _mm256_srli_epi32(sv, 24);
        const __m256i m0 = _mm256_cmpeq_epi32(a32, zero), m255 = _mm256_cmpeq_epi32(a32, a255);
        if (_mm256_movemask_epi8(m0) == -1) continue;  // all clear
        if (_mm256_movemask_epi8(m255) == -1) {  // all opaque: copied
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), sv);
            continue;
        }
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
        __m256i out[2];
        for (int h = 0; h < 2; ++h) {
            __m256i s16 = h ? Hi16(sv) : Lo16(sv);
            const __m256i d16 = h ? Hi16(dv) : Lo16(dv);
            const __m256i a16 = SpreadAlpha(s16);
            s16 = _mm256_or_si256(s16, alphaLane);  // the alpha channel blends 255
            out[h] = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, a16), 8),
                                      _mm256_srli_epi16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(ff, a16)), 8));
        }
        __m256i res = _mm256_packus_epi16(out[0], out[1]);
        res = _mm256_blendv_epi8(res, sv, m255);
        res = _mm256_blendv_epi8(res, dv, m0);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), res);
    }
    return x;
}

// FillBlendRow's arithmetic eight pixels at a time; returns how many pixels it did.
AVX2_FN int FillBlendRow8(uint32_t* d, int n, uint32_t na, uint32_t a, uint32_t pr, uint32_t pg, uint32_t pb) {
    const __m256i weight = _mm256_set1_epi16(static_cast<short>(na));
    const __m256i add = _mm256_set_epi16(
        static_cast<short>(a), static_cast<short>(pr), static_cast<short>(pg), static_cast<short>(pb), static_cast<short>(a),
        static_cast<short>(pr), static_cast<short>(pg), static_cast<short>(pb), static_cast<short>(a), static_cast<short>(pr),
        static_cast<short>(pg), static_cast<short>(pb), static_cast<short>(a), static_cast<short>(pr), static_cast<short>(pg),
        static_cast<short>(pb));
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
        const __m256i lo = _mm256_add_epi16(Div255x16(_mm256_mullo_epi16(Lo16(dv), weight)), add);
        const __m256i hi = _mm256_add_epi16(Div255x16(_mm256_mullo_epi16(Hi16(dv), weight)), add);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_packus_epi16(lo, hi));
    }
    return x;
}
}  // namespace
#endif

namespace {
// SDL's blend of a pixel with its own alpha over an ARGB pixel (its 32-bit per-pixel-alpha
// blitter). SDL has two: on x86 its SIMD one, where each channel is
// (s * a >> 8) + (d * (255 - a) >> 8), alpha taken as s = 255; elsewhere (ARM64) its plain one,
// where each channel is d + ((s - d) * a >> 8), red and blue worked together in one 32-bit word
// (so that the borrow of a smaller blue reaches red), and the alpha a + (da * (255 - a) >> 8).
inline uint32_t BlendPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
#if !defined(__SSE2__)
    const uint32_t rb = ((d & 0xFF00FF) + (((s & 0xFF00FF) - (d & 0xFF00FF)) * a >> 8)) & 0xFF00FF;
    const uint32_t g = ((d & 0xFF00) + (((s & 0xFF00) - (d & 0xFF00)) * a >> 8)) & 0xFF00;
    return ((a + ((d >> 24) * (255 - a) >> 8)) << 24) | rb | g;
#else
    const uint32_t na = 255 - a;
    uint32_t r = ((((s >> 16) & 255) * a) >> 8) + ((((d >> 16) & 255) * na) >> 8);
    uint32_t g = ((((s >> 8) & 255) * a) >> 8) + ((((d >> 8) & 255) * na) >> 8);
    uint32_t b = (((s & 255) * a) >> 8) + (((d & 255) * na) >> 8);
    uint32_t al = ((255 * a) >> 8) + (((d >> 24) * na) >> 8);
    return (al << 24) | (r << 16) | (g << 8) | b;
#endif
}
}  // namespace

// A row of BlendPixel, four pixels at a time where SSE2 is there (the same integer arithmetic as
// SDL's x86 blitter).
void BlendRow(uint32_t* d, const uint32_t* s, int n) {
    int x = 0;
#if defined(ENG_AVX2)
    if (HasAvx2()) x = BlendRow8(d, s, n);
#endif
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
        if (_mm_movemask_epi8(m255) == 0xFFFF) {  // all opaque: copied
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sv);
            continue;
        }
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

void FillRow(uint32_t* d, int n, uint32_t v) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i pattern = _mm_set1_epi32(static_cast<int>(v));
    for (; x + 8 <= n; x += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), pattern);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x + 4), pattern);
    }
    for (; x + 4 <= n; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), pattern);
#endif
    for (; x < n; ++x) d[x] = v;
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
#if defined(ENG_AVX2)
    if (HasAvx2()) x = FillBlendRow8(d, n, na, a, pr, pg, pb);
#endif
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

namespace {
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
}  // namespace

#if defined(ENG_AVX2)
namespace {
// ScaledBlendPixel along a row, eight pixels at a time (`col` holds each one's source column);
// returns how many pixels it did.
AVX2_FN int ScaledBlendRow8(const uint32_t* srow, const uint32_t* col, uint32_t* drow, int n, const ScaleJob& j, bool tinted) {
    const short mr = static_cast<short>(j.mr), mg = static_cast<short>(j.mg), mb = static_cast<short>(j.mb),
                ma = static_cast<short>(j.ma);
    const __m256i tint = _mm256_set_epi16(ma, mr, mg, mb, ma, mr, mg, mb, ma, mr, mg, mb, ma, mr, mg, mb);
    const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i ff = _mm256_set1_epi16(255);
    const __m256i alphaLane = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        // loaded one by one: a gather is slower on some processors
        const uint32_t* c = col + i;
        const __m256i sv = _mm256_setr_epi32(static_cast<int>(srow[c[0]]), static_cast<int>(srow[c[1]]), static_cast<int>(srow[c[2]]),
                                             static_cast<int>(srow[c[3]]), static_cast<int>(srow[c[4]]), static_cast<int>(srow[c[5]]),
                                             static_cast<int>(srow[c[6]]), static_cast<int>(srow[c[7]]));
        const __m256i alpha = _mm256_and_si256(sv, opaque);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;  // all clear: the frame stays
        if (!tinted && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, opaque)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(drow + i), sv);  // all opaque: copied
            continue;
        }
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(drow + i));
        __m256i out[2];
        for (int h = 0; h < 2; ++h) {
            __m256i s16 = h ? Hi16(sv) : Lo16(sv);
            const __m256i d16 = h ? Hi16(dv) : Lo16(dv);
            if (tinted) s16 = Div255x16(_mm256_mullo_epi16(s16, tint));
            const __m256i a16 = SpreadAlpha(s16);
            // the colour lanes are weighted by the alpha, the alpha lane is kept
            const __m256i c16 = Div255x16(_mm256_mullo_epi16(s16, _mm256_max_epi16(a16, alphaLane)));
            out[h] = _mm256_add_epi16(c16, Div255x16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(ff, a16))));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(drow + i), _mm256_packus_epi16(out[0], out[1]));
    }
    return i;
}
}  // namespace
#endif

void ScaleBlendRows(const ScaleJob& j) {
    if (j.x1 <= j.x0) return;
    const int incy = (j.srcH << 16) / j.dstH, incx = (j.srcW << 16) / j.dstW;
    [[maybe_unused]] const bool tinted = (j.mr & j.mg & j.mb & j.ma) != 255;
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
#if defined(ENG_AVX2)
        if (HasAvx2()) i = ScaledBlendRow8(srow, col, drow, n, j, tinted);
#endif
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
    if (j.x1 <= j.x0) return;
    const int incy = (j.srcH << 16) / j.dstH, incx = (j.srcW << 16) / j.dstW;
    const int n = j.x1 - j.x0;
    // The source column of each pixel, the same for every row; a row scaled from the same source
    // row as the one before it is that row again.
    thread_local std::vector<uint32_t> columns, row;
    columns.resize(static_cast<size_t>(n));
    row.resize(static_cast<size_t>(n));
    for (int x = j.x0; x < j.x1; ++x)
        columns[static_cast<size_t>(x - j.x0)] =
            (static_cast<uint32_t>(incx / 2) + static_cast<uint32_t>(x) * static_cast<uint32_t>(incx)) >> 16;
    const uint32_t* col = columns.data();
    const uint32_t* scaledFrom = nullptr;
    for (int y = j.y0; y < j.y1; ++y) {
        const uint32_t posy = static_cast<uint32_t>(incy / 2) + static_cast<uint32_t>(y) * static_cast<uint32_t>(incy);
        const auto* srow = reinterpret_cast<const uint32_t*>(j.src + static_cast<ptrdiff_t>(posy >> 16) * j.srcPitch);
        if (srow != scaledFrom) {
            for (int i = 0; i < n; ++i) row[static_cast<size_t>(i)] = srow[col[i]];
            scaledFrom = srow;
        }
        auto* drow = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(j.dst) + static_cast<ptrdiff_t>(y) * j.dstPitch);
        BlendRow(drow + j.x0, row.data(), n);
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

// Our scaled blend is used only where it gives SDL's pixels: checked against SDL's scaled blits,
// up and down, with and without tints.
bool ScaledMatchesSdl() {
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

// Our blend is used only where it gives SDL's pixels: checked once against SDL's own blitter
// over every alpha and a spread of colours.
bool BlendMatchesSdl() {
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

}  // namespace eng::pixels
