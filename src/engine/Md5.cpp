/*
 * Computes an MD5 digest in one call and writes it as hex text. Add gathers input into a 64-byte
 * block and compresses each full block into the four state words; Finish pads, appends the length
 * through the same Add and reads the state out. Finish changes the state, so each digest needs a
 * fresh object.
 */
#include "engine/Md5.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace eng {

namespace {
// The digest of RFC 1321, block by block (64 bytes, little-endian words).
class Md5 {
public:
    // Input may come in pieces of any size, with up to 63 bytes held over between calls. With 60
    // held and 10 arriving, 4 complete the block and 6 start the next.
    void Add(const unsigned char* p, size_t n) {
        length_ += n;
        while (n > 0) {
            const size_t take = std::min(n, sizeof(block_) - filled_);
            std::memcpy(block_ + filled_, p, take);
            filled_ += take, p += take, n -= take;
            if (filled_ == sizeof(block_)) {
                Compress(block_);
                filled_ = 0;
            }
        }
    }
    std::array<unsigned char, 16> Finish() {
        // Taken before padding, because Add counts the padding bytes in length_ too.
        const uint64_t bits = length_ * 8;
        static constexpr unsigned char kPad[64] = {0x80};
        // Pads to 56 bytes modulo 64 so that the 8 length bytes end a block exactly. With 3 bytes
        // held, 53 are added; with 60 held, 60 are added, which fill this block and 56 bytes of
        // the next. With 56 held the padding is a full 64, the size of kPad.
        Add(kPad, filled_ < 56 ? 56 - filled_ : 120 - filled_);
        unsigned char tail[8];
        for (int i = 0; i < 8; ++i) tail[i] = static_cast<unsigned char>(bits >> (8 * i));
        Add(tail, 8);
        std::array<unsigned char, 16> out{};
        // Words are written low byte first: out[5] is bits 8 to 15 of state_[1].
        for (int i = 0; i < 16; ++i) out[i] = static_cast<unsigned char>(state_[i / 4] >> (8 * (i % 4)));
        return out;
    }

private:
    // c must lie between 1 and 31, since a shift by 32 is undefined; kShift keeps to 4 through 23.
    static uint32_t Rotate(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }
    void Compress(const unsigned char* b) {
        static constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                           5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                           4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                           6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
        static constexpr uint32_t kSine[64] = {
            0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
            0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
            0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
            0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
            0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
            0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
            0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
            0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
        uint32_t m[16];
        // Building words from single bytes gives the same result on any host byte order.
        for (int i = 0; i < 16; ++i)
            m[i] = uint32_t{b[4 * i]} | (uint32_t{b[4 * i + 1]} << 8) | (uint32_t{b[4 * i + 2]} << 16) |
                   (uint32_t{b[4 * i + 3]} << 24);
        uint32_t a = state_[0], bb = state_[1], c = state_[2], d = state_[3];
        for (int i = 0; i < 64; ++i) {
            uint32_t f;
            int g;
            // Each run of sixteen steps has its own mixing function and word order: step 17 reads
            // word (5 * 17 + 1) % 16 = 6.
            if (i < 16) f = (bb & c) | (~bb & d), g = i;
            else if (i < 32) f = (d & bb) | (~d & c), g = (5 * i + 1) % 16;
            else if (i < 48) f = bb ^ c ^ d, g = (3 * i + 5) % 16;
            else f = c ^ (bb | ~d), g = (7 * i) % 16;
            const uint32_t next = d;
            d = c;
            c = bb;
            bb = bb + Rotate(a + f + kSine[i] + m[g], kShift[i]);
            a = next;
        }
        // Added to the old state, not stored over it, so the result carries the blocks before.
        state_[0] += a, state_[1] += bb, state_[2] += c, state_[3] += d;
    }
    uint32_t state_[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    unsigned char block_[64] = {};
    size_t filled_ = 0;
    uint64_t length_ = 0;
};
}  // namespace

std::string Md5Hex(std::string_view bytes) {
    Md5 md5;
    md5.Add(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (unsigned char c : md5.Finish()) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

}  // namespace eng
