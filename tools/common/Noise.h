// Lattice value noise and fractal sums of it. The 2D form can wrap with a period, so that textures
// tile without seams; the 3D form samples directions for the sky cube.
#pragma once

#include <cstdint>

class Noise {
public:
    explicit Noise(std::uint32_t seed) : seed(seed) {}

    // Smooth noise in [0, 1]; with period > 0 the lattice wraps every period cells.
    float value2(float x, float y, int period) const;
    float value3(float x, float y, float z) const;
    // Sum of octaves, each twice the frequency and half the weight, normalised to [0, 1].
    float fractal2(float x, float y, int period, int octaves) const;
    float fractal3(float x, float y, float z, int octaves) const;

private:
    float lattice(int x, int y, int z) const;

    std::uint32_t seed;
};
