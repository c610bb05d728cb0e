/*
 * Seeded generator with a single 64-bit state that each draw advances, so equal seeds and equal
 * call order give equal results.
 */
#pragma once

#include <cstdint>

namespace art {

// splitmix64: fully specified, so every build scatters confetti and glitter identically.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, a double's full precision, so the result stays below 1.
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // `n` must be positive.
    int Pick(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

}  // namespace art
