// Fire: particles rising straight up from an area around the emitter, drawn over everything (depth
// test off) and respawned as they die.
#pragma once

#include "graphics/particles/RisingParticleEngine.h"

class CPeFeuer : public RisingParticleEngine {
public:
    CPeFeuer() = default;
    // Spawn area: a size x size square with the emitter at one corner.
    CPeFeuer(const float* position, const float* rgba, int count, float size, float height, float speed,
             TextureHolder* textureHolder);
    // Spawn area: a width x depth rectangle centred on the emitter.
    CPeFeuer(const float* position, const float* rgba, int count, float width, float depth, float height,
             float speed, TextureHolder* textureHolder);

    void draw(float rotX, float rotY, float) override;
    // The fire needs no depth order: the same as draw.
    void drawSorted(float rotX, float rotY, float) override;
};
