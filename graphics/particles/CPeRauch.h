// Smoke: particles rising from a small area around a moving emitter, pushed a little sideways and
// respawned around the emitter as they die.
#pragma once

#include "graphics/particles/RisingParticleEngine.h"

class CPeRauch : public RisingEffect<CPeRauch> {
public:
    using RisingEffect<CPeRauch>::RisingEffect;
    static constexpr Rise RISE = {0.5f, true};

    void draw(float rotX, float rotY, float) override;
    void drawSorted(float rotX, float rotY, float) override;
};
