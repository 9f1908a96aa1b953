/*
 * Value noise: lattice hashes the seed and integer cell corners to pseudo-random values, and
 * value2 and value3 blend the corners around a point with a quintic fade. Because the weights are
 * eased and the corner values fixed per seed, the same seed and point always give the same result,
 * and neighbouring cells meet without a visible crease. The fractal sums call the single-octave
 * functions repeatedly at doubling coordinates. The 2D path wraps corner indices with wrap, so a
 * texture of period cells repeats exactly.
 */
#include "tools/common/Noise.h"

#include <cmath>

namespace {

float fade(float t)
{
    // The quintic 6t^5 - 15t^4 + 10t^3 has zero slope and zero curvature at 0 and 1; fade(0.5) is
    // 0.5.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

int wrap(int i, int period)
{
    // A period of zero or less leaves the index as it is, so the noise does not repeat.
    if (period <= 0) {
        return i;
    }
    // C++ remainder keeps the sign of i, so negatives are shifted up: wrap(-1, 4) gives -1, then
    // 3.
    const int m = i % period;
    return m < 0 ? m + period : m;
}

} // namespace

float Noise::lattice(int x, int y, int z) const
{
    // Mixes seed and the three coordinates into 32 bits; the same inputs always give the same
    // value.
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h = (h << 11) | (h >> 21);
    h ^= static_cast<std::uint32_t>(z) * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The top 24 bits over 2^24 give [0, 1): the largest, 2^24 - 1, stays just below 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

float Noise::value2(float x, float y, int period) const
{
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const float fx = fade(x - static_cast<float>(ix));
    const float fy = fade(y - static_cast<float>(iy));
    // With period 4 and ix = 3, x1 wraps to 0, so the last cell blends back into the first column
    // and the edges match.
    const int x0 = wrap(ix, period), x1 = wrap(ix + 1, period);
    const int y0 = wrap(iy, period), y1 = wrap(iy + 1, period);
    const float top = lerp(lattice(x0, y0, 0), lattice(x1, y0, 0), fx);
    const float bottom = lerp(lattice(x0, y1, 0), lattice(x1, y1, 0), fx);
    return lerp(top, bottom, fy);
}

float Noise::value3(float x, float y, float z) const
{
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const int iz = static_cast<int>(std::floor(z));
    const float fx = fade(x - static_cast<float>(ix));
    const float fy = fade(y - static_cast<float>(iy));
    const float fz = fade(z - static_cast<float>(iz));
    float plane[2];
    for (int k = 0; k < 2; ++k) {
        // The 3D form never wraps; it blends the four corners of each z plane, then the two
        // planes.
        const float a = lerp(lattice(ix, iy, iz + k), lattice(ix + 1, iy, iz + k), fx);
        const float b = lerp(lattice(ix, iy + 1, iz + k), lattice(ix + 1, iy + 1, iz + k), fx);
        plane[k] = lerp(a, b, fy);
    }
    return lerp(plane[0], plane[1], fz);
}

float Noise::fractal2(float x, float y, int period, int octaves) const
{
    // Weights run 1, 0.5, 0.25 and so on; dividing by their total keeps the result in [0, 1]. With
    // three octaves the total is 1.75.
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * value2(x, y, period);
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        // Doubling the period with the frequency keeps every octave tiling over the same span of
        // the original coordinates.
        period = period > 0 ? period * 2 : 0;
        weight *= 0.5f;
    }
    return sum / total;
}

float Noise::fractal3(float x, float y, float z, int octaves) const
{
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * value3(x, y, z);
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        z *= 2.0f;
        weight *= 0.5f;
    }
    return sum / total;
}
