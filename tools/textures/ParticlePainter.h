// Particle sprites. The effects blend additively (source alpha, one), so black is clear and the
// sprites are light shapes on a black ground.
#pragma once

#include "tools/common/Image.h"

#include <cstdint>

class ParticlePainter {
public:
    // A soft, ragged puff for smoke and explosions.
    static Image cloud(int size, std::uint32_t seed);
    // A hot muzzle flash: white core, yellow and orange rays.
    static Image blow(int size, std::uint32_t seed);
};
