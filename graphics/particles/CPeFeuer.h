// Fire: particles rising straight up from an area around the emitter, drawn over everything (depth
// test off) and respawned as they die.
#pragma once

#include "graphics/particles/RisingParticleEngine.h"

class CPeFeuer : public RisingEffect<CPeFeuer> {
public:
    using RisingEffect<CPeFeuer>::RisingEffect;
    static constexpr Rise RISE = {0.25f, false};

    void draw(float rotX, float rotY, float) override;
    // The fire needs no depth order: the same as draw.
    void drawSorted(float rotX, float rotY, float) override;
};
