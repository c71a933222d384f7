#include "platform/math/Noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// A fixed permutation of 0..255, shuffled at compile time from a constant seed, doubled so lookups of
// (p[x] + y) never wrap.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
    std::array<std::uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) {
        p[i] = static_cast<std::uint8_t>(i);
    }
    std::uint32_t state = 0x9e3779b9u;
    for (int i = 255; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const int j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
    std::array<std::uint8_t, 512> doubled{};
    for (int i = 0; i < 512; ++i) {
        doubled[i] = p[i & 255];
    }
    return doubled;
}

constexpr std::array<std::uint8_t, 512> kPerm = MakePermutation();

// Quintic fade: zero first and second derivatives at the lattice, so the noise has no creases.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Dot product of the offset (x, y) with one of eight gradients: the axes and the diagonals.
float Grad(std::uint8_t hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

float Perlin2D(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return 0.5f;
    }
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // Wrapping in double keeps the cell index exact for large coordinates.
    const int xi = static_cast<int>(std::fmod(static_cast<double>(fx), 256.0) + 256.0) & 255;
    const int yi = static_cast<int>(std::fmod(static_cast<double>(fy), 256.0) + 256.0) & 255;
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = Fade(dx);
    const float v = Fade(dy);

    const std::uint8_t aa = kPerm[kPerm[xi] + yi];
    const std::uint8_t ab = kPerm[kPerm[xi] + yi + 1];
    const std::uint8_t ba = kPerm[kPerm[xi + 1] + yi];
    const std::uint8_t bb = kPerm[kPerm[xi + 1] + yi + 1];

    const float n = Mix(Mix(Grad(aa, dx, dy), Grad(ba, dx - 1.0f, dy), u),
                        Mix(Grad(ab, dx, dy - 1.0f), Grad(bb, dx - 1.0f, dy - 1.0f), u), v);
    // With these gradients |n| stays below 1; map to 0..1.
    return std::clamp(n * 0.5f + 0.5f, 0.0f, 1.0f);
}

}  // namespace platform
