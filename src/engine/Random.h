#pragma once
// The game's random source. Conventions: integer ranges are half-open (the upper bound is never
// drawn); reals lie in [0, 1] with both ends possible. One global source, injectable and seedable.
#include <cstdint>
#include <random>
#include <vector>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 5489u) : gen_(seed) {}

    void Seed(uint64_t seed) { gen_.seed(seed); }
    // An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A real in [0, 1], both ends possible.
    float Value();
    // A real in [min, max], both ends possible.
    float Range(float minInclusive, float maxInclusive);
    // A uniform index into a list of the given size (size must be > 0; returns 0 otherwise).
    int Index(size_t size) { return size == 0 ? 0 : Range(0, static_cast<int>(size)); }
    template <class T>
    const T& Pick(const std::vector<T>& items) { return items[Index(items.size())]; }
    // `count` distinct indices in [0, size), in draw order; all of them (shuffled) when count >= size.
    std::vector<int> DistinctIndices(int count, int size);

    // The source the game uses; tests reseed it or install their own.
    static Random& Global();
    static void SetGlobal(Random* source);  // nullptr restores the built-in source

private:
    std::mt19937_64 gen_;
};

}  // namespace eng
