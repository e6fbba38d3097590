/*
 * Draws integers, reals and shuffled indices from one Mersenne Twister per object, so the seed and
 * the order of calls decide the results.
 */
#include "engine/Random.h"

#include <algorithm>
#include <numeric>

namespace eng {
namespace {
Random& BuiltIn() {
    static Random r{std::random_device{}()};
    return r;
}
Random* g_current = nullptr;
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns before any draw, so the generator does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, as the span may not fit an int: -2000000000 to 2000000000 gives 4000000000.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    std::uniform_int_distribution<uint64_t> dist(0, span - 1);
    return static_cast<int>(minInclusive + static_cast<int64_t>(dist(gen_)));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable and every float step is exact.
    uint32_t bits = static_cast<uint32_t>(gen_() >> 40);
    return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

std::vector<int> Random::DistinctIndices(int count, int size) {
    std::vector<int> pool(static_cast<size_t>(std::max(size, 0)));
    std::iota(pool.begin(), pool.end(), 0);
    int n = std::clamp(count, 0, size < 0 ? 0 : size);
    // A partial Fisher-Yates shuffle: slots before i are settled and j starts at i, so no index
    // repeats.
    for (int i = 0; i < n; ++i) {
        int j = Range(i, size);
        std::swap(pool[i], pool[j]);
    }
    pool.resize(static_cast<size_t>(n));
    return pool;
}

Random& Random::Global() { return g_current ? *g_current : BuiltIn(); }
// Only the pointer is kept, so the source must outlive its use here.
void Random::SetGlobal(Random* source) { g_current = source; }

}  // namespace eng
