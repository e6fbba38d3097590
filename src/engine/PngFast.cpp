#include "engine/PngFast.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::png {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t kMaxSide = 1u << 15;

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
bool Is(const unsigned char* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// Chunks that do not change the pixels a plain decode gives (the background colour, the pixel
// size, text and time). Any other ancillary chunk (a transparent colour, gamma, colour space...)
// sends the file to the general loader.
bool Harmless(const unsigned char* type) {
    return Is(type, "bKGD") || Is(type, "pHYs") || Is(type, "tEXt") || Is(type, "zTXt") || Is(type, "iTXt") ||
           Is(type, "tIME");
}

// The file's chunks, checked: its size and kind, and its compressed rows (the IDAT chunks' data,
// in order, still in place in the file).
struct Parsed {
    Info info;
    std::vector<std::string_view> data;
    size_t dataBytes = 0;
};

bool Parse(std::string_view file, Parsed& out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    const size_t size = file.size();
    if (size < 8 + 25 || std::memcmp(bytes, kSignature, 8) != 0) return false;
    size_t at = 8;
    bool header = false, ended = false, dataDone = false;
    while (at + 12 <= size) {
        const uint32_t length = BigEndian32(bytes + at);
        const unsigned char* type = bytes + at + 4;
        if (length > size - at - 12) return false;
        const unsigned char* body = type + 4;
        const uint32_t crc = BigEndian32(body + length);
        if (libdeflate_crc32(0, type, length + 4u) != crc) return false;
        at += 12u + length;
        if (!header) {
            if (!Is(type, "IHDR") || length != 13) return false;
            const uint32_t w = BigEndian32(body), h = BigEndian32(body + 4);
            const int depth = body[8], colour = body[9];
            if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
            if (depth != 8 || (colour != 2 && colour != 6) || body[10] != 0 || body[11] != 0 || body[12] != 0) return false;
            out.info = {static_cast<int>(w), static_cast<int>(h), colour == 6};
            header = true;
            continue;
        }
        if (Is(type, "IDAT")) {
            if (dataDone) return false;  // the rows' chunks must follow one another
            out.data.emplace_back(reinterpret_cast<const char*>(body), length);
            out.dataBytes += length;
            continue;
        }
        if (!out.data.empty()) dataDone = true;
        if (Is(type, "IEND")) {
            ended = true;
            break;
        }
        if (!Harmless(type)) return false;
    }
    return header && ended && !out.data.empty();
}

uint32_t Load32(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Unfilters one row in place (the filter byte before it); `prev` is the row above, unfiltered
// (zeros above the first row).
template <int Bpp>
bool Unfilter(int filter, unsigned char* row, const unsigned char* prev, size_t stride) {
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (size_t i = Bpp; i < stride; ++i) row[i] = static_cast<unsigned char>(row[i] + row[i - Bpp]);
        return true;
    case 2:
        for (size_t i = 0; i < stride; ++i) row[i] = static_cast<unsigned char>(row[i] + prev[i]);
        return true;
    case 3:
        for (size_t i = 0; i < Bpp; ++i) row[i] = static_cast<unsigned char>(row[i] + (prev[i] >> 1));
        for (size_t i = Bpp; i < stride; ++i)
            row[i] = static_cast<unsigned char>(row[i] + ((row[i - Bpp] + prev[i]) >> 1));
        return true;
    case 4: {
#if defined(__SSE2__)
        // One pixel at a time in 16-bit lanes: the predictor is the neighbour (left, above,
        // above-left) nearest to left + above - above-left, ties in that order.
        const __m128i zero = _mm_setzero_si128();
        __m128i a = zero, c = zero;
        // Four bytes are read for a three-byte pixel (a filter byte or padding follows every row);
        // the fourth lane is computed for nothing and written back as it was.
        constexpr uint32_t kKept = Bpp == 3 ? 0xFF000000u : 0u;
        // The next pixel's bytes are read before this one is written back: a read that overlaps a
        // write just made stalls the loop many times over.
        uint32_t own = Load32(row);
        for (size_t i = 0; i < stride; i += Bpp) {
            const uint32_t up = Load32(prev + i), next = Load32(row + i + Bpp);
            const __m128i b = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(up)), zero);
            __m128i pa = _mm_sub_epi16(b, c), pb = _mm_sub_epi16(a, c);
            __m128i pc = _mm_add_epi16(pa, pb);
            pa = _mm_max_epi16(pa, _mm_sub_epi16(zero, pa));
            pb = _mm_max_epi16(pb, _mm_sub_epi16(zero, pb));
            pc = _mm_max_epi16(pc, _mm_sub_epi16(zero, pc));
            const __m128i least = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
            const __m128i useB = _mm_cmpeq_epi16(pb, least), useA = _mm_cmpeq_epi16(pa, least);
            __m128i pred = _mm_or_si128(_mm_and_si128(useB, b), _mm_andnot_si128(useB, c));
            pred = _mm_or_si128(_mm_and_si128(useA, a), _mm_andnot_si128(useA, pred));
            const __m128i sum = _mm_add_epi8(_mm_cvtsi32_si128(static_cast<int>(own)), _mm_packus_epi16(pred, pred));
            const uint32_t value = (static_cast<uint32_t>(_mm_cvtsi128_si32(sum)) & ~kKept) | (own & kKept);
            std::memcpy(row + i, &value, 4);
            own = next;
            a = _mm_unpacklo_epi8(sum, zero);
            c = b;
        }
#else
        for (size_t i = 0; i < stride; ++i) {
            const int a = i >= Bpp ? row[i - Bpp] : 0, b = prev[i], c = i >= Bpp ? prev[i - Bpp] : 0;
            const int pa = b > c ? b - c : c - b, pb = a > c ? a - c : c - a;
            const int p = a + b - 2 * c, pc = p < 0 ? -p : p;
            const int pred = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            row[i] = static_cast<unsigned char>(row[i] + pred);
        }
#endif
        return true;
    }
    default:
        return false;
    }
}

// One unfiltered row into 32-bit pixels. Reading four bytes of a three-byte pixel is safe: a
// filter byte or the buffer's padding follows every row.
template <int Bpp>
void WriteRow(const unsigned char* in, uint32_t* out, int width, Order order) {
    for (int x = 0; x < width; ++x, in += Bpp) {
        uint32_t v = Load32(in);  // R G B (A) in memory
        if (Bpp == 3) v = (v & 0x00FFFFFFu) | 0xFF000000u;
        if (order == Order::BGRA) {  // A B G R as a number: byte-swapped and turned, A R G B
            v = __builtin_bswap32(v);
            v = (v >> 8) | (v << 24);
        }
        out[x] = v;
    }
}

template <int Bpp>
bool UnfilterAll(unsigned char* rows, const Info& info, uint8_t* pixels, int pitch, Order order) {
    const size_t stride = static_cast<size_t>(info.width) * Bpp;
    std::vector<unsigned char> zeros(stride + 4, 0);
    const unsigned char* prev = zeros.data();
    for (int y = 0; y < info.height; ++y) {
        unsigned char* row = rows + static_cast<size_t>(y) * (stride + 1);
        if (!Unfilter<Bpp>(row[0], row + 1, prev, stride)) return false;
        WriteRow<Bpp>(row + 1, reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * pitch), info.width, order);
        prev = row + 1;
    }
    return true;
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// The compressed rows of a parsed file in one piece: in place where the file has them in one chunk
// (most do), else joined into `joined`.
const void* JoinedData(const Parsed& p, std::unique_ptr<unsigned char[]>& joined) {
    if (p.data.size() == 1) return p.data.front().data();
    joined.reset(new unsigned char[p.dataBytes]);
    size_t at = 0;
    for (auto part : p.data) {
        std::memcpy(joined.get() + at, part.data(), part.size());
        at += part.size();
    }
    return joined.get();
}

// Where DecodeInPlace inflates the rows in its buffer: far enough on that no pixel row written
// reaches a compressed row not yet read. A pixel row is 4 * width bytes; an RGB row with its filter
// byte 3 * width + 1 (shorter: the rows start (height - 1) * (width - 1) bytes on), an RGBA row
// 4 * width + 1 (longer: they start at the beginning).
size_t RowsOffset(const Info& info) {
    return info.alpha ? 0 : static_cast<size_t>(info.height - 1) * static_cast<size_t>(info.width - 1);
}
size_t RowsBytes(const Info& info) {
    return static_cast<size_t>(info.height) * (static_cast<size_t>(info.width) * (info.alpha ? 4 : 3) + 1);
}

template <int Bpp>
bool UnfilterInPlace(uint8_t* buffer, const Info& info, Order order) {
    const size_t stride = static_cast<size_t>(info.width) * Bpp;
    // The row being unfiltered and the one above it, copied out: the pixel rows written over the
    // buffer's start come to cover the compressed rows already read.
    std::vector<unsigned char> cur(stride + 4, 0), prev(stride + 4, 0);
    const uint8_t* rows = buffer + RowsOffset(info);
    for (int y = 0; y < info.height; ++y) {
        const uint8_t* row = rows + static_cast<size_t>(y) * (stride + 1);
        std::memcpy(cur.data(), row + 1, stride);
        if (!Unfilter<Bpp>(row[0], cur.data(), prev.data(), stride)) return false;
        WriteRow<Bpp>(cur.data(), reinterpret_cast<uint32_t*>(buffer + static_cast<size_t>(y) * info.width * 4), info.width, order);
        cur.swap(prev);
    }
    return true;
}

}  // namespace

bool Readable(std::string_view file, Info& info) {
    Parsed p;
    if (!Parse(file, p)) return false;
    info = p.info;
    return true;
}

bool Decode(std::string_view file, uint8_t* pixels, int pitch, Order order) {
    Parsed p;
    if (!Parse(file, p) || !pixels || pitch < p.info.width * 4) return false;
    const int bpp = p.info.alpha ? 4 : 3;
    const size_t rowsBytes = static_cast<size_t>(p.info.height) * (static_cast<size_t>(p.info.width) * bpp + 1);
    // The compressed rows in one piece (most files have them so already), and room for the rows
    // inflated, with a little padding behind the last.
    std::unique_ptr<unsigned char[]> joined;
    const void* in = JoinedData(p, joined);
    std::unique_ptr<unsigned char[]> rows(new unsigned char[rowsBytes + 4]);
    std::memset(rows.get() + rowsBytes, 0, 4);
    std::unique_ptr<libdeflate_decompressor, DecompressorFree> inflater(libdeflate_alloc_decompressor());
    if (!inflater) return false;
    // Exactly the rows' bytes, no more and no less.
    if (libdeflate_zlib_decompress(inflater.get(), in, p.dataBytes, rows.get(), rowsBytes, nullptr) != LIBDEFLATE_SUCCESS)
        return false;
    return p.info.alpha ? UnfilterAll<4>(rows.get(), p.info, pixels, pitch, order)
                        : UnfilterAll<3>(rows.get(), p.info, pixels, pitch, order);
}

size_t DecodeBufferBytes(const Info& info) {
    if (info.width <= 0 || info.height <= 0) return 0;
    const size_t pixels = static_cast<size_t>(info.width) * static_cast<size_t>(info.height) * 4;
    return std::max(pixels, RowsOffset(info) + RowsBytes(info)) + 4;
}

bool DecodeInPlace(std::string_view file, uint8_t* buffer, size_t bytes, Order order) {
    Parsed p;
    if (!Parse(file, p) || !buffer || bytes < DecodeBufferBytes(p.info)) return false;
    std::unique_ptr<unsigned char[]> joined;
    const void* in = JoinedData(p, joined);
    std::unique_ptr<libdeflate_decompressor, DecompressorFree> inflater(libdeflate_alloc_decompressor());
    if (!inflater) return false;
    if (libdeflate_zlib_decompress(inflater.get(), in, p.dataBytes, buffer + RowsOffset(p.info), RowsBytes(p.info), nullptr) !=
        LIBDEFLATE_SUCCESS)
        return false;
    return p.info.alpha ? UnfilterInPlace<4>(buffer, p.info, order) : UnfilterInPlace<3>(buffer, p.info, order);
}

}  // namespace eng::png
