/*
 * Builds a muzzle flash whose particles are all emitted in the constructor, each along a randomly
 * scattered copy of the barrel direction. Updates only age the effect and move its particles; the
 * owner's position is ignored, so the flash stays where it was fired. The unsorted draw textures
 * with the per-instance textureName. The sorted draw uses the base class's back-to-front pass.
 */
#include "graphics/particles/CMuendungsFeuer.h"

#include "foundation/math/Calculations.h"

#include <cstdlib>

namespace {

// Upper bound on the random wait between re-sort tests; 20 gives a countdown of 0..19.
const int RESORT_SPREAD = 20;

// direction + an offset of up to +-0.4 per axis, drawn x, y, z.
void scatter(const float* direction, float* out)
{
    for (int axis = 0; axis < 3; ++axis) {
        // rand() % 800 / 1000 lies in 0..0.799, so each offset lies in -0.4..0.399.
        out[axis] = direction[axis] + static_cast<float>(std::rand() % 800) / 1000.0f - 0.4f;
    }
    // Normalising keeps the direction at unit length, so the particle's speed alone sets how fast
    // it travels.
    Calculations::Normalize(out);
}

} // namespace

CMuendungsFeuer::CMuendungsFeuer() = default;

CMuendungsFeuer::CMuendungsFeuer(const float* position, const float* direction, const float* rgb, int count,
                                 float life, float speed, TextureHolder* holder)
    : ParticleEngine(position, count, life, holder)
{
    // Alpha starts at 1 whatever rgb holds, so the fade below runs from fully opaque.
    const float rgba[4] = {rgb[0], rgb[1], rgb[2], 1.0f};
    setColor4f(rgba);
    for (int i = 0; i < count; ++i) {
        emit(direction, life, speed);
    }
}

void CMuendungsFeuer::emit(const float* direction, float life, float speed)
{
    CParticle particle(pos, color, 0.125f);
    float dir[3];
    scatter(direction, dir);
    particle.setDir(dir[0], dir[1], dir[2]);
    particle.setLife(life);
    // Alpha falls by 1/life per second and reaches 0 just as life runs out. For example, life 0.5
    // gives a fade of 2 per second.
    particle.setFadeSpeed(1.0f / life);
    // Speed lies between 0.25 and 0.25 + 0.999 x speed.
    particle.setSpeed(randomUnit() * speed + 0.25f);
    particles.push_back(particle);
}

void CMuendungsFeuer::draw(float rotX, float rotY, float)
{
    // false leaves the texture environment mode as it was.
    beginAdditiveBillboards(false);
    drawInListOrder(textureName.c_str(), rotX, rotY);
    endAdditiveBillboards();
}

void CMuendungsFeuer::doAction(float dt, float*)
{
    timeToLife -= dt;
    moveParticles(dt);
}

void CMuendungsFeuer::drawSorted(float rotX, float rotY, float)
{
    beginAdditiveBillboards(true);
    drawSortedPass(rotX, rotY, RESORT_SPREAD);
    endAdditiveBillboards();
}
