// Terrain pictures: seamless ground tiles (the terrain repeats its picture on every 5 x 5 quad) and
// height maps with open, nearly flat ground in the middle and hills toward the edges.
#pragma once

#include "tools/common/Image.h"

#include <cstdint>

class GroundPainter {
public:
    struct Palette {
        Color grassDark, grassLight, earthDark, earthLight;
        float earthShare; // how much of the ground shows earth, 0 to 1
    };

    static Palette meadow();
    static Palette steppe();

    static Image paintGround(const Palette& palette, int size, std::uint32_t seed);
    // Grey height map (stored as RGB): black is height 0, white the highest hill.
    static Image paintHeightMap(int size, float flatShare, std::uint32_t seed);
};
