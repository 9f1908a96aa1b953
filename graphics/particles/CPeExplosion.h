// Explosion: a sphere of particles flying out from one centre, each reaching the radius as it fades out.
#pragma once

#include "graphics/particles/ParticleEngine.h"

class CPeExplosion : public ParticleEngine {
public:
    CPeExplosion() = default;
    CPeExplosion(const float* position, const float* rgba, int count, float radius, float time,
                 TextureHolder* textureHolder);

    void draw(float rotX, float rotY, float) override;
    using ParticleEngine::doAction;
    // Ages the explosion; the update through the owner's position does not.
    void doAction(float dt) override;
    void drawSorted(float rotX, float rotY, float) override;

private:
    void emit(float radius, float time);
};
