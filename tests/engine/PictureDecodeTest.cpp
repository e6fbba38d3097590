// The quick PNG reader gives exactly the pixels of the general loader (SDL_image), for every picture
// the game ships and for every row filter, leaves other kinds of PNG to the general loader, and
// refuses damaged files instead of drawing garbage.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/PngFast.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using eng::png::Order;

namespace {

// The general loader's pixels of a PNG held in memory, as 32-bit pixels in SDL's format `format`.
std::vector<uint32_t> GeneralPixels(const std::string& bytes, Uint32 format, int& w, int& h) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!s) return {};
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, format, 0);
    SDL_FreeSurface(s);
    if (!c) return {};
    w = c->w, h = c->h;
    std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) std::memcpy(out.data() + static_cast<size_t>(y) * w, static_cast<uint8_t*>(c->pixels) + y * c->pitch, static_cast<size_t>(w) * 4);
    SDL_FreeSurface(c);
    return out;
}

// Decodes with the quick reader, in a buffer with a wider pitch than the rows need (as a
// texture's may be); the pixels outside the rows must stay untouched.
std::vector<uint32_t> QuickPixels(const std::string& bytes, Order order, bool& ok) {
    eng::png::Info info;
    ok = eng::png::Readable(bytes, info);
    if (!ok) return {};
    const int pitchPixels = info.width + 3;
    std::vector<uint32_t> buf(static_cast<size_t>(pitchPixels) * info.height, 0xDEADBEEFu);
    ok = eng::png::Decode(bytes, reinterpret_cast<uint8_t*>(buf.data()), pitchPixels * 4, order);
    std::vector<uint32_t> out(static_cast<size_t>(info.width) * info.height);
    for (int y = 0; y < info.height; ++y) {
        std::memcpy(out.data() + static_cast<size_t>(y) * info.width, buf.data() + static_cast<size_t>(y) * pitchPixels,
                    static_cast<size_t>(info.width) * 4);
        for (int x = info.width; x < pitchPixels; ++x)
            if (buf[static_cast<size_t>(y) * pitchPixels + x] != 0xDEADBEEFu) ok = false;
    }
    return out;
}

// Decodes with the quick reader within one buffer (the rows inflated into it), in a buffer of
// exactly the bytes it asks for.
std::vector<uint32_t> InPlacePixels(const std::string& bytes, Order order, bool& ok) {
    eng::png::Info info;
    ok = eng::png::Readable(bytes, info);
    if (!ok) return {};
    const size_t size = eng::png::DecodeBufferBytes(info);
    std::vector<uint8_t> buffer(size, 0xA5);
    ok = eng::png::DecodeInPlace(bytes, buffer.data(), size, order) && !eng::png::DecodeInPlace(bytes, buffer.data(), size - 1, order);
    std::vector<uint32_t> out(static_cast<size_t>(info.width) * info.height);
    std::memcpy(out.data(), buffer.data(), out.size() * 4);
    return out;
}

// The byte orders (both unless told) against the general loader's pixels; the first difference
// is told.
void ExpectSameAsGeneral(const std::string& bytes, const std::string& what, bool bothOrders = true) {
    for (auto [order, format] : {std::pair{Order::BGRA, Uint32{SDL_PIXELFORMAT_ARGB8888}}, std::pair{Order::RGBA, Uint32{SDL_PIXELFORMAT_ABGR8888}}}) {
        if (!bothOrders && order != Order::BGRA) continue;
        int w = 0, h = 0;
        std::vector<uint32_t> want = GeneralPixels(bytes, format, w, h);
        ASSERT_FALSE(want.empty()) << what << ": the general loader cannot read it";
        for (bool inPlace : {false, true}) {
            bool ok = false;
            std::vector<uint32_t> got = inPlace ? InPlacePixels(bytes, order, ok) : QuickPixels(bytes, order, ok);
            const std::string how = what + (inPlace ? " (in place)" : "");
            ASSERT_TRUE(ok) << how;
            ASSERT_EQ(got.size(), want.size()) << how;
            if (got == want) continue;
            for (size_t i = 0; i < got.size(); ++i)
                ASSERT_EQ(got[i], want[i]) << how << " pixel " << i % static_cast<size_t>(w) << "," << i / static_cast<size_t>(w)
                                           << (order == Order::BGRA ? " (BGRA)" : " (RGBA)");
        }
    }
}

// ---- a small PNG writer: any colour type and depth, a chosen filter for every row, extra chunks

void Put32(std::string& s, uint32_t v) {
    for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Chunk(std::string& png, const char* type, const std::string& body) {
    Put32(png, static_cast<uint32_t>(body.size()));
    std::string t = std::string(type, 4) + body;
    png += t;
    Put32(png, libdeflate_crc32(0, t.data(), t.size()));
}

struct PngLayout {
    int width = 5, height = 4;
    int colour = 2;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    int depth = 8;
    int filter = 0;  // 0..4 for every row; 5 = each row's number modulo 5
    int interlace = 0;
    std::vector<std::pair<std::string, std::string>> before;  // chunks before the rows
    int dataChunks = 1;  // the compressed rows cut into this many IDAT chunks
};

PngLayout Layout(int width, int height, int colour, int depth, int filter) {
    PngLayout p;
    p.width = width, p.height = height, p.colour = colour, p.depth = depth, p.filter = filter;
    return p;
}
PngLayout Chunks(PngLayout p, int dataChunks) {
    p.dataChunks = dataChunks;
    return p;
}
PngLayout With(PngLayout p, const char* type, std::string body) {
    p.before.emplace_back(type, std::move(body));
    return p;
}

int Channels(int colour) { return colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1; }

std::string MakePng(const PngLayout& p) {
    const int bpp = std::max(1, Channels(p.colour) * p.depth / 8);
    const size_t stride = (static_cast<size_t>(p.width) * Channels(p.colour) * p.depth + 7) / 8;
    std::vector<unsigned char> raw(stride * p.height);
    uint32_t seed = 0x1234567u + static_cast<uint32_t>(p.width * 131 + p.colour * 7 + p.filter);
    for (auto& b : raw) {
        seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
        b = static_cast<unsigned char>(seed % 3 == 0 ? (seed >> 8) & 0xFF : (seed >> 24) & 0x0F);  // some runs, some noise
    }
    if (p.colour == 3)
        for (auto& b : raw) b %= 4;  // a palette of four colours
    std::string filtered;
    for (int y = 0; y < p.height; ++y) {
        const int f = p.filter == 5 ? y % 5 : p.filter;
        filtered.push_back(static_cast<char>(f));
        const unsigned char* row = raw.data() + stride * y;
        const unsigned char* up = y > 0 ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            const int a = i >= static_cast<size_t>(bpp) ? row[i - bpp] : 0, b = up ? up[i] : 0,
                      c = up && i >= static_cast<size_t>(bpp) ? up[i - bpp] : 0;
            int pred = 0;
            if (f == 1) pred = a;
            if (f == 2) pred = b;
            if (f == 3) pred = (a + b) / 2;
            if (f == 4) {
                const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                pred = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            filtered.push_back(static_cast<char>((row[i] - pred) & 0xFF));
        }
    }
    libdeflate_compressor* z = libdeflate_alloc_compressor(6);
    std::string packed(libdeflate_zlib_compress_bound(z, filtered.size()), '\0');
    packed.resize(libdeflate_zlib_compress(z, filtered.data(), filtered.size(), packed.data(), packed.size()));
    libdeflate_free_compressor(z);
    std::string png("\x89PNG\r\n\x1a\n", 8), head;
    Put32(head, static_cast<uint32_t>(p.width));
    Put32(head, static_cast<uint32_t>(p.height));
    head += {static_cast<char>(p.depth), static_cast<char>(p.colour), 0, 0, static_cast<char>(p.interlace)};
    Chunk(png, "IHDR", head);
    if (p.colour == 3) Chunk(png, "PLTE", std::string("\x10\x20\x30\xff\x00\x80\x00\xff\x00\x40\x50\x60", 12));
    for (const auto& [type, body] : p.before) Chunk(png, type.c_str(), body);
    const size_t part = packed.size() / static_cast<size_t>(p.dataChunks) + 1;
    for (size_t at = 0; at < packed.size(); at += part) Chunk(png, "IDAT", packed.substr(at, part));
    Chunk(png, "IEND", "");
    return png;
}

std::vector<fs::path> ShippedPictures() {
    std::vector<fs::path> out;
    for (const fs::path& root : {fs::path(CHALKDUST_GENERATED_ASSETS), fs::path(CHALKDUST_SOURCE_DIR) / "assets"}) {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".png") out.push_back(it->path());
    }
    return out;
}

}  // namespace

// Every picture the game ships is of the kind the quick reader takes, and decodes to the general
// loader's pixels.
TEST(QuickPng, EveryShippedPictureDecodesAsTheGeneralLoaderDoes) {
    const auto files = ShippedPictures();
    ASSERT_GT(files.size(), 100u);
    for (const auto& f : files) {
        auto bytes = eng::ReadWholeFile(f.string());
        ASSERT_TRUE(bytes) << f;
        ExpectSameAsGeneral(*bytes, f.string(), false);  // the order of our own frame buffer
        if (HasFatalFailure()) return;
    }
}

// Each row filter, for three- and four-byte pixels and widths that end a row mid-way through a
// group of pixels; harmless chunks and rows split over many chunks change nothing.
TEST(QuickPng, EveryFilterAndLayoutDecodesAsTheGeneralLoaderDoes) {
    struct Case {
        const char* what;
        PngLayout layout;
    };
    const std::string text = std::string("Comment") + '\0' + "made here";
    const Case cases[] = {
        {"RGB, no filter", Layout(7, 5, 2, 8, 0)},          {"RGB, left", Layout(7, 5, 2, 8, 1)},
        {"RGB, above", Layout(7, 5, 2, 8, 2)},              {"RGB, average", Layout(7, 5, 2, 8, 3)},
        {"RGB, nearest", Layout(7, 5, 2, 8, 4)},            {"RGB, every filter", Layout(33, 11, 2, 8, 5)},
        {"RGBA, no filter", Layout(6, 5, 6, 8, 0)},         {"RGBA, left", Layout(6, 5, 6, 8, 1)},
        {"RGBA, above", Layout(6, 5, 6, 8, 2)},             {"RGBA, average", Layout(6, 5, 6, 8, 3)},
        {"RGBA, nearest", Layout(6, 5, 6, 8, 4)},           {"RGBA, every filter", Layout(31, 12, 6, 8, 5)},
        {"one pixel wide", Layout(1, 9, 2, 8, 5)},          {"one row", Layout(17, 1, 6, 8, 4)},
        {"text and background chunks", With(With(Layout(9, 6, 6, 8, 5), "tEXt", text), "bKGD", std::string("\0\1\0\2\0\3", 6))},
        {"rows in many chunks", Chunks(Layout(40, 30, 2, 8, 5), 7)},
    };
    for (const Case& c : cases) ExpectSameAsGeneral(MakePng(c.layout), c.what);
}

// Kinds the quick reader does not take go to the general loader, which reads them all.
TEST(QuickPng, OtherKindsAreLeftToTheGeneralLoader) {
    struct Case {
        const char* what;
        PngLayout layout;
    };
    const Case cases[] = {
        {"grey", Layout(5, 4, 0, 8, 5)},
        {"grey and alpha", Layout(5, 4, 4, 8, 5)},
        {"palette", Layout(5, 4, 3, 8, 5)},
        {"16-bit RGB", Layout(5, 4, 2, 16, 5)},
        {"16-bit RGBA", Layout(5, 4, 6, 16, 5)},
        {"a transparent colour", With(Layout(5, 4, 2, 8, 0), "tRNS", std::string("\0\1\0\2\0\3", 6))},
        {"gamma", With(Layout(5, 4, 2, 8, 0), "gAMA", std::string("\0\0\xaf\xc8", 4))},
        {"a colour space", With(Layout(5, 4, 6, 8, 0), "sRGB", std::string("\0", 1))},
    };
    for (const Case& c : cases) {
        const std::string png = MakePng(c.layout);
        eng::png::Info info;
        EXPECT_FALSE(eng::png::Readable(png, info)) << c.what;
        int w = 0, h = 0;
        EXPECT_FALSE(GeneralPixels(png, SDL_PIXELFORMAT_ARGB8888, w, h).empty()) << c.what << ": the test file is not a PNG";
    }
    eng::png::Info info;
    PngLayout interlaced = Layout(5, 4, 2, 8, 0);
    interlaced.interlace = 1;
    EXPECT_FALSE(eng::png::Readable(MakePng(interlaced), info));
}

// A damaged file is refused (the general loader then tells why), never half decoded as success.
TEST(QuickPng, DamagedFilesAreRefused) {
    const PngLayout layout = Layout(12, 8, 6, 8, 5);
    const std::string good = MakePng(layout);
    const size_t idat = good.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    auto withCrc = [](std::string png, size_t chunkType) {  // the chunk's check value made right again
        const uint32_t len = (uint32_t{static_cast<unsigned char>(png[chunkType - 4])} << 24) |
                             (uint32_t{static_cast<unsigned char>(png[chunkType - 3])} << 16) |
                             (uint32_t{static_cast<unsigned char>(png[chunkType - 2])} << 8) |
                             uint32_t{static_cast<unsigned char>(png[chunkType - 1])};
        std::string crc;
        Put32(crc, libdeflate_crc32(0, png.data() + chunkType, len + 4));
        png.replace(chunkType + 4 + len, 4, crc);
        return png;
    };
    std::string flipped = good;
    flipped[idat + 10] = static_cast<char>(flipped[idat + 10] ^ 0x40);
    PngLayout tall = layout;
    tall.height = 9;
    std::string shortRows = MakePng(layout);  // the header claims a row more than the data holds
    const std::string tallHead = MakePng(tall).substr(8, 25);
    shortRows.replace(8, 25, tallHead);
    // A filter number no PNG has, with the data's own checks made right: the zlib stream is
    // rebuilt around the bad row.
    std::string badFilter;
    {
        std::string filtered = std::string(1, '\x07') + std::string(12 * 4, '\x01');
        for (int y = 1; y < 8; ++y) filtered += std::string(1, '\0') + std::string(12 * 4, '\x02');
        libdeflate_compressor* z = libdeflate_alloc_compressor(6);
        std::string packed(libdeflate_zlib_compress_bound(z, filtered.size()), '\0');
        packed.resize(libdeflate_zlib_compress(z, filtered.data(), filtered.size(), packed.data(), packed.size()));
        libdeflate_free_compressor(z);
        badFilter = good.substr(0, 33);
        Chunk(badFilter, "IDAT", packed);
        Chunk(badFilter, "IEND", "");
    }
    struct Case {
        const char* what;
        std::string png;
    };
    const Case cases[] = {
        {"a changed byte in the rows", flipped},
        {"the same change with its check value made right", withCrc(flipped, idat)},
        {"cut short", good.substr(0, good.size() / 2)},
        {"no end", good.substr(0, good.size() - 12)},
        {"fewer rows than the header says", shortRows},
        {"an unknown filter", badFilter},
        {"not a PNG", std::string("GIF89a") + good.substr(6)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        eng::png::Info info;
        std::vector<uint32_t> pixels(static_cast<size_t>(12) * 9, 0);
        const bool readable = eng::png::Readable(c.png, info);
        const bool decoded = eng::png::Decode(c.png, reinterpret_cast<uint8_t*>(pixels.data()), 12 * 4, Order::BGRA);
        EXPECT_FALSE(readable && decoded) << c.what;
        std::vector<uint8_t> buffer(12 * 9 * 4 + 64, 0);
        EXPECT_FALSE(readable && eng::png::DecodeInPlace(c.png, buffer.data(), buffer.size(), Order::BGRA)) << c.what << " (in place)";
    }
}

namespace {
class QuickPngTexture : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        saved = eng::Resources::PackageRoots();
    }
    void TearDown() override {
        eng::Resources::SetPackageRoots(saved);
        fs::remove_all(package);
        HeadlessTest::TearDown();
    }
    fs::path package = testsupport::MakeTempDir("quick-png");
    std::vector<std::string> saved;
};
}  // namespace

// Through the picture store: a picture drawn for the first time gets the general loader's
// pixels in its texture, the quick way or not.
TEST_F(QuickPngTexture, TexturesHoldTheGeneralLoadersPixels) {
    struct Case {
        const char* name;
        PngLayout layout;
    };
    const Case cases[] = {{"rgb", Layout(13, 7, 2, 8, 5)}, {"rgba", Layout(11, 6, 6, 8, 5)}, {"grey", Layout(9, 5, 0, 8, 5)}};
    fs::create_directories(package / "Pictures");
    for (const Case& c : cases) std::ofstream(package / "Pictures" / (std::string(c.name) + ".png"), std::ios::binary) << MakePng(c.layout);
    eng::Resources::SetPackageRoots({package.string()});
    for (const Case& c : cases) {
        auto sprite = eng::Resources::LoadSprite(std::string("Pictures/") + c.name);
        ASSERT_TRUE(sprite) << c.name;
        SDL_Texture* t = sprite->Texture();
        ASSERT_NE(t, nullptr) << c.name;
        Uint32 format = 0;
        int w = 0, h = 0;
        SDL_QueryTexture(t, &format, nullptr, &w, &h);
        EXPECT_EQ(w, c.layout.width);
        EXPECT_EQ(h, c.layout.height);
        int gw = 0, gh = 0;
        std::vector<uint32_t> want = GeneralPixels(MakePng(c.layout), format, gw, gh);
        void* pixels = nullptr;
        int pitch = 0;
        ASSERT_EQ(SDL_LockTexture(t, nullptr, &pixels, &pitch), 0) << c.name << ": " << SDL_GetError();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                EXPECT_EQ(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + y * pitch)[x],
                          want[static_cast<size_t>(y) * w + x])
                    << c.name << " " << x << "," << y;
        SDL_UnlockTexture(t);
    }
}
