#include "graphics/particles/CPeFeuer.h"

namespace {

const float fireHalfSquareLength = 0.25f;

} // namespace

CPeFeuer::CPeFeuer(const float* position, const float* rgba, int count, float size, float height, float speed,
                   TextureHolder* holder)
    : RisingParticleEngine(position, rgba, count, {size, 0.0f, 0.0f}, height, speed, holder,
                           {fireHalfSquareLength, false})
{
}

CPeFeuer::CPeFeuer(const float* position, const float* rgba, int count, float width, float depth,
                   float height, float speed, TextureHolder* holder)
    : RisingParticleEngine(position, rgba, count, {0.0f, width, depth}, height, speed, holder,
                           {fireHalfSquareLength, false})
{
}

void CPeFeuer::draw(float rotX, float rotY, float)
{
    enableTexturingIfTextured();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDisable(GL_DEPTH_TEST);
    drawInListOrder("Cloud.jpg", rotX, rotY);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

void CPeFeuer::drawSorted(float rotX, float rotY, float)
{
    draw(rotX, rotY, 0.0f);
}
