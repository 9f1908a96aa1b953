// The six faces of the sky cube. Every texel is painted from the world direction it shows, taken from
// the corners and texture coordinates the game lays each face on, so neighbouring faces meet at
// the cube's edges. Clouds fade out well below the top face, which is then a pure height gradient and
// looks the same however the top texture is laid on its quad.
#pragma once

#include "tools/common/Image.h"
#include "tools/common/Noise.h"

#include <string>

class SkyPainter {
public:
    struct Vec3 {
        float x, y, z;
    };
    // The world points of a face at texture coordinates (0, 0), (1, 0) and (0, 1).
    struct Face {
        const char* file;
        Vec3 origin, sEnd, tEnd;
    };

    explicit SkyPainter(std::uint32_t seed) : noise(seed) {}

    static const Face* faces(int* count);
    Image paint(const Face& face, int size) const;
    Color color(Vec3 direction) const;

private:
    Color above(Vec3 d, float elevation) const;
    Color below(float elevation) const;
    float mountainTop(Vec3 d) const;

    Noise noise;
};
