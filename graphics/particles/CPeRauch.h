// Smoke: particles rising from a small area around a moving emitter, pushed a little sideways and
// respawned around the emitter as they die.
#pragma once

#include "graphics/particles/RisingParticleEngine.h"

class CPeRauch : public RisingParticleEngine {
public:
    CPeRauch() = default;
    // Spawn area: a size x size square with the emitter at one corner.
    CPeRauch(const float* position, const float* rgba, int count, float size, float height, float speed,
             TextureHolder* textureHolder);
    // Spawn area: a width x depth rectangle centred on the emitter.
    CPeRauch(const float* position, const float* rgba, int count, float width, float depth, float height,
             float speed, TextureHolder* textureHolder);

    void draw(float rotX, float rotY, float) override;
    void drawSorted(float rotX, float rotY, float) override;
};
