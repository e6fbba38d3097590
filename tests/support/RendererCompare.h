#pragma once
// Two frames of the same screen drawn by two renderers (the software one and OpenGL ES 2),
// compared block by block. The renderers may sample a scaled picture a pixel apart along its
// edges and round a blend one step apart; they must not differ in what is drawn where. A block of
// 16 x 16 pixels differs when its mean colour is off by more than kMeanTolerance in a channel, or
// when more than kFarShare of its pixels are off by more than kFar in a channel: a missing picture,
// a wrong blend, a lost colour or a text a few pixels out of place each make such blocks.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace testsupport {

struct RendererFrame {
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
};

inline constexpr int kCompareBlock = 16;
inline constexpr int kMeanTolerance = 17;  // a row or column of the block a pixel out, at full contrast
inline constexpr int kFar = 48;
inline constexpr double kFarShare = 0.2;

// "" when the frames agree; else the differing blocks (the first few, with the count).
inline std::string RenderersDiffer(const RendererFrame& a, const RendererFrame& b, size_t shown = 6) {
    if (a.w != b.w || a.h != b.h || a.argb.size() != b.argb.size() || a.argb.empty())
        return "the frames differ in size: " + std::to_string(a.w) + "x" + std::to_string(a.h) + " and " +
               std::to_string(b.w) + "x" + std::to_string(b.h);
    std::string out;
    size_t blocks = 0;
    for (int by = 0; by < a.h; by += kCompareBlock)
        for (int bx = 0; bx < a.w; bx += kCompareBlock) {
            const int w = std::min(kCompareBlock, a.w - bx), h = std::min(kCompareBlock, a.h - by);
            long sum[2][3] = {};
            int far = 0;
            for (int y = by; y < by + h; ++y)
                for (int x = bx; x < bx + w; ++x) {
                    const uint32_t p = a.argb[static_cast<size_t>(y) * a.w + x], q = b.argb[static_cast<size_t>(y) * b.w + x];
                    int worst = 0;
                    for (int k = 0; k < 3; ++k) {
                        const int cp = static_cast<int>((p >> (16 - 8 * k)) & 0xFF), cq = static_cast<int>((q >> (16 - 8 * k)) & 0xFF);
                        sum[0][k] += cp;
                        sum[1][k] += cq;
                        worst = std::max(worst, std::abs(cp - cq));
                    }
                    far += worst > kFar;
                }
            int meanOff = 0;
            for (int k = 0; k < 3; ++k) meanOff = std::max(meanOff, static_cast<int>(std::labs(sum[0][k] - sum[1][k]) / (w * h)));
            if (meanOff <= kMeanTolerance && far <= kFarShare * w * h) continue;
            if (++blocks <= shown)
                out += "\n  the block at " + std::to_string(bx) + "," + std::to_string(by) + ": mean off by " +
                       std::to_string(meanOff) + ", " + std::to_string(far) + " of " + std::to_string(w * h) + " pixels far off";
        }
    if (blocks > shown) out += "\n  ... " + std::to_string(blocks) + " blocks in all";
    return out;
}

}  // namespace testsupport
