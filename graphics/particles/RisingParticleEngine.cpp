#include "graphics/particles/RisingParticleEngine.h"

#include <cmath>
#include <cstdlib>

namespace {

// Emission draws lives up to 0.999 of the rise time, respawns up to 1.099.
const int EMIT_LIFE_DRAWS = 1000;
const int RESPAWN_LIFE_DRAWS = 1100;
// Smoke and fire never age: they live as long as their owner keeps them.
const float RISING_TIME_TO_LIFE = 1.0f;

// Up to +-0.25 along the unit line from the spawn point to the emitter; the draw is taken even when
// the two coincide, so the number of draws per particle never changes.
float sidewaysPush(float towardsEmitter, float distance)
{
    const float push = static_cast<float>(std::rand() % 500) / 1000.0f - 0.25f;
    return distance != 0.0f ? push * towardsEmitter / distance : 0.0f;
}

// Life of a rising particle: (rand() % lifeDraws) / 1000 of the time it takes to rise height.
float riseLife(int lifeDraws, float height, float speed)
{
    return static_cast<float>(std::rand() % lifeDraws) / 1000.0f * height / speed;
}

} // namespace

RisingParticleEngine::RisingParticleEngine(const float* position, const float* rgba, int count,
                                           SpawnArea area, float height, float speed, TextureHolder* holder,
                                           Rise rise)
    : ParticleEngine(position, count, RISING_TIME_TO_LIFE, holder), height(height), speed(speed),
      size(area.size), width(area.width), depth(area.depth), rise(rise)
{
    setColor4f(rgba);
    for (int i = 0; i < count; ++i) {
        CParticle particle;
        particle.setHalfSquareLength(rise.halfSquareLength);
        spawn(particle, EMIT_LIFE_DRAWS);
        particles.push_back(particle);
    }
}

void RisingParticleEngine::spawnPoint(float* at) const
{
    if (size != 0.0f) {
        at[0] = pos[0] + randomUnit() * size;
        at[2] = pos[2] + randomUnit() * size;
    } else {
        at[0] = pos[0] + randomUnit() * width - width / 2.0f;
        at[2] = pos[2] + randomUnit() * depth - depth / 2.0f;
    }
    at[1] = pos[1];
}

void RisingParticleEngine::spawn(CParticle& particle, int lifeDraws) const
{
    float at[3];
    spawnPoint(at);
    particle.setPos(at[0], at[1], at[2]);
    particle.setColor4f(color[0], color[1], color[2], color[3]);
    if (rise.pushSideways) {
        const float dx = pos[0] - at[0];
        const float dz = pos[2] - at[2];
        const float distance = std::sqrt(dx * dx + dz * dz);
        const float pushX = sidewaysPush(dx, distance);
        const float pushZ = sidewaysPush(dz, distance);
        particle.setDir(pushX, 1.0f, pushZ);
    } else {
        particle.setDir(0.0f, 1.0f, 0.0f);
    }
    const float life = riseLife(lifeDraws, height, speed);
    particle.setLife(life);
    particle.setFadeSpeed(1.0f / life);
    particle.setSpeed(speed);
}

void RisingParticleEngine::doAction(float dt, float* position)
{
    setPos(position);
    for (CParticle& particle : particles) {
        if (particle.getLife() < 0.0f) {
            spawn(particle, RESPAWN_LIFE_DRAWS);
        }
    }
    moveParticles(dt);
}
