// Muzzle flash: a short cone of particles blown along the barrel; it stays where it was fired.
#pragma once

#include "graphics/particles/ParticleEngine.h"

#include <string>

class CMuendungsFeuer : public ParticleEngine {
public:
    CMuendungsFeuer();
    CMuendungsFeuer(const float* position, const float* direction, const float* rgb, int count, float life,
                    float speed, TextureHolder* textureHolder);

    void draw(float rotX, float rotY, float) override;
    // Ages the flash; the owner's position is ignored.
    void doAction(float dt, float* position) override;
    using ParticleEngine::doAction;
    void drawSorted(float rotX, float rotY, float) override;

private:
    void emit(const float* direction, float life, float speed);

    std::string textureName = "Blow.jpg";
};
