// Common part of smoke and fire: particles rising from a spawn area around an emitter that follows its
// owner, respawned around it as they die. Neither effect ages.
#pragma once

#include "graphics/particles/ParticleEngine.h"

class RisingParticleEngine : public ParticleEngine {
public:
    // Follows the emitter and respawns dead particles in the current colour before moving them all.
    void doAction(float dt, float* position) override;
    using ParticleEngine::doAction;

protected:
    // How the particles of one effect look and rise.
    struct Rise {
        float halfSquareLength;
        // Smoke drifts away from the emitter on every spawn; fire rises straight up.
        bool pushSideways;
    };
    // The spawn area: a size x size square with the emitter at one corner, or with size 0 a
    // width x depth rectangle centred on it.
    struct SpawnArea {
        float size;
        float width;
        float depth;
    };

    RisingParticleEngine() = default;
    RisingParticleEngine(const float* position, const float* rgba, int count, SpawnArea area, float height,
                         float speed, TextureHolder* textureHolder, Rise rise);

    float height = 0.0f;
    float speed = 0.0f;
    float size = 0.0f;
    float width = 0.0f;
    float depth = 0.0f;

private:
    // A point of the spawn area around the emitter, drawn x, then z.
    void spawnPoint(float* at) const;
    // Spawn point, colour, direction and life, drawn in this order. A respawn keeps the half side.
    void spawn(CParticle& particle, int lifeDraws) const;

    Rise rise{0.0f, false};
};

// The constructors every rising effect has, with the effect's own look and rise (Effect::RISE).
template <typename Effect> class RisingEffect : public RisingParticleEngine {
public:
    RisingEffect() = default;
    // Spawn area: a size x size square with the emitter at one corner.
    RisingEffect(const float* position, const float* rgba, int count, float size, float height, float speed,
                 TextureHolder* textureHolder)
        : RisingParticleEngine(position, rgba, count, {size, 0.0f, 0.0f}, height, speed, textureHolder,
                               Effect::RISE)
    {
    }
    // Spawn area: a width x depth rectangle centred on the emitter.
    RisingEffect(const float* position, const float* rgba, int count, float width, float depth, float height,
                 float speed, TextureHolder* textureHolder)
        : RisingParticleEngine(position, rgba, count, {0.0f, width, depth}, height, speed, textureHolder,
                               Effect::RISE)
    {
    }
};
