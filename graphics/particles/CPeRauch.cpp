#include "graphics/particles/CPeRauch.h"

namespace {

const float smokeHalfSquareLength = 0.5f;

} // namespace

CPeRauch::CPeRauch(const float* position, const float* rgba, int count, float size, float height, float speed,
                   TextureHolder* holder)
    : RisingParticleEngine(position, rgba, count, {size, 0.0f, 0.0f}, height, speed, holder,
                           {smokeHalfSquareLength, true})
{
}

CPeRauch::CPeRauch(const float* position, const float* rgba, int count, float width, float depth,
                   float height, float speed, TextureHolder* holder)
    : RisingParticleEngine(position, rgba, count, {0.0f, width, depth}, height, speed, holder,
                           {smokeHalfSquareLength, true})
{
}

void CPeRauch::draw(float rotX, float rotY, float)
{
    beginAdditiveBillboards(true);
    drawInListOrder("Cloud.jpg", rotX, rotY);
    endAdditiveBillboards();
}

void CPeRauch::drawSorted(float rotX, float rotY, float)
{
    beginAdditiveBillboards(true);
    drawSortedPass(rotX, rotY, 0);
    endAdditiveBillboards();
}
