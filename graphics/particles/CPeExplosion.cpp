/*
 * Emits every particle in the constructor from one centre, each in a random unit direction at
 * speed radius/time, so it covers the radius over its life while its alpha fades to zero. Updates
 * only age the effect and move its particles; the centre never follows an owner.
 */
#include "graphics/particles/CPeExplosion.h"

#include "foundation/math/Calculations.h"

#include <cstdlib>

CPeExplosion::CPeExplosion(const float* position, const float* rgba, int count, float radius, float time,
                           TextureHolder* holder)
    : ParticleEngine(position, count, time, holder)
{
    setColor4f(rgba);
    for (int i = 0; i < count; ++i) {
        emit(radius, time);
    }
}

void CPeExplosion::emit(float radius, float time)
{
    CParticle particle(pos, color, 0.25f);
    float dir[3];
    for (float& component : dir) {
        // Each component lies in -0.5..0.499 before normalising.
        component = static_cast<float>(std::rand() % 1000) / 1000.0f - 0.5f;
    }
    Calculations::Normalize(dir);
    particle.setDir(dir[0], dir[1], dir[2]);
    particle.setLife(time);
    particle.setFadeSpeed(1.0f / time);
    // For example, radius 2 and time 0.5 give speed 4, so after 0.5 s the particle is 2 units out.
    particle.setSpeed(radius / time);
    particles.push_back(particle);
}

void CPeExplosion::draw(float rotX, float rotY, float)
{
    beginAdditiveBillboards(true);
    drawInListOrder("Cloud.jpg", rotX, rotY);
    endAdditiveBillboards();
}

void CPeExplosion::doAction(float dt)
{
    timeToLife -= dt;
    moveParticles(dt);
}

void CPeExplosion::drawSorted(float rotX, float rotY, float)
{
    beginAdditiveBillboards(true);
    drawSortedPass(rotX, rotY, 0);
    endAdditiveBillboards();
}
