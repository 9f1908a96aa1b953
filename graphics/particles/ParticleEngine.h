// Base of every particle effect: a list of billboards that an owner drives once per frame. The effects
// are held and deleted as ParticleEngine*.
#pragma once

#include "graphics/particles/CParticle.h"

#include <GL/gl.h>

#include <vector>

class TextureHolder;

class ParticleEngine {
public:
    ParticleEngine() = default;

    // Unsorted drawing: additive untextured billboards in list order.
    virtual void draw(float rotX, float rotY, float);
    // Update of an effect that follows its owner; position points at the owner's x, y, z.
    virtual void doAction(float dt, float* position);
    // Update of an effect that stays where it was made.
    virtual void doAction(float dt);
    // Depth-sorted drawing; the base draws nothing.
    virtual void drawSorted(float rotX, float rotY, float);
    // Declared after the four operations so that they keep the first four slots.
    virtual ~ParticleEngine();

    float getTimeToLife() const { return timeToLife; }
    void setPos(const float* position);
    const float* getPos() const { return pos; }
    void setPosWC(const float* position);
    const float* getPosWC() const { return posWC; }
    void setColor4f(const float* rgba);
    float* getColor4f() { return color; }
    const float* getColor4f() const { return color; }
    const std::vector<CParticle>& getParticles() const { return particles; }

    bool operator<(const ParticleEngine& other) const { return posWC[2] < other.posWC[2]; }
    bool operator>(const ParticleEngine& other) const { return posWC[2] > other.posWC[2]; }
    // True when this effect lies deeper in view space (larger z) than the other.
    bool leq(const ParticleEngine* other) const { return posWC[2] > other->posWC[2]; }

    // Stable insertion sort of the particles by ascending view-space z.
    void sort();

protected:
    // Stores what every effect shares; the effect sets its colour and emits its particles.
    ParticleEngine(const float* position, int count, float timeToLife, TextureHolder* textureHolder);

    // U of the effects' formulas: one fresh rand() draw mapped to [0, 0.999].
    static float randomUnit();

    void moveParticles(float dt);
    // The GL name of the texture, looked up in the cache (which uploads it on first use) only when the
    // name differs from the last call's or nothing was found yet.
    GLuint textureID(const char* name) const;

    // Without a texture cache the billboards are drawn untextured, so texturing stays off.
    void enableTexturingIfTextured() const;
    // Lighting off, blending additive, depth writes off; texturing only when a texture cache is set.
    void beginAdditiveBillboards(bool modulate) const;
    void endAdditiveBillboards() const;
    // The blending part of the above: additive blending, texturing only when a texture cache is set.
    void beginAdditiveBlend() const;
    void endAdditiveBlend() const;
    // Draws every particle in list order, textured with textureName when a texture cache is set.
    void drawInListOrder(const char* textureName, float rotX, float rotY) const;

    // The sorted billboard pass without its GL state. After a sort the re-sort test waits
    // rand() % resortSpread calls (none when resortSpread is 0).
    void drawSortedPass(float rotX, float rotY, int resortSpread);
    void updateSortPositions(float rotY);
    // Re-sorts when the countdown has run out and the view angles changed; returns whether it sorted.
    bool resortIfDue(float rotX, float rotY, int resortSpread);
    void drawBackToFront(float rotX, float rotY) const;

    std::vector<CParticle> particles;
    float timeToLife = 0.0f;
    float pos[3] = {0.0f, 0.0f, 0.0f};
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int particleCount = 0;
    TextureHolder* textureHolder = nullptr;
    float posWC[3] = {0.0f, 0.0f, 0.0f};
    int resortCountdown = -1;
    float lastRotX = 0.0f;
    float lastRotY = 0.0f;
    bool hasSortAngles = false;
    // The last textureID answer, so that a frame's billboards need no cache lookup.
    mutable const char* cachedTextureName = nullptr;
    mutable GLuint cachedTexture = 0;
};
