#pragma once

#include <cstdint>
#include <random>

namespace platform {

// A seedable random number generator. The same seed gives the same sequence on every machine: the
// engine is std::mt19937, whose output the standard fixes, and the ranges are computed here rather than
// by the library's distributions, whose results differ between standard libraries.
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : m_Engine(seed) {}

    // Restarts the sequence from `seed`.
    void Seed(std::uint32_t seed) { m_Engine.seed(seed); }

    // An integer n with a <= n < b, each equally likely; a when b <= a.
    int Range(int a, int b);
    // A float between a and b, both ends included.
    float Range(float a, float b);
    // A float in [0, 1], both ends included.
    float Value();
    // The next raw 32 bits.
    std::uint32_t NextUInt() { return static_cast<std::uint32_t>(m_Engine()); }

private:
    std::mt19937 m_Engine;
};

}  // namespace platform
